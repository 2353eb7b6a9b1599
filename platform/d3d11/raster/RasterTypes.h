#pragma once

#include <cstdint>

namespace D3D11Soft::Raster {

// A render target: the rows the draws write, B8G8R8A8 or, with red and blue
// swapped, R8G8B8A8.
struct Surface {
    uint8_t *pixels = nullptr;
    int width = 0;
    int height = 0;
    int rowPitch = 0;
    bool redBlueSwapped = false;
};

// How a texture plane's texels are laid out in memory.
// B8G8R8X8 reads as B8G8R8A8 with alpha one.
enum class PlaneFormat { None, R8, R8G8, R16, R16G16, B8G8R8A8, B8G8R8X8, R8G8B8A8 };

// One bound texture view: a plane, possibly an array of equally sized slices.
struct Plane {
    PlaneFormat format = PlaneFormat::None;
    const uint8_t *pixels = nullptr;
    int rowPitch = 0;
    int slicePitch = 0;
    int width = 0;
    int height = 0;
    int arraySize = 1;
};

// A vertex as the vertex program leaves it: clip-space position, texture
// coordinate and the quad coordinate (s, t) of the default effect.
struct ShadedVertex {
    float x = 0, y = 0, z = 0, w = 1;
    float u = 0, v = 0;
    float s = 0, t = 0;
};

enum class Topology { TriangleList, TriangleStrip, LineList, LineStrip };
enum class CullMode { None, Front, Back };
enum class FillMode { Solid, Wireframe };

struct Viewport {
    float x = 0, y = 0, width = 0, height = 0;
};

// The one blend the canvases use: colour src.a / 1 - src.a, alpha one / one.
struct BlendState {
    bool enabled = false;
    uint8_t writeMask = 0xF; // bit 0 red, 1 green, 2 blue, 3 alpha
    uint32_t sampleMask = 0xFFFFFFFFu;
};

struct PipelineState {
    Viewport viewport;
    CullMode cull = CullMode::Back;
    bool frontCounterClockwise = false;
    FillMode fill = FillMode::Solid;
    BlendState blend;
};

// What the input assembler produced: shaded vertices and the order to use
// them in (indices may be null: then 0, 1, 2 ...).
struct Geometry {
    Topology topology = Topology::TriangleStrip;
    const ShadedVertex *vertices = nullptr;
    int vertexCount = 0;
    const uint32_t *indices = nullptr;
    int indexCount = 0;
};

} // namespace D3D11Soft::Raster
