#pragma once

#include "StagecoreGlobal.h"

#include <dxgi.h>

#include <vector>

namespace Lumo {

// One display adapter with the outputs found on it. The record holds one reference
// on the adapter and on each output and releases them all when it goes.
struct STAGECORE_EXPORT DxgiAdapterInfo
{
    DxgiAdapterInfo() = default;
    ~DxgiAdapterInfo();
    DxgiAdapterInfo(const DxgiAdapterInfo &) = delete;
    DxgiAdapterInfo &operator=(const DxgiAdapterInfo &) = delete;

    IDXGIAdapter *adapter = nullptr;
    std::vector<IDXGIOutput *> outputs;
};

} // namespace Lumo
