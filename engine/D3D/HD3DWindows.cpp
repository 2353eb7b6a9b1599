#include "HD3DWindows.h"

#include "HD3DFailureLog.h"
#include "HShaderCompiler.h"

#include <QWidget>

#include <iterator>
#include <utility>

namespace Lumo {

namespace {

template<typename T>
void ReleaseAndNull(T *&object)
{
    if (object) {
        object->Release();
        object = nullptr;
    }
}

const D3D_FEATURE_LEVEL kFeatureLevels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0,
                                            D3D_FEATURE_LEVEL_9_3,  D3D_FEATURE_LEVEL_9_2,  D3D_FEATURE_LEVEL_9_1};

// After a failed first try on the hardware, every driver type in turn.
const D3D_DRIVER_TYPE kFallbackDriverTypes[] = {D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP,
                                                D3D_DRIVER_TYPE_REFERENCE, D3D_DRIVER_TYPE_SOFTWARE,
                                                D3D_DRIVER_TYPE_UNKNOWN};

const wchar_t kEffectFile[] = L"Effects/default.fx";

// Corners top-left 0, top-right 1, bottom-right 2, bottom-left 3.
const UINT kQuadStrip[] = {3, 0, 2, 1};
const UINT kQuadStripOtherDiagonal[] = {2, 1, 3, 0};
const UINT kOutline[] = {0, 1, 2, 3, 0};

DXGI_SWAP_CHAIN_DESC SwapChainDesc(int width, int height, HWND window, bool fullScreen)
{
    DXGI_SWAP_CHAIN_DESC desc = {};
    desc.BufferDesc.Width = UINT(width);
    desc.BufferDesc.Height = UINT(height);
    desc.BufferDesc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    desc.SampleDesc = {1, 0};
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = 2;
    desc.OutputWindow = window;
    desc.Windowed = !fullScreen;
    desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
    desc.Flags = DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH;
    return desc;
}

D3D11_BUFFER_DESC BufferDesc(UINT size, UINT bindFlags)
{
    D3D11_BUFFER_DESC desc = {};
    desc.ByteWidth = size;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = bindFlags;
    return desc;
}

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

// Colour: source alpha over the destination; alpha: the sum of both.
D3D11_BLEND_DESC BlendDesc()
{
    D3D11_BLEND_DESC desc = {};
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

} // namespace

// Everything one InitDevice call makes. What is still held when it goes away is
// released: the objects of a failed call, or the window's earlier ones after a swap.
struct HD3DWindows::DeviceObjects {
    ID3D11Device *device = nullptr;
    ID3D11DeviceContext *context = nullptr;
    IDXGISwapChain *swapChain = nullptr;
    ID3D11RenderTargetView *renderTargetView = nullptr;
    D3D_FEATURE_LEVEL featureLevel = D3D_FEATURE_LEVEL_11_1;
    HShaderCompiler::Profiles profiles = {"vs_5_0", "ps_5_0"};
    ID3D11Buffer *frameConstantBuffer = nullptr;
    ID3D11Buffer *timeConstantBuffer = nullptr;
    ID3D11VertexShader *vertexShader = nullptr;
    ID3D11PixelShader *pixelShader = nullptr;
    ID3D11InputLayout *inputLayout = nullptr;
    ID3D11SamplerState *sampler = nullptr;
    ID3D11BlendState *blendState = nullptr;
    ID3D11Buffer *indexBuffers[3] = {nullptr, nullptr, nullptr};

    DeviceObjects() = default;
    DeviceObjects(const DeviceObjects &) = delete;
    DeviceObjects &operator=(const DeviceObjects &) = delete;

    ~DeviceObjects()
    {
        ReleaseAndNull(inputLayout);
        ReleaseAndNull(vertexShader);
        ReleaseAndNull(pixelShader);
        ReleaseAndNull(sampler);
        ReleaseAndNull(blendState);
        for (ID3D11Buffer *&buffer : indexBuffers)
            ReleaseAndNull(buffer);
        ReleaseAndNull(frameConstantBuffer);
        ReleaseAndNull(timeConstantBuffer);
        if (context)
            context->ClearState();
        ReleaseAndNull(renderTargetView);
        ReleaseAndNull(context);
        ReleaseAndNull(swapChain);
        ReleaseAndNull(device);
    }
};

HD3DWindows::HD3DWindows(QObject *parent, float scale)
    : QObject(parent)
    , scale(scale)
{
}

HD3DWindows::~HD3DWindows()
{
    nativeWindow = nullptr;
    delete hostWindow;
    DeviceObjects held;
    SwapDeviceObjects(held);
}

QSize HD3DWindows::GetWindowSize()
{
    return QSize(width, height);
}

DXGI_OUTPUT_DESC HD3DWindows::GetOutputDesc()
{
    return outputDesc;
}

HRESULT HD3DWindows::InitDevice(IDXGIAdapter *, bool fullScreen)
{
    DeviceObjects made;
    HRESULT hr = CreateDeviceAndSwapChain(fullScreen, made);
    if (FAILED(hr))
        return hr;
    ComputeFrameConstants();
    if (FAILED(hr = CreateConstantBuffers(made)) || FAILED(hr = CreateShaders(made))
        || FAILED(hr = CreateIndexBuffers(made)) || FAILED(hr = CreateStates(made))
        || FAILED(hr = CreateRenderTarget(made)))
        return hr;
    BindPipeline(made);
    SwapDeviceObjects(made);
    deviceLock = std::make_shared<HRWLock>();
    return hr;
}

HRESULT HD3DWindows::CreateShaderFromFile(const wchar_t *fileName, const char *entry, const char *profile,
                                          ID3DBlob **result)
{
    return HShaderCompiler::Load(fileName, entry, profile, result);
}

void HD3DWindows::ComputeFrameConstants()
{
    using namespace DirectX;
    const XMMATRIX projection = XMMatrixTranslation(-origin.x / scale, -origin.y / scale, 0.0f)
        * XMMatrixScaling(2.0f * scale / float(width), -2.0f * scale / float(height), 1.0f)
        * XMMatrixTranslation(-1.0f, 1.0f, 0.0f);
    frameConstants.width = width;
    frameConstants.height = height;
    XMStoreFloat4x4(&frameConstants.projection, projection);
}

HRESULT HD3DWindows::CreateDeviceAndSwapChain(bool fullScreen, DeviceObjects &made)
{
    const DXGI_SWAP_CHAIN_DESC desc = SwapChainDesc(width, height, nativeWindow, fullScreen);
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
    for (std::size_t i = 0; FAILED(hr) && i < std::size(kFallbackDriverTypes); ++i)
        hr = create(kFallbackDriverTypes[i]);
    if (FAILED(hr)) {
        HLogger::Instance()->log(HLogLevel::Error, "D3D11CreateDeviceAndSwapChain fail[{}].", hr);
        return hr;
    }
    ID3D10Multithread *multithread = nullptr;
    if (SUCCEEDED(made.device->QueryInterface(__uuidof(ID3D10Multithread), reinterpret_cast<void **>(&multithread)))) {
        multithread->SetMultithreadProtected(TRUE);
        multithread->Release();
    }
    return hr;
}

HRESULT HD3DWindows::CreateConstantBuffers(DeviceObjects &made)
{
    const D3D11_BUFFER_DESC desc = BufferDesc(80, D3D11_BIND_CONSTANT_BUFFER);
    const D3D11_SUBRESOURCE_DATA frameData = {&frameConstants, 0, 0};
    HRESULT hr = made.device->CreateBuffer(&desc, &frameData, &made.frameConstantBuffer);
    if (FAILED(hr)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateBuffer failed({}); [{}:{}:{}]", hr);
        return hr;
    }
    timeConstants.time = 0;
    const D3D11_SUBRESOURCE_DATA timeData = {&timeConstants, 0, 0};
    hr = made.device->CreateBuffer(&desc, &timeData, &made.timeConstantBuffer);
    if (FAILED(hr))
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateBuffer failed({}); [{}:{}:{}]", hr);
    return hr;
}

HRESULT HD3DWindows::CreateShaders(DeviceObjects &made)
{
    made.profiles = HShaderCompiler::ProfilesFor(made.device->GetFeatureLevel());
    ID3DBlob *code = nullptr;
    HRESULT hr = CreateShaderFromFile(kEffectFile, "PS", made.profiles.pixel, &code);
    if (FAILED(hr))
        return hr;
    hr = made.device->CreatePixelShader(code->GetBufferPointer(), code->GetBufferSize(), nullptr, &made.pixelShader);
    code->Release();
    if (FAILED(hr)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreatePixelShader failed({}); [{}:{}:{}]", hr);
        return hr;
    }
    code = nullptr;
    if (FAILED(hr = CreateShaderFromFile(kEffectFile, "VS", made.profiles.vertex, &code)))
        return hr;
    hr = made.device->CreateVertexShader(code->GetBufferPointer(), code->GetBufferSize(), nullptr,
                                         &made.vertexShader);
    if (FAILED(hr)) {
        code->Release();
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateVertexShader failed({}); [{}:{}:{}]", hr);
        return hr;
    }
    const D3D11_INPUT_ELEMENT_DESC layout[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    hr = made.device->CreateInputLayout(layout, UINT(std::size(layout)), code->GetBufferPointer(),
                                        code->GetBufferSize(), &made.inputLayout);
    code->Release();
    if (FAILED(hr))
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateInputLayout failed({}); [{}:{}:{}]", hr);
    return hr;
}

HRESULT HD3DWindows::CreateIndexBuffers(DeviceObjects &made)
{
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

HRESULT HD3DWindows::CreateStates(DeviceObjects &made)
{
    const D3D11_SAMPLER_DESC samplerDesc = SamplerDesc();
    HRESULT hr = made.device->CreateSamplerState(&samplerDesc, &made.sampler);
    if (FAILED(hr)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateSamplerState failed ({}); [{}:{}:{}]", hr);
        return hr;
    }
    const D3D11_BLEND_DESC blendDesc = BlendDesc();
    hr = made.device->CreateBlendState(&blendDesc, &made.blendState);
    if (FAILED(hr))
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice_->CreateBlendState failed ({}); [{}:{}:{}]", hr);
    return hr;
}

HRESULT HD3DWindows::CreateRenderTarget(DeviceObjects &made)
{
    ID3D11Texture2D *backBuffer = nullptr;
    HRESULT hr = made.swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void **>(&backBuffer));
    if (FAILED(hr)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "swapChain->GetBuffer failed ({}); [{}:{}:{}]", hr);
        return hr;
    }
    hr = made.device->CreateRenderTargetView(backBuffer, nullptr, &made.renderTargetView);
    backBuffer->Release();
    if (FAILED(hr))
        LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice_->CreateRenderTargetView failed ({}); [{}:{}:{}]", hr);
    return hr;
}

// Slot 1 of both stages is left to the units' own constant blocks.
void HD3DWindows::BindPipeline(DeviceObjects &made)
{
    const D3D11_VIEWPORT viewport = {0.0f, 0.0f, float(width), float(height), 0.0f, 1.0f};
    ID3D11DeviceContext *ctx = made.context;
    ctx->RSSetViewports(1, &viewport);
    ctx->OMSetRenderTargets(1, &made.renderTargetView, nullptr);
    ctx->IASetInputLayout(made.inputLayout);
    ctx->VSSetShader(made.vertexShader, nullptr, 0);
    ctx->PSSetShader(made.pixelShader, nullptr, 0);
    ctx->PSSetSamplers(0, 1, &made.sampler);
    for (auto setConstantBuffers : {&ID3D11DeviceContext::VSSetConstantBuffers,
                                    &ID3D11DeviceContext::PSSetConstantBuffers}) {
        (ctx->*setConstantBuffers)(0, 1, &made.frameConstantBuffer);
        (ctx->*setConstantBuffers)(2, 1, &made.timeConstantBuffer);
    }
}

void HD3DWindows::SwapDeviceObjects(DeviceObjects &other)
{
    std::swap(device, other.device);
    std::swap(context, other.context);
    std::swap(swapChain, other.swapChain);
    std::swap(renderTargetView, other.renderTargetView);
    std::swap(featureLevel, other.featureLevel);
    std::swap(vertexShaderProfile, other.profiles.vertex);
    std::swap(pixelShaderProfile, other.profiles.pixel);
    std::swap(frameConstantBuffer, other.frameConstantBuffer);
    std::swap(timeConstantBuffer, other.timeConstantBuffer);
    std::swap(vertexShader, other.vertexShader);
    std::swap(pixelShader, other.pixelShader);
    std::swap(inputLayout, other.inputLayout);
    std::swap(sampler, other.sampler);
    std::swap(blendState, other.blendState);
    std::swap(indexBuffers, other.indexBuffers);
}

} // namespace Lumo
