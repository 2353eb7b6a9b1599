/*
 * Translates a texture format code into Direct3D 11 terms, from plane layout to texture and view
 * descriptions to the pixel upload. A caller takes the planes of a code first, makes a texture and
 * a view for each plane from the two descriptions, and then uploads each plane's bytes. The
 * functions keep no state, and the upload itself goes through HD3DAreaBase with the caller's
 * context and lock.
 */
#include "HTexturePlanes.h"

#include "CBItemFrame.h"
#include "HD3DAreaBase.h"
#include "HLogger.h"

#include <QImage>

#include <algorithm>

namespace Lumo {

namespace {

bool SwapsRedAndBlue(int code)
{
    return code == TextureRgba8888 || code == TextureRgbx8888;
}

QImage::Format BgraFormatOf(int code)
{
    // RGBX has no meaningful fourth byte, so its target is RGB32, which ignores alpha, while RGBA
    // keeps its alpha in ARGB32.
    return code == TextureRgbx8888 ? QImage::Format_RGB32 : QImage::Format_ARGB32;
}

} // namespace

std::vector<HTexturePlanes::Plane> HTexturePlanes::PlanesOf(int code, int width, int height)
{
    switch (code) {
    case TextureYuvThreePlane:
        // Chroma planes have half the size each way, rounded down: 1920 x 1080 gives 960 x 540,
        // and a width of 5 gives 2.
        return {{DXGI_FORMAT_R8_UNORM, width, height},
                {DXGI_FORMAT_R8_UNORM, width / 2, height / 2},
                {DXGI_FORMAT_R8_UNORM, width / 2, height / 2}};
    case TextureYuvTwoPlane:
    case TextureYuvTwoPlaneRaw:
        return {{DXGI_FORMAT_R8_UNORM, width, height}, {DXGI_FORMAT_R8G8_UNORM, width / 2, height / 2}};
    default:
        // The remaining known codes are one range of packed formats, all stored as a single BGRA
        // plane; this relies on the order of the enum values.
        if (code >= TextureRgba8888 && code <= TextureProducerLast)
            return {{DXGI_FORMAT_B8G8R8A8_UNORM, width, height}};
        HLogger::Instance()->log(HLogLevel::Info, "Unknown texture format!");
        return {{DXGI_FORMAT_B8G8R8A8_UNORM, 0, 0}};
    }
}

D3D11_TEXTURE2D_DESC HTexturePlanes::SharedTextureDesc(DXGI_FORMAT format, int width, int height, int arraySize)
{
    D3D11_TEXTURE2D_DESC desc{};
    // A negative size becomes 0 here, as the cast to UINT would otherwise turn it into a huge one.
    desc.Width = UINT(std::max(width, 0));
    desc.Height = UINT(std::max(height, 0));
    desc.MipLevels = 1;
    desc.ArraySize = UINT(arraySize);
    desc.Format = format;
    desc.SampleDesc = DXGI_SAMPLE_DESC{1, 0};
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    desc.MiscFlags = D3D11_RESOURCE_MISC_SHARED;
    return desc;
}

D3D11_SHADER_RESOURCE_VIEW_DESC HTexturePlanes::ArrayViewDesc(DXGI_FORMAT format, const D3D11_TEXTURE2D_DESC &texture)
{
    D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
    desc.Format = format;
    // The view is an array view even for a texture of one slice, so a shader must declare it as a
    // texture array.
    desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
    desc.Texture2DArray = D3D11_TEX2D_ARRAY_SRV{0, texture.MipLevels, 0, texture.ArraySize};
    return desc;
}

void HTexturePlanes::UploadPlane(ID3D11DeviceContext *context, const std::shared_ptr<HRWLock> &lock, int code,
                                 ID3D11Texture2D *texture, const void *pixels, int rowPitch, int width, int height)
{
    const auto *bytes = static_cast<const unsigned char *>(pixels);
    if (!SwapsRedAndBlue(code)) {
        HD3DAreaBase::UpdateTextureSubresources(context, lock, texture, bytes, rowPitch, width, height, width, height,
                                                0, 0);
        return;
    }
    // This QImage only wraps the caller's bytes without copying them, so pixels must stay valid
    // until the upload returns. rowPitch is in bytes and may exceed width * 4 when rows are
    // padded.
    const QImage source(bytes, width, height, rowPitch, code == TextureRgbx8888 ? QImage::Format_RGBX8888 : QImage::Format_RGBA8888);
    HD3DAreaBase::UpdateTextureSubresources(context, lock, texture, BgraFormatOf(code), source, width, height, 0, 0);
}

} // namespace Lumo
