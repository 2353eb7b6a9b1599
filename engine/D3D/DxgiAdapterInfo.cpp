/*
 * Lists the display adapters that have outputs by asking DXGI for index after index until it
 * reports the end. EnumerateAdapters fills one record at a time through EnumerateOutputs and moves
 * it into the list only when complete. A record owns its references from the moment they are
 * stored, so an early return or a skipped adapter releases them through the destructor.
 */
#include "DxgiAdapterInfo.h"

#include <QGuiApplication>

namespace Lumo {

DxgiAdapterInfo::~DxgiAdapterInfo()
{
    for (IDXGIOutput *output : outputs)
        output->Release();
    outputs.clear();
    if (adapter)
        adapter->Release();
}

HRESULT DxgiAdapterInfo::EnumerateAdapters(Microsoft::WRL::ComPtr<IDXGIFactory> &factory,
                                           std::vector<std::unique_ptr<DxgiAdapterInfo>> &adapters)
{
    // Drops any earlier factory first, because GetAddressOf hands out the pointer without
    // releasing what it holds.
    factory = nullptr;
    adapters.clear();
    HRESULT result = CreateDXGIFactory(IID_IDXGIFactory, reinterpret_cast<void **>(factory.GetAddressOf()));
    if (FAILED(result))
        return result;
    for (UINT i = 0;; ++i) {
        auto record = std::make_unique<DxgiAdapterInfo>();
        result = factory->EnumAdapters(i, &record->adapter);
        if (result == DXGI_ERROR_NOT_FOUND)
            return adapters.empty() ? E_FAIL : S_OK;
        if (FAILED(result))
            return result;
        DXGI_ADAPTER_DESC desc = {};
        result = record->adapter->GetDesc(&desc);
        if (FAILED(result))
            return result;
        result = EnumerateOutputs(*record);
        if (FAILED(result))
            return result;
        // An adapter without outputs is let go here, and its record releases it.
        if (!record->outputs.empty())
            adapters.push_back(std::move(record));
    }
}

HRESULT DxgiAdapterInfo::EnumerateOutputs(DxgiAdapterInfo &record)
{
    for (UINT j = 0;; ++j) {
        IDXGIOutput *output = nullptr;
        HRESULT result = record.adapter->EnumOutputs(j, &output);
        if (result == DXGI_ERROR_NOT_FOUND)
            return S_OK;
        if (FAILED(result))
            return result;
        // Stored before the description is asked for, so that the record releases the output even
        // if that call fails.
        record.outputs.push_back(output);
        DXGI_OUTPUT_DESC desc = {};
        result = output->GetDesc(&desc);
        if (FAILED(result))
            return result;
    }
}

HMONITOR DxgiAdapterInfo::PrimaryMonitor()
{
    // The software DXGI names each output's monitor by its QScreen.
    return reinterpret_cast<HMONITOR>(QGuiApplication::primaryScreen());
}

} // namespace Lumo
