/*
 * Draws small quads through the raster fixture and checks the pixels that come out: coverage,
 * blending along shared edges, culling, outlines, the number of workers and the byte order of the
 * target. A test makes a fixture of the target's size, clears it, sets state and a picture as
 * needed, draws, and reads the pixels back. The targets are barely larger than what is drawn, so
 * pixels that should stay at the clear colour are checked along with the drawn ones.
 */
#include "RasterFixture.h"
#include "WorkerPool.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace D3D11Soft::Raster;

namespace {

constexpr uint32_t OpaqueBlack = 0xFF000000u;

// Four different colours, so a flipped, swapped or shifted texel changes at least one pixel.
QImage TwoByTwo()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xFFFF0000u);
    image.setPixel(1, 0, 0xFF00FF00u);
    image.setPixel(0, 1, 0xFF0000FFu);
    image.setPixel(1, 1, 0xFFFFFFFFu);
    return image;
}

QImage White(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    return image;
}

} // namespace

TEST(Rasterizer, TwoByTwoTextureFillsExactlyItsPixels)
{
    RasterFixture f(6, 6);
    f.clear(OpaqueBlack);
    f.bindImage(TwoByTwo(), PlaneFormat::B8G8R8A8);
    f.drawRect(2, 2, 4, 4, ContentBlock(5, 2, 2));
    const QImage expected = TwoByTwo();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            // The rectangle is half open: 2 and 3 are inside, 4 is not. Drawn at its own size, the
            // picture maps texel to pixel, so pixel (3, 3) takes texel (1, 1) and pixel (4, 4)
            // stays black.
            const bool inside = x >= 2 && x < 4 && y >= 2 && y < 4;
            EXPECT_EQ(f.pixel(x, y), inside ? expected.pixel(x - 2, y - 2) : OpaqueBlack);
        }
}

TEST(Rasterizer, HalfTransparentQuadsBlendEveryPixelOnce)
{
    // Pixel centres on the shared diagonal (axis-aligned) or near both edges
    // (rotated) would show a gap (0) or a double blend (191) if owned twice.
    struct Case {
        const char *name;
        float angle;
    };
    const Case cases[] = {{"axis aligned", 0}, {"rotated", 0.3f}, {"steep", 1.2f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RasterFixture f(40, 40);
        f.clear(OpaqueBlack);
        f.bindImage(White(2, 2), PlaneFormat::B8G8R8A8);
        const float cs = std::cos(c.angle), sn = std::sin(c.angle);
        // The corners lie around the origin so that the rotation turns the quad about its middle.
        // A corner is 12 * sqrt(2), about 17, from the middle, so around (20, 20) the quad fits
        // the 40 by 40 target at any angle.
        RasterFixture::Corner corners[4] = {{-12, -12, 0, 0}, {12, -12, 1, 0}, {12, 12, 1, 1}, {-12, 12, 0, 1}};
        for (RasterFixture::Corner &k : corners) {
            // Both old coordinates are kept, because the new y still needs the x that the next
            // line overwrites.
            const float x = k.x, y = k.y;
            k.x = 20 + x * cs - y * sn;
            k.y = 20 + x * sn + y * cs;
        }
        AreaConstants area = ContentBlock(5, 2, 2);
        // White at one half over black gives 0x80 in each colour channel, the one value besides
        // black accepted below.
        area.alpha = 0.5f;
        f.drawQuad(corners, area);
        int covered = 0;
        for (uint32_t p : f.allPixels()) {
            EXPECT_TRUE(p == OpaqueBlack || p == 0xFF808080u) << std::hex << p;
            covered += p != OpaqueBlack;
        }
        // The quad's area is 576 pixels. A turned edge passes between pixel centres, so the count
        // may differ by up to 48, about half a pixel along the 96 pixels of edge.
        EXPECT_NEAR(covered, 24 * 24, 24 * 2);
    }
}

TEST(Rasterizer, CullingPicksTheIndexBufferByWinding)
{
    const RasterFixture::Corner normal[4] = {{0, 0, 0, 0}, {4, 0, 1, 0}, {4, 4, 1, 1}, {0, 4, 0, 1}};
    // Left and right positions are exchanged while the texture coordinates stay, which reverses
    // the winding of the same indices.
    const RasterFixture::Corner mirrored[4] = {{4, 0, 0, 0}, {0, 0, 1, 0}, {0, 4, 1, 1}, {4, 4, 0, 1}};
    struct Case {
        const char *name;
        const RasterFixture::Corner *corners;
        std::vector<uint32_t> indices;
        CullMode cull;
        bool drawn;
    };
    // In buffer 0 the first three corners of the normal quad are (0, 4), (0, 0), (4, 4), clockwise
    // on the screen; buffer 1 starts with (4, 4), (4, 0), (0, 4), counter-clockwise. Back culling
    // keeps the clockwise one, so exactly one buffer draws for each orientation.
    const Case cases[] = {
        {"normal, buffer 0", normal, {3, 0, 2, 1}, CullMode::Back, true},
        {"normal, buffer 1", normal, {2, 1, 3, 0}, CullMode::Back, false},
        {"mirrored, buffer 0", mirrored, {3, 0, 2, 1}, CullMode::Back, false},
        {"mirrored, buffer 1", mirrored, {2, 1, 3, 0}, CullMode::Back, true},
        {"mirrored, no culling", mirrored, {3, 0, 2, 1}, CullMode::None, true},
        {"normal, front culled", normal, {3, 0, 2, 1}, CullMode::Front, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The target is as large as the quad, so a drawn case has to change all 16 pixels and a
        // culled one none.
        RasterFixture f(4, 4);
        f.clear(OpaqueBlack);
        f.state.cull = c.cull;
        f.bindImage(White(1, 1), PlaneFormat::B8G8R8A8);
        f.drawQuad(c.corners, ContentBlock(5, 1, 1), c.indices);
        for (uint32_t p : f.allPixels())
            EXPECT_EQ(p, c.drawn ? 0xFFFFFFFFu : OpaqueBlack);
    }
}

TEST(Rasterizer, LineStripLightsOnlyTheOutline)
{
    RasterFixture f(8, 8);
    f.clear(OpaqueBlack);
    f.state.cull = CullMode::None;
    f.state.fill = FillMode::Wireframe;
    AreaConstants area = ContentBlock(5, 1, 1);
    area.renderMode = 2;
    area.color[1] = area.color[3] = 1;
    // 1.5 and 5.5 are pixel centres, so the lines run through the middle of rows and columns 1 and
    // 5.
    const RasterFixture::Corner corners[4] = {{1.5f, 1.5f, 0, 0}, {5.5f, 1.5f, 0, 0}, {5.5f, 5.5f, 0, 0}, {1.5f, 5.5f, 0, 0}};
    // A strip of five indices makes four lines; the repeated 0 closes the outline.
    f.drawQuad(corners, area, {0, 1, 2, 3, 0}, Topology::LineStrip);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const bool inBox = x >= 1 && x <= 5 && y >= 1 && y <= 5;
            const bool onOutline = inBox && (x == 1 || x == 5 || y == 1 || y == 5);
            EXPECT_EQ(f.pixel(x, y), onOutline ? 0xFF00FF00u : OpaqueBlack);
        }
}

TEST(Rasterizer, FrameIsIdenticalWithOneAndEightWorkers)
{
    QImage picture(97, 61, QImage::Format_ARGB32);
    // Alpha runs from 128 to 255, so what lies below shows through and the order of blending
    // matters.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 5 % 256, y * 7 % 256, (x * y) % 256, 128 + (x + y) % 128));
    auto render = [&](WorkerPool &pool) {
        RasterFixture f(301, 257);
        f.pool = &pool;
        f.clear(0xFF203040u);
        f.bindImage(picture, PlaneFormat::B8G8R8A8);
        AreaConstants area = ContentBlock(5, picture.width(), picture.height());
        area.alpha = 0.2f;
        area.luminance = 1.1f;
        area.saturation = 0.7f;
        area.contrast = 1.2f;
        for (int i = 0; i < 5; ++i) {
            // The middles are 45 pixels apart and the quads 140 wide, so neighbours overlap. The
            // first reaches x = -10 and the last, turned by 1.04, goes beyond 301, so clipping at
            // both sides is covered too.
            const float a = 0.26f * float(i), cs = std::cos(a), sn = std::sin(a), cx = 60.0f + 45 * i, cy = 128;
            RasterFixture::Corner corners[4] = {{-70, -50, 0, 0}, {70, -50, 1, 0}, {70, 50, 1, 1}, {-70, 50, 0, 1}};
            for (RasterFixture::Corner &k : corners) {
                const float x = k.x, y = k.y;
                k.x = cx + x * cs - y * sn;
                k.y = cy + x * sn + y * cs;
            }
            f.drawQuad(corners, area);
        }
        return f.allPixels();
    };
    WorkerPool one(1), eight(8);
    EXPECT_TRUE(render(one) == render(eight));
}

TEST(Rasterizer, RgbaTargetGetsTheSameColoursInItsByteOrder)
{
    // Exchanges the lowest and third bytes and keeps green and alpha: 0xFF204060 becomes
    // 0xFF604020. Applied twice it gives the input back.
    auto swap = [](uint32_t p) { return (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16; };
    auto render = [&](bool swapped) {
        RasterFixture f(6, 6);
        f.redBlueSwapped = swapped;
        // The clear colour is handed over in the target's own byte order, so both runs start from
        // the same visible colour.
        f.clear(swapped ? swap(0xFF204060u) : 0xFF204060u);
        f.bindImage(TwoByTwo(), PlaneFormat::B8G8R8A8);
        AreaConstants content = ContentBlock(5, 2, 2);
        content.alpha = 0.25f;
        f.drawRect(0, 0, 4, 4, content); // scaled: the filtered path
        AreaConstants fill = ContentBlock(5, 2, 2);
        fill.renderMode = 1;
        // Only one of the two exchanged channels is set, so a fill written in the wrong order
        // cannot look right.
        fill.color[0] = 1;
        fill.color[3] = 0.5f;
        f.drawRect(4, 0, 6, 6, fill);
        return f.allPixels();
    };
    const std::vector<uint32_t> bgra = render(false), rgba = render(true);
    ASSERT_EQ(bgra.size(), rgba.size());
    for (size_t i = 0; i < bgra.size(); ++i)
        EXPECT_EQ(rgba[i], swap(bgra[i])) << i;
}
