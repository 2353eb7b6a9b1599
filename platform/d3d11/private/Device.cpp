/*
 * Creates the objects of the software device and decides how long the device lives. The Create...
 * calls go through Made, which settles the out pointer and planned test failures before the
 * arguments are looked at. Two counters govern lifetime: API references, shared with the immediate
 * context, and child references held by the objects made here. The device is deleted once both are
 * zero, and Release clears the context's bindings first so that bound objects let go of it.
 */
#include "Device.h"

#include "Buffer.h"
#include "DeviceContext.h"
#include "DeviceLog.h"
#include "DxgiAdapter.h"
#include "HookState.h"
#include "InputLayout.h"
#include "RenderTargetView.h"
#include "ShaderResourceView.h"
#include "SharedHandles.h"
#include "SharedSegment.h"
#include "StateObject.h"
#include "Texture2D.h"

#include <new>

namespace D3D11Soft {

namespace {

// Runs a creation: checks the out pointer, honours a failure a test planned,
// and hands the new object out through its API interface.
template<typename Api, typename Object, typename Make>
HRESULT Made(const char *call, Api **out, Make &&make)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    // Asked before make runs, so a planned failure wins over bad arguments and creates nothing.
    const HRESULT planned = HookState::TakeFailure(call);
    if (FAILED(planned))
        return planned;
    Object *object = nullptr;
    const HRESULT hr = make(&object);
    // The reference the object was created with passes to the caller, hence no AddRef here.
    if (SUCCEEDED(hr))
        *out = object;
    return hr;
}

} // namespace

// The context is owned without being counted: its AddRef and Release go to the device, so a
// counted reference would keep the device alive for good.
Device::Device(D3D_FEATURE_LEVEL level) : level_(level), context_(new DeviceContext(this)) {}

// Defined here, where DeviceContext is a complete type, as unique_ptr needs to delete it.
Device::~Device() = default;

Device *Device::Create(D3D_FEATURE_LEVEL level)
{
    // Shared textures of processes that died are cleaned up at start-up.
    static std::once_flag sweep;
    // Threads that create devices at the same time wait here until the one sweep is done.
    std::call_once(sweep, SharedSegment::RemoveOrphans);
    return new (std::nothrow) Device(level);
}

// The three interface bases lie at different addresses in the object, so each iid needs the cast
// to its own base. IUnknown is answered through ID3D11Device whichever interface was asked, which
// keeps COM identity comparisons valid.
HRESULT Device::QueryInterface(REFIID iid, void **object)
{
    if (!object)
        return E_POINTER;
    if (IsOneOf<IUnknown, ID3D11Device>(iid))
        *object = static_cast<ID3D11Device *>(this);
    else if (iid == __uuidof(ID3D10Multithread))
        *object = static_cast<ID3D10Multithread *>(this);
    else if (IsOneOf<IDXGIObject, IDXGIDevice>(iid))
        *object = static_cast<IDXGIDevice *>(this);
    else
        *object = nullptr;
    if (!*object)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG Device::AddRef()
{
    return ++apiRefs_;
}

// Take an unbound buffer the caller still holds: childRefs_ goes from 1 to 2 and back to 1, so the
// device outlives this call and goes when the buffer does. Until then, GetDevice on the buffer can
// raise apiRefs_ from 0 again.
ULONG Device::Release()
{
    const ULONG left = --apiRefs_;
    if (left == 0) {
        // Bindings hold children, children hold the device: drop the bindings.
        // The extra child reference keeps this object alive until they are gone.
        retainChild();
        context_->ClearState();
        releaseChild();
    }
    // left is a local copy because this object may be deleted by now.
    return left;
}

// The one place that deletes the device. Release gets here too, through its temporary child
// reference, so a device without children also ends here.
void Device::releaseChild()
{
    if (--childRefs_ == 0 && apiRefs_ == 0)
        delete this;
}

UINT Device::maxTextureDimension() const
{
    // Feature levels compare in order: 10_1 gets 8192, while 11_0 and above get 16384.
    return level_ >= D3D_FEATURE_LEVEL_11_0 ? 16384 : 8192;
}

UINT Device::maxTextureArraySize() const
{
    return level_ >= D3D_FEATURE_LEVEL_11_0 ? 2048 : 512;
}

HRESULT Device::CreateBuffer(const D3D11_BUFFER_DESC *desc, const D3D11_SUBRESOURCE_DATA *initialData,
                             ID3D11Buffer **buffer)
{
    return Made<ID3D11Buffer, Buffer>("CreateBuffer", buffer, [&](Buffer **made) {
        return desc ? Buffer::Create(this, *desc, initialData, made) : E_INVALIDARG;
    });
}

HRESULT Device::CreateTexture2D(const D3D11_TEXTURE2D_DESC *desc, const D3D11_SUBRESOURCE_DATA *initialData,
                                ID3D11Texture2D **texture)
{
    return Made<ID3D11Texture2D, Texture2D>("CreateTexture2D", texture, [&](Texture2D **made) {
        return desc ? Texture2D::Create(this, *desc, initialData, made) : E_INVALIDARG;
    });
}

HRESULT Device::CreateShaderResourceView(ID3D11Resource *resource, const D3D11_SHADER_RESOURCE_VIEW_DESC *desc,
                                         ID3D11ShaderResourceView **view)
{
    return Made<ID3D11ShaderResourceView, ShaderResourceView>(
        "CreateShaderResourceView", view,
        [&](ShaderResourceView **made) { return ShaderResourceView::Create(this, resource, desc, made); });
}

HRESULT Device::CreateRenderTargetView(ID3D11Resource *resource, const D3D11_RENDER_TARGET_VIEW_DESC *desc,
                                       ID3D11RenderTargetView **view)
{
    return Made<ID3D11RenderTargetView, RenderTargetView>(
        "CreateRenderTargetView", view,
        [&](RenderTargetView **made) { return RenderTargetView::Create(this, resource, desc, made); });
}

HRESULT Device::CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC *elements, UINT elementCount,
                                  const void *shaderBytecode, SIZE_T bytecodeLength, ID3D11InputLayout **layout)
{
    return Made<ID3D11InputLayout, InputLayout>("CreateInputLayout", layout, [&](InputLayout **made) {
        // The byte code is only tested for being readable; it is neither passed on nor compared
        // with the elements.
        if (!ShaderCode::FromBytes(shaderBytecode, bytecodeLength))
            return LogFailure(E_INVALIDARG, "CreateInputLayout: the byte code is not from the shader compiler");
        return InputLayout::Create(this, elements, elementCount, made);
    });
}

HRESULT Device::CreateVertexShader(const void *bytecode, SIZE_T length, ID3D11ClassLinkage *,
                                   ID3D11VertexShader **shader)
{
    return Made<ID3D11VertexShader, VertexShader>("CreateVertexShader", shader, [&](VertexShader **made) {
        const HRESULT hr = VertexShader::Create(this, ShaderCode::FromBytes(bytecode, length), made);
        return FAILED(hr) ? LogFailure(hr, "CreateVertexShader: the byte code names no native vertex program") : hr;
    });
}

HRESULT Device::CreatePixelShader(const void *bytecode, SIZE_T length, ID3D11ClassLinkage *,
                                  ID3D11PixelShader **shader)
{
    return Made<ID3D11PixelShader, PixelShader>("CreatePixelShader", shader, [&](PixelShader **made) {
        const HRESULT hr = PixelShader::Create(this, ShaderCode::FromBytes(bytecode, length), made);
        return FAILED(hr) ? LogFailure(hr, "CreatePixelShader: the byte code names no native pixel program") : hr;
    });
}

HRESULT Device::CreateBlendState(const D3D11_BLEND_DESC *desc, ID3D11BlendState **state)
{
    return Made<ID3D11BlendState, BlendState>("CreateBlendState", state, [&](BlendState **made) {
        return desc ? BlendState::Create(this, *desc, made) : E_INVALIDARG;
    });
}

HRESULT Device::CreateRasterizerState(const D3D11_RASTERIZER_DESC *desc, ID3D11RasterizerState **state)
{
    return Made<ID3D11RasterizerState, RasterizerState>("CreateRasterizerState", state, [&](RasterizerState **made) {
        // The ranges also catch a description left zeroed: FillMode starts at 2 and CullMode at 1,
        // so 0 is outside both.
        if (!desc || desc->FillMode < D3D11_FILL_WIREFRAME || desc->FillMode > D3D11_FILL_SOLID
            || desc->CullMode < D3D11_CULL_NONE || desc->CullMode > D3D11_CULL_BACK)
            return LogFailure(E_INVALIDARG, "CreateRasterizerState: no or an invalid description");
        return RasterizerState::Create(this, *desc, made);
    });
}

HRESULT Device::CreateSamplerState(const D3D11_SAMPLER_DESC *desc, ID3D11SamplerState **state)
{
    return Made<ID3D11SamplerState, SamplerState>("CreateSamplerState", state, [&](SamplerState **made) {
        return desc ? SamplerState::Create(this, *desc, made) : E_INVALIDARG;
    });
}

HRESULT Device::OpenSharedResource(HANDLE handle, REFIID riid, void **resource)
{
    if (!resource)
        return E_INVALIDARG;
    *resource = nullptr;
    // SharedHandles is asked first; only a handle it does not resolve goes on to
    // TextureStorage::OpenShared, which gets failure to fill in for the log.
    std::shared_ptr<TextureStorage> storage = SharedHandles::Open(handle);
    std::string failure;
    if (!storage)
        storage = TextureStorage::OpenShared(handle, &failure);
    if (!storage)
        return LogFailure(E_INVALIDARG, "OpenSharedResource: handle {} names no live shared texture ({})", handle,
                          failure);
    Texture2D *texture = Texture2D::Open(this, std::move(storage));
    if (!texture)
        return E_OUTOFMEMORY;
    // The query adds the caller's reference, and Release then drops the one from Open. If riid is
    // not supported, that Release leaves the texture without an owner and ends it.
    const HRESULT hr = texture->QueryInterface(riid, resource);
    texture->Release();
    return hr;
}

// A software device is never removed; a test may plan a reason.
HRESULT Device::GetDeviceRemovedReason()
{
    return HookState::TakeFailure("GetDeviceRemovedReason");
}

// Makes a new adapter on each call, so two results are different objects, each to be released by
// the caller.
HRESULT Device::GetAdapter(IDXGIAdapter **adapter)
{
    if (!adapter)
        return E_INVALIDARG;
    *adapter = new (std::nothrow) DxgiAdapter;
    return *adapter ? S_OK : E_OUTOFMEMORY;
}

HRESULT Device::GetParent(REFIID riid, void **parent)
{
    if (!parent)
        return E_INVALIDARG;
    *parent = nullptr;
    IDXGIAdapter *adapter = nullptr;
    const HRESULT hr = GetAdapter(&adapter);
    if (FAILED(hr))
        return hr;
    const HRESULT asked = adapter->QueryInterface(riid, parent);
    adapter->Release();
    return asked;
}

// The reference lands on the device: a caller who keeps only the context still keeps the device
// alive.
void Device::GetImmediateContext(ID3D11DeviceContext **context)
{
    HandOut<ID3D11DeviceContext>(context_.get(), context);
}

} // namespace D3D11Soft
