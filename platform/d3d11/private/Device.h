#pragma once

#include "d3d11.h"
#include "dxgi.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace D3D11Soft {

class DeviceContext;

// The software device. Its immediate context is part of it: references to the
// context count as references to the device.
//
// Objects the device made keep it alive through child references, and the
// context keeps bound objects alive; when the last API reference goes, the
// context drops its bindings so that this cycle cannot keep everything alive.
class Device final : public ID3D11Device, public ID3D10Multithread, public IDXGIDevice
{
public:
    static Device *Create(D3D_FEATURE_LEVEL level);

    HRESULT QueryInterface(REFIID iid, void **object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT CreateBuffer(const D3D11_BUFFER_DESC *desc, const D3D11_SUBRESOURCE_DATA *initialData,
                         ID3D11Buffer **buffer) override;
    HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC *desc, const D3D11_SUBRESOURCE_DATA *initialData,
                            ID3D11Texture2D **texture) override;
    HRESULT CreateShaderResourceView(ID3D11Resource *resource, const D3D11_SHADER_RESOURCE_VIEW_DESC *desc,
                                     ID3D11ShaderResourceView **view) override;
    HRESULT CreateRenderTargetView(ID3D11Resource *resource, const D3D11_RENDER_TARGET_VIEW_DESC *desc,
                                   ID3D11RenderTargetView **view) override;
    HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC *elements, UINT elementCount,
                              const void *shaderBytecode, SIZE_T bytecodeLength,
                              ID3D11InputLayout **layout) override;
    HRESULT CreateVertexShader(const void *bytecode, SIZE_T length, ID3D11ClassLinkage *linkage,
                               ID3D11VertexShader **shader) override;
    HRESULT CreatePixelShader(const void *bytecode, SIZE_T length, ID3D11ClassLinkage *linkage,
                              ID3D11PixelShader **shader) override;
    HRESULT CreateBlendState(const D3D11_BLEND_DESC *desc, ID3D11BlendState **state) override;
    HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC *desc, ID3D11RasterizerState **state) override;
    HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC *desc, ID3D11SamplerState **state) override;
    HRESULT OpenSharedResource(HANDLE handle, REFIID riid, void **resource) override;
    D3D_FEATURE_LEVEL GetFeatureLevel() override { return level_; }
    HRESULT GetDeviceRemovedReason() override;
    void GetImmediateContext(ID3D11DeviceContext **context) override;

    void Enter() override { lock_.lock(); }
    void Leave() override { lock_.unlock(); }
    BOOL SetMultithreadProtected(BOOL protect) override { return multithreadProtected_.exchange(protect); }
    BOOL GetMultithreadProtected() override { return multithreadProtected_; }

    // The adapter, also the device's DXGI parent.
    HRESULT GetAdapter(IDXGIAdapter **adapter) override;
    HRESULT GetParent(REFIID riid, void **parent) override;

    // The lock every context call holds for the length of that call.
    std::recursive_mutex &contextLock() { return lock_; }
    DeviceContext &context() { return *context_; }
    // Largest texture edge and array size of the feature level.
    UINT maxTextureDimension() const;
    UINT maxTextureArraySize() const;

    // References held by the objects the device made.
    void retainChild() { ++childRefs_; }
    void releaseChild();

private:
    explicit Device(D3D_FEATURE_LEVEL level);
    ~Device();

    D3D_FEATURE_LEVEL level_;
    std::recursive_mutex lock_;
    std::unique_ptr<DeviceContext> context_;
    std::atomic<ULONG> apiRefs_{1};
    std::atomic<ULONG> childRefs_{0};
    std::atomic<BOOL> multithreadProtected_{TRUE};
};

// A child's reference to its device.
class DeviceRef
{
public:
    explicit DeviceRef(Device *device) : device_(device) { device_->retainChild(); }
    DeviceRef(const DeviceRef &other) : DeviceRef(other.device_) {}
    DeviceRef &operator=(const DeviceRef &) = delete;
    ~DeviceRef() { device_->releaseChild(); }
    Device *get() const { return device_; }
    Device *operator->() const { return device_; }

private:
    Device *device_;
};

} // namespace D3D11Soft
