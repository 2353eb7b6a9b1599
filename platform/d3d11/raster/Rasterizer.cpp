/*
 * Carries out draws and clears on a target in memory. A draw prepares the pixel program, moves the
 * vertices to screen space, assembles primitives and sets up the triangles that survive culling.
 * The triangles are then shaded in bands of rows on the worker pool, and lines follow on the
 * calling thread. Setup and triangle list are only read while the bands run, and no two bands
 * share a row, so the jobs need no locks.
 */
#include "Rasterizer.h"

#include "LineSetup.h"
#include "TriangleSetup.h"
#include "WorkerPool.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace D3D11Soft::Raster {

namespace {

// Draws smaller than this many pixels run on the calling thread.
constexpr int64_t SmallDraw = 8192;
// Lower limit for the rows of a band when work is split, so that small heights do not turn into
// many tiny jobs.
constexpr int MinimumBandRows = 8;

struct Triangle {
    TriangleSetup setup;
    SpanFunction span = nullptr;
};

// The viewport widened to whole pixels and cut to the target; x1 and y1 are exclusive. A viewport
// outside the target gives an empty range, which draw checks for.
Scissor MakeScissor(const Surface &target, const Viewport &viewport)
{
    Scissor s;
    s.x0 = std::max(0, int(std::floor(viewport.x)));
    s.y0 = std::max(0, int(std::floor(viewport.y)));
    s.x1 = std::min(target.width, int(std::ceil(viewport.x + viewport.width)));
    s.y1 = std::min(target.height, int(std::ceil(viewport.y + viewport.height)));
    return s;
}

bool ToScreen(const ShadedVertex &in, const Viewport &viewport, const ShadeSetup &setup, ScreenVertex &out)
{
    // Written as a negation so that a NaN w is refused too. There is no clipping: a primitive with
    // one such vertex is dropped whole.
    if (!(in.w > 0))
        return false;
    const double x = in.x / in.w, y = in.y / in.w;
    out.x = viewport.x + (x + 1) * 0.5 * viewport.width;
    // Clip-space y points up and rows run down, hence 1 - y: in a viewport of height 1080 at 0, y
    // = 0.5 lands on row 270.
    out.y = viewport.y + (1 - y) * 0.5 * viewport.height;
    // The affine map is applied at the vertices, so the spans receive coordinates already in
    // texels.
    out.u = setup.texelU.at(in.u, in.v, in.s, in.t);
    out.v = setup.texelV.at(in.u, in.v, in.s, in.t);
    out.s = in.s;
    out.t = in.t;
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// Moves the mask bits, red first, to the bytes of an ARGB word: a mask of 1 gives 0x00FF0000.
uint32_t MaskBits(uint8_t writeMask)
{
    return (writeMask & 1 ? 0x00FF0000u : 0) | (writeMask & 2 ? 0x0000FF00u : 0) | (writeMask & 4 ? 0x000000FFu : 0)
           | (writeMask & 8 ? 0xFF000000u : 0);
}

// A positive signed area counts as clockwise on screen, which is the front unless
// frontCounterClockwise is set.
bool Culled(const PipelineState &state, int64_t signedArea)
{
    const bool clockwise = signedArea > 0;
    const bool front = clockwise != state.frontCounterClockwise;
    return (state.cull == CullMode::Back && !front) || (state.cull == CullMode::Front && front);
}

// The primitives of a draw as index triples and pairs into the vertex list.
struct Primitives {
    std::vector<int> triangles; // 3 per triangle, winding as D3D orders strips
    std::vector<int> lines;     // 2 per line
};

Primitives Assemble(const Geometry &g)
{
    Primitives p;
    const int count = g.indices ? g.indexCount : g.vertexCount;
    std::vector<int> order(size_t(std::max(0, count)));
    // An index beyond the vertex list becomes -1, and the primitives that use it are left out
    // instead of reading past the end.
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = g.indices ? (g.indices[i] < uint32_t(g.vertexCount) ? int(g.indices[i]) : -1) : i;
    auto triangle = [&](int a, int b, int c) {
        if (a >= 0 && b >= 0 && c >= 0)
            p.triangles.insert(p.triangles.end(), {a, b, c});
    };
    auto line = [&](int a, int b) {
        if (a >= 0 && b >= 0)
            p.lines.insert(p.lines.end(), {a, b});
    };
    switch (g.topology) {
    case Topology::TriangleList:
        for (int i = 0; i + 2 < count; i += 3)
            triangle(order[i], order[i + 1], order[i + 2]);
        break;
    case Topology::TriangleStrip: // odd triangles swap their first two to keep the winding
        // The swap depends on the position i, so a dropped triangle does not change the winding of
        // those after it. For i = 1 the order is 2, 1, 3.
        for (int i = 0; i + 2 < count; ++i)
            triangle(order[i + (i % 2)], order[i + 1 - (i % 2)], order[i + 2]);
        break;
    case Topology::LineList:
        for (int i = 0; i + 1 < count; i += 2)
            line(order[i], order[i + 1]);
        break;
    case Topology::LineStrip:
        for (int i = 0; i + 1 < count; ++i)
            line(order[i], order[i + 1]);
        break;
    }
    return p;
}

// Shades the part of each triangle that falls in rows y0 up to, but not including, y1. Triangles
// are taken in list order, so where they overlap, blending gives the same result however the rows
// are split.
void RasterRows(const std::vector<Triangle> &triangles, int y0, int y1, const Scissor &scissor,
                const Surface &target, const ShadeSetup &setup, const Output &output)
{
    for (const Triangle &tri : triangles) {
        const int first = std::max(y0, tri.setup.firstRow()), last = std::min(y1 - 1, tri.setup.lastRow());
        for (int y = first; y <= last; ++y) {
            int x0, x1;
            if (!tri.setup.rowSpan(y, scissor, x0, x1))
                continue;
            Span span = tri.setup.spanAt(y, x0, x1);
            // The pitch is in bytes, so the row is found on the byte pointer and x0 is added after
            // the cast to pixels.
            span.target = reinterpret_cast<uint32_t *>(target.pixels + size_t(y) * target.rowPitch) + x0;
            tri.span(setup, output, span);
        }
    }
}

} // namespace

Rasterizer::Rasterizer(WorkerPool &pool) : pool(pool) {}

void Rasterizer::draw(const Surface &target, const PipelineState &state, const Geometry &geometry,
                      const PixelInputs &inputs) const
{
    // Only bit 0 of the sample mask counts, as for a target with one sample.
    if (!target.pixels || !geometry.vertices || geometry.vertexCount <= 0 || (state.blend.sampleMask & 1) == 0)
        return;
    const ShadeSetup setup = PrepareDefaultPixelProgram(inputs);
    const Output output{state.blend.enabled, MaskBits(state.blend.writeMask), target.redBlueSwapped, target.rowPitch};
    const Scissor scissor = MakeScissor(target, state.viewport);
    if (setup.kind == ShadeSetup::Kind::Nothing || output.writeMask == 0 || scissor.x0 >= scissor.x1
        || scissor.y0 >= scissor.y1)
        return;

    // Vertices are transformed once each and shared by the triangles and lines that index them.
    std::vector<ScreenVertex> screen(size_t(geometry.vertexCount));
    std::vector<char> valid(size_t(geometry.vertexCount));
    for (int i = 0; i < geometry.vertexCount; ++i)
        valid[size_t(i)] = ToScreen(geometry.vertices[i], state.viewport, setup, screen[size_t(i)]);

    Primitives primitives = Assemble(geometry);
    std::vector<int> &lines = primitives.lines;
    std::vector<Triangle> triangles;
    int64_t pixels = 0;
    // Starts as an empty range that each kept triangle widens; it is read only if the list is not
    // empty.
    int top = scissor.y1, bottom = scissor.y0 - 1;
    for (size_t i = 0; i + 2 < primitives.triangles.size(); i += 3) {
        const int *ids = &primitives.triangles[i];
        if (!valid[size_t(ids[0])] || !valid[size_t(ids[1])] || !valid[size_t(ids[2])])
            continue;
        Triangle tri;
        if (!tri.setup.prepare(screen[size_t(ids[0])], screen[size_t(ids[1])], screen[size_t(ids[2])])
            || Culled(state, tri.setup.signedArea()))
            continue;
        if (state.fill == FillMode::Wireframe) {
            // Wireframe edges join the line list after culling, so culled triangles leave no
            // edges.
            lines.insert(lines.end(), {ids[0], ids[1], ids[1], ids[2], ids[2], ids[0]});
            continue;
        }
        // Only content can take the unscaled path, since a fill reads no texels.
        tri.span = ChooseSpanFunction(setup, output, setup.kind == ShadeSetup::Kind::Content && tri.setup.unscaled());
        if (!tri.span)
            return;
        const int first = std::max(scissor.y0, tri.setup.firstRow());
        const int last = std::min(scissor.y1 - 1, tri.setup.lastRow());
        if (first > last)
            continue;
        top = std::min(top, first);
        bottom = std::max(bottom, last);
        // A rough cost: half the triangle's rows times the full scissor width. 100 rows in a
        // scissor 200 wide count as 10000, above SmallDraw.
        pixels += int64_t(last - first + 1) * (scissor.x1 - scissor.x0) / 2;
        triangles.push_back(tri);
    }

    if (!triangles.empty()) {
        const int rows = bottom - top + 1;
        const int threads = pool.threadCount();
        // Aims at four bands per thread, so that a thread with cheap rows can take more. 1080 rows
        // on 8 threads give bands of 34 rows, 32 in all, the last with 26.
        const int bandRows = pixels < SmallDraw || threads == 1
                                 ? rows
                                 : std::max(MinimumBandRows, (rows + threads * 4 - 1) / (threads * 4));
        const int bands = (rows + bandRows - 1) / bandRows;
        // The job captures locals by reference, which holds because run returns only after the
        // last band is done.
        pool.run(bands, [&](int band) {
            const int y0 = top + band * bandRows;
            RasterRows(triangles, y0, std::min(bottom + 1, y0 + bandRows), scissor, target, setup, output);
        });
    }

    if (lines.empty())
        return;
    const SpanFunction lineSpan = ChooseSpanFunction(setup, output, false);
    if (!lineSpan)
        return;
    // Pairs from the topology have not been checked for valid end points yet, unlike the wireframe
    // edges.
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        if (valid[size_t(lines[i])] && valid[size_t(lines[i + 1])])
            DrawLine(screen[size_t(lines[i])], screen[size_t(lines[i + 1])], scissor, target, lineSpan, setup, output);
}

// Fills the whole target; viewport, blending and write mask play no part.
void Rasterizer::clear(const Surface &target, const float rgba[4]) const
{
    if (!target.pixels || target.width <= 0 || target.height <= 0)
        return;
    auto byte = [](float c) { return uint32_t(std::lround(std::min(1.0f, std::max(0.0f, c)) * 255.0f)); };
    const int red = target.redBlueSwapped ? 0 : 16, blue = target.redBlueSwapped ? 16 : 0;
    const uint32_t colour = byte(rgba[3]) << 24 | byte(rgba[0]) << red | byte(rgba[1]) << 8 | byte(rgba[2]) << blue;
    // True when all four bytes are equal, as in opaque white or transparent black, so memset can
    // write the row. Opaque black is not uniform.
    const bool uniform = (colour & 0xFF) * 0x01010101u == colour;
    const int threads = pool.threadCount();
    // One band per thread is enough here, since rows cost the same: 1080 rows on 16 threads give
    // 16 bands of up to 68.
    const int bandRows = std::max(MinimumBandRows, (target.height + threads - 1) / threads);
    const int bands = (target.height + bandRows - 1) / bandRows;
    pool.run(bands, [&](int band) {
        const int end = std::min(target.height, (band + 1) * bandRows);
        for (int y = band * bandRows; y < end; ++y) {
            uint32_t *row = reinterpret_cast<uint32_t *>(target.pixels + size_t(y) * target.rowPitch);
            if (uniform)
                std::memset(row, int(colour & 0xFF), size_t(target.width) * 4);
            else
                std::fill(row, row + target.width, colour);
        }
    });
}

} // namespace D3D11Soft::Raster
