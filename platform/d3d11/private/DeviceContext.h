/*
 * Declares the immediate context, through which callers bind pipeline state, move resource data
 * and issue draws. The setters for the IA, VS, PS, GS, RS and OM stages record bindings that stay
 * in force for later calls, while clears, copies, maps and draws act on resources. One set of
 * bindings serves the whole context, so a draw sees whatever was bound last, and a plain pointer
 * leads back to the device.
 */
#pragma once

#include "PipelineState.h"
#include "d3d11.h"

namespace D3D11Soft {

class Device;

// The immediate context. Every call takes the device's lock for that call only:
// callers hold their own locks across calls, and a lock held here across calls
// would deadlock against them.
class DeviceContext final : public ID3D11DeviceContext
{
public:
    // Stores the pointer without taking a reference, so the device must outlive the context.
    explicit DeviceContext(Device *device) : device_(device) {}
    Device &device() const { return *device_; }

    HRESULT QueryInterface(REFIID iid, void **object) override;
    // HandOutDevice pays for each context pointer it gives away with a reference on the device, so
    // a caller's Release here has to balance against the device's count.
    ULONG AddRef() override;
    ULONG Release() override;
    void GetDevice(ID3D11Device **device) override;

    void IASetInputLayout(ID3D11InputLayout *layout) override;
    // ExecuteDraw fetches vertices from slot 0 alone, with the stride and offset bound beside the
    // buffer.
    void IASetVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer *const *buffers, const UINT *strides,
                            const UINT *offsets) override;
    void IASetIndexBuffer(ID3D11Buffer *buffer, DXGI_FORMAT format, UINT offset) override;
    void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) override;

    void VSSetShader(ID3D11VertexShader *shader, ID3D11ClassInstance *const *instances,
                     UINT instanceCount) override;
    void VSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer *const *buffers) override;
    void PSSetShader(ID3D11PixelShader *shader, ID3D11ClassInstance *const *instances,
                     UINT instanceCount) override;
    // ExecuteDraw reads the area block from slot 1 and the time block from slot 2.
    void PSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer *const *buffers) override;
    // A draw takes views from slot 0 up to the first empty slot, so a gap hides the views after
    // it.
    void PSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView *const *views) override;
    void PSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState *const *samplers) override;
    void GSSetShader(ID3D11GeometryShader *shader, ID3D11ClassInstance *const *instances,
                     UINT instanceCount) override;
    void GSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer *const *buffers) override;

    void RSSetViewports(UINT count, const D3D11_VIEWPORT *viewports) override;
    void RSGetViewports(UINT *count, D3D11_VIEWPORT *viewports) override;
    void RSSetState(ID3D11RasterizerState *state) override;
    void RSGetState(ID3D11RasterizerState **state) override;

    void OMSetRenderTargets(UINT count, ID3D11RenderTargetView *const *views,
                            ID3D11DepthStencilView *depthStencil) override;
    void OMSetBlendState(ID3D11BlendState *state, const FLOAT blendFactor[4], UINT sampleMask) override;
    void OMGetRenderTargets(UINT count, ID3D11RenderTargetView **views,
                            ID3D11DepthStencilView **depthStencil) override;

    void ClearRenderTargetView(ID3D11RenderTargetView *view, const FLOAT colorRGBA[4]) override;
    void UpdateSubresource(ID3D11Resource *resource, UINT subresource, const D3D11_BOX *box, const void *data,
                           UINT rowPitch, UINT depthPitch) override;
    void CopySubresourceRegion(ID3D11Resource *dst, UINT dstSubresource, UINT dstX, UINT dstY, UINT dstZ,
                               ID3D11Resource *src, UINT srcSubresource, const D3D11_BOX *srcBox) override;
    void CopyResource(ID3D11Resource *dst, ID3D11Resource *src) override;
    HRESULT Map(ID3D11Resource *resource, UINT subresource, D3D11_MAP mapType, UINT mapFlags,
                D3D11_MAPPED_SUBRESOURCE *mapped) override;
    void Unmap(ID3D11Resource *resource, UINT subresource) override;
    void Draw(UINT vertexCount, UINT startVertex) override;
    void DrawIndexed(UINT indexCount, UINT startIndex, INT baseVertex) override;
    void ClearState() override;
    void Flush() override;

private:
    Device *device_;
    // ExecuteDraw takes this type by const reference, so drawing leaves the bindings as they were.
    PipelineState state_;
};

} // namespace D3D11Soft
