#pragma once

#include <cstddef>
#include <cstring>

namespace Lumo {

// The per-area constant block of the area shaders (constant buffer 1 of the
// vertex and pixel stages). Its byte layout is what the effect file declares,
// so every field stays 32 bits wide at a fixed offset. Times are milliseconds
// modulo one week so that they fit 32-bit integers.
struct CBItemFrame {
    int renderMode = 0; // 0 content, 1 background fill, 2 border line
    int playPhase = -1;
    int textureFormat = 0;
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
    int reserved1[4] = {0, 0, 0, 0};
    float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float pageOffset = 0.0f;
    int pageIndex = 0;
    int limitedRange = 0;
    int reserved2 = 0;
    int clip[4] = {0, 0, 0, 0}; // left, top, right, bottom in content pixels
    int textureMode = 0; // 1 or 3 mirror u, 2 or 3 mirror v
    int alignment = 0;
    int disableStretch = 0;
    int effect = 0;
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
