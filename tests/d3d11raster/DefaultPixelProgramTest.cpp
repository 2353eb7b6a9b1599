/*
 * Draws small rectangles and quads through RasterFixture and compares single pixels or whole
 * frames with worked-out colours, covering fades, pixel formats, tiling, coordinate effects,
 * colour adjustment, render modes and edge effects. A test clears the target, binds its planes,
 * changes fields of the block that ContentBlock returns, draws, and then reads pixels. Effects
 * that move with time take it from the fixture's clock, which therefore has to be set before the
 * draw. Many tests clear to opaque black, so that lost opacity shows directly as a darker channel.
 */
#include "RasterFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace D3D11Soft::Raster;

namespace {

constexpr uint32_t OpaqueBlack = 0xFF000000u;

QImage Solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A 4 x 1 picture whose texels are told apart by their red channel.
QImage Ramp()
{
    // The reds are 10, 50, 90 and 130, so a result names the texel that was sampled, and a value
    // in between shows that two were blended.
    QImage image(4, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 4; ++x)
        image.setPixel(x, 0, qRgb(10 + 40 * x, 0, 0));
    return image;
}

// With white drawn over black, each colour channel comes out as the drawn opacity times 255. The
// clock is set before the draw, as fades are worked out from it.
uint32_t DrawWhiteOverBlack(const AreaConstants &area, int32_t now = 0)
{
    RasterFixture f(2, 2);
    f.clear(OpaqueBlack);
    f.time.time = now;
    f.bindImage(Solid(2, 2, 0xFFFFFFFFu), PlaneFormat::B8G8R8A8);
    f.drawRect(0, 0, 2, 2, area);
    return f.pixel(1, 1);
}

} // namespace

TEST(DefaultPixelProgram, HalfTransparencyOverBlackGivesHalfIntensity)
{
    AreaConstants area = ContentBlock(5, 2, 2);
    // alpha holds transparency, not opacity: the render mode cases further down draw at full
    // strength with 0. Here 0.5 * 255 = 127.5 rounds to 128.
    area.alpha = 0.5f;
    const uint32_t p = DrawWhiteOverBlack(area);
    EXPECT_EQ(Red(p), 128);
    EXPECT_EQ(Green(p), 128);
    EXPECT_EQ(Blue(p), 128);
    EXPECT_EQ(Alpha(p), 255);
}

TEST(DefaultPixelProgram, FadesFollowTheClock)
{
    struct Case {
        const char *name;
        int fadeTime, fadeStart, beginTime, now, red;
    };
    // Progress is the time since the start divided by the length of fadeTime, held between 0 and
    // 1: 500 / 1000 gives 128, and 4000 / 1000 stays at 255. A negative fadeTime fades out
    // instead, and 0 means no fade. With fadeStart 0 the fade counts from beginTime: (4000 - 3000)
    // / 2000 is one half. The clock wraps after WeekMilliseconds, so from 250 before the wrap to
    // 250 after it is 500 ms, not a negative time.
    const Case cases[] = {
        {"no fade", 0, 0, 0, 500, 255},
        {"fade in starts", 1000, 5000, 0, 5000, 0},
        {"fade in half-way", 1000, 5000, 0, 5500, 128},
        {"fade in done", 1000, 5000, 0, 9000, 255},
        {"fade out half-way", -1000, 5000, 0, 5500, 128},
        {"fade out done", -1000, 5000, 0, 7000, 0},
        {"fade from the pass start", 2000, 0, 3000, 4000, 128},
        {"fade across the week wrap", 1000, WeekMilliseconds - 250, 0, 250, 128},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AreaConstants area = ContentBlock(5, 2, 2);
        area.fadeTime = c.fadeTime;
        area.fadeStart = c.fadeStart;
        area.beginTime = c.beginTime;
        EXPECT_EQ(Red(DrawWhiteOverBlack(area, c.now)), c.red);
    }
}

TEST(DefaultPixelProgram, AFadeOutDimsByItsOwnClock)
{
    struct Case {
        const char *name;
        int fadeOutTime, fadeOutStart, now, red;
        // These stand last and have defaults, so rows without a fade-in can leave them out; a
        // fadeTime of 0 adds no dimming.
        int fadeTime = 0, fadeStart = 0;
    };
    // Opacity falls from full to nothing over fadeOutTime, so 1000 of 2000 ms leaves 128. A
    // fade-in running at the same time multiplies with it: 0.5 * 0.5 * 255 = 63.75, which gives
    // 64. A finished fade-in counts as 1 and leaves the 128 unchanged.
    const Case cases[] = {
        {"no fade-out", 0, 0, 500, 255},
        {"fade-out starts", 2000, 5000, 5000, 255},
        {"fade-out half-way", 2000, 5000, 6000, 128},
        {"fade-out done", 2000, 5000, 8000, 0},
        {"after a finished fade-in", 2000, 5000, 6000, 128, 1000, 1000},
        {"during a fade-in: both count", 2000, 5000, 6000, 64, 2000, 5000},
        {"fade-out across the week wrap", 1000, WeekMilliseconds - 250, 250, 128},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AreaConstants area = ContentBlock(5, 2, 2);
        area.fadeOutTime = c.fadeOutTime;
        area.fadeOutStart = c.fadeOutStart;
        area.fadeTime = c.fadeTime;
        area.fadeStart = c.fadeStart;
        EXPECT_EQ(Red(DrawWhiteOverBlack(area, c.now)), c.red);
    }
}

TEST(DefaultPixelProgram, OnePictureShowsTheSameThroughEveryUpload)
{
    QImage picture(23, 17, QImage::Format_RGB32);
    // Red depends on the column and green on the row, so no two texels are alike. The size keeps
    // the channels in range: 22 * 11 = 242, 16 * 15 = 240 and 255 - 22 * 7 = 101.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 11, y * 15, 255 - x * 7));
    struct Upload {
        const char *name;
        QImage image;
        PlaneFormat plane;
        int code;
    };
    const Upload uploads[] = {
        {"shared R8G8B8A8 texture", picture.convertToFormat(QImage::Format_RGBA8888), PlaneFormat::R8G8B8A8, 4},
        {"ARGB32 upload", picture.convertToFormat(QImage::Format_ARGB32), PlaneFormat::B8G8R8A8, 5},
        {"RGB32 upload", picture, PlaneFormat::B8G8R8A8, 7},
    };
    std::vector<uint32_t> first;
    for (const Upload &u : uploads) {
        SCOPED_TRACE(u.name);
        RasterFixture f(40, 40);
        f.clear(OpaqueBlack);
        f.bindImage(u.image, u.plane);
        // Each corner is x, y, u, v. The quad is skewed, so it samples at many fractional
        // positions, where a difference in filtering or channel order between the uploads would
        // show.
        const RasterFixture::Corner corners[4] = {{5, 3, 0, 0}, {36, 9, 1, 0}, {31, 37, 1, 1}, {2, 30, 0, 1}};
        const AreaConstants area = ContentBlock(u.code, picture.width(), picture.height());
        f.drawQuad(corners, area);
        f.drawRect(40 - 23, 40 - 17, 40, 40, area); // an unscaled copy in the corner
        // The first upload's frame is the reference, and the others must match it in every pixel.
        if (first.empty())
            first = f.allPixels();
        else
            EXPECT_TRUE(f.allPixels() == first);
        // The unscaled copy starts at (17, 23), so target pixel (22, 32) must be exactly texel (5,
        // 9). This ties the frames to the picture itself and not just to one another.
        EXPECT_EQ(f.pixel(40 - 23 + 5, 40 - 17 + 9), picture.pixel(5, 9));
    }
}

TEST(DefaultPixelProgram, YuvConvertsByRange)
{
    struct Case {
        const char *name;
        uint8_t y;
        int limited, expected;
    };
    // Limited range stretches luma 16 to 235 over 0 to 255: (128 - 16) * 255 / 219 = 130.4, hence
    // 130. Full range leaves 128 as it is.
    const Case cases[] = {
        {"limited grey", 128, 1, 130},
        {"limited black", 16, 1, 0},
        {"limited white", 235, 1, 255},
        {"full grey", 128, 0, 128},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RasterFixture f(4, 4);
        f.clear(0);
        // Chroma of 128 carries no colour, so the three channels come out equal and depend on luma
        // alone.
        std::vector<uint8_t> luma(16, c.y), chroma(8, 128);
        // After the data come the row pitch, the bytes from one slice to the next, width, height
        // and slice count. The 2 x 2 chroma plane has two-byte texels, hence a pitch of 4 and 8
        // bytes in all.
        f.bindPlane(0, Plane{PlaneFormat::R8, luma.data(), 4, 16, 4, 4, 1});
        f.bindPlane(1, Plane{PlaneFormat::R8G8, chroma.data(), 4, 8, 2, 2, 1});
        AreaConstants area = ContentBlock(2, 4, 4);
        area.limitedRange = c.limited;
        f.drawRect(0, 0, 4, 4, area);
        const uint32_t p = f.pixel(2, 1);
        EXPECT_EQ(Red(p), c.expected);
        EXPECT_EQ(Green(p), c.expected);
        EXPECT_EQ(Blue(p), c.expected);
        EXPECT_EQ(Alpha(p), 255);
    }
}

TEST(DefaultPixelProgram, EveryYuvLayoutGivesTheSameColour)
{
    // One flat 4 x 4 picture: Y 100, Cb 110, Cr 170 (limited range).
    const uint8_t y = 100, cb = 110, cr = 170;
    const std::vector<uint8_t> luma8(16, y), u8(4, cb), v8(4, cr), uv8 = {cb, cr, cb, cr, cb, cr, cb, cr};
    // Multiplying by 257 puts the byte in both halves, so v * 257 / 65535 equals v / 255 exactly;
    // 100 becomes 25700. The wide layout can therefore be held to the same colour as the 8-bit
    // ones.
    auto wide = [](uint8_t v) { return uint16_t(v * 257); }; // the same value in 16 bits
    const std::vector<uint16_t> luma16(16, wide(y));
    const std::vector<uint16_t> uv16 = {wide(cb), wide(cr), wide(cb), wide(cr), wide(cb), wide(cr), wide(cb), wide(cr)};
    auto bytes = [](const std::vector<uint16_t> &v) { return reinterpret_cast<const uint8_t *>(v.data()); };
    struct Layout {
        const char *name;
        int code;
        std::vector<Plane> planes;
    };
    // The planes point into the vectors above, which have to outlive the draws. A plane's place in
    // the list is the slot it is bound to: luma first, then Cb and Cr, either apart or
    // interleaved.
    const Layout layouts[] = {
        {"three planes", 1,
         {{PlaneFormat::R8, luma8.data(), 4, 16, 4, 4, 1}, {PlaneFormat::R8, u8.data(), 2, 4, 2, 2, 1},
          {PlaneFormat::R8, v8.data(), 2, 4, 2, 2, 1}}},
        {"NV12", 2, {{PlaneFormat::R8, luma8.data(), 4, 16, 4, 4, 1}, {PlaneFormat::R8G8, uv8.data(), 4, 8, 2, 2, 1}}},
        {"P010", 2,
         {{PlaneFormat::R16, bytes(luma16), 8, 32, 4, 4, 1}, {PlaneFormat::R16G16, bytes(uv16), 8, 16, 2, 2, 1}}},
    };
    for (const Layout &l : layouts) {
        SCOPED_TRACE(l.name);
        RasterFixture f(4, 4);
        f.clear(0);
        for (size_t i = 0; i < l.planes.size(); ++i)
            f.bindPlane(int(i), l.planes[i]);
        AreaConstants area = ContentBlock(l.code, 4, 4);
        area.limitedRange = 1;
        f.drawRect(0, 0, 4, 4, area);
        // Luma scales to (100 - 16) * 255 / 219 = 97.8 and the Cr offset to (170 - 128) * 255 /
        // 224 = 47.8, so red is 97.8 + 1.5748 * 47.8.
        const uint32_t p = f.pixel(1, 2);
        // BT.709: (173.1, 79.3, 59.8).
        EXPECT_NEAR(Red(p), 173, 1);
        EXPECT_NEAR(Green(p), 79, 1);
        EXPECT_NEAR(Blue(p), 60, 1);
    }
}

TEST(DefaultPixelProgram, TiledContentIsContinuousAcrossTheTileEdge)
{
    // 20000 x 3000 in two 16384-wide slices. Every row of a slice aliases one
    // row (pitch 0), which keeps the fixture small; blue counts content
    // columns from 16320.
    const int tileWidth = 16384, contentWidth = 20000, contentHeight = 3000;
    std::vector<uint32_t> slices(size_t(tileWidth) * 2, 0);
    // Column x goes to slice x / 16384 at column x % 16384, so 16384 is the first texel of the
    // second slice. Its blue is 64, one more than that of its left neighbour in the first slice.
    for (int x = 0; x < contentWidth; ++x)
        slices[size_t(x / tileWidth) * tileWidth + size_t(x % tileWidth)] = 0xFF000000u | uint32_t((x - 16320) & 0xFF);
    struct Case {
        const char *name;
        float shift; // texels
    };
    const Case cases[] = {{"unscaled copy", 0}, {"filtered", 0.5f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RasterFixture f(64, 2);
        f.clear(0);
        f.bindPlane(0, Plane{PlaneFormat::B8G8R8A8, reinterpret_cast<const uint8_t *>(slices.data()), 0,
                             tileWidth * 4, tileWidth, contentHeight, 2});
        AreaConstants area = ContentBlock(5, contentWidth, contentHeight);
        area.tileWidth = tileWidth;
        // The quad lays texels 16352 to 16416 over 64 pixels, so the tile edge falls between
        // pixels 31 and 32. A shift of half a texel puts each pixel centre between two texels, and
        // at the edge those two lie in different slices.
        const float u0 = (16352 + c.shift) / contentWidth, u1 = (16416 + c.shift) / contentWidth;
        const float v1 = 2.0f / contentHeight;
        const RasterFixture::Corner corners[4] = {{0, 0, u0, 0}, {64, 0, u1, 0}, {64, 2, u1, v1}, {0, 2, u0, v1}};
        f.drawQuad(corners, area);
        for (int x = 0; x < 64; ++x) {
            SCOPED_TRACE(x);
            // Pixel x shows content column 16352 + x, whose blue is 32 + x. Blending two
            // neighbours adds one half, and the tolerance lets that round either way.
            const int expected = 32 + x;
            EXPECT_NEAR(Blue(f.pixel(x, 0)), expected + (c.shift > 0 ? 0.5 : 0), 0.5);
        }
    }
}

TEST(DefaultPixelProgram, TextureCoordinateEffects)
{
    struct Case {
        const char *name;
        void (*setup)(AreaConstants &);
        int red0, red1; // the two left pixels
    };
    // Bit 0 of textureMode mirrors u and bit 1 mirrors v, which changes nothing in a picture one
    // row high. With clip[0] at 2, texels 2 to 4 spread over four pixels: the first centre is at
    // 2.25, which blends 50 * 0.25 + 90 * 0.75 = 80. Clipping 2 from both sides would leave no
    // width, so the clip is then ignored.
    const Case cases[] = {
        {"plain", [](AreaConstants &) {}, 10, 50},
        {"mirrored u", [](AreaConstants &a) { a.textureMode = 1; }, 130, 90},
        {"mirrored both", [](AreaConstants &a) { a.textureMode = 3; }, 130, 90},
        {"mirrored v only", [](AreaConstants &a) { a.textureMode = 2; }, 10, 50},
        {"moving left a quarter", [](AreaConstants &a) { a.effect = 1; a.period = 1000; a.beginTime = 1000; }, 50, 90},
        {"moving right a quarter", [](AreaConstants &a) { a.effect = 2; a.period = 1000; a.beginTime = 1000; }, 130, 10},
        {"moving up leaves a row alone", [](AreaConstants &a) { a.effect = 3; a.period = 1000; a.beginTime = 1000; }, 10, 50},
        {"paused at progress", [](AreaConstants &a) { a.effect = 1; a.playPhase = 1; a.progress = 1.5f; }, 90, 130},
        {"held at start", [](AreaConstants &a) { a.effect = 1; a.playPhase = 2; a.period = 1000; }, 10, 50},
        {"no period, no motion", [](AreaConstants &a) { a.effect = 1; a.beginTime = 1000; }, 10, 50},
        // Half the texture stretched over the quad: centres fall between texels.
        {"clip left half", [](AreaConstants &a) { a.clip[0] = 2; }, 80, 100},
        {"clip ignored when too wide", [](AreaConstants &a) { a.clip[0] = 2; a.clip[2] = 2; }, 10, 50},
        {"clip ignored by other alignment", [](AreaConstants &a) { a.clip[0] = 2; a.alignment = 3; }, 10, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RasterFixture f(4, 1);
        // Moving cases with a beginTime of 1000 and a period of 1000 are 250 ms in, a quarter turn
        // or one texel of four. Moving left brings 50 to the front, and moving right wraps 130
        // round to it. A progress of 1.5 counts by its fraction, half a turn, which shows 90 and
        // 130.
        f.time.time = 1250;
        f.clear(OpaqueBlack);
        f.bindImage(Ramp(), PlaneFormat::B8G8R8A8);
        AreaConstants area = ContentBlock(5, 4, 1);
        c.setup(area);
        f.drawRect(0, 0, 4, 1, area);
        EXPECT_EQ(Red(f.pixel(0, 0)), c.red0);
        EXPECT_EQ(Red(f.pixel(1, 0)), c.red1);
    }
}

TEST(DefaultPixelProgram, NaturalSizeShowsThePageCentred)
{
    RasterFixture f(8, 1);
    f.clear(OpaqueBlack);
    f.bindImage(Ramp(), PlaneFormat::B8G8R8A8);
    AreaConstants area = ContentBlock(5, 4, 1);
    // The area is twice as wide as the page and stretching is off, so (8 - 4) / 2 = 2 pixels stay
    // black on each side and the texels between are copied unblended.
    area.areaWidth = 8;
    area.disableStretch = 1;
    f.drawRect(0, 0, 8, 1, area);
    const int expected[8] = {0, 0, 10, 50, 90, 130, 0, 0};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(Red(f.pixel(x, 0)), expected[x]) << x;
}

TEST(DefaultPixelProgram, ColourAdjustments)
{
    struct Case {
        const char *name;
        QRgb in;
        void (*setup)(AreaConstants &);
        QRgb out;
    };
    // Luminance multiplies the channels. Contrast stretches them about the middle: (64 - 127.5) *
    // 1.5 + 127.5 = 32.25 gives 32, and 191 becomes 222.75, which gives 223. Reversing subtracts
    // from 255. Without saturation just the luma is left, for pure red 0.2126 * 255 = 54.2 in all
    // three channels.
    const Case cases[] = {
        {"neutral", qRgb(200, 100, 50), [](AreaConstants &) {}, qRgb(200, 100, 50)},
        {"half luminance", qRgb(200, 100, 50), [](AreaConstants &a) { a.luminance = 0.5f; }, qRgb(100, 50, 25)},
        {"more contrast", qRgb(64, 128, 191), [](AreaConstants &a) { a.contrast = 1.5f; }, qRgb(32, 128, 223)},
        {"colour reverse", qRgb(200, 100, 50), [](AreaConstants &a) { a.colorReverse = 1; }, qRgb(55, 155, 205)},
        {"no saturation", qRgb(255, 0, 0), [](AreaConstants &a) { a.saturation = 0; }, qRgb(54, 54, 54)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RasterFixture f(2, 2);
        f.clear(OpaqueBlack);
        f.bindImage(Solid(2, 2, c.in), PlaneFormat::B8G8R8A8);
        AreaConstants area = ContentBlock(7, 2, 2);
        c.setup(area);
        f.drawRect(0, 0, 2, 2, area);
        EXPECT_EQ(f.pixel(0, 0), c.out);
    }
}

TEST(DefaultPixelProgram, RenderModesAndPhases)
{
    struct Case {
        const char *name;
        int renderMode, playPhase;
        float alpha;
        QRgb expected;
    };
    // Mode 0 draws the picture, 1 the background colour and 2 the line colour. Transparency dims
    // the background, 0.5 * 255 giving 128, but not the line. A playPhase of 4 suppresses content
    // and background, so the black clear stays, while the line is still drawn.
    const Case cases[] = {
        {"background fill", 1, 0, 0, qRgb(0, 0, 255)},
        {"background at half transparency", 1, 0, 0.5f, qRgb(0, 0, 128)},
        {"line colour ignores transparency", 2, 0, 0.5f, qRgb(0, 0, 255)},
        {"cleared area draws no content", 0, 4, 0, OpaqueBlack},
        {"cleared area draws no background", 1, 4, 0, OpaqueBlack},
        {"cleared area still draws its line", 2, 4, 0, qRgb(0, 0, 255)},
        {"content", 0, 0, 0, qRgb(255, 255, 255)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AreaConstants area = ContentBlock(5, 2, 2);
        area.renderMode = c.renderMode;
        area.playPhase = c.playPhase;
        area.alpha = c.alpha;
        // Sets blue and alpha. Blue differs from both the white picture and the black clear, so
        // the pixel tells which of the three was shown.
        area.color[2] = area.color[3] = 1;
        EXPECT_EQ(DrawWhiteOverBlack(area), c.expected);
    }
}

TEST(DefaultPixelProgram, FeatherFadesTheEdges)
{
    RasterFixture f(20, 20);
    f.clear(OpaqueBlack);
    f.bindImage(Solid(2, 2, 0xFFFFFFFFu), PlaneFormat::B8G8R8A8);
    AreaConstants area = ContentBlock(5, 2, 2);
    // The band is measured in the area's size on screen, not in the 2 x 2 texels of the picture.
    area.areaWidth = area.areaHeight = 20;
    area.feather = 1; // band of 10 pixels: only the centre is fully opaque
    f.drawRect(0, 0, 20, 20, area);
    // Just loose bounds and the order of brightness are checked, so the exact curve of the fade is
    // left open.
    EXPECT_LT(Red(f.pixel(0, 10)), 20);
    EXPECT_LT(Red(f.pixel(5, 10)), Red(f.pixel(8, 10)));
    EXPECT_GT(Red(f.pixel(9, 9)), 220);
}

TEST(DefaultPixelProgram, DazzleLightsOnlyTheBorderBand)
{
    RasterFixture f(100, 100);
    f.clear(OpaqueBlack);
    f.time.time = 250; // the pulse at its brightest
    f.bindImage(Solid(2, 2, qRgb(0, 0, 200)), PlaneFormat::B8G8R8A8);
    AreaConstants area = ContentBlock(7, 2, 2);
    area.areaWidth = area.areaHeight = 100;
    area.dazzle = 1; // a band of 4 pixels
    f.drawRect(0, 0, 100, 100, area);
    // The band covers the four outermost pixels on a side. Column 1 and row 98 lie inside it and
    // turn white; column 5 lies just past it and keeps the picture's blue, as the centre does.
    EXPECT_EQ(f.pixel(1, 50), 0xFFFFFFFFu);
    EXPECT_EQ(f.pixel(50, 98), 0xFFFFFFFFu);
    EXPECT_EQ(f.pixel(50, 50), qRgb(0, 0, 200));
    EXPECT_EQ(f.pixel(5, 50), qRgb(0, 0, 200));
}

TEST(DefaultPixelProgram, XPlaneReadsOpaqueWhateverItsFourthByte)
{
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 0)); // the X byte holds 0
    RasterFixture f(2, 2);
    f.clear(OpaqueBlack);
    f.bindImage(picture, PlaneFormat::B8G8R8X8);
    f.drawRect(0, 0, 2, 2, ContentBlock(5, 2, 2));
    // Taking the zero byte for alpha would make the picture transparent and leave black here, so
    // the full colour shows that the X format reads as opaque.
    EXPECT_EQ(f.pixel(1, 1), qRgb(10, 20, 30));
}
