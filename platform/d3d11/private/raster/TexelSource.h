#pragma once

#include "ShaderResourceView.h"

#include <cstdint>
#include <vector>

namespace D3D11Soft {

// One plane of a view as a picture of contentWidth x contentHeight texels. A
// tiled view holds the picture in slices of tileWidth x tileHeight, row by row
// of tiles; a single-slice view is its own picture.
struct TexelSource {
    std::vector<const std::uint8_t *> slices; // row 0 of each slice's plane
    int rowPitch = 0;
    int bytesPerTexel = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    int columns = 1;
    int contentWidth = 0;
    int contentHeight = 0;
    bool tiled = false;

    // contentWidth/Height 0: the view's own size.
    static TexelSource Of(const ShaderResourceView &view, int contentWidth = 0, int contentHeight = 0);

    // Texel (x, y) of the picture, both already inside it.
    const std::uint8_t *texel(int x, int y) const
    {
        if (!tiled)
            return slices[0] + std::size_t(y) * rowPitch + std::size_t(x) * bytesPerTexel;
        const int slice = (y / tileHeight) * columns + x / tileWidth;
        return slices[slice] + std::size_t(y % tileHeight) * rowPitch + std::size_t(x % tileWidth) * bytesPerTexel;
    }
    // Texel (x, y) with wrap addressing.
    const std::uint8_t *wrapped(int x, int y) const
    {
        if (unsigned(x) >= unsigned(contentWidth))
            x = ((x % contentWidth) + contentWidth) % contentWidth;
        if (unsigned(y) >= unsigned(contentHeight))
            y = ((y % contentHeight) + contentHeight) % contentHeight;
        return texel(x, y);
    }
};

} // namespace D3D11Soft
