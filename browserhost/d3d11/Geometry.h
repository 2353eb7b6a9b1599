#pragma once

#include <d3d11.h>
#include <wrl/client.h>

#include <memory>

namespace d3d11 {

class Context;

// A vertex buffer with its topology: the four-vertex quad.
class Geometry
{
public:
    // The rectangle in units of the target, 0 to 1 with y growing downwards;
    // `flip` mirrors the image vertically. Empty when the buffer cannot be made.
    static std::shared_ptr<Geometry> CreateQuad(ID3D11Device *device, float x, float y, float width, float height,
                                                bool flip);

    void Bind(const std::shared_ptr<Context> &context);
    void Unbind() {}
    void Draw();

    D3D11_PRIMITIVE_TOPOLOGY Topology() const { return m_topology; }
    UINT VertexCount() const { return m_vertexCount; }
    UINT Stride() const { return m_stride; }
    ID3D11Buffer *VertexBuffer() const { return m_buffer.Get(); }

    Geometry(D3D11_PRIMITIVE_TOPOLOGY topology, UINT vertexCount, UINT stride,
             Microsoft::WRL::ComPtr<ID3D11Buffer> buffer);

private:
    D3D11_PRIMITIVE_TOPOLOGY m_topology;
    UINT m_vertexCount;
    UINT m_stride;
    Microsoft::WRL::ComPtr<ID3D11Buffer> m_buffer;
    std::shared_ptr<Context> m_context;
};

} // namespace d3d11
