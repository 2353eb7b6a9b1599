#pragma once

#include "DeviceChild.h"
#include "TextureStorage.h"

#include <atomic>
#include <memory>

namespace D3D11Soft {

// A 2D texture (array) over its storage. A texture opened from a shared handle
// is a second object over the same storage.
class Texture2D final : public DeviceChild<Texture2D, ID3D11Texture2D, IDXGIResource>
{
public:
    static HRESULT Create(Device *device, const D3D11_TEXTURE2D_DESC &desc, const D3D11_SUBRESOURCE_DATA *initialData,
                          Texture2D **out);
    static Texture2D *Open(Device *device, std::shared_ptr<TextureStorage> storage);

    void GetType(D3D11_RESOURCE_DIMENSION *dimension) override;
    void GetDesc(D3D11_TEXTURE2D_DESC *desc) override;
    HRESULT GetParent(REFIID riid, void **parent) override;
    HRESULT GetDevice(REFIID riid, void **device) override;
    using DeviceChild::GetDevice;
    HRESULT GetSharedHandle(HANDLE *sharedHandle) override;
    void *findInterface(REFIID iid);

    const D3D11_TEXTURE2D_DESC &desc() const { return storage_->desc(); }
    TextureStorage &storage() { return *storage_; }
    // Writes one slice, whole or inside box (in texels of the first plane).
    bool update(UINT subresource, const D3D11_BOX *box, const void *data, UINT rowPitch);
    // 420_OPAQUE views carry no plane in their description: the views made on
    // one texture object read Y, U and V in the order they are made.
    int takeOpaquePlane() { return opaqueViews_++ % 3; }

private:
    Texture2D(Device *device, std::shared_ptr<TextureStorage> storage);

    std::shared_ptr<TextureStorage> storage_;
    std::atomic<int> opaqueViews_{0};
};

} // namespace D3D11Soft
