/*
 * Implements a DXGI swap chain over a single texture. Create checks the description and makes the
 * texture, GetBuffer lends it out for drawing, and Present passes its storage to a sink under the
 * device's context lock. ResizeBuffers swaps in a new texture once outside references are gone.
 * desc_ and backBuffer_ must agree, so a failed resize puts the old description back.
 */
#include "SwapChain.h"

#include "DeviceLog.h"
#include "PresentSink.h"
#include "XcbWindowSink.h"

#include <chrono>
#include <mutex>
#include <new>
#include <thread>

namespace D3D11Soft {

namespace {

bool IsBackBufferFormat(DXGI_FORMAT format)
{
    return format == DXGI_FORMAT_B8G8R8A8_UNORM || format == DXGI_FORMAT_R8G8B8A8_UNORM;
}

// Sync interval n waits for the n-th tick of a 60 Hz clock, as a display would.
void WaitForVerticalBlank(UINT intervals)
{
    using Clock = std::chrono::steady_clock;
    // The first call sets the epoch, and later calls in the process count from it, so the ticks
    // are shared by all chains.
    static const Clock::time_point epoch = Clock::now();
    const auto period = std::chrono::microseconds(16667);
    // Integer division drops the part of the period already elapsed. At 40 ms, 40000 / 16667 gives
    // tick 2, so interval 1 sleeps until tick 3 at about 50 ms, and interval 2 until about 67 ms.
    const auto ticks = (Clock::now() - epoch) / period;
    std::this_thread::sleep_until(epoch + (ticks + intervals) * period);
}

} // namespace

SwapChain::SwapChain(Device *device, const DXGI_SWAP_CHAIN_DESC &desc) : device_(device), desc_(desc) {}

HRESULT SwapChain::Create(Device *device, const DXGI_SWAP_CHAIN_DESC &requested, SwapChain **out)
{
    DXGI_SWAP_CHAIN_DESC desc = requested;
    // Replaced before the check, so an unknown format passes and GetDesc later reports the real
    // one.
    if (desc.BufferDesc.Format == DXGI_FORMAT_UNKNOWN)
        desc.BufferDesc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    if (!IsBackBufferFormat(desc.BufferDesc.Format) || desc.BufferCount == 0 || !desc.OutputWindow)
        return LogFailure(DXGI_ERROR_INVALID_CALL, "CreateSwapChain: format {}, {} buffers, window {}: a B8G8R8A8 "
                                                   "or R8G8B8A8 chain of at least one buffer for a window is supported",
                          int(desc.BufferDesc.Format), desc.BufferCount, static_cast<void *>(desc.OutputWindow));
    auto *chain = new (std::nothrow) SwapChain(device, desc);
    if (!chain)
        return E_OUTOFMEMORY;
    const HRESULT hr = chain->makeBackBuffer();
    if (FAILED(hr)) {
        chain->Release();
        return hr;
    }
    *out = chain;
    return S_OK;
}

HRESULT SwapChain::makeBackBuffer()
{
    D3D11_TEXTURE2D_DESC texture = {};
    texture.Width = desc_.BufferDesc.Width;
    texture.Height = desc_.BufferDesc.Height;
    texture.MipLevels = 1;
    texture.ArraySize = 1;
    texture.Format = desc_.BufferDesc.Format;
    texture.SampleDesc = {1, 0};
    texture.Usage = D3D11_USAGE_DEFAULT;
    texture.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
    Texture2D *made = nullptr;
    const HRESULT hr = Texture2D::Create(device_.get(), texture, nullptr, &made);
    // The member changes on success alone: after a failure the previous texture is still there,
    // and ResizeBuffers has just desc_ to undo.
    if (SUCCEEDED(hr))
        backBuffer_ = ComRef<Texture2D>(made, false);
    return hr;
}

HRESULT SwapChain::GetParent(REFIID, void **parent)
{
    if (parent)
        *parent = nullptr;
    return E_NOINTERFACE;
}

HRESULT SwapChain::GetDevice(REFIID riid, void **device)
{
    return device_->QueryInterface(riid, device);
}

std::shared_ptr<PresentSink> SwapChain::sink()
{
    // A registered sink wins over the window and is looked up at each Present, so registering or
    // unregistering one takes effect from the next frame.
    if (std::shared_ptr<PresentSink> registered = PresentSinks::Registered(desc_.OutputWindow))
        return registered;
    // The window sink is tried once. If that gives null, the null is kept and later frames are
    // dropped without another attempt.
    if (!windowSinkTried_) {
        windowSinkTried_ = true;
        windowSink_ = XcbWindowSink::Create(desc_.OutputWindow);
    }
    return windowSink_;
}

HRESULT SwapChain::Present(UINT syncInterval, UINT)
{
    if (syncInterval > 4)
        return DXGI_ERROR_INVALID_CALL;
    // The wait comes before the lock, so other threads can use the context while this one sleeps.
    if (syncInterval > 0)
        WaitForVerticalBlank(syncInterval);
    std::lock_guard<std::recursive_mutex> guard(device_->contextLock());
    // Without a sink the frame goes nowhere, yet the call still succeeds.
    if (std::shared_ptr<PresentSink> target = sink())
        target->present(backBuffer_->storage());
    return S_OK;
}

HRESULT SwapChain::GetBuffer(UINT buffer, REFIID riid, void **surface)
{
    if (!surface)
        return E_INVALIDARG;
    *surface = nullptr;
    if (buffer != 0)
        return DXGI_ERROR_INVALID_CALL;
    return backBuffer_->QueryInterface(riid, surface);
}

HRESULT SwapChain::ResizeBuffers(UINT bufferCount, UINT width, UINT height, DXGI_FORMAT newFormat, UINT)
{
    // As on the real API, nothing outside may still hold the back buffer or a view of it.
    const ULONG holders = backBuffer_->AddRef() - 1;
    backBuffer_->Release();
    // The count includes the chain's own reference. With one outside holder AddRef returns 3,
    // holders is 2, and the resize is refused with 1 reference reported.
    if (holders > 1)
        return LogFailure(DXGI_ERROR_INVALID_CALL, "ResizeBuffers: the back buffer is still referenced {} times",
                          holders - 1);
    if (newFormat != DXGI_FORMAT_UNKNOWN && !IsBackBufferFormat(newFormat))
        return LogFailure(DXGI_ERROR_INVALID_CALL, "ResizeBuffers: format {} is not supported", int(newFormat));
    // Zero or unknown arguments keep the current value. The buffer count is just recorded, as
    // makeBackBuffer makes one texture whatever it says.
    const DXGI_SWAP_CHAIN_DESC previous = desc_;
    if (bufferCount)
        desc_.BufferCount = bufferCount;
    if (newFormat != DXGI_FORMAT_UNKNOWN)
        desc_.BufferDesc.Format = newFormat;
    if (width)
        desc_.BufferDesc.Width = width;
    if (height)
        desc_.BufferDesc.Height = height;
    const HRESULT hr = makeBackBuffer();
    if (FAILED(hr))
        desc_ = previous;
    return hr;
}

HRESULT SwapChain::GetDesc(DXGI_SWAP_CHAIN_DESC *desc)
{
    if (!desc)
        return E_INVALIDARG;
    *desc = desc_;
    return S_OK;
}

void *SwapChain::findInterface(REFIID iid)
{
    return IsOneOf<IUnknown, IDXGIObject, IDXGIDeviceSubObject, IDXGISwapChain>(iid)
               ? static_cast<IDXGISwapChain *>(this)
               : nullptr;
}

} // namespace D3D11Soft
