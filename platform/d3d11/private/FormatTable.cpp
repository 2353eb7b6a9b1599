/*
 * Holds the constant table of texture formats, built at compile time by one helper per plane
 * layout, and the separate size list for vertex and index elements. FindTextureFormat searches the
 * table in order and returns a pointer into it, which stays valid for the whole run and must not
 * be freed. A format missing from either list is reported as null or 0, which callers have to
 * check.
 */
#include "FormatTable.h"

namespace D3D11Soft {

namespace {

constexpr FormatInfo Single(DXGI_FORMAT format, int bytes, Raster::PlaneFormat sampled, bool renderTarget = false)
{
    FormatInfo info;
    info.format = format;
    info.planeCount = 1;
    info.planes[0] = {format, bytes, 1, 1};
    info.renderTarget = renderTarget;
    info.sampled = sampled;
    return info;
}

// A chroma texel holds two samples, hence twice the luma bytes, and covers 2x2 luma texels. For
// NV12 at 640x480 that is 640 bytes per luma row and 320 chroma texels of 2 bytes, again 640
// bytes, in 240 rows. The field sampled stays None, since views read the planes one by one.
constexpr FormatInfo TwoPlane(DXGI_FORMAT format, DXGI_FORMAT luma, DXGI_FORMAT chroma, int lumaBytes)
{
    FormatInfo info;
    info.format = format;
    info.planeCount = 2;
    info.planes[0] = {luma, lumaBytes, 1, 1};
    info.planes[1] = {chroma, 2 * lumaBytes, 2, 2};
    info.needsEvenSize = true;
    return info;
}

// 420_OPAQUE is stored as three R8 planes: Y at full size, then U and V at half size.
constexpr FormatInfo ThreePlane()
{
    FormatInfo info;
    info.format = DXGI_FORMAT_420_OPAQUE;
    info.planeCount = 3;
    info.planes[0] = {DXGI_FORMAT_R8_UNORM, 1, 1, 1};
    info.planes[1] = {DXGI_FORMAT_R8_UNORM, 1, 2, 2};
    info.planes[2] = {DXGI_FORMAT_R8_UNORM, 1, 2, 2};
    info.needsEvenSize = true;
    return info;
}

constexpr FormatInfo kFormats[] = {
    Single(DXGI_FORMAT_B8G8R8A8_UNORM, 4, Raster::PlaneFormat::B8G8R8A8, true),
    Single(DXGI_FORMAT_B8G8R8X8_UNORM, 4, Raster::PlaneFormat::B8G8R8X8, true),
    Single(DXGI_FORMAT_R8G8B8A8_UNORM, 4, Raster::PlaneFormat::R8G8B8A8, true),
    Single(DXGI_FORMAT_R8_UNORM, 1, Raster::PlaneFormat::R8),
    Single(DXGI_FORMAT_R8G8_UNORM, 2, Raster::PlaneFormat::R8G8),
    Single(DXGI_FORMAT_R16_UNORM, 2, Raster::PlaneFormat::R16),
    Single(DXGI_FORMAT_R16G16_UNORM, 4, Raster::PlaneFormat::R16G16),
    TwoPlane(DXGI_FORMAT_NV12, DXGI_FORMAT_R8_UNORM, DXGI_FORMAT_R8G8_UNORM, 1),
    TwoPlane(DXGI_FORMAT_P010, DXGI_FORMAT_R16_UNORM, DXGI_FORMAT_R16G16_UNORM, 2),
    TwoPlane(DXGI_FORMAT_P016, DXGI_FORMAT_R16_UNORM, DXGI_FORMAT_R16G16_UNORM, 2),
    ThreePlane(),
};

} // namespace

const FormatInfo *FindTextureFormat(DXGI_FORMAT format)
{
    for (const FormatInfo &info : kFormats) {
        if (info.format == format)
            return &info;
    }
    return nullptr;
}

// InputLayout::Create relies on the 0 to refuse a format, and adds the other sizes up into
// offsets, so a wrong size here would shift the attributes appended after it.
int ElementSize(DXGI_FORMAT format)
{
    switch (format) {
    case DXGI_FORMAT_R32G32B32A32_FLOAT:
        return 16;
    case DXGI_FORMAT_R32G32B32_FLOAT:
        return 12;
    case DXGI_FORMAT_R32G32_FLOAT:
        return 8;
    case DXGI_FORMAT_R32_FLOAT:
    case DXGI_FORMAT_R32_UINT:
        return 4;
    case DXGI_FORMAT_R16_UINT:
        return 2;
    default:
        return 0;
    }
}

} // namespace D3D11Soft
