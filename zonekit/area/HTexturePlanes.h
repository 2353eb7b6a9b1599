#pragma once

#include <HRWLock.h>
#include <d3d11.h>

#include <memory>
#include <vector>

namespace Lumo {

// How raw pictures of each texture format code are laid out in planes, and
// how those planes become shareable textures and views: the one place the
// area units and their deputy mirrors take this from.
class HTexturePlanes {
public:
    struct Plane {
        DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
        int width = 0;
        int height = 0;
    };

    // The planes a format code's raw pictures arrive in; an unknown code is
    // logged and gives one empty plane, which no texture can be made of.
    static std::vector<Plane> PlanesOf(int code, int width, int height);
    // One mip level, shader-resource binding, shareable.
    static D3D11_TEXTURE2D_DESC SharedTextureDesc(DXGI_FORMAT format, int width, int height, int arraySize);
    // A view over every mip level and array slice of the texture.
    static D3D11_SHADER_RESOURCE_VIEW_DESC ArrayViewDesc(DXGI_FORMAT format, const D3D11_TEXTURE2D_DESC &texture);
    // Writes one plane of a raw picture, tiled over the texture's slices.
    // RGBA8888 and RGBX8888 pictures arrive as R, G, B, A bytes and are
    // stored as B, G, R, A, so that one code always shows one colour.
    static void UploadPlane(ID3D11DeviceContext *context, const std::shared_ptr<HRWLock> &lock, int code,
                            ID3D11Texture2D *texture, const void *pixels, int rowPitch, int width, int height);
};

} // namespace Lumo
