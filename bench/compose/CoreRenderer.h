/*
 * Keeps the pixel buffer and the pipeline settings together, so that repeated frames reuse them.
 */
#pragma once

#include "ComposeScene.h"
#include "ConstantBlocks.h"
#include "RasterTypes.h"

#include <vector>

// Draws the scene through the software device's drawing core.
class CoreRenderer {
public:
    explicit CoreRenderer(const ComposeScene &scene);

    void renderFrame();
    int workerCount() const;

private:
    void drawQuad(const QPointF corners[4], const QImage &picture, const D3D11Soft::Raster::AreaConstants &area);

    // Held by reference: the scene must outlive the renderer.
    const ComposeScene &scene;
    // The pixels that surface points to, one 32-bit value each.
    std::vector<uint32_t> target;
    D3D11Soft::Raster::Surface surface;
    D3D11Soft::Raster::FrameConstants frame;
    D3D11Soft::Raster::TimeConstants time;
    D3D11Soft::Raster::PipelineState state;
};
