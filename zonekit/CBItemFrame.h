#pragma once

#include "HTextureFormat.h"

#include <cstddef>
#include <cstring>

namespace Lumo {

// The codes the block carries to the pixel program, one list per field. The
// device keeps its own copy of these lists beside its view of the block; a
// build check asserts that the two agree.

// `renderMode`: what a draw with this block paints.
enum HRenderMode : int {
    RenderModeContent = 0, // the texture, adjusted
    RenderModeBackground = 1, // `color` at the area's opacity and fade
    RenderModeLine = 2, // `color` exactly as given (borders, guides)
};

// `playPhase`: the state of the current pass.
enum HPlayPhase : int {
    PhaseNotStarted = -1,
    PhasePlaying = 0,
    PhasePaused = 1,
    PhaseRestarting = 2,
    PhaseHoldingLastFrame = 3,
    PhaseCleared = 4, // content and background draw nothing
};

// `textureFormat`: HTextureFormat, shared with the producers (HTextureFormat.h).

// `effect`: the moving effect of the content.
enum HMovingEffect : int {
    EffectNone = 0,
    EffectLeft = 1,
    EffectRight = 2,
    EffectUp = 3,
    EffectDown = 4,
};

// `textureMode`: mirroring of the texture coordinates.
enum HTextureMode : int {
    TextureUnmirrored = 0,
    TextureMirrorU = 1,
    TextureMirrorV = 2,
    TextureMirrorUV = 3,
};

constexpr bool EffectIsMoving(int effect) { return effect >= EffectLeft && effect <= EffectDown; }
// Pages lie one below the other under the vertical effects, side by side otherwise.
constexpr bool EffectIsVertical(int effect) { return effect == EffectUp || effect == EffectDown; }
constexpr bool MirrorsU(int textureMode) { return textureMode == TextureMirrorU || textureMode == TextureMirrorUV; }
constexpr bool MirrorsV(int textureMode) { return textureMode == TextureMirrorV || textureMode == TextureMirrorUV; }

// The per-area constant block of the area shaders (constant buffer 1 of the
// vertex and pixel stages). Its byte layout is what the effect file declares,
// so every field stays 32 bits wide at a fixed offset. Times are milliseconds
// modulo one week so that they fit 32-bit integers.
struct CBItemFrame {
    int renderMode = RenderModeContent; // HRenderMode
    int playPhase = PhaseNotStarted; // HPlayPhase
    int textureFormat = 0; // HTextureFormat; 0 until a texture arrives
    float progress = 0.0f;
    int beginTime = 0;
    int period = 0;
    int reserved0 = 1;
    float alpha = 0.0f;
    float luminance = 1.0f;
    float saturation = 1.0f;
    float contrast = 1.0f;
    float feather = 0.0f;
    int colorReverse = 0;
    int dazzle = 0;
    int fadeTime = 0; // positive fades in, negative fades out
    int fadeStart = 0;
    // A fade-out of its own beside the start fade: length (ms) and start (ms on the week clock).
    int fadeOutTime = 0;
    int fadeOutStart = 0;
    int reserved1[2] = {0, 0};
    float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float pageOffset = 0.0f;
    int pageIndex = 0;
    int limitedRange = 0;
    int reserved2 = 0;
    int clip[4] = {0, 0, 0, 0}; // left, top, right, bottom in content pixels
    int textureMode = TextureUnmirrored; // HTextureMode
    int alignment = 0;
    int disableStretch = 0;
    int effect = EffectNone; // HMovingEffect
    int areaWidth = 1920;
    int areaHeight = 1080;
    int textureWidth = 1920;
    int textureHeight = 1080;
    int tileWidth = 1920;
    int tileHeight = 1080;
    int pageWidth = 0;
    int pageHeight = 0;
    int keepAspectRatio = 0;
    float reserved3[3] = {0.0f, 0.0f, 0.0f};

    // The deputy mirror decides by the whole block whether anything changed.
    bool operator==(const CBItemFrame &other) const { return std::memcmp(this, &other, sizeof(CBItemFrame)) == 0; }
    bool operator!=(const CBItemFrame &other) const { return !(*this == other); }
};

static_assert(sizeof(CBItemFrame) == 192, "the shaders read a 192-byte block");
static_assert(offsetof(CBItemFrame, progress) == 12, "shader layout");
static_assert(offsetof(CBItemFrame, reserved0) == 24, "shader layout");
static_assert(offsetof(CBItemFrame, alpha) == 28, "shader layout");
static_assert(offsetof(CBItemFrame, luminance) == 32, "shader layout");
static_assert(offsetof(CBItemFrame, colorReverse) == 48, "shader layout");
static_assert(offsetof(CBItemFrame, fadeTime) == 56, "shader layout");
static_assert(offsetof(CBItemFrame, fadeStart) == 60, "shader layout");
static_assert(offsetof(CBItemFrame, color) == 80, "shader layout");
static_assert(offsetof(CBItemFrame, pageOffset) == 96, "shader layout");
static_assert(offsetof(CBItemFrame, pageIndex) == 100, "shader layout");
static_assert(offsetof(CBItemFrame, limitedRange) == 104, "shader layout");
static_assert(offsetof(CBItemFrame, clip) == 112, "shader layout");
static_assert(offsetof(CBItemFrame, textureMode) == 128, "shader layout");
static_assert(offsetof(CBItemFrame, effect) == 140, "shader layout");
static_assert(offsetof(CBItemFrame, areaWidth) == 144, "shader layout");
static_assert(offsetof(CBItemFrame, textureWidth) == 152, "shader layout");
static_assert(offsetof(CBItemFrame, tileWidth) == 160, "shader layout");
static_assert(offsetof(CBItemFrame, pageWidth) == 168, "shader layout");
static_assert(offsetof(CBItemFrame, keepAspectRatio) == 176, "shader layout");

} // namespace Lumo
