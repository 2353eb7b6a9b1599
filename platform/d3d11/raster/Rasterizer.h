#pragma once

#include "PixelProgram.h"
#include "RasterTypes.h"

namespace D3D11Soft::Raster {

class WorkerPool;

// Draws shaded vertices with the default effect's pixel program into a
// B8G8R8A8 surface. Large draws are cut into bands of rows that the worker
// pool shares; every pixel's arithmetic is the same whatever the pool size.
class Rasterizer {
public:
    explicit Rasterizer(WorkerPool &pool);

    void draw(const Surface &target, const PipelineState &state, const Geometry &geometry,
              const PixelInputs &inputs) const;
    void clear(const Surface &target, const float rgba[4]) const;

private:
    WorkerPool &pool;
};

} // namespace D3D11Soft::Raster
