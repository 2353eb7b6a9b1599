/*
 * Builds repeatable test frames and reduces a frame to one 64-bit checksum. Each frame function
 * puts the caller's pool into a RasterFixture, clears the target, draws a full-size background,
 * then draws areas or cells over it in list order and returns a copy of the pixels. Cell textures
 * are seeded noise, so the same seed gives the same bytes. The cells share one fixture, where
 * bound planes, time and pipeline state carry over from draw to draw, so a cell that changes time
 * or blend state puts it back before it ends.
 */
#include "GoldenScenes.h"

#include "ComposeScene.h"
#include "RasterFixture.h"
#include "VideoScene.h"

#include <QTransform>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>

using namespace D3D11Soft::Raster;

namespace GoldenScenes {

namespace {

using Quad = std::array<RasterFixture::Corner, 4>;

// Corner i takes texture coordinate i, so corners must run top-left, top-right, bottom-right,
// bottom-left. Any other order mirrors or twists the picture.
Quad QuadOf(const QPointF corners[4])
{
    Quad quad;
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        quad[size_t(i)] = {float(corners[i].x()), float(corners[i].y()), uv[i][0], uv[i][1]};
    return quad;
}

Quad FullQuad(int width, int height)
{
    const QPointF full[4] = {{0, 0}, {double(width), 0}, {double(width), double(height)}, {0, double(height)}};
    return QuadOf(full);
}

// The bench's per-area block for a B8G8R8A8 picture.
AreaConstants PictureBlock(int code, const QImage &picture, double opacity)
{
    AreaConstants area = ContentBlock(code, picture.width(), picture.height());
    // The block holds transparency, not opacity: opacity 1 becomes alpha 0, and 0.7 becomes 0.3.
    // Cells that set alpha directly use the same sense, so 0.15 there means 85 percent opaque.
    area.alpha = float(1 - opacity);
    return area;
}

void DrawPicture(RasterFixture &f, const QPointF corners[4], const QImage &picture, const AreaConstants &area)
{
    f.bindImage(picture, PlaneFormat::B8G8R8A8);
    f.drawQuad(QuadOf(corners).data(), area);
}

// Pseudo-random bytes; alpha (every fourth byte) is often exactly 0 or 255.
std::vector<uint8_t> Noise(size_t bytes, uint32_t seed)
{
    std::vector<uint8_t> out(bytes);
    // Unsigned arithmetic wraps at 32 bits, so a seed yields the same bytes on every platform. A
    // changed constant, or an extra step of the state, alters the noise and with it the checksum
    // of the span cells.
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < bytes; ++i) {
        state = state * 1664525u + 1013904223u;
        const uint8_t value = uint8_t(state >> 24);
        // Three bits apart from those used for the value give 0 to 7. On an alpha byte 0 forces 0
        // and 1 forces 255, so about a quarter of the alphas hit the fully transparent or fully
        // opaque extremes.
        const int pick = int(state >> 8) & 7;
        out[i] = (i % 4 == 3 && pick < 2) ? (pick == 0 ? 0 : 255) : value;
    }
    return out;
}

QImage NoisePicture(int width, int height, uint32_t seed, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, format);
    const std::vector<uint8_t> bytes = Noise(size_t(width) * size_t(height) * 4, seed);
    // Goes through scanLine for each row, so the image's own row stride applies while the noise
    // stays tightly packed at four bytes per pixel.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), bytes.data() + size_t(y) * size_t(width) * 4, size_t(width) * 4);
    return image;
}

// Texels that outlive the draws that read them.
struct Store {
    std::vector<std::vector<uint8_t>> blocks;
    // Returns a pointer into the stored block. When the outer vector grows it moves the inner
    // vectors, which keep their heap buffers, so pointers handed out earlier stay valid as long as
    // the Store lives and its blocks are not changed.
    const uint8_t *keep(std::vector<uint8_t> bytes)
    {
        blocks.push_back(std::move(bytes));
        return blocks.back().data();
    }
};

Plane MakePlane(PlaneFormat format, const uint8_t *pixels, int width, int height, int rowPitch, int slices = 1)
{
    Plane p;
    p.format = format;
    p.pixels = pixels;
    p.width = width;
    p.height = height;
    p.rowPitch = rowPitch;
    // Slices lie directly behind one another, with no gap. For 24 x 16 texels of four bytes the
    // row pitch is 96 and the slice pitch 1536, so four slices need 6144 bytes from the caller.
    p.slicePitch = rowPitch * height;
    p.arraySize = slices;
    return p;
}

constexpr int CellWidth = 160, CellHeight = 135, Columns = 6;

// A w x h quad centred in cell `cell`, turned by `degrees`, at whole pixels when unturned.
Quad CellQuad(int cell, double w, double h, double degrees)
{
    QTransform t;
    // Integer division gives column, row and a whole-pixel centre: cell 7 is column 1, row 1,
    // centred at (240, 202). The translation is set before the rotation because QTransform applies
    // the later call to the points first, which turns the quad about its own centre.
    t.translate((cell % Columns) * CellWidth + CellWidth / 2, (cell / Columns) * CellHeight + CellHeight / 2);
    t.rotate(degrees);
    // Rounding down keeps the corners of odd sizes on whole pixels: width 101 runs from -50 to 51.
    // Without it an unturned picture at scale 1 would sit half a pixel off and miss the
    // exact-texel case.
    const double x0 = -std::floor(w / 2), y0 = -std::floor(h / 2);
    const QPointF corners[4] = {t.map(QPointF(x0, y0)), t.map(QPointF(x0 + w, y0)), t.map(QPointF(x0 + w, y0 + h)),
                                t.map(QPointF(x0, y0 + h))};
    return QuadOf(corners);
}

// One cell: what it binds and draws.
using Cell = std::function<void(RasterFixture &f, Store &store, int cell)>;

void Picture(RasterFixture &f, int cell, const QImage &picture, const AreaConstants &area, double scale, double degrees)
{
    f.bindImage(picture, PlaneFormat::B8G8R8A8);
    f.drawQuad(CellQuad(cell, picture.width() * scale, picture.height() * scale, degrees).data(), area);
}

// Draws a 48 x 32 picture from separate luma and chroma planes, with chroma at half size both
// ways. Code 1 uses two one-channel chroma planes, the other codes one interleaved plane, and code
// 2 takes 16-bit samples.
void Yuv(RasterFixture &f, Store &store, int cell, int code, bool limited, double scale, double degrees)
{
    const int w = 48, h = 32;
    const bool wide = code == 2;
    const int texel = wide ? 2 : 1;
    f.bindPlane(0, MakePlane(wide ? PlaneFormat::R16 : PlaneFormat::R8, store.keep(Noise(size_t(w * h * texel), 31)),
                             w, h, w * texel));
    if (code == 1) {
        f.bindPlane(1, MakePlane(PlaneFormat::R8, store.keep(Noise(size_t(w * h / 4), 32)), w / 2, h / 2, w / 2));
        f.bindPlane(2, MakePlane(PlaneFormat::R8, store.keep(Noise(size_t(w * h / 4), 33)), w / 2, h / 2, w / 2));
    } else {
        // Half the width times two channels brings the row back to w samples, so the pitch is w *
        // texel: 48 bytes for 8-bit and 96 for 16-bit. Sixteen such rows make the w * h / 2 *
        // texel bytes requested.
        f.bindPlane(1, MakePlane(wide ? PlaneFormat::R16G16 : PlaneFormat::R8G8,
                                 store.keep(Noise(size_t(w * h / 2 * texel), 34)), w / 2, h / 2, w * texel));
    }
    AreaConstants area = ContentBlock(code, w, h);
    area.limitedRange = limited ? 1 : 0;
    area.alpha = 0.15f;
    f.drawQuad(CellQuad(cell, w * scale, h * scale, degrees).data(), area);
}

// The position in this list is the cell number and so the place on the target; inserting a cell in
// the middle moves all later ones. Order also decides overlaps, since a turned quad can leave its
// cell: 124.8 x 83.2 at 45 degrees spans about 147 pixels, more than the cell height of 135.
std::vector<Cell> SpanCells()
{
    std::vector<Cell> cells;
    cells.push_back([](RasterFixture &f, Store &, int cell) { // bilinear, every adjustment
        AreaConstants area = ContentBlock(5, 100, 70);
        area.alpha = 0.3f;
        area.luminance = 1.3f;
        area.contrast = 0.8f;
        area.saturation = 0.6f;
        Picture(f, cell, NoisePicture(100, 70, 1), area, 1.2, 20);
    });
    cells.push_back([](RasterFixture &f, Store &, int cell) { // exact texels, blended
        AreaConstants area = ContentBlock(5, 101, 77);
        area.alpha = 0.4f;
        Picture(f, cell, NoisePicture(101, 77, 2), area, 1, 0);
    });
    cells.push_back([](RasterFixture &f, Store &, int cell) { // exact opaque copy of an X picture
        Picture(f, cell, NoisePicture(131, 99, 3), ContentBlock(7, 131, 99), 1, 0);
    });
    cells.push_back([](RasterFixture &f, Store &, int cell) { // R8G8B8A8 plane, magnified, reversed
        AreaConstants area = ContentBlock(4, 40, 30);
        area.colorReverse = 1;
        area.alpha = 0.1f;
        f.bindImage(NoisePicture(40, 30, 4, QImage::Format_RGBA8888), PlaneFormat::R8G8B8A8);
        f.drawQuad(CellQuad(cell, 40 * 2.5, 30 * 2.5, -30).data(), area);
    });
    cells.push_back([](RasterFixture &f, Store &store, int cell) { // tiled content across four slices
        AreaConstants area = ContentBlock(5, 40, 30);
        f.bindPlane(0, MakePlane(PlaneFormat::B8G8R8A8, store.keep(Noise(24 * 16 * 4 * 4, 5)), 24, 16, 24 * 4, 4));
        f.drawQuad(CellQuad(cell, 40 * 2.2, 30 * 2.2, 10).data(), area);
    });
    cells.push_back([](RasterFixture &f, Store &s, int cell) { Yuv(f, s, cell, 1, false, 3, 5); });
    cells.push_back([](RasterFixture &f, Store &s, int cell) { Yuv(f, s, cell, 3, true, 1, 0); });
    cells.push_back([](RasterFixture &f, Store &s, int cell) { Yuv(f, s, cell, 3, false, 2.6, 45); });
    cells.push_back([](RasterFixture &f, Store &s, int cell) { Yuv(f, s, cell, 2, true, 2.4, 12); });
    cells.push_back([](RasterFixture &f, Store &, int cell) { // moving effect and mirroring: taps wrap
        AreaConstants area = ContentBlock(5, 60, 40);
        area.effect = 1;
        // ContentBlock sets the phase to 0, so the moving effect has to set its own phase along
        // with the progress.
        area.playPhase = 1;
        area.progress = 0.37f;
        area.textureMode = 3;
        Picture(f, cell, NoisePicture(60, 40, 6), area, 2.1, 8);
    });
    cells.push_back([](RasterFixture &f, Store &, int cell) { // clip and page window
        AreaConstants area = ContentBlock(5, 120, 80);
        area.pageWidth = 60;
        area.pageOffset = 0.5f;
        area.clip[0] = 7;
        area.clip[1] = 5;
        area.clip[2] = 3;
        area.clip[3] = 9;
        Picture(f, cell, NoisePicture(120, 80, 7), area, 1.1, -7);
    });
    cells.push_back([](RasterFixture &f, Store &, int cell) { // feather
        AreaConstants area = ContentBlock(5, 90, 60);
        area.feather = 0.4f;
        Picture(f, cell, NoisePicture(90, 60, 8), area, 1.4, 15);
    });
    cells.push_back([](RasterFixture &f, Store &, int cell) { // running dazzle
        AreaConstants area = ContentBlock(6, 90, 60);
        area.dazzle = 2;
        f.time.time = 1234;
        Picture(f, cell, NoisePicture(90, 60, 9), area, 1.3, -4);
        // Time belongs to the shared fixture, so it returns to 0 or the following cells would be
        // drawn at 1234.
        f.time.time = 0;
    });
    cells.push_back([](RasterFixture &f, Store &, int cell) { // natural size inside a larger area
        AreaConstants area = ContentBlock(5, 70, 50);
        area.disableStretch = 1;
        area.areaWidth = 130;
        area.areaHeight = 110;
        Picture(f, cell, NoisePicture(70, 50, 10), area, 1.85, 3);
    });
    cells.push_back([](RasterFixture &f, Store &, int cell) { // background fill with opacity
        AreaConstants area = ContentBlock(5, 1, 1);
        area.renderMode = 1;
        area.alpha = 0.25f;
        const float colour[4] = {0.9f, 0.3f, 0.1f, 0.5f};
        std::copy(colour, colour + 4, area.color);
        // Nothing is bound for a fill, so the planes of earlier cells are still in the inputs
        // during this draw.
        f.drawQuad(CellQuad(cell, 120, 90, 25).data(), area);
    });
    cells.push_back([](RasterFixture &f, Store &, int cell) { // outline
        AreaConstants area = ContentBlock(5, 1, 1);
        area.renderMode = 2;
        const float colour[4] = {0.2f, 0.9f, 0.4f, 0.7f};
        std::copy(colour, colour + 4, area.color);
        // Five indices give four segments, and repeating corner 0 closes the loop. The default
        // order 3, 0, 2, 1 is meant for a triangle strip and would draw a diagonal as a line
        // strip.
        f.drawQuad(CellQuad(cell, 120, 90, 33).data(), area, {0, 1, 2, 3, 0}, Topology::LineStrip);
    });
    cells.push_back([](RasterFixture &f, Store &, int cell) { // opaque and saturated: replaces
        AreaConstants area = ContentBlock(6, 80, 60);
        area.saturation = 1.5f;
        Picture(f, cell, NoisePicture(80, 60, 11), area, 1.5, -18);
    });
    cells.push_back([](RasterFixture &f, Store &, int cell) { // alpha not written
        // Mask 0x7 leaves out the alpha bit 0x8. The full mask comes back after the draw, or every
        // later cell would keep the old alpha as well.
        f.state.blend.writeMask = 0x7;
        Picture(f, cell, NoisePicture(80, 60, 12), ContentBlock(5, 80, 60), 1.6, 28);
        f.state.blend.writeMask = 0xF;
    });
    cells.push_back([](RasterFixture &f, Store &, int cell) { // blending off: alpha replaces
        f.state.blend.enabled = false;
        AreaConstants area = ContentBlock(5, 80, 60);
        area.alpha = 0.5f;
        Picture(f, cell, NoisePicture(80, 60, 13), area, 1.3, -11);
        f.state.blend.enabled = true;
    });
    cells.push_back([](RasterFixture &f, Store &, int cell) { // minified
        Picture(f, cell, NoisePicture(300, 240, 14), ContentBlock(5, 300, 240), 0.37, 40);
    });
    cells.push_back([](RasterFixture &f, Store &, int cell) { // half-way through a fade in
        AreaConstants area = ContentBlock(5, 90, 60);
        area.fadeTime = 1000;
        area.fadeStart = 100;
        // The fade has run 600 - 100 = 500 of its 1000 units, which is the half-way point.
        f.time.time = 600;
        Picture(f, cell, NoisePicture(90, 60, 15), area, 1.2, 70);
        f.time.time = 0;
    });
    cells.push_back([](RasterFixture &f, Store &, int cell) { // blending off: opaque exact copy
        f.state.blend.enabled = false;
        Picture(f, cell, NoisePicture(121, 91, 16), ContentBlock(5, 121, 91), 1, 0);
        f.state.blend.enabled = true;
    });
    return cells;
}

} // namespace

std::vector<uint32_t> ComposeFrame(WorkerPool &pool)
{
    const ComposeScene scene = ComposeScene::make();
    RasterFixture f(scene.width, scene.height);
    // Without this the fixture falls back to the shared pool, and the frame would no longer depend
    // on the worker count under test.
    f.pool = &pool;
    f.clear(0xFF0E1013u);
    f.bindImage(scene.background, PlaneFormat::B8G8R8A8);
    f.drawQuad(FullQuad(scene.width, scene.height).data(), PictureBlock(7, scene.background, 1));
    for (const SceneArea &a : scene.areas) {
        AreaConstants area = PictureBlock(5, a.picture, scene.opacity);
        area.luminance = scene.luminance;
        area.saturation = scene.saturation;
        area.contrast = scene.contrast;
        DrawPicture(f, a.corners, a.picture, area);
    }
    // allPixels returns a reference into the fixture, which ends with this function; returning by
    // value copies the pixels first.
    return f.allPixels();
}

std::vector<uint32_t> VideoFrame(WorkerPool &pool)
{
    const VideoScene scene = VideoScene::make();
    RasterFixture f(scene.width, scene.height);
    f.pool = &pool;
    f.clear(0xFF0E1013u);
    const uint8_t *luma = reinterpret_cast<const uint8_t *>(scene.frames[0].constData());
    const int w = scene.width, h = scene.height;
    f.bindPlane(0, MakePlane(PlaneFormat::R8, luma, w, h, w));
    // The interleaved chroma follows the w * h luma bytes without padding. A row holds w / 2 pairs
    // of two bytes, so its pitch is again w.
    f.bindPlane(1, MakePlane(PlaneFormat::R8G8, luma + w * h, w / 2, h / 2, w));
    AreaConstants video = ContentBlock(3, w, h);
    video.limitedRange = 1;
    f.drawQuad(FullQuad(w, h).data(), video);
    for (const SceneArea &a : scene.areas)
        DrawPicture(f, a.corners, a.picture, PictureBlock(5, a.picture, scene.opacity));
    return f.allPixels();
}

std::vector<uint32_t> SpanCellsFrame(WorkerPool &pool, bool rgbaTarget)
{
    const std::vector<Cell> cells = SpanCells();
    // Rounds up so that a partly filled last row still gets its height: 22 cells in 6 columns give
    // 27 / 6 = 4 rows, a target of 960 x 540.
    const int rows = (int(cells.size()) + Columns - 1) / Columns;
    RasterFixture f(Columns * CellWidth, rows * CellHeight);
    f.pool = &pool;
    f.redBlueSwapped = rgbaTarget;
    f.clear(0xFF202830u);
    f.bindImage(NoisePicture(64, 36, 99), PlaneFormat::B8G8R8A8); // a busy opaque background
    f.drawQuad(FullQuad(Columns * CellWidth, rows * CellHeight).data(), ContentBlock(6, 64, 36));
    // One store serves the whole loop, because planes stay bound after the cell that supplied
    // them.
    Store store;
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i](f, store, int(i));
    return f.allPixels();
}

uint64_t Checksum(const std::vector<uint32_t> &pixels)
{
    uint64_t hash = 14695981039346656037ull;
    for (uint32_t p : pixels)
        for (int shift = 0; shift < 32; shift += 8) {
            // Takes bytes by shifting, lowest first, so the result does not depend on the
            // machine's byte order. The product wraps at 64 bits, and an empty frame returns the
            // starting value.
            hash ^= (p >> shift) & 0xFFu;
            hash *= 1099511628211ull;
        }
    return hash;
}

} // namespace GoldenScenes
