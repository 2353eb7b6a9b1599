/*
 * Draws one indexed call in software. The vertex function and the viewport transform turn each
 * index into a screen vertex, assembly culls triangles and reduces them to edges with attribute
 * planes or to lines, and the pixel program then colours horizontal spans of the target. Vertices
 * and primitives are finished on the calling thread before the target is split into bands, so the
 * workers share them read-only and write separate rows. The pixel program is prepared once, after
 * the checks for an empty primitive list or clip rectangle, and a null one ends the draw.
 */
#include "Rasterizer.h"

#include "PipelineState.h"
#include "WorkerPool.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace D3D11Soft {

namespace {

struct ScreenVertex {
    float x = 0;
    float y = 0;
    Attributes a;
    // Stays false when the vertex lies outside its buffer, has no usable w or lands on a
    // non-finite position; assembly then drops the primitives that use it.
    bool valid = false;
};

// An attribute as a plane over the screen: value = origin + dx * x + dy * y.
struct AttributePlanes {
    Attributes origin, dx, dy;

    Attributes at(float x, float y) const
    {
        return {origin.u + dx.u * x + dy.u * y, origin.v + dx.v * x + dy.v * y, origin.s + dx.s * x + dy.s * y,
                origin.t + dx.t * x + dy.t * y};
    }
};

// AddTriangle stores no horizontal edge, so y0 < y1 holds and xAt never divides by zero.
struct Edge {
    double x0, y0, x1, y1; // top end first
    bool left;

    double xAt(double y) const { return x0 + (y - y0) * (x1 - x0) / (y1 - y0); }
};

struct Triangle {
    Edge edges[3];
    // Two or three: a triangle with area has at most one horizontal side, and that one is left
    // out.
    int edgeCount = 0;
    float yMin = 0, yMax = 0;
    AttributePlanes planes;
};

struct Line {
    ScreenVertex a, b;
};

struct ClipRect {
    int x0, y0, x1, y1;
};

struct Primitives {
    std::vector<Triangle> triangles;
    std::vector<Line> lines;
};

struct VertexLayout {
    UINT position = 0;
    UINT texcoord = 0;
    bool valid = false;
};

VertexLayout FindLayout(const InputLayout *layout)
{
    VertexLayout found;
    if (!layout)
        return found;
    bool position = false;
    bool texcoord = false;
    for (const VertexElement &e : layout->elements()) {
        // ShadeVertex fetches from vertex buffer 0 alone, so elements of other slots cannot be
        // served.
        if (e.slot != 0)
            continue;
        if (e.semantic == "POSITION" && e.format == DXGI_FORMAT_R32G32B32_FLOAT) {
            found.position = e.offset;
            position = true;
        } else if (e.semantic == "TEXCOORD" && e.format == DXGI_FORMAT_R32G32_FLOAT) {
            found.texcoord = e.offset;
            texcoord = true;
        }
    }
    found.valid = position && texcoord;
    return found;
}

// The vertex program on one vertex, then the viewport transform.
ScreenVertex ShadeVertex(const PipelineState &state, const VertexLayout &layout, UINT index)
{
    ScreenVertex out;
    const VertexBinding &binding = state.vertexBuffers[0];
    // Widening the index before the multiplication keeps a large index from wrapping at 32 bits on
    // a 64-bit build. With offset 0, stride 20, position at 0 and texcoord at 12, index 3 needs
    // bytes 60 to 80 of the buffer.
    const std::size_t start = binding.offset + std::size_t(index) * binding.stride;
    const std::size_t end = start + std::max(layout.position + 12, layout.texcoord + 8);
    if (!binding.buffer || end > binding.buffer->size())
        return out;
    const std::uint8_t *bytes = binding.buffer->bytes() + start;
    float position[3];
    float texcoord[2];
    // Copying avoids any assumption about the alignment of the offsets and stride.
    std::memcpy(position, bytes + layout.position, sizeof position);
    std::memcpy(texcoord, bytes + layout.texcoord, sizeof texcoord);
    const VertexOutput clip = state.vertexShader->program().vertex({position, texcoord, index}, state);
    // Written as a negated comparison so that a NaN w is rejected too. There is no clipping
    // against the near plane: one vertex at or behind the eye removes its whole primitive.
    if (!(clip.w > 1e-6f))
        return out;
    const D3D11_VIEWPORT &vp = state.viewports[0];
    // Clip x / w runs from -1 to 1 left to right and y / w from -1 to 1 bottom to top, hence the
    // flipped y. In an 800 x 600 viewport at the origin, (0.5, 0.5) lands on (600, 150).
    out.x = vp.TopLeftX + (clip.x / clip.w + 1.0f) * 0.5f * vp.Width;
    out.y = vp.TopLeftY + (1.0f - clip.y / clip.w) * 0.5f * vp.Height;
    out.a = clip.attributes;
    out.valid = std::isfinite(out.x) && std::isfinite(out.y);
    return out;
}

// Solves for the plane through the three corner values by Cramer's rule. The area must be the
// signed, non-zero area of the same corners in the same order. The attributes are linear on
// screen; w takes no part.
AttributePlanes PlanesOf(const ScreenVertex &p0, const ScreenVertex &p1, const ScreenVertex &p2, float area)
{
    AttributePlanes planes;
    const float ax = p1.x - p0.x, ay = p1.y - p0.y, bx = p2.x - p0.x, by = p2.y - p0.y;
    auto plane = [&](float a0, float a1, float a2, float *origin, float *dx, float *dy) {
        *dx = ((a1 - a0) * by - (a2 - a0) * ay) / area;
        *dy = ((a2 - a0) * ax - (a1 - a0) * bx) / area;
        *origin = a0 - *dx * p0.x - *dy * p0.y;
    };
    plane(p0.a.u, p1.a.u, p2.a.u, &planes.origin.u, &planes.dx.u, &planes.dy.u);
    plane(p0.a.v, p1.a.v, p2.a.v, &planes.origin.v, &planes.dx.v, &planes.dy.v);
    plane(p0.a.s, p1.a.s, p2.a.s, &planes.origin.s, &planes.dx.s, &planes.dy.s);
    plane(p0.a.t, p1.a.t, p2.a.t, &planes.origin.t, &planes.dx.t, &planes.dy.t);
    return planes;
}

// Screen y grows downwards, so a positive area means clockwise on screen.
float SignedArea(const ScreenVertex &p0, const ScreenVertex &p1, const ScreenVertex &p2)
{
    return (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
}

void AddTriangle(const ScreenVertex &a, const ScreenVertex &b, const ScreenVertex &c,
                 const D3D11_RASTERIZER_DESC &raster, Primitives *out)
{
    if (!a.valid || !b.valid || !c.valid)
        return;
    const float area = SignedArea(a, b, c);
    // The area is the divisor in PlanesOf, so a degenerate triangle has to stop here.
    if (area == 0.0f || !std::isfinite(area))
        return;
    const bool clockwise = area > 0;
    const bool front = raster.FrontCounterClockwise ? !clockwise : clockwise;
    if ((raster.CullMode == D3D11_CULL_BACK && !front) || (raster.CullMode == D3D11_CULL_FRONT && front))
        return;
    if (raster.FillMode == D3D11_FILL_WIREFRAME) {
        out->lines.push_back({a, b});
        out->lines.push_back({b, c});
        out->lines.push_back({c, a});
        return;
    }
    // Walk the corners clockwise: edges going down are then right edges.
    const ScreenVertex *p[3] = {&a, clockwise ? &b : &c, clockwise ? &c : &b};
    Triangle t;
    for (int i = 0; i < 3; ++i) {
        const ScreenVertex &from = *p[i];
        const ScreenVertex &to = *p[(i + 1) % 3];
        // A horizontal side bounds no row; the other two sides already meet its ends.
        if (from.y == to.y)
            continue;
        const bool down = to.y > from.y;
        const ScreenVertex &top = down ? from : to;
        const ScreenVertex &bottom = down ? to : from;
        // Corners (0, 0), (10, 0), (0, 10) have area 100 and are clockwise. The side from (10, 0)
        // to (0, 10) goes down and becomes the right edge, and the side back up to (0, 0) becomes
        // the left edge.
        t.edges[t.edgeCount++] = {top.x, top.y, bottom.x, bottom.y, !down};
    }
    t.yMin = std::min({a.y, b.y, c.y});
    t.yMax = std::max({a.y, b.y, c.y});
    t.planes = PlanesOf(a, b, c, area);
    out->triangles.push_back(t);
}

// With no rasterizer state bound, the Direct3D 11 defaults apply: solid fill, back faces culled
// and, from the zeroed structure, clockwise triangles in front.
D3D11_RASTERIZER_DESC RasterizerDesc(const PipelineState &state)
{
    if (state.rasterizer)
        return state.rasterizer->desc();
    D3D11_RASTERIZER_DESC desc = {};
    desc.FillMode = D3D11_FILL_SOLID;
    desc.CullMode = D3D11_CULL_BACK;
    desc.DepthClipEnable = TRUE;
    return desc;
}

// Incomplete primitives at the end are dropped, and other topologies give an empty result. The
// loops test i + 2 < n rather than i < n - 2, because n is unsigned and would wrap for fewer than
// two vertices.
Primitives Assemble(const PipelineState &state, const std::vector<ScreenVertex> &v)
{
    Primitives out;
    const D3D11_RASTERIZER_DESC raster = RasterizerDesc(state);
    const std::size_t n = v.size();
    switch (state.topology) {
    case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP:
        // Every second triangle of a strip runs the other way round.
        for (std::size_t i = 0; i + 2 < n; ++i) {
            // Swapping the first two corners gives odd triangles the winding of even ones;
            // otherwise culling would remove every second triangle.
            if (i % 2 == 0)
                AddTriangle(v[i], v[i + 1], v[i + 2], raster, &out);
            else
                AddTriangle(v[i + 1], v[i], v[i + 2], raster, &out);
        }
        break;
    case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST:
        for (std::size_t i = 0; i + 2 < n; i += 3)
            AddTriangle(v[i], v[i + 1], v[i + 2], raster, &out);
        break;
    case D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP:
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (v[i].valid && v[i + 1].valid)
                out.lines.push_back({v[i], v[i + 1]});
        }
        break;
    case D3D11_PRIMITIVE_TOPOLOGY_LINELIST:
        for (std::size_t i = 0; i + 1 < n; i += 2) {
            if (v[i].valid && v[i + 1].valid)
                out.lines.push_back({v[i], v[i + 1]});
        }
        break;
    default:
        break;
    }
    return out;
}

// Rows [rowBegin, rowEnd) of one triangle: the covered span of each row from
// the edges at the row's centre. A centre on a left or top edge is inside, on
// a right or bottom edge outside, so triangles sharing an edge neither leave a
// gap nor cover a pixel twice.
void RasterizeTriangle(const Triangle &t, const ClipRect &clip, int rowBegin, int rowEnd, const SpanShader &shader,
                       TextureStorage &target, int slice)
{
    // Subtracting 0.5 before rounding up finds the first row whose centre is not above the given
    // y. For yMin 2.5 and yMax 5.5, the rows are 2, 3 and 4.
    const int first = std::max(rowBegin, static_cast<int>(std::ceil(t.yMin - 0.5f)));
    const int last = std::min(rowEnd, static_cast<int>(std::ceil(t.yMax - 0.5f)));
    for (int y = first; y < last; ++y) {
        const double yc = y + 0.5;
        double left = -1e30;
        double right = 1e30;
        bool hasLeft = false;
        bool hasRight = false;
        for (int e = 0; e < t.edgeCount; ++e) {
            const Edge &edge = t.edges[e];
            // The bottom end is excluded, so where two edges of one side meet at a corner, a row
            // centre at that height counts just one of them.
            if (yc < edge.y0 || yc >= edge.y1)
                continue;
            const double x = edge.xAt(yc);
            if (edge.left) {
                left = std::max(left, x);
                hasLeft = true;
            } else {
                right = std::min(right, x);
                hasRight = true;
            }
        }
        // Without both bounds, a value of 1e30 would reach the conversion to int below, which
        // cannot represent it.
        if (!hasLeft || !hasRight)
            continue;
        const int x0 = std::max(clip.x0, static_cast<int>(std::ceil(left - 0.5)));
        const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(right - 0.5)));
        if (x0 >= x1)
            continue;
        // The attributes are evaluated at the centre of the first pixel after clipping, so cutting
        // the span at the left does not shift the texture.
        shader.shade(y, x0, x1, t.planes.at(x0 + 0.5f, y + 0.5f), t.planes.dx, target.row(slice, 0, y));
    }
}

// Clips the segment to the rectangle (Liang-Barsky); false when nothing is left.
bool ClipSegment(float &x0, float &y0, float &x1, float &y1, const ClipRect &clip, float *t0Out, float *t1Out)
{
    // The part kept is [t0, t1] of the segment. A level segment from x = -5 to 15 against 0..10
    // gives t0 = 5 / 20 = 0.25 and t1 = 15 / 20 = 0.75, which is x from 0 to 10.
    float t0 = 0, t1 = 1;
    const float dx = x1 - x0, dy = y1 - y0;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {x0 - clip.x0, clip.x1 - x0, y0 - clip.y0, clip.y1 - y0};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so it is either wholly outside or not limited by
        // it; dividing would be by zero.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const float r = q[i] / p[i];
        // Negative p means the segment enters across this side, positive p that it leaves.
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    // The start is kept aside because x0 and y0 are overwritten before the new end point is
    // computed from them.
    const float sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    *t0Out = t0;
    *t1Out = t1;
    return true;
}

Attributes Lerp(const Attributes &a, const Attributes &b, float f)
{
    return {a.u + (b.u - a.u) * f, a.v + (b.v - a.v) * f, a.s + (b.s - a.s) * f, a.t + (b.t - a.t) * f};
}

// One pixel per step along the longer axis; the end point is left out, so
// that the segments of a strip do not light their shared corner twice. The
// points are the same for every band: a band only picks its rows.
void RasterizeLine(const Line &line, const ClipRect &clip, int rowBegin, int rowEnd, const SpanShader &shader,
                   TextureStorage &target, int slice)
{
    float x0 = line.a.x, y0 = line.a.y, x1 = line.b.x, y1 = line.b.y;
    float t0 = 0, t1 = 1;
    if (!ClipSegment(x0, y0, x1, y1, clip, &t0, &t1))
        return;
    // The attributes are cut by the same fractions as the position, so clipping does not slide
    // them along the line.
    const Attributes a = Lerp(line.a.a, line.b.a, t0);
    const Attributes b = Lerp(line.a.a, line.b.a, t1);
    const int steps = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))));
    const Attributes none;
    // From (2, 3) to (6, 5) there are 4 steps, lighting (2, 3), (3, 3), (4, 4) and (5, 4). A
    // segment of no length still lights one pixel.
    for (int i = 0; i < std::max(steps, 1); ++i) {
        const float f = steps ? float(i) / steps : 0.0f;
        const int x = static_cast<int>(std::floor(x0 + (x1 - x0) * f));
        const int y = static_cast<int>(std::floor(y0 + (y1 - y0) * f));
        // Clipping keeps points lying exactly on the right or bottom border, which is already
        // outside the half-open rectangle, so the test is still needed.
        if (x < clip.x0 || x >= clip.x1 || y < rowBegin || y >= rowEnd)
            continue;
        shader.shade(y, x, x + 1, Lerp(a, b, f), none, target.row(slice, 0, y));
    }
}

// Rounding inwards keeps only pixels wholly inside the viewport: a left edge of 0.5 and a width of
// 10 give columns 1 to 9. A viewport off the target yields an empty rectangle, which ExecuteDraw
// checks for.
ClipRect TargetClip(const PipelineState &state, const PlaneLayout &target)
{
    const D3D11_VIEWPORT &vp = state.viewports[0];
    ClipRect clip;
    clip.x0 = std::max(0, static_cast<int>(std::ceil(vp.TopLeftX)));
    clip.y0 = std::max(0, static_cast<int>(std::ceil(vp.TopLeftY)));
    clip.x1 = std::min(target.width, static_cast<int>(std::floor(vp.TopLeftX + vp.Width)));
    clip.y1 = std::min(target.height, static_cast<int>(std::floor(vp.TopLeftY + vp.Height)));
    return clip;
}

// Small draws run on the calling thread: waking the workers costs more.
constexpr float kPixelsForWorkers = 4096.0f;

// Estimates the work from the triangles' unclipped bounding boxes. Lines add nothing, so a draw of
// lines alone stays in one band.
int BandCount(const Primitives &prims, const ClipRect &clip)
{
    float pixels = 0;
    for (const Triangle &t : prims.triangles) {
        float xMin = 1e30f, xMax = -1e30f;
        for (int e = 0; e < t.edgeCount; ++e) {
            xMin = std::min<float>(xMin, std::min(t.edges[e].x0, t.edges[e].x1));
            xMax = std::max<float>(xMax, std::max(t.edges[e].x0, t.edges[e].x1));
        }
        pixels += std::max(0.0f, xMax - xMin) * std::max(0.0f, t.yMax - t.yMin);
    }
    if (pixels < kPixelsForWorkers)
        return 1;
    const int rows = clip.y1 - clip.y0;
    // Several bands per worker let a thread that finishes early take more, while rows / 8 keeps
    // bands from getting too thin. With 1080 rows and 8 workers this is min(135, 32) = 32 bands.
    return std::max(1, std::min(rows / 8, WorkerPool::Instance().workerCount() * 4));
}

} // namespace

void ExecuteDraw(const PipelineState &state, const UINT *indices, std::size_t count)
{
    RenderTargetView *target = state.renderTargets[0].get();
    const VertexLayout layout = FindLayout(state.inputLayout.get());
    if (!target || !state.vertexShader || !state.pixelShader || state.viewportCount == 0 || !layout.valid)
        return;
    std::vector<ScreenVertex> vertices(count);
    // The index also serves as the vertex id, and a repeated index is shaded again.
    for (std::size_t i = 0; i < count; ++i)
        vertices[i] = ShadeVertex(state, layout, indices[i]);
    const Primitives prims = Assemble(state, vertices);
    if (prims.triangles.empty() && prims.lines.empty())
        return;
    TextureStorage &storage = target->texture().storage();
    const ClipRect clip = TargetClip(state, storage.plane(0));
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1)
        return;
    const std::unique_ptr<SpanShader> shader = state.pixelShader->program().pixel(state, target->format());
    if (!shader)
        return;
    const int bands = BandCount(prims, clip);
    const int rows = clip.y1 - clip.y0;
    const int slice = target->slice();
    // run() returns only after the last band, so capturing locals by reference is sound.
    WorkerPool::Instance().run(bands, [&](int band) {
        // Neighbouring bands compute their common bound by the same formula, so no row is skipped
        // or drawn twice: 10 rows in 3 bands split into 0..3, 3..6 and 6..10.
        const int rowBegin = clip.y0 + rows * band / bands;
        const int rowEnd = clip.y0 + rows * (band + 1) / bands;
        // Each band walks the primitives in assembly order, so overlapping ones reach a pixel in
        // the same order for any band count.
        for (const Triangle &t : prims.triangles)
            RasterizeTriangle(t, clip, rowBegin, rowEnd, *shader, storage, slice);
        for (const Line &l : prims.lines)
            RasterizeLine(l, clip, rowBegin, rowEnd, *shader, storage, slice);
    });
}

} // namespace D3D11Soft
