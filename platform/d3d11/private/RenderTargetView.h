/*
 * Declares the view that ties a draw's output to one slice of a texture. The constructor is
 * private and checks nothing; Create does the checking, and the accessors rely on it.
 */
#pragma once

#include "DeviceChild.h"
#include "Texture2D.h"

namespace D3D11Soft {

// What draws write: one slice of a single-plane texture.
class RenderTargetView final : public DeviceChild<RenderTargetView, ID3D11RenderTargetView>
{
public:
    static HRESULT Create(Device *device, ID3D11Resource *resource, const D3D11_RENDER_TARGET_VIEW_DESC *desc,
                          RenderTargetView **out);

    void GetResource(ID3D11Resource **resource) override;
    void GetDesc(D3D11_RENDER_TARGET_VIEW_DESC *desc) override;
    void *findInterface(REFIID iid);

    Texture2D &texture() const { return *texture_.get(); }
    int slice() const { return slice_; }
    DXGI_FORMAT format() const { return desc_.Format; }

private:
    RenderTargetView(Device *device, Texture2D *texture, const D3D11_RENDER_TARGET_VIEW_DESC &desc, int slice);

    ComRef<Texture2D> texture_;
    // Completed by Create, so format() gives the texture's format even when the caller left it
    // unknown.
    D3D11_RENDER_TARGET_VIEW_DESC desc_;
    int slice_ = 0;
};

} // namespace D3D11Soft
