#pragma once

#include "ConstantBlocks.h"
#include "PixelProgram.h"
#include "RasterTypes.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace D3D11Soft::Raster {
class WorkerPool;
}

// A small B8G8R8A8 target and the canvas's way of drawing an area into it:
// corners in target pixels, indexed top-left, top-right, bottom-right,
// bottom-left, through the default vertex and pixel programs.
class RasterFixture {
public:
    struct Corner {
        float x, y, u, v;
    };

    RasterFixture(int width, int height);

    void clear(uint32_t argb);
    uint32_t pixel(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    const std::vector<uint32_t> &allPixels() const { return pixels; }

    // The quad with index buffer 0 (3, 0, 2, 1), or any other index list.
    void drawQuad(const Corner corners[4], const D3D11Soft::Raster::AreaConstants &area,
                  const std::vector<uint32_t> &indices = {3, 0, 2, 1},
                  D3D11Soft::Raster::Topology topology = D3D11Soft::Raster::Topology::TriangleStrip);
    // An axis-aligned quad from (x0, y0) to (x1, y1) showing the whole texture.
    void drawRect(float x0, float y0, float x1, float y1, const D3D11Soft::Raster::AreaConstants &area);

    void bindImage(const QImage &image, D3D11Soft::Raster::PlaneFormat format);
    void bindPlane(int slot, const D3D11Soft::Raster::Plane &plane);

    D3D11Soft::Raster::PipelineState state;
    D3D11Soft::Raster::TimeConstants time;
    D3D11Soft::Raster::WorkerPool *pool = nullptr; // null: the shared pool
    bool redBlueSwapped = false;                    // an R8G8B8A8 target

private:
    int width, height;
    std::vector<uint32_t> pixels;
    D3D11Soft::Raster::PixelInputs inputs;
    QImage boundImage;
};

// Channel helpers for ARGB pixels.
inline int Red(uint32_t p) { return int(p >> 16 & 0xFF); }
inline int Green(uint32_t p) { return int(p >> 8 & 0xFF); }
inline int Blue(uint32_t p) { return int(p & 0xFF); }
inline int Alpha(uint32_t p) { return int(p >> 24); }

// A content block of the given format code for a texture of w x h.
D3D11Soft::Raster::AreaConstants ContentBlock(int formatCode, int w, int h);
