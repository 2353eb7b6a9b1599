/*
 * Draws quads and outlines into small off-screen canvases and compares the pixels read back with
 * values worked out by hand. A test uploads a picture as a shader view, fills an AreaBlock with
 * the settings under test, clears the canvas, draws and then reads the frame. Blending works on
 * what the canvas already holds, so the clear colour is part of each expected value. The number of
 * draw workers is shared between canvases, which is why the fixture sets it back after each test.
 */
#include "Canvas.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

// Gives each pixel its own colour, so that swapped, shifted or mirrored texels show up. qRgba
// keeps only the low eight bits of a channel, so the formulas suit pictures up to 5 by 4: red then
// reaches 240, green 210 and the lowest row's alpha 190. A sixth column would give red 290 and
// wrap.
QImage Picture(int w, int h, bool opaque = true)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(40 + 50 * x, 30 + 60 * y, 200 - 20 * x, opaque ? 255 : 100 + 30 * y));
    }
    return image;
}

QImage Filled(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Counts a pixel as soon as one channel is non-zero, alpha included, so opaque black is lit too.
// Tests that count the pixels of a shape therefore clear to transparent black first.
int Lit(const QImage &frame)
{
    int count = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x)
            count += frame.pixel(x, y) != 0u;
    }
    return count;
}

class Draws : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(canvas.ready()); }
    // One test changes the worker count, and the setting outlives its canvas, so the next test
    // would inherit it.
    void TearDown() override { D3D11Test::SetDrawWorkers(8); }

    Canvas canvas{8, 8};
};

} // namespace

// Unscaled texels, half transparent over black: every pixel of the quad is
// covered exactly once, the shared diagonal included.
TEST_F(Draws, QuadCoversItsPixelsOnce)
{
    const QImage picture = Picture(4, 4);
    ComPtr<ID3D11ShaderResourceView> view = canvas.view(picture, DXGI_FORMAT_B8G8R8A8_UNORM);
    AreaBlock block;
    block.alpha = 0.5f;
    canvas.clear(0, 0, 0, 1);
    // The quad covers pixels 2 to 5 in both directions, the same 4 by 4 size as the picture, so
    // each pixel shows exactly one texel.
    canvas.drawArea(Rect(2, 2, 6, 6), block, {view.Get()});
    const QImage frame = canvas.frame();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(QString("%1,%2").arg(x).arg(y).toStdString());
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            const QRgb texel = inside ? picture.pixel(x - 2, y - 2) : 0;
            const QRgb got = frame.pixel(x, y);
            // Drawn once, red 190 at picture column 3 gives 95. A pixel drawn by both triangles
            // would blend again and reach about 143, far outside the tolerance of 1. Outside the
            // quad the texel is 0, so the same formula expects black.
            EXPECT_NEAR(qRed(got), (qRed(texel) + 1) / 2, 1);
            EXPECT_NEAR(qGreen(got), (qGreen(texel) + 1) / 2, 1);
            EXPECT_NEAR(qBlue(got), (qBlue(texel) + 1) / 2, 1);
        }
    }
}

TEST_F(Draws, MirroredCornersDrawOnlyThroughTheOtherIndexBuffer)
{
    ComPtr<ID3D11ShaderResourceView> white = canvas.view(Filled(2, 2, 0xffffffffu), DXGI_FORMAT_B8G8R8A8_UNORM);
    AreaBlock block;
    // Starts at the top right corner and runs left, which reverses the winding of both triangles
    // compared with a plain rectangle.
    const auto mirrored = std::array<QPointF, 4>{QPointF(6, 1), QPointF(1, 1), QPointF(1, 6), QPointF(6, 6)};
    struct Case {
        const char *name;
        std::array<QPointF, 4> corners;
        int indexBuffer;
        int lit;
    };
    // A quad shows only if the index buffer matches its winding, otherwise its triangles count as
    // back faces. The 25 lit pixels are the 5 by 5 square from 1 up to, but not including, 6.
    const Case cases[] = {{"plain through 0", Rect(1, 1, 6, 6), 0, 25},
                          {"plain through 1", Rect(1, 1, 6, 6), 1, 0},
                          {"mirrored through 0", mirrored, 0, 0},
                          {"mirrored through 1", mirrored, 1, 25}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        canvas.clear(0, 0, 0, 0);
        canvas.drawArea(c.corners, block, {white.Get()}, c.indexBuffer);
        EXPECT_EQ(Lit(canvas.frame()), c.lit);
    }
}

TEST_F(Draws, HalfAlphaOverBlackGivesHalfIntensity)
{
    ComPtr<ID3D11ShaderResourceView> white = canvas.view(Filled(2, 2, 0xffffffffu), DXGI_FORMAT_B8G8R8A8_UNORM);
    AreaBlock block;
    block.alpha = 0.5f;
    canvas.clear(0, 0, 0, 1);
    canvas.drawArea(Rect(0, 0, 8, 8), block, {white.Get()});
    // Half of 255 is 127.5, which rounds up to 128. The target's alpha stays 255 because the
    // canvas was cleared opaque.
    EXPECT_EQ(canvas.frame().pixel(4, 4), qRgba(128, 128, 128, 255));
}

TEST_F(Draws, OutlineLightsOnlyTheBorder)
{
    const float green[4] = {0, 1, 0, 1};
    canvas.clear(0, 0, 0, 0);
    canvas.drawOutline(Rect(1, 1, 6, 6), green);
    const QImage frame = canvas.frame();
    int lit = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(QString("%1,%2").arg(x).arg(y).toStdString());
            // Lines light the pixels at coordinate 6 as well, unlike a filled quad, which ends
            // before it. The ring is thus 6 pixels long on each side, 4 * 6 - 4 = 20 in all.
            const bool border = ((x == 1 || x == 6) && y >= 1 && y <= 6) || ((y == 1 || y == 6) && x >= 1 && x <= 6);
            if (!border) {
                EXPECT_EQ(frame.pixel(x, y), 0u);
            } else if (frame.pixel(x, y) != 0u) {
                EXPECT_EQ(frame.pixel(x, y), qRgba(0, 255, 0, 255));
                ++lit;
            }
        }
    }
    // A corner may be left to the next segment's rule; the sides are whole.
    EXPECT_GE(lit, 19);
}

// Each format code reads its own byte order; the three uploads of one opaque
// picture must look the same.
TEST_F(Draws, SamePictureThroughEachByteOrder)
{
    const QImage picture = Picture(4, 4);
    ComPtr<ID3D11ShaderResourceView> rgba =
        canvas.view(picture.convertToFormat(QImage::Format_RGBA8888), DXGI_FORMAT_R8G8B8A8_UNORM,
                    D3D11_RESOURCE_MISC_SHARED);
    // In memory a little-endian ARGB32 pixel lies as blue, green, red, alpha, which is the
    // B8G8R8A8 order, so the picture needs no conversion here.
    ComPtr<ID3D11ShaderResourceView> argb = canvas.view(picture, DXGI_FORMAT_B8G8R8A8_UNORM);
    ComPtr<ID3D11ShaderResourceView> rgb32 =
        canvas.view(picture.convertToFormat(QImage::Format_RGB32), DXGI_FORMAT_B8G8R8A8_UNORM);
    struct Case {
        const char *name;
        ID3D11ShaderResourceView *view;
        int code;
    };
    // The code travels in the block and tells the shader how to read the texel; it has to agree
    // with the format the view was made with.
    const Case cases[] = {{"shared R8G8B8A8", rgba.Get(), 4}, {"ARGB32", argb.Get(), 5}, {"RGB32", rgb32.Get(), 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AreaBlock block;
        block.textureFormat = c.code;
        canvas.clear(0, 0, 0, 0);
        canvas.drawArea(Rect(2, 2, 6, 6), block, {c.view});
        EXPECT_EQ(canvas.frame().copy(2, 2, 4, 4), picture);
    }
}

// Screenshots render into R8G8B8A8 targets: the colours must land in that byte order.
TEST_F(Draws, RgbaTargetGetsItsOwnByteOrder)
{
    Canvas rgba(8, 8, DXGI_FORMAT_R8G8B8A8_UNORM);
    ASSERT_TRUE(rgba.ready());
    const QImage picture = Picture(4, 4);
    ComPtr<ID3D11ShaderResourceView> view = rgba.view(picture, DXGI_FORMAT_B8G8R8A8_UNORM);
    // Blue is not symmetric under a red and blue swap, so the untouched corner also checks the
    // byte order of the clear itself.
    rgba.clear(0, 0, 1, 1);
    AreaBlock block;
    rgba.drawArea(Rect(2, 2, 6, 6), block, {view.Get()});
    const QImage frame = rgba.frame();
    ASSERT_EQ(frame.format(), QImage::Format_RGBA8888);
    // QImage equality compares the pixel format too, so the RGBA frame has to be converted before
    // it can equal the picture.
    EXPECT_EQ(frame.copy(2, 2, 4, 4).convertToFormat(QImage::Format_ARGB32), picture);
    EXPECT_EQ(frame.pixel(0, 0), qRgba(0, 0, 255, 255));
}

TEST_F(Draws, Nv12GreyInBothRanges)
{
    struct Case {
        const char *name;
        std::uint8_t luma;
        int limited;
        int want;
    };
    // Limited range stretches 16 to 235 over 0 to 255: luma 126 gives (126 - 16) * 255 / 219,
    // about 128. Full range passes 128 through unchanged.
    const Case cases[] = {{"limited mid grey", 126, 1, 128}, {"limited black", 16, 1, 0}, {"limited white", 235, 1, 255},
                          {"full mid grey", 128, 0, 128}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> frame(4 * 4, c.luma);
        // The resize fills only the added bytes: 16 luma bytes stay, followed by two rows of 4
        // bytes with interleaved chroma. A chroma of 128 is neutral, so the result must be grey.
        frame.resize(4 * 4 + 4 * 2, 128);
        const D3D11_SUBRESOURCE_DATA data = {frame.data(), 4, 0};
        ComPtr<ID3D11Texture2D> nv12;
        ASSERT_EQ(CreateTexture(canvas.device(), TextureDesc(4, 4, DXGI_FORMAT_NV12), &data, nv12.ReleaseAndGetAddressOf()), S_OK);
        D3D11_SHADER_RESOURCE_VIEW_DESC desc = {};
        desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
        desc.Texture2DArray = {0, 1, 0, 1};
        // The view format picks the plane of an NV12 texture: R8 reads luma, and R8G8 below reads
        // the chroma pairs at half the size. Both views use the same single array slice.
        desc.Format = DXGI_FORMAT_R8_UNORM;
        ComPtr<ID3D11ShaderResourceView> luma, chroma;
        ASSERT_EQ(canvas.device()->CreateShaderResourceView(nv12.Get(), &desc, luma.ReleaseAndGetAddressOf()), S_OK);
        desc.Format = DXGI_FORMAT_R8G8_UNORM;
        ASSERT_EQ(canvas.device()->CreateShaderResourceView(nv12.Get(), &desc, chroma.ReleaseAndGetAddressOf()), S_OK);
        AreaBlock block;
        block.textureFormat = 2;
        block.limitedRange = c.limited;
        canvas.clear(0, 0, 0, 0);
        canvas.drawArea(Rect(0, 0, 8, 8), block, {luma.Get(), chroma.Get()});
        EXPECT_EQ(canvas.frame().pixel(3, 5), qRgba(c.want, c.want, c.want, 255));
    }
}

TEST_F(Draws, FadeHalfWayGivesHalfAlpha)
{
    ComPtr<ID3D11ShaderResourceView> white = canvas.view(Filled(2, 2, 0xffffffffu), DXGI_FORMAT_B8G8R8A8_UNORM);
    struct Case {
        const char *name;
        int fadeTime;
        int fadeStart;
        int now;
        int want;
    };
    // A positive fadeTime fades in and a negative one fades out, with the fraction held at its end
    // value once the time is over. The last row wraps: a week has 604800000 ms, so the fade starts
    // 200 ms before its end, and at 300 ms of the new week 500 ms have passed, which is half of
    // the fade.
    const Case cases[] = {{"fade in half-way", 1000, 0, 500, 128},
                          {"fade in done", 1000, 0, 1500, 255},
                          {"fade out half-way", -1000, 2000, 2500, 128},
                          {"fade out done", -1000, 2000, 3000, 0},
                          {"immediate fade across the week's end", 1000, 604799800, 300, 128}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AreaBlock block;
        block.fadeTime = c.fadeTime;
        block.fadeStart = c.fadeStart;
        // The block holds only start and duration; the current time comes from the canvas and must
        // be set before drawing.
        canvas.setTime(c.now);
        canvas.clear(0, 0, 0, 1);
        canvas.drawArea(Rect(0, 0, 8, 8), block, {white.Get()});
        EXPECT_EQ(qRed(canvas.frame().pixel(4, 4)), c.want);
    }
}

TEST_F(Draws, ClearedPhaseDrawsNothingAndBackgroundFills)
{
    ComPtr<ID3D11ShaderResourceView> white = canvas.view(Filled(2, 2, 0xffffffffu), DXGI_FORMAT_B8G8R8A8_UNORM);
    AreaBlock cleared;
    // This phase suppresses the draw even though a valid texture and full alpha are supplied.
    cleared.playPhase = 4;
    canvas.clear(0, 0, 0, 0);
    canvas.drawArea(Rect(0, 0, 8, 8), cleared, {white.Get()});
    EXPECT_EQ(Lit(canvas.frame()), 0);

    AreaBlock background;
    background.renderMode = 1;
    background.color[2] = 1;
    background.color[3] = 1;
    // Render mode 1 takes its colour from the block and needs no view. The canvas is not cleared
    // again, since the draw before left it empty.
    canvas.drawArea(Rect(0, 0, 8, 8), background, {});
    EXPECT_EQ(canvas.frame().pixel(7, 7), qRgba(0, 0, 255, 255));
}

// A picture wider than one tile lies in two slices; sampling across the tile
// edge must not show a seam.
TEST_F(Draws, TiledContentIsContinuousAcrossTheTileEdge)
{
    const int contentWidth = 20, tile = 16, height = 3;
    // Two slices of 16 by 3 texels. The second holds only content columns 16 to 19; its other
    // columns stay zero, so reading past the content would darken the result.
    std::vector<std::uint8_t> slices(2 * tile * height * 4, 0);
    for (int x = 0; x < contentWidth; ++x) {
        for (int y = 0; y < height; ++y) {
            // Slice first, then row, then column within the tile: x = 17, y = 1 lands in slice 1
            // at texel 48 + 16 + 1 = 65, byte 260.
            std::uint8_t *texel = &slices[((x / tile) * tile * height + y * tile + x % tile) * 4];
            texel[0] = texel[1] = texel[2] = static_cast<std::uint8_t>(10 * x);
            texel[3] = 255;
        }
    }
    const D3D11_SUBRESOURCE_DATA data[2] = {{slices.data(), tile * 4, 0}, {slices.data() + tile * height * 4, tile * 4, 0}};
    Canvas wide(40, 2);
    ASSERT_TRUE(wide.ready());
    ComPtr<ID3D11Texture2D> texture;
    ASSERT_EQ(CreateTexture(wide.device(), TextureDesc(tile, height, DXGI_FORMAT_B8G8R8A8_UNORM, 2), data,
                            texture.ReleaseAndGetAddressOf()),
              S_OK);
    ComPtr<ID3D11ShaderResourceView> wideView;
    // A null description makes the view span the whole texture, so the shader can reach both
    // slices.
    ASSERT_EQ(wide.device()->CreateShaderResourceView(texture.Get(), nullptr, wideView.ReleaseAndGetAddressOf()), S_OK);
    AreaBlock block;
    block.textureWidth = contentWidth;
    block.textureHeight = height;
    block.tileWidth = tile;
    block.tileHeight = height;
    wide.clear(0, 0, 0, 0);
    wide.drawArea(Rect(0, 0, 40, 2), block, {wideView.Get()});
    const QImage frame = wide.frame();
    // Two pixels per texel: away from the wrapping ends the grey rises by 5 per pixel.
    for (int x = 2; x < 38; ++x) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(qRed(frame.pixel(x + 1, 1)) - qRed(frame.pixel(x, 1)), 5, 1);
    }
    // Pixel 32 has its centre at texel position 16.25, a quarter of the way before the centre of
    // column 16. It mixes column 15 (150) from the first slice with column 16 (160) from the
    // second, giving 157.5.
    EXPECT_NEAR(qRed(frame.pixel(32, 1)), 160 - 3, 2);
}

TEST_F(Draws, ResultDoesNotDependOnTheNumberOfWorkers)
{
    Canvas big(320, 200);
    ASSERT_TRUE(big.ready());
    const QImage picture = Picture(5, 4, false).scaled(64, 48);
    ComPtr<ID3D11ShaderResourceView> view = big.view(picture, DXGI_FORMAT_B8G8R8A8_UNORM);
    auto render = [&](int workers) {
        D3D11Test::SetDrawWorkers(workers);
        big.clear(0.1f, 0.2f, 0.3f, 1);
        AreaBlock block;
        block.alpha = 0.2f;
        block.luminance = 1.1f;
        block.saturation = 0.7f;
        block.contrast = 1.2f;
        block.feather = 0.3f;
        // Fractional, rotated corners give slanted edges that cross the frame at uneven places, so
        // a split of the work that rounds differently would change some pixels.
        const std::array<QPointF, 4> rotated = {QPointF(40.3, 20.7), QPointF(290.1, 60.2), QPointF(260.9, 190.4),
                                                QPointF(10.2, 150.8)};
        big.drawArea(rotated, block, {view.Get()});
        const float red[4] = {1, 0, 0, 1};
        big.drawOutline(rotated, red);
        return big.frame();
    };
    const QImage one = render(1);
    const QImage eight = render(8);
    // Makes sure that the second frame was really set up with eight workers; a silently lowered
    // count would make the comparison below say less.
    EXPECT_EQ(D3D11Test::DrawWorkers(), 8);
    EXPECT_EQ(one, eight);
    EXPECT_GT(Lit(one), 20000);
}
