/*
 * Keeps one COM reference in a move-only owner and uses it for a WARP device and its immediate
 * context, with helpers that describe and create single-mip 2D textures. Creating calls write
 * through put() or putVoid(), which drop the reference held before, so a holder can be filled
 * again without a leak.
 */
#pragma once

#include "d3d11.h"
#include "D3D11TestHooks.h"

#include <utility>

// Owns one reference of a COM object, so that failing assertions leak nothing.
template<typename T>
class TestRef
{
public:
    TestRef() = default;
    TestRef(const TestRef &) = delete;
    TestRef &operator=(const TestRef &) = delete;
    // Leaves the source null, so its destructor releases nothing and the one reference changes
    // hands without an AddRef.
    TestRef(TestRef &&other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~TestRef() { reset(); }

    T *get() const { return object_; }
    T *operator->() const { return object_; }
    T **put()
    {
        // The callee overwrites the pointer without looking at it, so the old reference has to go
        // first; it is gone even if the call then fails.
        reset();
        return &object_;
    }
    void **putVoid() { return reinterpret_cast<void **>(put()); }
    void reset()
    {
        if (object_)
            object_->Release();
        object_ = nullptr;
    }

private:
    T *object_ = nullptr;
};

// A WARP device with its immediate context; the test hooks are reset around it.
struct TestDevice {
    TestRef<ID3D11Device> device;
    TestRef<ID3D11DeviceContext> context;
    D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL(0);

    HRESULT create()
    {
        return D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                 device.put(), &level, context.put());
    }
};

inline D3D11_TEXTURE2D_DESC TextureDesc(UINT width, UINT height, DXGI_FORMAT format, UINT slices = 1,
                                        UINT misc = 0)
{
    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = width;
    desc.Height = height;
    desc.MipLevels = 1;
    desc.ArraySize = slices;
    desc.Format = format;
    desc.SampleDesc = {1, 0};
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    desc.MiscFlags = misc;
    return desc;
}

inline HRESULT CreateTexture(ID3D11Device *device, const D3D11_TEXTURE2D_DESC &desc,
                             const D3D11_SUBRESOURCE_DATA *data, ID3D11Texture2D **texture)
{
    return device->CreateTexture2D(&desc, data, texture);
}
