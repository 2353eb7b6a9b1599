/*
 * Lays out 192 bytes, twelve 16-byte registers, that are copied to the GPU as they stand. The
 * order and size of the members are therefore the format, and the defaults are what a caller gets
 * for whatever it leaves unset.
 */
#pragma once

#include <cstdint>

// The per-area constant block (b1) as the area units write it.
struct AreaBlock {
    std::int32_t renderMode = 0;
    std::int32_t playPhase = 0;
    std::int32_t textureFormat = 5;
    float progress = 0;
    std::int32_t beginTime = 0;
    std::int32_t period = 0;
    std::int32_t reserved24 = 1;
    float alpha = 0;
    float luminance = 1;
    float saturation = 1;
    float contrast = 1;
    float feather = 0;
    std::int32_t colorReverse = 0;
    std::int32_t dazzle = 0;
    std::int32_t fadeTime = 0;
    std::int32_t fadeStart = 0;
    // Sixteen bytes that put color at byte 80, the start of a register; clip likewise starts at
    // 112.
    std::int32_t reserved64[4] = {};
    float color[4] = {};
    float pageOffset = 0;
    std::int32_t pageIndex = 0;
    std::int32_t limitedRange = 0;
    std::int32_t reserved108 = 0;
    std::int32_t clip[4] = {};
    std::int32_t textureMode = 0;
    std::int32_t alignment = 0;
    std::int32_t disableStretch = 0;
    std::int32_t effect = 0;
    std::int32_t areaWidth = 1920, areaHeight = 1080;
    std::int32_t textureWidth = 1920, textureHeight = 1080;
    std::int32_t tileWidth = 1920, tileHeight = 1080;
    std::int32_t pageWidth = 0, pageHeight = 0;
    std::int32_t keepAspectRatio = 0;
    float reserved180[3] = {};
};
// Catches a changed total size, but not two members of equal size that trade places.
static_assert(sizeof(AreaBlock) == 192, "the block is 192 bytes");
