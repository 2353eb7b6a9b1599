/*
 * Records pipeline bindings and runs draws, clears and copies on the CPU before each call returns.
 * The setters store counted references and plain values in state_; Draw and DrawIndexed turn their
 * arguments into a list of vertex indices and pass it with state_ to ExecuteDraw. Copies, updates
 * and Map work on the resource's own memory and do not look at the bindings. Calls that touch
 * state or resource contents hold the device's recursive lock, and the context's reference count
 * is the device's.
 */
#include "DeviceContext.h"

#include "Device.h"
#include "DeviceLog.h"
#include "DrawCall.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace D3D11Soft {

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Our own object behind an API pointer; null for null or a foreign object.
template<typename Object, typename Api>
Object *Own(Api *api)
{
    // Setters store this result as it is, so binding an object of another implementation unbinds
    // the slot.
    return dynamic_cast<Object *>(api);
}

// Binds items (or nothing, when items is null) to slots [start, start + count).
template<typename Object, typename Api, int Size>
void BindSlots(ComRef<Object> (&slots)[Size], UINT start, UINT count, Api *const *items)
{
    if (start >= UINT(Size))
        return;
    // Slots past the end are dropped: with 8 slots, start 6 and count 5, two are bound. start is
    // below Size here, so the difference cannot wrap.
    count = std::min<UINT>(count, Size - start);
    for (UINT i = 0; i < count; ++i)
        slots[start + i] = ComRef<Object>(items ? Own<Object>(items[i]) : nullptr);
}

// Copies srcBox (the whole slice without one) of one single-plane texture to
// (x, y) of another of the same format; rows move through memmove, in an order
// that keeps an overlapping copy within one slice right.
bool CopyRegion(Texture2D &to, UINT toSlice, UINT x, UINT y, Texture2D &from, UINT fromSlice, const D3D11_BOX *srcBox)
{
    const D3D11_TEXTURE2D_DESC &toDesc = to.desc();
    const D3D11_TEXTURE2D_DESC &fromDesc = from.desc();
    // Nothing is written until all the checks have passed, so a false result means an untouched
    // destination. Equal formats let the destination's plane count and texel size stand for both
    // sides.
    if (toDesc.Format != fromDesc.Format || to.storage().planeCount() != 1 || toSlice >= toDesc.ArraySize
        || fromSlice >= fromDesc.ArraySize)
        return false;
    const D3D11_BOX box = srcBox ? *srcBox : D3D11_BOX{0, 0, 0, fromDesc.Width, fromDesc.Height, 1};
    if (box.left >= box.right || box.top >= box.bottom || box.right > fromDesc.Width || box.bottom > fromDesc.Height)
        return false;
    const UINT width = box.right - box.left;
    const UINT height = box.bottom - box.top;
    // Testing x and y first keeps the subtractions from wrapping, and subtracting avoids a sum
    // that could overflow. With a destination 256 wide and x at 200, 56 texels are left, so a
    // width of 64 is refused.
    if (x >= toDesc.Width || y >= toDesc.Height || width > toDesc.Width - x || height > toDesc.Height - y)
        return false;
    const std::size_t texel = std::size_t(to.storage().plane(0).bytesPerTexel);
    // When a region moves down within its own slice, the last row must go first. Moving rows 0 to
    // 3 to y 1 from the top would overwrite row 1 before it is read; from the bottom, rows 4, 3, 2
    // and 1 are written in turn. Overlap within a row is left to memmove.
    const bool upwards = &to.storage() == &from.storage() && toSlice == fromSlice && y > box.top;
    for (UINT i = 0; i < height; ++i) {
        const UINT r = upwards ? height - 1 - i : i;
        std::memmove(to.storage().row(int(toSlice), 0, int(y + r)) + x * texel,
                     from.storage().row(int(fromSlice), 0, int(box.top + r)) + box.left * texel, width * texel);
    }
    return true;
}

} // namespace

// Does not answer for the device's interfaces; callers get from the context to the device through
// GetDevice.
HRESULT DeviceContext::QueryInterface(REFIID iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = IsOneOf<IUnknown, ID3D11DeviceChild, ID3D11DeviceContext>(iid) ? this : nullptr;
    if (!*object)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

// The count returned is the device's, so it also includes references taken on the device itself.
ULONG DeviceContext::AddRef()
{
    return device_->AddRef();
}

// The last reference makes Device::Release call ClearState on this context and perhaps delete both
// objects, so no member may be used after this call.
ULONG DeviceContext::Release()
{
    return device_->Release();
}

void DeviceContext::GetDevice(ID3D11Device **device)
{
    HandOut<ID3D11Device>(device_, device);
}

void DeviceContext::IASetInputLayout(ID3D11InputLayout *layout)
{
    Guard guard(device_->contextLock());
    // Null unbinds. The assignment swaps the new reference in and releases the old layout at the
    // end of the statement, still under the lock.
    state_.inputLayout = ComRef<InputLayout>(Own<InputLayout>(layout));
}

void DeviceContext::IASetVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer *const *buffers,
                                       const UINT *strides, const UINT *offsets)
{
    Guard guard(device_->contextLock());
    for (UINT i = 0; i < count && startSlot + i < UINT(kVertexSlots); ++i) {
        VertexBinding &binding = state_.vertexBuffers[startSlot + i];
        // A null buffers array unbinds the range, and a null strides or offsets array stores
        // zeros, so no value of the previous binding survives in these slots.
        binding.buffer = ComRef<Buffer>(buffers ? Own<Buffer>(buffers[i]) : nullptr);
        binding.stride = strides ? strides[i] : 0;
        binding.offset = offsets ? offsets[i] : 0;
    }
}

// The format is stored unchecked; DrawIndexed refuses anything but 16-bit and 32-bit unsigned
// indices.
void DeviceContext::IASetIndexBuffer(ID3D11Buffer *buffer, DXGI_FORMAT format, UINT offset)
{
    Guard guard(device_->contextLock());
    state_.indexBuffer = ComRef<Buffer>(Own<Buffer>(buffer));
    state_.indexFormat = format;
    state_.indexOffset = offset;
}

void DeviceContext::IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology)
{
    Guard guard(device_->contextLock());
    state_.topology = topology;
}

void DeviceContext::VSSetShader(ID3D11VertexShader *shader, ID3D11ClassInstance *const *, UINT)
{
    Guard guard(device_->contextLock());
    state_.vertexShader = ComRef<VertexShader>(Own<VertexShader>(shader));
}

void DeviceContext::VSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer *const *buffers)
{
    Guard guard(device_->contextLock());
    BindSlots(state_.vertexConstants, startSlot, count, buffers);
}

void DeviceContext::PSSetShader(ID3D11PixelShader *shader, ID3D11ClassInstance *const *, UINT)
{
    Guard guard(device_->contextLock());
    state_.pixelShader = ComRef<PixelShader>(Own<PixelShader>(shader));
}

void DeviceContext::PSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer *const *buffers)
{
    Guard guard(device_->contextLock());
    BindSlots(state_.pixelConstants, startSlot, count, buffers);
}

// Slots outside the given range keep their views, unlike in OMSetRenderTargets.
void DeviceContext::PSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView *const *views)
{
    Guard guard(device_->contextLock());
    BindSlots(state_.pixelViews, startSlot, count, views);
}

void DeviceContext::PSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState *const *samplers)
{
    Guard guard(device_->contextLock());
    BindSlots(state_.pixelSamplers, startSlot, count, samplers);
}

// The device has no geometry stage: unbinding it is all callers do.
void DeviceContext::GSSetShader(ID3D11GeometryShader *, ID3D11ClassInstance *const *, UINT) {}

void DeviceContext::GSSetConstantBuffers(UINT, UINT, ID3D11Buffer *const *) {}

void DeviceContext::RSSetViewports(UINT count, const D3D11_VIEWPORT *viewports)
{
    Guard guard(device_->contextLock());
    // A null array sets the count to 0, which also makes the copy below an empty range that reads
    // nothing.
    state_.viewportCount = viewports ? std::min<UINT>(count, kViewportSlots) : 0;
    std::copy(viewports, viewports + state_.viewportCount, state_.viewports);
}

// With an array, count is its capacity on entry and the number written on return: with 2 viewports
// set, a count of 16 becomes 2. Without one, count just receives the number set, so callers can
// ask for the size first.
void DeviceContext::RSGetViewports(UINT *count, D3D11_VIEWPORT *viewports)
{
    if (!count)
        return;
    Guard guard(device_->contextLock());
    if (viewports) {
        *count = std::min(*count, state_.viewportCount);
        std::copy(state_.viewports, state_.viewports + *count, viewports);
    } else {
        *count = state_.viewportCount;
    }
}

void DeviceContext::RSSetState(ID3D11RasterizerState *state)
{
    Guard guard(device_->contextLock());
    state_.rasterizer = ComRef<RasterizerState>(Own<RasterizerState>(state));
}

// The caller gets a reference of its own to release, or null when no state is bound.
void DeviceContext::RSGetState(ID3D11RasterizerState **state)
{
    Guard guard(device_->contextLock());
    HandOut<ID3D11RasterizerState>(state_.rasterizer.get(), state);
}

void DeviceContext::OMSetRenderTargets(UINT count, ID3D11RenderTargetView *const *views, ID3D11DepthStencilView *)
{
    Guard guard(device_->contextLock());
    // Goes over all slots, not just count of them: after two targets were bound, a call with one
    // unbinds the second. This keeps a later draw from writing to a stale target.
    for (int i = 0; i < kTargetSlots; ++i) {
        RenderTargetView *view = views && UINT(i) < count ? Own<RenderTargetView>(views[i]) : nullptr;
        state_.renderTargets[i] = ComRef<RenderTargetView>(view);
    }
}

void DeviceContext::OMSetBlendState(ID3D11BlendState *state, const FLOAT blendFactor[4], UINT sampleMask)
{
    Guard guard(device_->contextLock());
    state_.blend = ComRef<BlendState>(Own<BlendState>(state));
    // A null blend factor means 1 in all four channels, as the API defines it.
    const FLOAT ones[4] = {1, 1, 1, 1};
    std::copy(blendFactor ? blendFactor : ones, (blendFactor ? blendFactor : ones) + 4, state_.blendFactor);
    state_.sampleMask = sampleMask;
}

void DeviceContext::OMGetRenderTargets(UINT count, ID3D11RenderTargetView **views,
                                       ID3D11DepthStencilView **depthStencil)
{
    Guard guard(device_->contextLock());
    // Each requested entry is written, with null for an unbound slot or one past kTargetSlots, so
    // callers can release what they find without clearing the array first.
    for (UINT i = 0; views && i < count; ++i)
        HandOut<ID3D11RenderTargetView>(i < UINT(kTargetSlots) ? state_.renderTargets[i].get() : nullptr, &views[i]);
    if (depthStencil)
        *depthStencil = nullptr;
}

// Acts on the view passed in at once, whether or not it is bound.
void DeviceContext::ClearRenderTargetView(ID3D11RenderTargetView *view, const FLOAT colorRGBA[4])
{
    RenderTargetView *target = Own<RenderTargetView>(view);
    if (!target || !colorRGBA)
        return;
    Guard guard(device_->contextLock());
    ClearTarget(*target, colorRGBA);
}

void DeviceContext::UpdateSubresource(ID3D11Resource *resource, UINT subresource, const D3D11_BOX *box,
                                      const void *data, UINT rowPitch, UINT)
{
    Guard guard(device_->contextLock());
    bool written = false;
    // A buffer has subresource 0 only and ignores rowPitch. A texture gets the pitch too, because
    // its data comes in rows.
    if (Buffer *buffer = Own<Buffer>(resource))
        written = subresource == 0 && buffer->update(box, data);
    else if (Texture2D *texture = Own<Texture2D>(resource))
        written = texture->update(subresource, box, data, rowPitch);
    // The call returns nothing, so the log is the only sign that the data was not written.
    if (!written)
        LogFailure(E_INVALIDARG, "UpdateSubresource: subresource {} of an unknown or immutable resource, no data, "
                                 "or a box outside it", subresource);
}

// Works on textures only: a buffer on either side makes its cast null and ends in the log message.
// The destination's z coordinate is ignored.
void DeviceContext::CopySubresourceRegion(ID3D11Resource *dst, UINT dstSubresource, UINT dstX, UINT dstY, UINT,
                                          ID3D11Resource *src, UINT srcSubresource, const D3D11_BOX *srcBox)
{
    Texture2D *to = Own<Texture2D>(dst);
    Texture2D *from = Own<Texture2D>(src);
    Guard guard(device_->contextLock());
    if (!to || !from || !CopyRegion(*to, dstSubresource, dstX, dstY, *from, srcSubresource, srcBox))
        LogFailure(E_INVALIDARG, "CopySubresourceRegion: no textures of one single-plane format, or a region "
                                 "outside the source or the destination");
}

void DeviceContext::CopyResource(ID3D11Resource *dst, ID3D11Resource *src)
{
    Texture2D *to = Own<Texture2D>(dst);
    Texture2D *from = Own<Texture2D>(src);
    Guard guard(device_->contextLock());
    const bool same = to && from && to->desc().Width == from->desc().Width && to->desc().Height == from->desc().Height
        && to->desc().ArraySize == from->desc().ArraySize;
    // Starting from same matters: when either cast gave null, copied is false and the loop
    // condition stops before it reads to->desc().
    bool copied = same;
    // Formats are compared inside CopyRegion. A mismatch already fails at slice 0, before anything
    // is written, so no partly copied texture results.
    for (UINT slice = 0; copied && slice < to->desc().ArraySize; ++slice)
        copied = CopyRegion(*to, slice, 0, 0, *from, slice, nullptr);
    if (!copied)
        LogFailure(E_INVALIDARG, "CopyResource: no two textures of one size and single-plane format");
}

// Hands out a pointer straight into the texture's storage, so writes through it need no Unmap to
// take effect. The map type and flags are ignored. The lock covers this call only, not the
// caller's later use of pData.
HRESULT DeviceContext::Map(ID3D11Resource *resource, UINT subresource, D3D11_MAP, UINT,
                           D3D11_MAPPED_SUBRESOURCE *mapped)
{
    Texture2D *texture = Own<Texture2D>(resource);
    if (!texture || !mapped || int(subresource) >= texture->storage().sliceCount())
        return E_INVALIDARG;
    Guard guard(device_->contextLock());
    TextureStorage &storage = texture->storage();
    mapped->pData = storage.row(int(subresource), 0, 0);
    mapped->RowPitch = UINT(storage.plane(0).rowPitch);
    // The size of the whole first plane: a row pitch of 1024 and a height of 256 give 262144
    // bytes.
    mapped->DepthPitch = UINT(storage.plane(0).rowPitch * storage.plane(0).height);
    return S_OK;
}

void DeviceContext::Unmap(ID3D11Resource *, UINT)
{
    // The storage is plain memory: nothing to hand back.
}

void DeviceContext::Draw(UINT vertexCount, UINT startVertex)
{
    Guard guard(device_->contextLock());
    // Spelling out consecutive indices lets ExecuteDraw serve both kinds of draw: startVertex 4
    // and vertexCount 3 give 4, 5, 6.
    std::vector<UINT> indices(vertexCount);
    for (UINT i = 0; i < vertexCount; ++i)
        indices[i] = startVertex + i;
    ExecuteDraw(state_, indices.data(), indices.size());
}

void DeviceContext::DrawIndexed(UINT indexCount, UINT startIndex, INT baseVertex)
{
    Guard guard(device_->contextLock());
    const Buffer *buffer = state_.indexBuffer.get();
    const std::size_t size = state_.indexFormat == DXGI_FORMAT_R16_UINT ? 2 : 4;
    // With another format, size is a meaningless 4, so this test has to come before size is used.
    if (!buffer || (state_.indexFormat != DXGI_FORMAT_R32_UINT && state_.indexFormat != DXGI_FORMAT_R16_UINT))
        return;
    // indexOffset counts bytes and startIndex counts indices: offset 12 and start 6 with 16-bit
    // indices give byte 24. Drawing 36 indices from there takes 72 bytes, so the buffer needs at
    // least 96.
    const std::size_t first = state_.indexOffset + std::size_t(startIndex) * size;
    if (first + std::size_t(indexCount) * size > buffer->size()) {
        LogFailure(E_INVALIDARG, "DrawIndexed: {} indices from {} run past the index buffer", indexCount, startIndex);
        return;
    }
    std::vector<UINT> indices(indexCount);
    for (UINT i = 0; i < indexCount; ++i) {
        std::uint32_t index = 0;
        // memcpy copes with an offset that is not aligned to the index size. A 16-bit index fills
        // only the low two bytes on a little-endian machine, and the zero set above supplies the
        // rest.
        std::memcpy(&index, buffer->bytes() + first + i * size, size);
        // Signed arithmetic because baseVertex may be negative: index 10 with base -4 gives vertex
        // 6.
        indices[i] = static_cast<UINT>(static_cast<INT>(index) + baseVertex);
    }
    ExecuteDraw(state_, indices.data(), indices.size());
}

void DeviceContext::ClearState()
{
    // The lock is recursive, so destructors that call back on this thread can take it again. It is
    // declared before old and thus released after it, which keeps the lock held while the bindings
    // go.
    Guard guard(device_->contextLock());
    // Moved out first: releasing a binding may run destructors that call back here.
    PipelineState old = std::move(state_);
    // Moving only copies plain values such as the topology and the viewport count, so they need
    // this reset to return to their defaults.
    state_ = PipelineState();
}

// Every call completes before it returns: there is nothing to flush.
void DeviceContext::Flush() {}

} // namespace D3D11Soft
