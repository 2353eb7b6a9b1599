/*
 * Creates the Direct3D 11 device and, through it, the objects that draw with it. CreateDevice
 * tries the hardware driver, then WARP, and wraps the device and its immediate context in a
 * Device. That object keeps both and lends plain pointers to the factories of swap chains, quads
 * and textures. Effects are built here, by compiling HLSL source at run time and pairing the
 * shaders with one fixed vertex layout.
 */
#include "Device.h"

#include "Context.h"
#include "Effect.h"
#include "Geometry.h"
#include "QuadShaders.h"
#include "SwapChain.h"
#include "Texture2D.h"

#include <QDebug>
#include <QString>

namespace d3d11 {

namespace {

using Microsoft::WRL::ComPtr;

// Highest first, because the runtime takes the first level the driver supports. MakeDevice relies
// on 11_1 being at the front.
const D3D_FEATURE_LEVEL kLevels[] = {D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1,
                                     D3D_FEATURE_LEVEL_10_0};

// A runtime that does not know 11_1 refuses the whole list; it gets the list without it.
HRESULT MakeDevice(D3D_DRIVER_TYPE driver, ComPtr<ID3D11Device> *device, ComPtr<ID3D11DeviceContext> *context)
{
    const UINT all = UINT(sizeof(kLevels) / sizeof(kLevels[0]));
    HRESULT hr = D3D11CreateDevice(nullptr, driver, nullptr, 0, kLevels, all, D3D11_SDK_VERSION,
                                   device->ReleaseAndGetAddressOf(), nullptr, context->ReleaseAndGetAddressOf());
    // Starting one entry in and counting one fewer passes the last 3 of the 4 levels. Other errors
    // are returned without a second try.
    if (hr == E_INVALIDARG)
        hr = D3D11CreateDevice(nullptr, driver, nullptr, 0, kLevels + 1, all - 1, D3D11_SDK_VERSION,
                               device->ReleaseAndGetAddressOf(), nullptr, context->ReleaseAndGetAddressOf());
    return hr;
}

// Walks from the device to its DXGI adapter, stopping at the first step that fails. The name is
// only logged, so a failure gives "n/a" and does not stop the device's creation.
QString AdapterName(ID3D11Device *device)
{
    ComPtr<IDXGIDevice> dxgiDevice;
    ComPtr<IDXGIAdapter> adapter;
    DXGI_ADAPTER_DESC desc = {};
    if (FAILED(device->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void **>(dxgiDevice.GetAddressOf())))
        || FAILED(dxgiDevice->GetAdapter(adapter.GetAddressOf())) || FAILED(adapter->GetDesc(&desc)))
        return QStringLiteral("n/a");
    return QString::fromWCharArray(desc.Description);
}

// A vertex is three position floats followed by two texture floats. The second element starts at
// byte 12, three floats of 4 bytes, and a packed vertex takes 20. The semantic names must match
// the vertex shader's inputs.
const D3D11_INPUT_ELEMENT_DESC kVertexElements[] = {
    {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
    {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
};

} // namespace

// Returns null when neither driver gives a device.
std::shared_ptr<Device> CreateDevice()
{
    ComPtr<ID3D11Device> device;
    ComPtr<ID3D11DeviceContext> context;
    // No GPU stands behind this platform's hardware driver: the software
    // rasteriser answers as the WARP driver.
    HRESULT hr = MakeDevice(D3D_DRIVER_TYPE_HARDWARE, &device, &context);
    if (FAILED(hr))
        hr = MakeDevice(D3D_DRIVER_TYPE_WARP, &device, &context);
    if (FAILED(hr))
        return nullptr;
    qDebug("d3d11: selected adapter: %s\n", qPrintable(AdapterName(device.Get())));
    return std::make_shared<Device>(std::move(device), std::move(context));
}

// The context is wrapped in a shared object of its own, while the device stays a direct member.
Device::Device(ComPtr<ID3D11Device> device, ComPtr<ID3D11DeviceContext> context)
    : m_device(std::move(device)), m_context(std::make_shared<Context>(std::move(context)))
{
}

std::shared_ptr<SwapChain> Device::CreateSwapChain(HWND window, int width, int height)
{
    // The factories here get plain pointers; the references stay with this object.
    return SwapChain::Create(m_device.Get(), m_context->Get(), window, width, height);
}

std::shared_ptr<Geometry> Device::CreateQuad(float x, float y, float width, float height, bool flip)
{
    return Geometry::CreateQuad(m_device.Get(), x, y, width, height, flip);
}

std::shared_ptr<Texture2D> Device::CreateSharedTexture(int width, int height, DXGI_FORMAT format)
{
    return Texture2D::CreateShared(m_device.Get(), width, height, format);
}

std::shared_ptr<Texture2D> Device::OpenSharedTexture(HANDLE handle)
{
    return Texture2D::OpenShared(m_device.Get(), handle);
}

std::shared_ptr<Effect> Device::CreateDefaultEffect()
{
    // Shader model 4_0 runs on feature level 10_0, the lowest one requested, so these shaders suit
    // every device CreateDevice can return.
    return CreateEffect(kQuadVertexShader, "main", "vs_4_0", kQuadPixelShader, "main", "ps_4_0");
}

// Returns an effect even if a shader does not compile; the parts that could not be made are null
// in it. The two shaders are compiled independently, so one can be present without the other.
std::shared_ptr<Effect> Device::CreateEffect(const std::string &vertexSource, const std::string &vertexEntry,
                                             const std::string &vertexModel, const std::string &pixelSource,
                                             const std::string &pixelEntry, const std::string &pixelModel)
{
    ComPtr<ID3D11VertexShader> vertexShader;
    ComPtr<ID3D11InputLayout> inputLayout;
    if (const ComPtr<ID3DBlob> code = CompileShader(vertexSource, vertexEntry, vertexModel)) {
        m_device->CreateVertexShader(code->GetBufferPointer(), code->GetBufferSize(), nullptr,
                                     vertexShader.GetAddressOf());
        // The layout is checked against the input signature in the vertex shader's bytecode, so it
        // can be made only while that code is at hand. The 2 is the number of entries in
        // kVertexElements.
        m_device->CreateInputLayout(kVertexElements, 2, code->GetBufferPointer(), code->GetBufferSize(),
                                    inputLayout.GetAddressOf());
    }
    ComPtr<ID3D11PixelShader> pixelShader;
    if (const ComPtr<ID3DBlob> code = CompileShader(pixelSource, pixelEntry, pixelModel))
        m_device->CreatePixelShader(code->GetBufferPointer(), code->GetBufferSize(), nullptr,
                                    pixelShader.GetAddressOf());
    return std::make_shared<Effect>(std::move(vertexShader), std::move(pixelShader), std::move(inputLayout));
}

// Entry names the function to start at and model the target profile, such as "main" and "vs_4_0".
ComPtr<ID3DBlob> Device::CompileShader(const std::string &source, const std::string &entry, const std::string &model)
{
    ComPtr<ID3DBlob> code;
    ComPtr<ID3DBlob> errors; // released unread, as a failure is silent
    // The length counts the terminating zero in.
    const HRESULT hr = D3DCompile(source.c_str(), source.size() + 1, nullptr, nullptr, nullptr, entry.c_str(),
                                  model.c_str(), D3DCOMPILE_ENABLE_STRICTNESS, 0, code.GetAddressOf(),
                                  errors.GetAddressOf());
    // CreateEffect tests for this null before it touches the bytecode.
    return SUCCEEDED(hr) ? code : nullptr;
}

} // namespace d3d11
