/*
 * Builds a Direct3D 11 device with its swap chain and everything needed to draw textured quads,
 * then binds the parts that stay the same between draws. Create runs the steps in order, each one
 * using objects the earlier ones stored in the shared DeviceObjects, and stops at the first
 * failure. The description helpers at the end are separate from that sequence: they fill plain
 * structures for swap chains, render textures and alpha blending, and touch no device.
 */
#include "HD3DDeviceSetup.h"

#include "CBTimeFrame.h"
#include "HD3DFailureLog.h"
#include "HShaderCompiler.h"

#include <wrl/client.h>

#include <iterator>

using Microsoft::WRL::ComPtr;

namespace Lumo {

namespace {

// Ordered from best to least, because the runtime takes the first level the driver supports.
const D3D_FEATURE_LEVEL kFeatureLevels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0,
                                            D3D_FEATURE_LEVEL_9_3,  D3D_FEATURE_LEVEL_9_2,  D3D_FEATURE_LEVEL_9_1};

// After a failed first try on the hardware, every driver type in turn.
const D3D_DRIVER_TYPE kFallbackDriverTypes[] = {D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP,
                                                D3D_DRIVER_TYPE_REFERENCE, D3D_DRIVER_TYPE_SOFTWARE,
                                                D3D_DRIVER_TYPE_UNKNOWN};

// Corners top-left 0, top-right 1, bottom-right 2, bottom-left 3.
const UINT kQuadStrip[] = {3, 0, 2, 1};
// Splits the quad along corners 1 and 3, with triangles 2-1-3 and 1-3-0; the strip above gives
// 3-0-2 and 0-2-1, which share the diagonal 0 to 2.
const UINT kQuadStripOtherDiagonal[] = {2, 1, 3, 0};
// Corner 0 is repeated at the end so that a line strip closes: five indices for four edges.
const UINT kOutline[] = {0, 1, 2, 3, 0};

// Direct3D requires constant buffer sizes in multiples of 16 bytes, and 80 is five of them.
// Creation copies this many bytes from the initial data, so each source block has to be at least
// this long.
constexpr UINT kConstantBlockSize = 80;

// The fields left at zero mean no CPU access, so later changes to such a buffer go through the
// context and not through mapping.
D3D11_BUFFER_DESC BufferDesc(UINT size, UINT bindFlags)
{
    D3D11_BUFFER_DESC desc = {};
    desc.ByteWidth = size;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = bindFlags;
    return desc;
}

// Coordinates outside 0 to 1 repeat the texture. The comparison function has no effect with this
// filter, as only comparison filters use it.
D3D11_SAMPLER_DESC SamplerDesc()
{
    D3D11_SAMPLER_DESC desc = {};
    desc.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
    desc.AddressU = D3D11_TEXTURE_ADDRESS_WRAP;
    desc.AddressV = D3D11_TEXTURE_ADDRESS_WRAP;
    desc.AddressW = D3D11_TEXTURE_ADDRESS_WRAP;
    desc.ComparisonFunc = D3D11_COMPARISON_NEVER;
    desc.MaxLOD = 1.0f;
    return desc;
}

} // namespace

// On failure the objects made so far stay in made and none is released here, so the caller has to
// clean up in both cases.
HRESULT HD3DDeviceSetup::Create(const Request &request, DeviceObjects &made)
{
    HRESULT hr = CreateDeviceAndSwapChain(request.swapChain, made);
    // Each step runs only if the one before it succeeded, and hr keeps the code of the step that
    // failed.
    if (FAILED(hr) || FAILED(hr = CreateConstantBuffers(request.screenBlock, made))
        || FAILED(hr = CreateShaders(request.effectFile, request.loadShader, made))
        || FAILED(hr = CreateIndexBuffers(made)) || FAILED(hr = CreateStates(request.canvasSpelling, made))
        || FAILED(hr = CreateRenderTarget(request.canvasSpelling, made)))
        return hr;
    // Binding waits until everything exists, so a failed setup never leaves a half-bound context.
    BindPipeline(made, request.swapChain.BufferDesc.Width, request.swapChain.BufferDesc.Height,
                 request.geometryStageScreenBlock);
    return hr;
}

HRESULT HD3DDeviceSetup::CreateDeviceAndSwapChain(const DXGI_SWAP_CHAIN_DESC &desc, DeviceObjects &made)
{
    const auto create = [&](D3D_DRIVER_TYPE driverType) {
        const HRESULT hr = D3D11CreateDeviceAndSwapChain(
            nullptr, driverType, nullptr, 0, kFeatureLevels, UINT(std::size(kFeatureLevels)), D3D11_SDK_VERSION,
            &desc, &made.swapChain, &made.device, &made.featureLevel, &made.context);
        if (SUCCEEDED(hr))
            HLogger::Instance()->log(HLogLevel::Info,
                                     "D3D11CreateDeviceAndSwapChain SUCCEED [driverType:{};\t FeatureLevels:{}].",
                                     int(driverType), int(made.featureLevel));
        return hr;
    };
    HRESULT hr = create(D3D_DRIVER_TYPE_HARDWARE);
    // Ends at the first driver type that works. If none does, the code logged and returned is that
    // of the last one tried.
    for (std::size_t i = 0; FAILED(hr) && i < std::size(kFallbackDriverTypes); ++i)
        hr = create(kFallbackDriverTypes[i]);
    if (FAILED(hr)) {
        HLogger::Instance()->log(HLogLevel::Error, "D3D11CreateDeviceAndSwapChain fail[{}].", hr);
        return hr;
    }
    // Protection makes the runtime serialise calls to the immediate context from several threads.
    // It does not group calls, so a sequence that must stay together still needs a lock of its
    // own. A device without this interface is accepted, and hr still holds the creation result.
    ComPtr<ID3D10Multithread> multithread;
    if (SUCCEEDED(made.device->QueryInterface(__uuidof(ID3D10Multithread),
                                              reinterpret_cast<void **>(multithread.GetAddressOf()))))
        multithread->SetMultithreadProtected(TRUE);
    return hr;
}

// Both buffers use the same description, so the screen block and the time block must each supply
// 80 bytes. screenBlock is read during the call and need not outlive it.
HRESULT HD3DDeviceSetup::CreateConstantBuffers(const void *screenBlock, DeviceObjects &made)
{
    const D3D11_BUFFER_DESC desc = BufferDesc(kConstantBlockSize, D3D11_BIND_CONSTANT_BUFFER);
    const D3D11_SUBRESOURCE_DATA screenData = {screenBlock, 0, 0};
    HRESULT hr = made.device->CreateBuffer(&desc, &screenData, &made.frameConstantBuffer);
    if (FAILED(hr)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateBuffer failed({}); [{}:{}:{}]", hr);
        return hr;
    }
    const CBTimeFrame zeroTime;
    const D3D11_SUBRESOURCE_DATA timeData = {&zeroTime, 0, 0};
    hr = made.device->CreateBuffer(&desc, &timeData, &made.timeConstantBuffer);
    if (FAILED(hr))
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateBuffer failed({}); [{}:{}:{}]", hr);
    return hr;
}

HRESULT HD3DDeviceSetup::CreateShaders(const std::wstring &effectFile, const ShaderLoader &loadShader,
                                       DeviceObjects &made)
{
    // The profiles follow the level the device really got, so shaders are not compiled for more
    // than it supports. They are stored in made as well.
    const HShaderCompiler::Profiles profiles = HShaderCompiler::ProfilesFor(made.device->GetFeatureLevel());
    made.vertexShaderProfile = profiles.vertex;
    made.pixelShaderProfile = profiles.pixel;
    // An empty loader falls back to HShaderCompiler's own.
    const ShaderLoader load = loadShader ? loadShader : ShaderLoader(&HShaderCompiler::Load);
    ComPtr<ID3DBlob> code;
    HRESULT hr = load(effectFile.c_str(), "PS", made.pixelShaderProfile, code.GetAddressOf());
    if (FAILED(hr))
        return hr;
    hr = made.device->CreatePixelShader(code->GetBufferPointer(), code->GetBufferSize(), nullptr, &made.pixelShader);
    if (FAILED(hr)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreatePixelShader failed({}); [{}:{}:{}]", hr);
        return hr;
    }
    // The same pointer is used for both shaders: this call releases the pixel shader's code first,
    // where plain GetAddressOf would leak it.
    hr = load(effectFile.c_str(), "VS", made.vertexShaderProfile, code.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    hr = made.device->CreateVertexShader(code->GetBufferPointer(), code->GetBufferSize(), nullptr,
                                         &made.vertexShader);
    if (FAILED(hr)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateVertexShader failed({}); [{}:{}:{}]", hr);
        return hr;
    }
    // Has to match the vertex structure byte for byte: the position takes three 4-byte floats, so
    // the texture coordinates start at byte 12 and a vertex is 20 bytes long.
    const D3D11_INPUT_ELEMENT_DESC layout[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    // Direct3D checks the layout against the vertex shader's input signature, so code must still
    // hold the vertex shader here.
    hr = made.device->CreateInputLayout(layout, UINT(std::size(layout)), code->GetBufferPointer(),
                                        code->GetBufferSize(), &made.inputLayout);
    if (FAILED(hr))
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateInputLayout failed({}); [{}:{}:{}]", hr);
    return hr;
}

HRESULT HD3DDeviceSetup::CreateIndexBuffers(DeviceObjects &made)
{
    // Ties index data to its place in made.indexBuffers, which differs from the order of creation.
    // The size is in bytes: 16 for a strip of four indices, 20 for the outline.
    struct Slot {
        int index;
        const UINT *indices;
        UINT size;
    };
    const Slot creationOrder[] = {{2, kOutline, sizeof(kOutline)},
                                  {0, kQuadStrip, sizeof(kQuadStrip)},
                                  {1, kQuadStripOtherDiagonal, sizeof(kQuadStripOtherDiagonal)}};
    for (const Slot &slot : creationOrder) {
        const D3D11_BUFFER_DESC desc = BufferDesc(slot.size, D3D11_BIND_INDEX_BUFFER);
        const D3D11_SUBRESOURCE_DATA data = {slot.indices, 0, 0};
        const HRESULT hr = made.device->CreateBuffer(&desc, &data, &made.indexBuffers[slot.index]);
        if (FAILED(hr)) {
            LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateBuffer failed({}); [{}:{}:{}]", hr);
            return hr;
        }
    }
    return S_OK;
}

// canvasSpelling changes only the wording of the log line; the states and the returned code are
// the same either way.
HRESULT HD3DDeviceSetup::CreateStates(bool canvasSpelling, DeviceObjects &made)
{
    const D3D11_SAMPLER_DESC samplerDesc = SamplerDesc();
    HRESULT hr = made.device->CreateSamplerState(&samplerDesc, &made.sampler);
    if (FAILED(hr)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateSamplerState failed ({}); [{}:{}:{}]", hr);
        return hr;
    }
    const D3D11_BLEND_DESC blendDesc = BlendDesc();
    hr = made.device->CreateBlendState(&blendDesc, &made.blendState);
    if (FAILED(hr) && canvasSpelling)
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice_->CreateBlendState failed ({}); [{}:{}:{}]", hr);
    else if (FAILED(hr))
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateBlendState failed ({}); [{}:{}:{}]", hr);
    return hr;
}

// The back buffer is held only for this call, since the view keeps its own reference. That view
// must be released before the swap chain's buffers can be resized.
HRESULT HD3DDeviceSetup::CreateRenderTarget(bool canvasSpelling, DeviceObjects &made)
{
    ComPtr<ID3D11Texture2D> backBuffer;
    HRESULT hr = made.swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D),
                                           reinterpret_cast<void **>(backBuffer.GetAddressOf()));
    if (FAILED(hr)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "swapChain->GetBuffer failed ({}); [{}:{}:{}]", hr);
        return hr;
    }
    // A null description makes the view take the buffer's own format and its first mip level.
    hr = made.device->CreateRenderTargetView(backBuffer.Get(), nullptr, &made.renderTargetView);
    if (FAILED(hr) && canvasSpelling)
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice_->CreateRenderTargetView failed ({}); [{}:{}:{}]", hr);
    else if (FAILED(hr))
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateRenderTargetView failed ({}); [{}:{}:{}]", hr);
    return hr;
}

// Slot 1 of both stages is left to the units' own constant blocks.
void HD3DDeviceSetup::BindPipeline(DeviceObjects &made, UINT width, UINT height, bool geometryStageScreenBlock)
{
    const D3D11_VIEWPORT viewport = {0.0f, 0.0f, float(width), float(height), 0.0f, 1.0f};
    ID3D11DeviceContext *ctx = made.context;
    ctx->RSSetViewports(1, &viewport);
    // No depth buffer is bound, so what is drawn later covers what was drawn before.
    ctx->OMSetRenderTargets(1, &made.renderTargetView, nullptr);
    ctx->IASetInputLayout(made.inputLayout);
    ctx->VSSetShader(made.vertexShader, nullptr, 0);
    ctx->PSSetShader(made.pixelShader, nullptr, 0);
    ctx->PSSetSamplers(0, 1, &made.sampler);
    // Runs the same two bindings for the vertex and the pixel stage through member pointers: the
    // screen block in slot 0, the time block in slot 2.
    for (auto setConstantBuffers : {&ID3D11DeviceContext::VSSetConstantBuffers,
                                    &ID3D11DeviceContext::PSSetConstantBuffers}) {
        (ctx->*setConstantBuffers)(0, 1, &made.frameConstantBuffer);
        (ctx->*setConstantBuffers)(2, 1, &made.timeConstantBuffer);
    }
    if (geometryStageScreenBlock)
        ctx->GSSetConstantBuffers(0, 1, &made.frameConstantBuffer);
}

// The values are passed on unchecked, so bufferCount has to suit effect: the flip effects need at
// least two buffers, and they also rule out multisampling, which the single sample here respects.
DXGI_SWAP_CHAIN_DESC HD3DDeviceSetup::SwapChainDesc(UINT width, UINT height, HWND window, bool fullScreen,
                                                   UINT bufferCount, DXGI_SWAP_EFFECT effect)
{
    DXGI_SWAP_CHAIN_DESC desc = {};
    desc.BufferDesc.Width = width;
    desc.BufferDesc.Height = height;
    desc.BufferDesc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    desc.SampleDesc = {1, 0};
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = bufferCount;
    desc.OutputWindow = window;
    desc.Windowed = !fullScreen;
    desc.SwapEffect = effect;
    desc.Flags = DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH;
    return desc;
}

// Both bind flags are needed, as the texture is first drawn into and then sampled. One mip level
// is asked for explicitly, because 0 would mean a full chain. The byte order is RGBA, unlike the
// BGRA of the swap chain.
D3D11_TEXTURE2D_DESC HD3DDeviceSetup::RenderTextureDesc(UINT width, UINT height)
{
    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = width;
    desc.Height = height;
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc = {1, 0};
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
    return desc;
}

// Colour is mixed by source alpha: 1.0 at alpha 0.25 over 0.2 gives 0.25 + 0.15 = 0.4. Alpha
// values are added, so 0.25 over 1.0 is held at 1.0 in a UNORM target and an opaque background
// stays opaque.
D3D11_BLEND_DESC HD3DDeviceSetup::BlendDesc()
{
    D3D11_BLEND_DESC desc = {};
    // Independent blending is left off by the zeroed description, so this first entry counts for
    // all render targets.
    D3D11_RENDER_TARGET_BLEND_DESC &target = desc.RenderTarget[0];
    target.BlendEnable = TRUE;
    target.SrcBlend = D3D11_BLEND_SRC_ALPHA;
    target.DestBlend = D3D11_BLEND_INV_SRC_ALPHA;
    target.BlendOp = D3D11_BLEND_OP_ADD;
    target.SrcBlendAlpha = D3D11_BLEND_ONE;
    target.DestBlendAlpha = D3D11_BLEND_ONE;
    target.BlendOpAlpha = D3D11_BLEND_OP_ADD;
    target.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    return desc;
}

} // namespace Lumo
