/*
 * Makes a window's swap chain and runs its frame cycle: bind the target with its blend and
 * sampler, clear, let others draw, present. Create does the steps that can fail and hands the
 * finished objects to the constructor. Bind stores the context that Clear, Resize and the two save
 * methods need, so it comes before them. The render target view doubles as a state flag: while it
 * is empty, Clear and Present do nothing.
 */
#include "SwapChain.h"

#include "Context.h"

#include <d3dx11.h>

#include <QDebug>

namespace d3d11 {

namespace {

using Microsoft::WRL::ComPtr;

void DebugMessage(const char *text)
{
    qDebug().noquote() << text;
}

// Walks from the device to its DXGI device, the adapter and the adapter's parent. The chain has to
// come from the factory the device's own adapter belongs to, so a newly created factory would not
// do.
ComPtr<IDXGIFactory1> FactoryOf(ID3D11Device *device)
{
    ComPtr<IDXGIDevice> dxgiDevice;
    if (FAILED(device->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void **>(dxgiDevice.GetAddressOf())))) {
        DebugMessage("QueryInterface FAILED !!! ");
        return nullptr;
    }
    ComPtr<IDXGIAdapter> adapter;
    if (FAILED(dxgiDevice->GetAdapter(adapter.GetAddressOf()))) {
        DebugMessage("GetAdapter FAILED !!! ");
        return nullptr;
    }
    ComPtr<IDXGIFactory1> factory;
    if (FAILED(adapter->GetParent(__uuidof(IDXGIFactory1), reinterpret_cast<void **>(factory.GetAddressOf())))) {
        DebugMessage("GetParent FAILED !!! ");
        return nullptr;
    }
    return factory;
}

// The platform's factory offers no flip-model interface, so the chain is made
// the classic way.
ComPtr<IDXGISwapChain> MakeChain(ID3D11Device *device, IDXGIFactory1 *factory, HWND window, int width, int height)
{
    DXGI_SWAP_CHAIN_DESC desc = {};
    desc.BufferDesc.Width = UINT(width);
    desc.BufferDesc.Height = UINT(height);
    desc.BufferDesc.RefreshRate = {60, 1};
    desc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.BufferDesc.ScanlineOrdering = DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED;
    desc.BufferDesc.Scaling = DXGI_MODE_SCALING_UNSPECIFIED;
    // One sample per pixel, that is, no multisampling.
    desc.SampleDesc = {1, 0};
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = 1;
    desc.OutputWindow = window;
    desc.Windowed = TRUE;
    desc.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
    ComPtr<IDXGISwapChain> chain;
    // The result code is not looked at: on failure the pointer stays empty, and Create tests for
    // that.
    factory->CreateSwapChain(device, &desc, chain.GetAddressOf());
    // Keeps DXGI from switching the window to full screen on Alt+Enter. The call goes to the same
    // factory that made the chain.
    factory->MakeWindowAssociation(window, DXGI_MWA_NO_ALT_ENTER);
    return chain;
}

// Clamping keeps linear filtering at the quad's border from mixing in texels of the opposite edge.
// On failure the result is empty, and Bind then leaves the sampler slot as it is.
ComPtr<ID3D11SamplerState> MakeSampler(ID3D11Device *device)
{
    D3D11_SAMPLER_DESC desc = {};
    desc.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
    desc.AddressU = desc.AddressV = desc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
    desc.ComparisonFunc = D3D11_COMPARISON_NEVER;
    desc.MinLOD = 0;
    desc.MaxLOD = D3D11_FLOAT32_MAX;
    ComPtr<ID3D11SamplerState> sampler;
    device->CreateSamplerState(&desc, sampler.GetAddressOf());
    return sampler;
}

// Premultiplied colour over what is there, on every target.
ComPtr<ID3D11BlendState> MakeBlend(ID3D11Device *device)
{
    // The source colour is already multiplied by its alpha, hence the factor one. Half-transparent
    // red (0.5, 0, 0, 0.5) over opaque white gives red 0.5 + 1 * 0.5 = 1, green and blue 0 + 1 *
    // 0.5 = 0.5, and alpha 0.5 + 1 * 0.5 = 1.
    D3D11_BLEND_DESC desc = {};
    for (D3D11_RENDER_TARGET_BLEND_DESC &target : desc.RenderTarget) {
        target.BlendEnable = TRUE;
        target.SrcBlend = D3D11_BLEND_ONE;
        target.DestBlend = D3D11_BLEND_INV_SRC_ALPHA;
        target.BlendOp = D3D11_BLEND_OP_ADD;
        target.SrcBlendAlpha = D3D11_BLEND_ONE;
        target.DestBlendAlpha = D3D11_BLEND_INV_SRC_ALPHA;
        target.BlendOpAlpha = D3D11_BLEND_OP_ADD;
        target.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    }
    ComPtr<ID3D11BlendState> blend;
    device->CreateBlendState(&desc, blend.GetAddressOf());
    return blend;
}

// The returned pointer holds a reference to the back buffer. Callers keep it in a local only,
// because ResizeBuffers fails while such a reference is alive.
ComPtr<ID3D11Texture2D> BackBuffer(IDXGISwapChain *chain)
{
    ComPtr<ID3D11Texture2D> buffer;
    chain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void **>(buffer.GetAddressOf()));
    return buffer;
}

} // namespace

SwapChain::SwapChain(ComPtr<ID3D11SamplerState> sampler, ComPtr<ID3D11BlendState> blend,
                     ComPtr<IDXGISwapChain> swapChain, ComPtr<ID3D11RenderTargetView> renderTarget)
    : m_sampler(std::move(sampler))
    , m_blend(std::move(blend))
    , m_swapChain(std::move(swapChain))
    , m_renderTarget(std::move(renderTarget))
{
}

// Builds factory, chain, back buffer and view in that order, each needing the one before. The size
// is not recorded in the object, so Width and Height stay 0 and the first valid Resize after Bind
// does its work even for the same size.
std::shared_ptr<SwapChain> SwapChain::Create(ID3D11Device *device, ID3D11DeviceContext *immediate, HWND window,
                                             int width, int height)
{
    const ComPtr<IDXGIFactory1> factory = FactoryOf(device);
    if (!factory)
        return nullptr;
    ComPtr<IDXGISwapChain> chain = MakeChain(device, factory.Get(), window, width, height);
    if (!chain) {
        DebugMessage("!swapchain !!! ");
        return nullptr;
    }
    const ComPtr<ID3D11Texture2D> backBuffer = BackBuffer(chain.Get());
    if (!backBuffer) {
        DebugMessage("swapchain->GetBuffer  FAILED !!! ");
        return nullptr;
    }
    ComPtr<ID3D11RenderTargetView> renderTarget;
    if (FAILED(device->CreateRenderTargetView(backBuffer.Get(), nullptr, renderTarget.GetAddressOf()))) {
        DebugMessage("CreateRenderTargetView  FAILED !!! ");
        return nullptr;
    }
    // The new target and a viewport covering it go on the context at once, so drawing can start
    // before the first Resize.
    ID3D11RenderTargetView *targets[] = {renderTarget.Get()};
    immediate->OMSetRenderTargets(1, targets, nullptr);
    const D3D11_VIEWPORT viewport = {0, 0, FLOAT(width), FLOAT(height), 0, 1};
    immediate->RSSetViewports(1, &viewport);
    // A sampler or blend state that could not be made does not fail the creation; Bind skips the
    // empty one.
    return std::make_shared<SwapChain>(MakeSampler(device), MakeBlend(device), std::move(chain),
                                       std::move(renderTarget));
}

void SwapChain::Bind(const std::shared_ptr<Context> &context)
{
    m_context = context;
    ID3D11DeviceContext *immediate = context->Get();
    if (m_renderTarget) {
        ID3D11RenderTargetView *targets[] = {m_renderTarget.Get()};
        immediate->OMSetRenderTargets(1, targets, nullptr);
    }
    if (m_blend) {
        // The factor has no effect here, since none of the blend modes in MakeBlend refers to it;
        // the mask lets all samples through.
        const FLOAT factor[4] = {0, 0, 0, 0};
        immediate->OMSetBlendState(m_blend.Get(), factor, 0xFFFFFFFFu);
    }
    if (m_sampler) {
        ID3D11SamplerState *samplers[] = {m_sampler.Get()};
        immediate->PSSetSamplers(0, 1, samplers);
    }
}

void SwapChain::Clear(float red, float green, float blue, float alpha)
{
    // After a failed Resize there is no target to clear.
    if (!m_context || !m_renderTarget)
        return;
    const FLOAT colour[4] = {red, green, blue, alpha};
    m_context->Get()->ClearRenderTargetView(m_renderTarget.Get(), colour);
}

// An interval of 0 shows the frame without waiting, 1 waits for the next vertical blank.
void SwapChain::Present(int syncInterval)
{
    if (m_swapChain && m_renderTarget)
        m_swapChain->Present(UINT(syncInterval), 0);
}

// Releases the old target, resizes the buffers, then makes a new view and viewport. The size is
// stored last, so after a failed attempt the same new size is not taken for the current one and
// can be tried again.
void SwapChain::Resize(int width, int height)
{
    if (!m_context || !m_swapChain || width <= 0 || height <= 0 || (width == m_width && height == m_height))
        return;
    ID3D11DeviceContext *immediate = m_context->Get();
    // Both the context's binding and the view hold on to the back buffer. They must go before
    // ResizeBuffers, which otherwise fails.
    immediate->OMSetRenderTargets(0, nullptr, nullptr);
    m_renderTarget.Reset();
    if (!RemakeRenderTarget(width, height)) {
        qDebug().nospace().noquote() << "failed to resize swapchain width: " << width << " ,  height :" << height;
        return;
    }
    SetViewport(immediate, width, height);
    m_width = width;
    m_height = height;
}

bool SwapChain::RemakeRenderTarget(int width, int height)
{
    DXGI_SWAP_CHAIN_DESC desc = {};
    m_swapChain->GetDesc(&desc);
    // A buffer count of 0 keeps the present count; format and flags are handed back as the chain
    // reports them, so only the size changes.
    if (FAILED(m_swapChain->ResizeBuffers(0, UINT(width), UINT(height), desc.BufferDesc.Format, desc.Flags)))
        return false;
    const ComPtr<ID3D11Texture2D> backBuffer = BackBuffer(m_swapChain.Get());
    if (!backBuffer)
        return false;
    // The class keeps no device of its own, so it asks the context for the one it belongs to.
    ComPtr<ID3D11Device> device;
    m_context->Get()->GetDevice(device.GetAddressOf());
    D3D11_RENDER_TARGET_VIEW_DESC viewDesc = {};
    viewDesc.Format = desc.BufferDesc.Format;
    viewDesc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
    viewDesc.Texture2D.MipSlice = 0;
    // A view that cannot be made leaves the chain without a target, at its new size.
    if (device && SUCCEEDED(device->CreateRenderTargetView(backBuffer.Get(), &viewDesc, m_renderTarget.GetAddressOf()))) {
        ID3D11RenderTargetView *targets[] = {m_renderTarget.Get()};
        m_context->Get()->OMSetRenderTargets(1, targets, nullptr);
    }
    return true;
}

void SwapChain::SetViewport(ID3D11DeviceContext *context, int width, int height)
{
    // Stretches clip space over the whole target: in a target 800 wide, x = -0.5 lands on pixel
    // (-0.5 + 1) / 2 * 800 = 200.
    const D3D11_VIEWPORT viewport = {0, 0, FLOAT(width), FLOAT(height), 0, 1};
    context->RSSetViewports(1, &viewport);
}

// The chain uses the discard effect, so the back buffer's content is not guaranteed after Present;
// a save belongs between drawing and Present.
bool SwapChain::SaveToFile(const wchar_t *path)
{
    if (!m_context || !m_swapChain)
        return false;
    const ComPtr<ID3D11Texture2D> backBuffer = BackBuffer(m_swapChain.Get());
    return backBuffer && SUCCEEDED(D3DX11SaveTextureToFileW(m_context->Get(), backBuffer.Get(), D3DX11_IFF_PNG, path));
}

QByteArray SwapChain::SaveToMemory()
{
    if (!m_context || !m_swapChain)
        return {};
    const ComPtr<ID3D11Texture2D> backBuffer = BackBuffer(m_swapChain.Get());
    ComPtr<ID3D10Blob> png;
    if (!backBuffer
        || FAILED(D3DX11SaveTextureToMemory(m_context->Get(), backBuffer.Get(), D3DX11_IFF_PNG, png.GetAddressOf(), 0)))
        return {};
    // QByteArray copies the bytes, so the result outlives the blob, which is released on return.
    return QByteArray(static_cast<const char *>(png->GetBufferPointer()), int(png->GetBufferSize()));
}

} // namespace d3d11
