/*
 * Turns the bound D3D11 state into the drawing core's own structures and runs one draw or clear
 * with them. ExecuteDraw first checks that the pipeline is complete, then shades every index into
 * a vertex array, gathers constants, texture planes and raster state, and passes them all to a
 * Rasterizer on the shared draw workers. The helpers only read the state, and what they build
 * mostly points into textures and local blocks instead of copying them, so those must stay alive
 * until the draw returns.
 */
#include "DrawCall.h"

#include "DrawWorkers.h"
#include "FormatTable.h"
#include "PipelineState.h"
#include "PixelProgram.h"
#include "Rasterizer.h"
#include "VertexProgram.h"

#include <cstring>
#include <vector>

namespace D3D11Soft {

namespace {

// Byte offsets of the two attributes within one vertex; they mean something only when valid is
// true.
struct VertexLayout {
    UINT position = 0;
    UINT texcoord = 0;
    bool valid = false;
};

// Accepts only slot 0 with exactly three floats of POSITION and two of TEXCOORD. Other elements
// are ignored, and a missing one leaves valid false, which makes ExecuteDraw draw nothing.
VertexLayout FindLayout(const InputLayout *layout)
{
    VertexLayout found;
    bool position = false;
    bool texcoord = false;
    // Both branches end up as one temporary vector, which the loop keeps alive; a null layout
    // simply gives no elements.
    for (const VertexElement &e : layout ? layout->elements() : std::vector<VertexElement>()) {
        if (e.slot == 0 && e.semantic == "POSITION" && e.format == DXGI_FORMAT_R32G32B32_FLOAT) {
            found.position = e.offset;
            position = true;
        } else if (e.slot == 0 && e.semantic == "TEXCOORD" && e.format == DXGI_FORMAT_R32G32_FLOAT) {
            found.texcoord = e.offset;
            texcoord = true;
        }
    }
    found.valid = position && texcoord;
    return found;
}

// Copies no more than the smaller of block and buffer, so a 16-byte buffer fills the first 16
// bytes and the rest stays zero. A missing buffer gives an all-zero block.
template<typename Block>
Block ReadBlock(const Buffer *buffer)
{
    Block block;
    std::memset(static_cast<void *>(&block), 0, sizeof block);
    if (buffer)
        std::memcpy(&block, buffer->bytes(), std::min(sizeof block, buffer->size()));
    return block;
}

// Vertices the buffer does not hold stay at w = 0: the core drops their primitives.
std::vector<Raster::ShadedVertex> ShadeVertices(const PipelineState &state, const Raster::FrameConstants &frame,
                                                const VertexLayout &layout, const UINT *indices, std::size_t count)
{
    const VertexBinding &binding = state.vertexBuffers[0];
    // Bytes a vertex needs from its start: 12 for the position and 8 for the texcoord. With
    // offsets 0 and 12 that is max(12, 20) = 20.
    const std::size_t span = std::max(layout.position + 12, layout.texcoord + 8);
    std::vector<Raster::ShadedVertex> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Widened before multiplying, so on a 64-bit build a large index cannot wrap round to a
        // valid offset. With offset 0, stride 20 and index 3 the vertex starts at 60, and a span
        // of 20 needs a buffer of at least 80 bytes.
        const std::size_t start = binding.offset + std::size_t(indices[i]) * binding.stride;
        if (!binding.buffer || start + span > binding.buffer->size()) {
            out[i].w = 0;
            continue;
        }
        Raster::VertexInput in;
        std::memcpy(in.position, binding.buffer->bytes() + start + layout.position, sizeof in.position);
        std::memcpy(in.texcoord, binding.buffer->bytes() + start + layout.texcoord, sizeof in.texcoord);
        in.vertexId = indices[i];
        out[i] = Raster::RunDefaultVertexProgram(frame, in);
    }
    return out;
}

// An unsupported topology still returns TriangleList, but only as a filler: callers must look at
// *known first.
Raster::Topology TopologyOf(D3D11_PRIMITIVE_TOPOLOGY topology, bool *known)
{
    *known = true;
    switch (topology) {
    case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST:
        return Raster::Topology::TriangleList;
    case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP:
        return Raster::Topology::TriangleStrip;
    case D3D11_PRIMITIVE_TOPOLOGY_LINELIST:
        return Raster::Topology::LineList;
    case D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP:
        return Raster::Topology::LineStrip;
    default:
        *known = false;
        return Raster::Topology::TriangleList;
    }
}

// Without a rasterizer state the default applies: solid, back faces culled, clockwise front.
Raster::PipelineState RasterState(const PipelineState &state)
{
    Raster::PipelineState out;
    // Only viewport 0 is used, and its depth range is not passed on.
    const D3D11_VIEWPORT &vp = state.viewports[0];
    out.viewport = {vp.TopLeftX, vp.TopLeftY, vp.Width, vp.Height};
    if (state.rasterizer) {
        const D3D11_RASTERIZER_DESC &desc = state.rasterizer->desc();
        // Whatever is neither NONE nor FRONT culls back faces.
        out.cull = desc.CullMode == D3D11_CULL_NONE    ? Raster::CullMode::None
                   : desc.CullMode == D3D11_CULL_FRONT ? Raster::CullMode::Front
                                                       : Raster::CullMode::Back;
        out.frontCounterClockwise = desc.FrontCounterClockwise != FALSE;
        out.fill = desc.FillMode == D3D11_FILL_WIREFRAME ? Raster::FillMode::Wireframe : Raster::FillMode::Solid;
    }
    // Only the enable flag and write mask of target 0 are taken from the blend state; factors and
    // operations do not reach the core.
    if (state.blend) {
        const D3D11_RENDER_TARGET_BLEND_DESC &target = state.blend->desc().RenderTarget[0];
        out.blend.enabled = target.BlendEnable != FALSE;
        out.blend.writeMask = target.RenderTargetWriteMask;
    }
    // Set outside the branch because the sample mask is bound beside the blend state and applies
    // without one too.
    out.blend.sampleMask = state.sampleMask;
    return out;
}

// Describes a view's pixels in place, starting at its first slice; nothing is copied.
Raster::Plane PlaneOf(const ShaderResourceView &view)
{
    TextureStorage &storage = view.texture().storage();
    const PlaneLayout &layout = view.layout();
    Raster::Plane plane;
    const FormatInfo *format = FindTextureFormat(view.desc().Format);
    plane.format = format ? format->sampled : Raster::PlaneFormat::None;
    plane.pixels = storage.row(view.firstSlice(), view.plane(), 0);
    plane.rowPitch = layout.rowPitch;
    // The distance between slices is measured from the storage itself, as the gap between the
    // first rows of slices 0 and 1. A single slice has no second row to measure, so the pitch is
    // 0.
    plane.slicePitch = storage.sliceCount() > 1 ? int(storage.row(1, 0, 0) - storage.row(0, 0, 0)) : 0;
    plane.width = layout.width;
    plane.height = layout.height;
    plane.arraySize = view.sliceCount();
    return plane;
}

// The quad's vertex program is the default one with the identity transform.
Raster::FrameConstants FrameConstantsOf(const PipelineState &state)
{
    if (state.vertexShader->program() == QLatin1String(NativePrograms::kQuadVertex))
        return Raster::FrameConstants();
    return ReadBlock<Raster::FrameConstants>(state.vertexConstants[0].get());
}

// The quad's pixel program is the default one with a block that changes
// nothing: view 0 sampled as it is, across the whole quad.
Raster::AreaConstants AreaConstantsOf(const PipelineState &state)
{
    if (state.pixelShader->program() != QLatin1String(NativePrograms::kQuadPixel))
        return ReadBlock<Raster::AreaConstants>(state.pixelConstants[1].get());
    Raster::AreaConstants plain;
    plain.textureFormat = Raster::TextureArgb32;
    if (const ShaderResourceView *view = state.pixelViews[0].get()) {
        // Texture, tile and area get the same size, so a 256 by 128 view is covered by exactly one
        // 256 by 128 tile.
        plain.textureWidth = plain.tileWidth = plain.areaWidth = view->layout().width;
        plain.textureHeight = plain.tileHeight = plain.areaHeight = view->layout().height;
    }
    return plain;
}

// The pixel program's inputs: the area and time blocks and the views, in slot order.
struct PixelBlocks {
    Raster::AreaConstants area;
    Raster::TimeConstants time;
};

// Keeps pointers to the blocks, so they must outlive the returned inputs.
Raster::PixelInputs PixelInputsOf(const PipelineState &state, const PixelBlocks &blocks)
{
    Raster::PixelInputs inputs;
    inputs.area = &blocks.area;
    inputs.time = &blocks.time;
    // Stops at the first empty slot: with views in 0, 1 and 3, planeCount is 2 and slot 3 is not
    // seen.
    for (int slot = 0; slot < 8 && state.pixelViews[slot]; ++slot) {
        inputs.planes[slot] = PlaneOf(*state.pixelViews[slot].get());
        inputs.planeCount = slot + 1;
    }
    return inputs;
}

// Covers plane 0 of the view's slice. The last field is true for R8G8B8A8 targets, telling the
// core which channel order to write.
Raster::Surface SurfaceOf(RenderTargetView &target)
{
    TextureStorage &storage = target.texture().storage();
    const PlaneLayout &plane = storage.plane(0);
    return {storage.row(target.slice(), 0, 0), plane.width, plane.height, plane.rowPitch,
            target.format() == DXGI_FORMAT_R8G8B8A8_UNORM};
}

} // namespace

void ExecuteDraw(const PipelineState &state, const UINT *indices, std::size_t count)
{
    RenderTargetView *target = state.renderTargets[0].get();
    const VertexLayout layout = FindLayout(state.inputLayout.get());
    bool knownTopology = false;
    const Raster::Topology topology = TopologyOf(state.topology, &knownTopology);
    // Has to precede the calls below, since FrameConstantsOf and AreaConstantsOf use the shaders
    // without a null check. An incomplete pipeline draws nothing and reports no error.
    if (!target || !state.vertexShader || !state.pixelShader || state.viewportCount == 0 || !layout.valid
        || !knownTopology || count == 0)
        return;
    const std::vector<Raster::ShadedVertex> vertices =
        ShadeVertices(state, FrameConstantsOf(state), layout, indices, count);
    // Holds only a pointer into vertices, which therefore stays a named local until the draw is
    // done.
    const Raster::Geometry geometry{topology, vertices.data(), int(vertices.size()), nullptr, 0};
    const PixelBlocks blocks{AreaConstantsOf(state), ReadBlock<Raster::TimeConstants>(state.pixelConstants[2].get())};
    Raster::Rasterizer(DrawWorkers()).draw(SurfaceOf(*target), RasterState(state), geometry,
                                           PixelInputsOf(state, blocks));
}

// Needs no pipeline state: viewport, blend state and write mask play no part.
void ClearTarget(RenderTargetView &target, const FLOAT rgba[4])
{
    Raster::Rasterizer(DrawWorkers()).clear(SurfaceOf(target), rgba);
}

} // namespace D3D11Soft
