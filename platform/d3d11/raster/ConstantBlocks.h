#pragma once

#include <cstddef>
#include <cstdint>

namespace D3D11Soft::Raster {

// Constant buffer b0 of the default effect (80 bytes).
struct FrameConstants {
    int32_t width = 0;
    int32_t height = 0;
    int32_t foldOn = 0;
    int32_t foldUnitHeight = 0;
    float transform[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}; // row-major
};
static_assert(sizeof(FrameConstants) == 80, "b0 is 80 bytes");

// The codes of b1, one list per field. The area units send them from their own
// copy of these lists; a build check asserts that the two agree.

// renderMode: what the draw paints.
enum RenderMode : int32_t {
    RenderModeContent = 0,
    RenderModeBackground = 1,
    RenderModeLine = 2,
};

// playPhase: the state of the area's current pass.
enum PlayPhase : int32_t {
    PhaseNotStarted = -1,
    PhasePlaying = 0,
    PhasePaused = 1,
    PhaseRestarting = 2,
    PhaseHoldingLastFrame = 3,
    PhaseCleared = 4,
};

// textureFormat: how the bound views become colour.
enum TextureFormat : int32_t {
    TextureYuvThreePlane = 1, // Y, U, V views
    TextureYuvTwoPlane = 2, // Y and UV views, 8 or 16 bits
    TextureYuvTwoPlaneRaw = 3, // Y and UV views, 8 bits
    TextureRgba8888 = 4,
    TextureArgb32 = 5,
    TextureRgbx8888 = 6, // opaque
    TextureRgb32 = 7, // opaque
    TextureArgb32List = 8,
    TextureProducerFirst = 9,
    TextureProducerLast = 11,
};

// effect: the moving effect.
enum MovingEffect : int32_t {
    EffectNone = 0,
    EffectLeft = 1,
    EffectRight = 2,
    EffectUp = 3,
    EffectDown = 4,
};

// textureMode: mirroring of the texture coordinates.
enum TextureMode : int32_t {
    TextureUnmirrored = 0,
    TextureMirrorU = 1,
    TextureMirrorV = 2,
    TextureMirrorUV = 3,
};

// Constant buffer b1: the per-area block (192 bytes).
struct AreaConstants {
    int32_t renderMode = RenderModeContent;
    int32_t playPhase = PhaseNotStarted;
    int32_t textureFormat = 0;
    float progress = 0;
    int32_t beginTime = 0;
    int32_t period = 0;
    int32_t reserved24 = 1;
    float alpha = 0;
    float luminance = 1;
    float saturation = 1;
    float contrast = 1;
    float feather = 0;
    int32_t colorReverse = 0;
    int32_t dazzle = 0;
    int32_t fadeTime = 0;
    int32_t fadeStart = 0;
    // A fade-out of its own beside the start fade: length and start (ms on the week clock).
    int32_t fadeOutTime = 0;
    int32_t fadeOutStart = 0;
    int32_t reserved72[2] = {};
    float color[4] = {};
    float pageOffset = 0;
    int32_t pageIndex = 0;
    int32_t limitedRange = 0;
    int32_t reserved108 = 0;
    int32_t clip[4] = {}; // left, top, right, bottom
    int32_t textureMode = TextureUnmirrored;
    int32_t alignment = 0;
    int32_t disableStretch = 0;
    int32_t effect = EffectNone;
    int32_t areaWidth = 1920, areaHeight = 1080;
    int32_t textureWidth = 1920, textureHeight = 1080;
    int32_t tileWidth = 1920, tileHeight = 1080;
    int32_t pageWidth = 0, pageHeight = 0;
    int32_t keepAspectRatio = 0;
    float reserved180[3] = {};
};
static_assert(sizeof(AreaConstants) == 192, "b1 is 192 bytes");
static_assert(offsetof(AreaConstants, color) == 80, "b1 layout");
static_assert(offsetof(AreaConstants, clip) == 112, "b1 layout");
static_assert(offsetof(AreaConstants, areaWidth) == 144, "b1 layout");
static_assert(offsetof(AreaConstants, keepAspectRatio) == 176, "b1 layout");

// Constant buffer b2 (80 bytes on the device; only the time is read).
struct TimeConstants {
    int32_t time = 0; // ms modulo one week
    int32_t reserved[19] = {};
};
static_assert(sizeof(TimeConstants) == 80, "b2 is 80 bytes");

constexpr int32_t WeekMilliseconds = 604800000;

} // namespace D3D11Soft::Raster
