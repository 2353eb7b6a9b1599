/*
 * Declares the view through which shaders read a texture. Create checks the request and finds the
 * plane, the private constructor derives the slice range, and the accessors hand out these values,
 * which do not change afterwards.
 */
#pragma once

#include "DeviceChild.h"
#include "Texture2D.h"

namespace D3D11Soft {

// What a shader reads: one plane of a range of slices of a texture. The view
// keeps its texture alive.
class ShaderResourceView final : public DeviceChild<ShaderResourceView, ID3D11ShaderResourceView>
{
public:
    static HRESULT Create(Device *device, ID3D11Resource *resource, const D3D11_SHADER_RESOURCE_VIEW_DESC *desc,
                          ShaderResourceView **out);

    void GetResource(ID3D11Resource **resource) override;
    void GetDesc(D3D11_SHADER_RESOURCE_VIEW_DESC *desc) override;
    void *findInterface(REFIID iid);

    const D3D11_SHADER_RESOURCE_VIEW_DESC &desc() const { return desc_; }
    Texture2D &texture() const { return *texture_.get(); }
    int plane() const { return plane_; }
    int firstSlice() const { return firstSlice_; }
    int sliceCount() const { return sliceCount_; }
    // Indexes the storage with plane_, which relies on Create refusing a negative plane.
    const PlaneLayout &layout() const { return texture_->storage().plane(plane_); }

private:
    ShaderResourceView(Device *device, Texture2D *texture, const D3D11_SHADER_RESOURCE_VIEW_DESC &desc, int plane);

    ComRef<Texture2D> texture_;
    D3D11_SHADER_RESOURCE_VIEW_DESC desc_;
    int plane_ = 0;
    // The constructor replaces this and the count for array views only.
    int firstSlice_ = 0;
    int sliceCount_ = 1;
};

} // namespace D3D11Soft
