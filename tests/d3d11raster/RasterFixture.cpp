/*
 * Draws quads given in target pixels into an in-memory picture by running the vertex program on
 * four corners and passing the result to the rasterizer. Bindings, pipeline state and time stay in
 * the fixture between draws, so textures must be bound before the draw that reads them.
 */
#include "RasterFixture.h"

#include "Rasterizer.h"
#include "VertexProgram.h"
#include "WorkerPool.h"

using namespace D3D11Soft::Raster;

RasterFixture::RasterFixture(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0)
{
    state.viewport = {0, 0, float(w), float(h)};
    state.blend.enabled = true;
}

void RasterFixture::clear(uint32_t argb) { std::fill(pixels.begin(), pixels.end(), argb); }

void RasterFixture::drawQuad(const Corner corners[4], const AreaConstants &area, const std::vector<uint32_t> &indices,
                             Topology topology)
{
    // Target pixels to clip space, as the canvas projection does.
    FrameConstants frame;
    frame.width = width;
    frame.height = height;
    // Maps x from 0..width to -1..1 and y from 0..height to 1..-1, turning y over because clip
    // space points up. On a 960 x 540 target, pixel (240, 135) becomes (-0.5, 0.5).
    frame.transform[0][0] = 2.0f / float(width);
    frame.transform[1][1] = -2.0f / float(height);
    frame.transform[3][0] = -1;
    frame.transform[3][1] = 1;
    ShadedVertex shaded[4];
    for (uint32_t i = 0; i < 4; ++i) {
        VertexInput in;
        in.position[0] = corners[i].x;
        in.position[1] = corners[i].y;
        in.texcoord[0] = corners[i].u;
        in.texcoord[1] = corners[i].v;
        in.vertexId = i;
        shaded[i] = RunDefaultVertexProgram(frame, in);
    }
    Surface surface{reinterpret_cast<uint8_t *>(pixels.data()), width, height, width * 4, redBlueSwapped};
    Geometry geometry;
    geometry.topology = topology;
    geometry.vertices = shaded;
    geometry.vertexCount = 4;
    geometry.indices = indices.data();
    geometry.indexCount = int(indices.size());
    // The inputs keep only a pointer to the caller's block, so it is set anew for each draw.
    inputs.area = &area;
    inputs.time = &time;
    Rasterizer(pool ? *pool : WorkerPool::shared()).draw(surface, state, geometry, inputs);
}

void RasterFixture::drawRect(float x0, float y0, float x1, float y1, const AreaConstants &area)
{
    const Corner corners[4] = {{x0, y0, 0, 0}, {x1, y0, 1, 0}, {x1, y1, 1, 1}, {x0, y1, 0, 1}};
    drawQuad(corners, area);
}

void RasterFixture::bindImage(const QImage &image, PlaneFormat format)
{
    // The member holds a reference to the image data, so a temporary image may be passed in. The
    // pixel pointer must come from this member, and lasts until the next bindImage.
    boundImage = image;
    Plane plane;
    plane.format = format;
    plane.pixels = boundImage.constBits();
    plane.rowPitch = int(boundImage.bytesPerLine());
    plane.slicePitch = plane.rowPitch * boundImage.height();
    plane.width = boundImage.width();
    plane.height = boundImage.height();
    bindPlane(0, plane);
}

void RasterFixture::bindPlane(int slot, const Plane &plane)
{
    inputs.planes[slot] = plane;
    // The count only grows: after slot 2 has been bound, a later one-plane picture still reports
    // three planes.
    inputs.planeCount = std::max(inputs.planeCount, slot + 1);
}

AreaConstants ContentBlock(int formatCode, int w, int h)
{
    AreaConstants area;
    area.textureFormat = formatCode;
    area.playPhase = 0;
    // Area, texture, tile and page start at the same size; callers override single sizes
    // afterwards.
    area.areaWidth = area.textureWidth = area.tileWidth = area.pageWidth = w;
    area.areaHeight = area.textureHeight = area.tileHeight = area.pageHeight = h;
    return area;
}
