/*
 * Brings the capture texture up to date from one acquired frame. Apply builds the frame's geometry
 * and a shift, runs the moves, and draws the dirty rectangles only if the moves succeeded. Both
 * steps read the same metadata block, in which the move records come first and the dirty
 * rectangles follow directly. The scratch texture and the target view are created on first need
 * and then reused, so one updater belongs to one capture texture. A failed Direct3D call ends the
 * frame and returns the status Classify gives.
 */
#include "SurfaceUpdater.h"

#include "CaptureFailure.h"
#include "DuplicationGeometry.h"

#include <new>

using CaptureFailure::Classify;
using CaptureFailure::ExpectedList;
using Microsoft::WRL::ComPtr;

namespace {

// A rectangle is drawn as two separate triangles of a triangle list, so no vertices are shared.
constexpr UINT kVerticesPerRect = 6;

// Front 0 and back 1 give the box the depth of one that a 2D texture needs; an empty box would
// copy nothing. The casts are unsigned, so the rectangle must have no negative edge.
D3D11_BOX BoxOf(const RECT &rect)
{
    return {UINT(rect.left), UINT(rect.top), 0, UINT(rect.right), UINT(rect.bottom), 1};
}

RECT Shifted(const RECT &rect, POINT shift)
{
    return {rect.left + shift.x, rect.top + shift.y, rect.right + shift.x, rect.bottom + shift.y};
}

SIZE SizeOf(ID3D11Texture2D *texture)
{
    D3D11_TEXTURE2D_DESC desc;
    texture->GetDesc(&desc);
    return {LONG(desc.Width), LONG(desc.Height)};
}

} // namespace

SurfaceUpdater::SurfaceUpdater(const ThreadDxResources &resources) : dx_(resources) {}

// Defined here because the header only forward-declares CaptureVertex, and deleting the array
// needs the complete type.
SurfaceUpdater::~SurfaceUpdater() = default;

CaptureStatus SurfaceUpdater::Apply(const AcquiredFrame &frame, ID3D11Texture2D *captureTexture,
                                    const DXGI_OUTPUT_DESC &output, POINT offset)
{
    if (frame.info.TotalMetadataBufferSize == 0)
        return CaptureStatus::Ok;
    const DuplicationGeometry geometry(output.Rotation, output.DesktopCoordinates, offset, SizeOf(captureTexture),
                                       SizeOf(frame.image));
    // Takes positions within the output to positions in the texture. With the output's left edge
    // at 1920 and an offset of 0, x = 10 lands at 1930; with an offset of 1920 it stays at 10.
    const POINT shift = {output.DesktopCoordinates.left - offset.x, output.DesktopCoordinates.top - offset.y};
    // Moves go first because they read pixels the texture still holds from earlier frames; drawing
    // dirty rectangles before them could overwrite those sources.
    CaptureStatus status = frame.moveCount ? CopyMoves(frame, captureTexture, geometry, shift) : CaptureStatus::Ok;
    if (status == CaptureStatus::Ok && frame.dirtyCount)
        status = DrawDirty(frame, captureTexture, geometry);
    return status;
}

CaptureStatus SurfaceUpdater::CopyMoves(const AcquiredFrame &frame, ID3D11Texture2D *captureTexture,
                                        const DuplicationGeometry &geometry, POINT shift)
{
    // Made once with the size and format of the capture texture, so later calls must pass a
    // texture that matches it.
    if (!moveScratch_) {
        D3D11_TEXTURE2D_DESC desc;
        captureTexture->GetDesc(&desc);
        desc.BindFlags = D3D11_BIND_RENDER_TARGET;
        // Clears the sharing flag copied from the capture texture; the scratch copy is used on
        // this device only.
        desc.MiscFlags = 0;
        const HRESULT hr = dx_.device->CreateTexture2D(&desc, nullptr, moveScratch_.GetAddressOf());
        if (FAILED(hr))
            return Classify(dx_.device.Get(), "Failed to create staging texture for move rects", hr,
                            ExpectedList::Transition);
    }
    const auto *moves = reinterpret_cast<const DXGI_OUTDUPL_MOVE_RECT *>(frame.metadata);
    for (UINT i = 0; i < frame.moveCount; ++i) {
        const DuplicationGeometry::MoveCopy copy = geometry.Move(moves[i]);
        const D3D11_BOX from = BoxOf(Shifted(copy.source, shift));
        // A move's source and destination may overlap, and Direct3D does not allow overlapping
        // copies within one subresource. The pixels are therefore parked in the scratch texture at
        // the unshifted source position, then copied back to the shifted destination.
        dx_.context->CopySubresourceRegion(moveScratch_.Get(), 0, UINT(copy.source.left), UINT(copy.source.top), 0,
                                        captureTexture, 0, &from);
        const D3D11_BOX back = BoxOf(copy.source);
        dx_.context->CopySubresourceRegion(captureTexture, 0, UINT(copy.destination.left + shift.x),
                                        UINT(copy.destination.top + shift.y), 0, moveScratch_.Get(), 0, &back);
    }
    return CaptureStatus::Ok;
}

CaptureStatus SurfaceUpdater::DrawDirty(const AcquiredFrame &frame, ID3D11Texture2D *captureTexture,
                                        const DuplicationGeometry &geometry)
{
    HRESULT hr = S_OK;
    // The view stays tied to the texture of the first call, so every later call has to pass that
    // same texture.
    if (!targetView_) {
        hr = dx_.device->CreateRenderTargetView(captureTexture, nullptr, targetView_.GetAddressOf());
        if (FAILED(hr))
            return Classify(dx_.device.Get(), "Failed to create render target view for dirty rects", hr,
                            ExpectedList::Transition);
    }
    D3D11_TEXTURE2D_DESC imageDesc;
    frame.image->GetDesc(&imageDesc);
    D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc = {};
    viewDesc.Format = imageDesc.Format;
    viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    viewDesc.Texture2D.MostDetailedMip = imageDesc.MipLevels - 1;
    viewDesc.Texture2D.MipLevels = imageDesc.MipLevels;
    ComPtr<ID3D11ShaderResourceView> imageView;
    hr = dx_.device->CreateShaderResourceView(frame.image, &viewDesc, imageView.GetAddressOf());
    if (FAILED(hr))
        return Classify(dx_.device.Get(), "Failed to create shader resource view for dirty rects", hr,
                        ExpectedList::Transition);

    const FLOAT blendFactor[4] = {0, 0, 0, 0};
    // The null state turns blending off, so drawn pixels replace the old ones.
    dx_.context->OMSetBlendState(nullptr, blendFactor, 0xffffffffu);
    dx_.context->OMSetRenderTargets(1, targetView_.GetAddressOf(), nullptr);
    dx_.context->VSSetShader(dx_.vertexShader.Get(), nullptr, 0);
    dx_.context->PSSetShader(dx_.pixelShader.Get(), nullptr, 0);
    dx_.context->PSSetShaderResources(0, 1, imageView.GetAddressOf());
    dx_.context->PSSetSamplers(0, 1, dx_.sampler.GetAddressOf());
    dx_.context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);

    // Three dirty rectangles need 18 vertices. The memory is replaced only when too small; old
    // contents need no copying because every frame writes its vertices anew.
    const UINT bytesNeeded = frame.dirtyCount * kVerticesPerRect * sizeof(CaptureVertex);
    if (vertexCapacityBytes_ < bytesNeeded) {
        vertices_.reset();
        vertices_.reset(new (std::nothrow) CaptureVertex[frame.dirtyCount * kVerticesPerRect]);
        if (!vertices_) {
            // A zero capacity makes the next frame try the allocation again instead of writing
            // through a null pointer.
            vertexCapacityBytes_ = 0;
            return Classify(nullptr, "Failed to allocate memory for dirty vertex buffer.", E_OUTOFMEMORY,
                            ExpectedList::None);
        }
        vertexCapacityBytes_ = bytesNeeded;
    }
    // A move record is 24 bytes, a POINT and a RECT, so after two moves the dirty rectangles start
    // at byte 48.
    const auto *dirty = reinterpret_cast<const RECT *>(frame.metadata + frame.moveCount * sizeof(DXGI_OUTDUPL_MOVE_RECT));
    for (UINT i = 0; i < frame.dirtyCount; ++i)
        geometry.DirtyVertices(dirty[i], &vertices_[i * kVerticesPerRect]);
    D3D11_TEXTURE2D_DESC targetDesc;
    captureTexture->GetDesc(&targetDesc);
    return DrawVertices(frame.dirtyCount, targetDesc);
}

CaptureStatus SurfaceUpdater::DrawVertices(UINT rectCount, const D3D11_TEXTURE2D_DESC &target)
{
    D3D11_BUFFER_DESC bufferDesc = {};
    bufferDesc.Usage = D3D11_USAGE_DEFAULT;
    // Sized by this frame's rectangles, not by the capacity, which may be larger. The count must
    // not be zero, which Apply checks before drawing.
    bufferDesc.ByteWidth = rectCount * kVerticesPerRect * sizeof(CaptureVertex);
    bufferDesc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
    const D3D11_SUBRESOURCE_DATA data = {vertices_.get(), 0, 0};
    ComPtr<ID3D11Buffer> buffer;
    const HRESULT hr = dx_.device->CreateBuffer(&bufferDesc, &data, buffer.GetAddressOf());
    if (FAILED(hr))
        return Classify(dx_.device.Get(), "Failed to create vertex buffer in dirty rect processing", hr,
                        ExpectedList::Transition);
    const UINT stride = sizeof(CaptureVertex);
    const UINT offset = 0;
    dx_.context->IASetVertexBuffers(0, 1, buffer.GetAddressOf(), &stride, &offset);
    const D3D11_VIEWPORT viewport = {0, 0, FLOAT(target.Width), FLOAT(target.Height), 0.0f, 1.0f};
    dx_.context->RSSetViewports(1, &viewport);
    dx_.context->Draw(rectCount * kVerticesPerRect, 0);
    return CaptureStatus::Ok;
}

// Also empties dx_, which is not filled again, so no frame with metadata may be applied
// afterwards. The vertex memory stays until destruction.
void SurfaceUpdater::Release()
{
    targetView_ = nullptr;
    moveScratch_ = nullptr;
    dx_.Release();
}
