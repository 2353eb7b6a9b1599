/*
 * Presents a shader view as one picture by collecting a row-0 pointer per slice, then taking the
 * plane's own size or, for several slices with a given content size, a grid of tiles.
 */
#include "TexelSource.h"

#include <algorithm>

namespace D3D11Soft {

TexelSource TexelSource::Of(const ShaderResourceView &view, int contentWidth, int contentHeight)
{
    TexelSource source;
    const PlaneLayout &plane = view.layout();
    TextureStorage &storage = view.texture().storage();
    for (int i = 0; i < view.sliceCount(); ++i)
        source.slices.push_back(storage.row(view.firstSlice() + i, view.plane(), 0));
    source.rowPitch = plane.rowPitch;
    source.bytesPerTexel = plane.bytesPerTexel;
    source.tileWidth = plane.width;
    source.tileHeight = plane.height;
    source.tiled = view.sliceCount() > 1 && contentWidth > 0 && contentHeight > 0;
    if (!source.tiled) {
        source.contentWidth = plane.width;
        source.contentHeight = plane.height;
        return source;
    }
    // Never address a tile the view does not hold.
    source.columns = (contentWidth - 1) / plane.width + 1;
    // Content of 1000 x 600 in two 512 x 512 slices gives 2 columns and 1 row, so the height is
    // cut to 512.
    const int rows = std::max(1, view.sliceCount() / source.columns);
    source.contentWidth = std::min(contentWidth, source.columns * plane.width);
    source.contentHeight = std::min(contentHeight, rows * plane.height);
    return source;
}

} // namespace D3D11Soft
