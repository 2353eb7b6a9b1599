/*
 * Builds a rectangle as a four-vertex strip in clip space and draws it. Bind sets the buffer on
 * the context and keeps that context for Draw, so Bind comes first.
 */
#include "Geometry.h"

#include "Context.h"

namespace d3d11 {

namespace {

// Five floats a vertex: position x, y, z, then texture u, v.
struct Vertex {
    float x, y, z;
    float u, v;
};
static_assert(sizeof(Vertex) == 20, "the input layout's stride");

constexpr UINT kQuadVertices = 4;

} // namespace

Geometry::Geometry(D3D11_PRIMITIVE_TOPOLOGY topology, UINT vertexCount, UINT stride,
                   Microsoft::WRL::ComPtr<ID3D11Buffer> buffer)
    : m_topology(topology), m_vertexCount(vertexCount), m_stride(stride), m_buffer(std::move(buffer))
{
}

std::shared_ptr<Geometry> Geometry::CreateQuad(ID3D11Device *device, float x, float y, float width, float height,
                                               bool flip)
{
    // Maps 0 to 1 with y down onto -1 to 1 with y up: x 0.25, y 0, width 0.5, height 1 gives left
    // -0.5, right 0.5, top 1, bottom -1.
    const float left = 2 * x - 1;
    const float top = 1 - 2 * y;
    const float right = left + 2 * width;
    const float bottom = top - 2 * height;
    // v is 0 at the texture's first row, so without a flip the quad's top edge samples that row.
    const float upper = flip ? 1.0f : 0.0f;
    const float lower = flip ? 0.0f : 1.0f;
    // The order matters: top left, top right, bottom left runs clockwise, which the default
    // rasterizer state takes as front-facing and does not cull.
    const Vertex vertices[kQuadVertices] = {
        {left, top, 1.0f, 0.0f, upper},
        {right, top, 1.0f, 1.0f, upper},
        {left, bottom, 1.0f, 0.0f, lower},
        {right, bottom, 1.0f, 1.0f, lower},
    };
    D3D11_BUFFER_DESC desc = {};
    desc.ByteWidth = sizeof(vertices);
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
    const D3D11_SUBRESOURCE_DATA data = {vertices, 0, 0};
    Microsoft::WRL::ComPtr<ID3D11Buffer> buffer;
    if (FAILED(device->CreateBuffer(&desc, &data, buffer.GetAddressOf())))
        return nullptr;
    return std::make_shared<Geometry>(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP, kQuadVertices, UINT(sizeof(Vertex)),
                                      std::move(buffer));
}

void Geometry::Bind(const std::shared_ptr<Context> &context)
{
    m_context = context;
    ID3D11Buffer *buffers[] = {m_buffer.Get()};
    const UINT offsets[] = {0};
    context->Get()->IASetVertexBuffers(0, 1, buffers, &m_stride, offsets);
    context->Get()->IASetPrimitiveTopology(m_topology);
}

void Geometry::Draw()
{
    // Before Bind there is no context, and the call does nothing.
    if (m_context)
        m_context->Get()->Draw(m_vertexCount, 0);
}

} // namespace d3d11
