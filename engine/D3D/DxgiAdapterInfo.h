#pragma once

#include "StagecoreGlobal.h"

#include <dxgi.h>
#include <wrl/client.h>

#include <memory>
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

    // A new factory and every adapter of it that has outputs, in enumeration
    // order. S_OK when at least one adapter was found, E_FAIL when none, else
    // the first failure (the adapters before it stay listed).
    static HRESULT EnumerateAdapters(Microsoft::WRL::ComPtr<IDXGIFactory> &factory,
                                     std::vector<std::unique_ptr<DxgiAdapterInfo>> &adapters);
    // Appends the adapter's outputs; the first failure other than the end of
    // the list is returned.
    static HRESULT EnumerateOutputs(DxgiAdapterInfo &record);
    // The monitor of the primary screen, as the outputs name it.
    static HMONITOR PrimaryMonitor();

    IDXGIAdapter *adapter = nullptr;
    std::vector<IDXGIOutput *> outputs;
};

} // namespace Lumo
