/*
 * Renders the scene by calling the rasterizer directly, without a Direct3D device. The constructor
 * sets up the surface, projection and blending once; each frame then clears the surface, draws the
 * background and draws the areas over it. drawQuad turns four corners and a picture into one
 * textured strip, and both kinds of quad go through it.
 */
#include "CoreRenderer.h"

#include "PixelProgram.h"
#include "Rasterizer.h"
#include "VertexProgram.h"
#include "WorkerPool.h"

using namespace D3D11Soft::Raster;

CoreRenderer::CoreRenderer(const ComposeScene &scene)
    : scene(scene), target(size_t(scene.width) * size_t(scene.height))
{
    // The surface points into target's storage, so target must not be resized afterwards. A row is
    // width * 4 bytes, one uint32_t per pixel.
    surface = Surface{reinterpret_cast<uint8_t *>(target.data()), scene.width, scene.height, scene.width * 4};
    frame.width = scene.width;
    frame.height = scene.height;
    // Maps pixels to clip space with y flipped: for 1920x1080, (0, 0) goes to (-1, 1) and (1920,
    // 1080) to (1, -1).
    frame.transform[0][0] = 2.0f / float(scene.width);
    frame.transform[1][1] = -2.0f / float(scene.height);
    frame.transform[3][0] = -1;
    frame.transform[3][1] = 1;
    state.viewport = {0, 0, float(scene.width), float(scene.height)};
    state.blend.enabled = true;
}

int CoreRenderer::workerCount() const { return WorkerPool::shared().threadCount(); }

void CoreRenderer::renderFrame()
{
    const Rasterizer rasterizer(WorkerPool::shared());
    const float clearColour[4] = {0.0549f, 0.0627f, 0.0745f, 1};
    rasterizer.clear(surface, clearColour);

    AreaConstants background;
    background.playPhase = 0;
    background.textureFormat = 7;
    const QPointF full[4] = {{0, 0}, {double(scene.width), 0}, {double(scene.width), double(scene.height)},
                             {0, double(scene.height)}};
    drawQuad(full, scene.background, background);

    for (const ComposeScene::Area &a : scene.areas) {
        AreaConstants area;
        area.playPhase = 0;
        area.textureFormat = 5;
        // The block's alpha is the reverse of opacity: 0.8 is passed as 0.2.
        area.alpha = float(1 - scene.opacity);
        area.luminance = scene.luminance;
        area.saturation = scene.saturation;
        area.contrast = scene.contrast;
        drawQuad(a.corners, a.picture, area);
    }
}

void CoreRenderer::drawQuad(const QPointF corners[4], const QImage &picture, const AreaConstants &area)
{
    static const float texcoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Corners run round the quad, but a strip needs a zigzag: 3, 0, 2, 1 gives triangles 3-0-2 and
    // 0-2-1, which share the diagonal from top-left to bottom-right.
    static const uint32_t strip[4] = {3, 0, 2, 1};
    ShadedVertex vertices[4];
    for (uint32_t i = 0; i < 4; ++i) {
        VertexInput in;
        in.position[0] = float(corners[i].x());
        in.position[1] = float(corners[i].y());
        in.texcoord[0] = texcoords[i][0];
        in.texcoord[1] = texcoords[i][1];
        in.vertexId = i;
        vertices[i] = RunDefaultVertexProgram(frame, in);
    }
    // A copy, so the caller's constants stay free of this picture's sizes. The inputs point at it,
    // so it must live until draw() returns.
    AreaConstants block = area;
    block.areaWidth = block.textureWidth = block.tileWidth = picture.width();
    block.areaHeight = block.textureHeight = block.tileHeight = picture.height();
    PixelInputs inputs;
    inputs.area = &block;
    inputs.time = &time;
    inputs.planeCount = 1;
    inputs.planes[0] = Plane{PlaneFormat::B8G8R8A8, picture.constBits(), int(picture.bytesPerLine()),
                             int(picture.sizeInBytes()), picture.width(), picture.height(), 1};
    const Geometry geometry{Topology::TriangleStrip, vertices, 4, strip, 4};
    Rasterizer(WorkerPool::shared()).draw(surface, state, geometry, inputs);
}
