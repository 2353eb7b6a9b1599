/*
 * Prepares a Direct3D device and a shareable texture the size of one desktop output. Setup goes
 * from the device through its DXGI adapter to the output, whose rectangle gives the texture size;
 * a failed step ends it with the status Classify returns.
 */
#include "OutputManager.h"

#include "CaptureDevice.h"
#include "CaptureFailure.h"

#include <iterator>

using CaptureFailure::Classify;
using CaptureFailure::ExpectedList;
using Microsoft::WRL::ComPtr;

namespace {

const D3D_FEATURE_LEVEL kFeatureLevels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0,
                                            D3D_FEATURE_LEVEL_9_1};

// Size comes from the edges, not the position: an output from x 1920 to 3840 gives a width of
// 1920.
D3D11_TEXTURE2D_DESC CaptureTextureDesc(const RECT &desktop)
{
    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = UINT(desktop.right - desktop.left);
    desc.Height = UINT(desktop.bottom - desktop.top);
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc.Count = 1;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
    // Lets another Direct3D device open the texture through a shared handle.
    desc.MiscFlags = D3D11_RESOURCE_MISC_SHARED;
    return desc;
}

} // namespace

CaptureStatus OutputManager::Setup(UINT outputIndex, RECT *desktop, UINT *outputCount)
{
    // Makes Setup repeatable: GetAddressOf does not release what a ComPtr already holds, so an old
    // texture would leak.
    Release();
    HRESULT hr = CaptureDevice::Create(kFeatureLevels, UINT(std::size(kFeatureLevels)), &device_, &context_);
    if (FAILED(hr))
        return Classify(nullptr, "Device creation in OutputManager failed", hr, ExpectedList::Transition);
    ComPtr<IDXGIDevice> dxgiDevice;
    hr = device_.As(&dxgiDevice);
    if (FAILED(hr))
        return Classify(nullptr, "Failed to QI for DXGI Device", hr, ExpectedList::None);
    ComPtr<IDXGIAdapter> adapter;
    hr = dxgiDevice->GetParent(__uuidof(IDXGIAdapter), reinterpret_cast<void **>(adapter.GetAddressOf()));
    if (FAILED(hr))
        return Classify(device_.Get(), "Failed to get parent DXGI Adapter", hr, ExpectedList::Transition);
    ComPtr<IDXGIOutput> output;
    hr = adapter->EnumOutputs(outputIndex, output.GetAddressOf());
    if (FAILED(hr))
        return Classify(device_.Get(), "output specified to be duplicated does not exist", hr, ExpectedList::None);
    DXGI_OUTPUT_DESC outputDesc;
    output->GetDesc(&outputDesc);
    *desktop = outputDesc.DesktopCoordinates;
    *outputCount = 1;
    // The rectangle and the count are already written here, so the caller has them even if
    // creating the texture fails.
    const D3D11_TEXTURE2D_DESC textureDesc = CaptureTextureDesc(*desktop);
    hr = device_->CreateTexture2D(&textureDesc, nullptr, texture_.GetAddressOf());
    if (FAILED(hr))
        return Classify(device_.Get(), "Failed to create shared texture", hr, ExpectedList::Transition);
    return CaptureStatus::Ok;
}

void OutputManager::Release()
{
    // The texture and the context go before the device they belong to.
    texture_ = nullptr;
    context_ = nullptr;
    device_ = nullptr;
}
