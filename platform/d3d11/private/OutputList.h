#pragma once

#include "dxgi.h"

#include <vector>

namespace D3D11Soft {

// The display outputs of the one adapter: one per screen, or the outputs a
// test declared in their place, so that tests see the same list on any machine.
// A screen's monitor handle is its QScreen pointer, a value never dereferenced.
// Any thread may ask: the screens are those the GUI thread saw at its last
// screen change (or call), so no other thread touches Qt's screen objects.
std::vector<DXGI_OUTPUT_DESC> CurrentOutputs();

} // namespace D3D11Soft
