#pragma once

#include "RasterTypes.h"
#include "dxgi.h"

namespace D3D11Soft {

// One plane of a texture format: its texel size and how much smaller than the
// texture it is (planar YUV stores chroma at half width and height).
struct PlaneFormat {
    DXGI_FORMAT viewFormat = DXGI_FORMAT_UNKNOWN; // the format a view reads this plane as
    int bytesPerTexel = 0;
    int widthDivisor = 1;
    int heightDivisor = 1;
};

// What the device knows about a texture format. Every format fact lives here.
struct FormatInfo {
    DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
    int planeCount = 0;
    PlaneFormat planes[3];
    // Planar formats need even sizes: their chroma covers 2x2 texels.
    bool needsEvenSize = false;
    bool renderTarget = false;
    // How the drawing core reads a view of this format (single-plane formats
    // only: a planar texture is read through views of its planes' formats).
    Raster::PlaneFormat sampled = Raster::PlaneFormat::None;

    bool isPlanar() const { return planeCount > 1; }
};

// The facts of a texture format, or null for a format textures cannot have.
const FormatInfo *FindTextureFormat(DXGI_FORMAT format);

// Bytes of one element of a vertex or index format (0 when unknown).
int ElementSize(DXGI_FORMAT format);

} // namespace D3D11Soft
