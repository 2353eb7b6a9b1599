#pragma once

#include "ComObject.h"
#include "Device.h"
#include "Texture2D.h"
#include "dxgi.h"

#include <memory>

namespace D3D11Soft {

class PresentSink;

// One back buffer; Present hands it to the window's present sink and keeps its
// content, so what was drawn can still be read (screenshots) after presenting.
class SwapChain final : public ComObject<SwapChain, IDXGISwapChain>
{
public:
    static HRESULT Create(Device *device, const DXGI_SWAP_CHAIN_DESC &desc, SwapChain **out);

    HRESULT GetParent(REFIID riid, void **parent) override;
    HRESULT GetDevice(REFIID riid, void **device) override;
    HRESULT Present(UINT syncInterval, UINT flags) override;
    HRESULT GetBuffer(UINT buffer, REFIID riid, void **surface) override;
    HRESULT ResizeBuffers(UINT bufferCount, UINT width, UINT height, DXGI_FORMAT newFormat,
                          UINT swapChainFlags) override;
    HRESULT GetDesc(DXGI_SWAP_CHAIN_DESC *desc) override;
    void *findInterface(REFIID iid);

private:
    SwapChain(Device *device, const DXGI_SWAP_CHAIN_DESC &desc);
    HRESULT makeBackBuffer();
    std::shared_ptr<PresentSink> sink();

    DeviceRef device_;
    DXGI_SWAP_CHAIN_DESC desc_;
    ComRef<Texture2D> backBuffer_;
    std::shared_ptr<PresentSink> windowSink_;
    bool windowSinkTried_ = false;
};

} // namespace D3D11Soft
