#pragma once

#include "dxgi.h"

#include <vector>

namespace D3D11Soft {

// The display outputs of the one adapter: one per screen, or the outputs a
// test declared in their place, so that tests see the same list on any machine.
// A screen's monitor handle is its QScreen pointer.
std::vector<DXGI_OUTPUT_DESC> CurrentOutputs();

} // namespace D3D11Soft
