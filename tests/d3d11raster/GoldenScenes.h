#pragma once

#include <cstdint>
#include <vector>

namespace D3D11Soft::Raster {
class WorkerPool;
}

// Frames that pin every byte the drawing core writes, drawn with a given
// worker pool: the benchmark's two scenes and a frame with one cell per kind
// of span (texel reader, filter, blend, adjustments, edge effects, fills, lines).
namespace GoldenScenes {

std::vector<uint32_t> ComposeFrame(D3D11Soft::Raster::WorkerPool &pool);
std::vector<uint32_t> VideoFrame(D3D11Soft::Raster::WorkerPool &pool);
// The span cells into a B8G8R8A8 target, or an R8G8B8A8 one.
std::vector<uint32_t> SpanCellsFrame(D3D11Soft::Raster::WorkerPool &pool, bool rgbaTarget);

// FNV-1a over the pixels.
uint64_t Checksum(const std::vector<uint32_t> &pixels);

} // namespace GoldenScenes
