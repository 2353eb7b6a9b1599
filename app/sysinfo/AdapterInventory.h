#pragma once

// The display adapters with their outputs and modes, and the processor's brand
// string. Nothing in the program calls them.

#include "dxgi.h"

#include <string>
#include <vector>

struct OutputInfo {
    DXGI_OUTPUT_DESC desc = {};
    std::vector<DXGI_MODE_DESC> modes;
};

struct AdapterInfo {
    DXGI_ADAPTER_DESC desc = {};
    std::vector<OutputInfo> outputs;
};

std::vector<AdapterInfo> GetAdapterInfos();
// Empty when the processor lacks the extended brand leaves.
std::u16string GetCpuBrandString();
