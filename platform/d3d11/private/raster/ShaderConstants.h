#pragma once

#include "Buffer.h"

#include <cstdint>
#include <cstring>

namespace D3D11Soft {

// The constant blocks the default effect reads, byte for byte as the engine
// writes them. b0: frame (canvas size, projection), b1: area, b2: time.
struct FrameConstants {
    std::int32_t width;
    std::int32_t height;
    std::int32_t foldOn;
    std::int32_t foldUnitHeight;
    float transform[4][4]; // row-major; row vectors are multiplied from the left
};
static_assert(sizeof(FrameConstants) == 80, "frame block is 80 bytes");

struct AreaConstants {
    std::int32_t renderMode;
    std::int32_t playPhase;
    std::int32_t textureFormat;
    float progress;
    std::int32_t beginTime;
    std::int32_t period;
    std::int32_t reserved24;
    float alpha;
    float luminance;
    float saturation;
    float contrast;
    float feather;
    std::int32_t colorReverse;
    std::int32_t dazzle;
    std::int32_t fadeTime;
    std::int32_t fadeStart;
    std::int32_t reserved64[4];
    float color[4];
    float pageOffset;
    std::int32_t pageIndex;
    std::int32_t limitedRange;
    std::int32_t reserved108;
    std::int32_t clip[4];
    std::int32_t textureMode;
    std::int32_t alignment;
    std::int32_t disableStretch;
    std::int32_t effect;
    std::int32_t areaWidth;
    std::int32_t areaHeight;
    std::int32_t textureWidth;
    std::int32_t textureHeight;
    std::int32_t tileWidth;
    std::int32_t tileHeight;
    std::int32_t pageWidth;
    std::int32_t pageHeight;
    std::int32_t keepAspectRatio;
    float reserved180[3];
};
static_assert(sizeof(AreaConstants) == 192, "area block is 192 bytes");

struct TimeConstants {
    std::int32_t milliseconds; // monotonic, modulo one week
};

// A block read from a bound constant buffer; bytes the buffer lacks read as zero.
template<typename Block>
Block ReadConstants(const Buffer *buffer)
{
    Block block;
    std::memset(&block, 0, sizeof block);
    if (buffer)
        std::memcpy(&block, buffer->bytes(), std::min(sizeof block, buffer->size()));
    return block;
}

} // namespace D3D11Soft
