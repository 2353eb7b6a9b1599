/*
 * Draws textured quads and outlines into an offscreen texture and hands the result back as a
 * QImage. The constructor builds the buffers, shaders and states and binds those that stay the
 * same between draws; ready() turns true once all of that has worked. Each draw then goes through
 * bindArea(), which overwrites one shared vertex buffer and one shared area block, before it picks
 * its index buffer and topology. Callers check ready() first, then clear, set the time, draw, and
 * read the target with frame().
 */
#include "Canvas.h"

#include "TestEnvironment.h"
#include "d3dcompiler.h"

#include <QDir>
#include <QFile>

#include <cstring>

namespace {

const char kEffect[] = "float4 VS(float4 p : POSITION) : SV_POSITION { return p; }\n"
                       "float4 PS(float4 p : SV_POSITION) : SV_TARGET { return p; }\n";

// Twenty bytes without padding: the position at 0 and the texture coordinates at 12, as the input
// layout and the stride in bindArea() expect. Four of them fill the 80-byte vertex buffer.
struct Vertex {
    float x, y, z, u, v;
};

// With null data the buffer is created without initial content, and the caller has to name T
// because it can't be deduced from nullptr. Otherwise data must hold at least `size` bytes.
template<typename T>
HRESULT MakeBuffer(ID3D11Device *device, const T *data, UINT size, UINT bind, ID3D11Buffer **out)
{
    const D3D11_BUFFER_DESC desc = {size, D3D11_USAGE_DEFAULT, bind, 0, 0, 0};
    const D3D11_SUBRESOURCE_DATA initial = {data, 0, 0};
    return device->CreateBuffer(&desc, data ? &initial : nullptr, out);
}

// Writes the effect text to a file on each call, since the compiler entry point used here takes a
// path. A failure comes back as a null blob, which the constructor tests for.
ComPtr<ID3DBlob> Compile(const char *entry, const char *profile)
{
    const QString folder = TestEnvironment::TempRoot() + "/canvas-effect";
    QDir().mkpath(folder);
    QFile file(folder + "/default.fx");
    if (file.open(QIODevice::WriteOnly))
        file.write(kEffect);
    // Closing flushes the text to disk before the compiler opens the file.
    file.close();
    ComPtr<ID3DBlob> code;
    D3DCompileFromFile(file.fileName().toStdWString().c_str(), nullptr, D3D_COMPILE_STANDARD_FILE_INCLUDE, entry,
                       profile, 0, 0, code.ReleaseAndGetAddressOf(), nullptr);
    return code;
}

} // namespace

std::array<QPointF, 4> Rect(double left, double top, double right, double bottom)
{
    return {QPointF(left, top), QPointF(right, top), QPointF(right, bottom), QPointF(left, bottom)};
}

// Any failed step returns early and leaves ready_ false, with the later members still null.
Canvas::Canvas(int width, int height, DXGI_FORMAT format)
{
    if (FAILED(d_.create()))
        return;
    D3D11_TEXTURE2D_DESC desc = TextureDesc(width, height, format);
    desc.BindFlags |= D3D11_BIND_RENDER_TARGET;
    ID3D11Device *dev = d_.device.Get();
    if (FAILED(dev->CreateTexture2D(&desc, nullptr, target_.ReleaseAndGetAddressOf()))
        || FAILED(dev->CreateRenderTargetView(target_.Get(), nullptr, targetView_.ReleaseAndGetAddressOf())))
        return;

    // Twenty floats make the 80 bytes of the block. Width and height are copied as integer bits,
    // because an assignment would convert them to float; the matrix starts at float 4, byte 16.
    float frame[20] = {};
    std::memcpy(frame, &width, 4);
    std::memcpy(frame + 1, &height, 4);
    // Maps target pixels to clip space, with the translation in the last row: x becomes 2x/width -
    // 1 and y becomes 1 - 2y/height. On a canvas 100 wide, x = 25 gives -0.5; y = 0 gives 1, the
    // top edge.
    const float projection[16] = {2.0f / width, 0, 0, 0, 0, -2.0f / height, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
    std::memcpy(frame + 4, projection, sizeof projection);
    // Corner numbers run from top-left clockwise. The first two rows are strips of four that cut
    // the quad along the diagonals 0-2 and 1-3; their fifth entry is padding, left out by the size
    // of 16 bytes below. The third row returns to corner 0 to close the outline, so it needs 20
    // bytes.
    const UINT quadIndices[3][5] = {{3, 0, 2, 1, 0}, {2, 1, 3, 0, 0}, {0, 1, 2, 3, 0}};
    ComPtr<ID3DBlob> vsCode = Compile("VS", "vs_5_0");
    ComPtr<ID3DBlob> psCode = Compile("PS", "ps_5_0");
    const D3D11_INPUT_ELEMENT_DESC layout[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    D3D11_SAMPLER_DESC sampler = {};
    sampler.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
    sampler.AddressU = sampler.AddressV = sampler.AddressW = D3D11_TEXTURE_ADDRESS_WRAP;
    sampler.ComparisonFunc = D3D11_COMPARISON_NEVER;
    sampler.MaxLOD = 1;
    // Colour is mixed by source alpha, while the alpha channels are added. White at alpha 0.5 over
    // opaque black gives colour 0.5 and alpha 1.5, which an 8-bit UNORM target stores as 1.
    D3D11_BLEND_DESC blend = {};
    blend.RenderTarget[0] = {TRUE, D3D11_BLEND_SRC_ALPHA, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD,
                             D3D11_BLEND_ONE, D3D11_BLEND_ONE, D3D11_BLEND_OP_ADD, D3D11_COLOR_WRITE_ENABLE_ALL};
    D3D11_RASTERIZER_DESC lines = {};
    lines.FillMode = D3D11_FILL_WIREFRAME;
    lines.CullMode = D3D11_CULL_NONE;
    lines.DepthClipEnable = TRUE;
    lines.AntialiasedLineEnable = TRUE;
    // The blobs are tested first because the shader and layout calls further down the chain
    // dereference them; || stops at the first failure.
    if (!vsCode.Get() || !psCode.Get()
        || FAILED(MakeBuffer(dev, frame, 80, D3D11_BIND_CONSTANT_BUFFER, frameBlock_.ReleaseAndGetAddressOf()))
        || FAILED(MakeBuffer<int>(dev, nullptr, 80, D3D11_BIND_CONSTANT_BUFFER, timeBlock_.ReleaseAndGetAddressOf()))
        || FAILED(MakeBuffer<int>(dev, nullptr, 192, D3D11_BIND_CONSTANT_BUFFER, areaBlock_.ReleaseAndGetAddressOf()))
        || FAILED(MakeBuffer<Vertex>(dev, nullptr, 80, D3D11_BIND_VERTEX_BUFFER, vertices_.ReleaseAndGetAddressOf()))
        || FAILED(MakeBuffer(dev, quadIndices[0], 16, D3D11_BIND_INDEX_BUFFER, indices_[0].ReleaseAndGetAddressOf()))
        || FAILED(MakeBuffer(dev, quadIndices[1], 16, D3D11_BIND_INDEX_BUFFER, indices_[1].ReleaseAndGetAddressOf()))
        || FAILED(MakeBuffer(dev, quadIndices[2], 20, D3D11_BIND_INDEX_BUFFER, indices_[2].ReleaseAndGetAddressOf()))
        || FAILED(dev->CreateVertexShader(vsCode->GetBufferPointer(), vsCode->GetBufferSize(), nullptr, vs_.ReleaseAndGetAddressOf()))
        || FAILED(dev->CreatePixelShader(psCode->GetBufferPointer(), psCode->GetBufferSize(), nullptr, ps_.ReleaseAndGetAddressOf()))
        || FAILED(dev->CreateInputLayout(layout, 2, vsCode->GetBufferPointer(), vsCode->GetBufferSize(),
                                         layout_.ReleaseAndGetAddressOf()))
        || FAILED(dev->CreateSamplerState(&sampler, sampler_.ReleaseAndGetAddressOf()))
        || FAILED(dev->CreateBlendState(&blend, blend_.ReleaseAndGetAddressOf()))
        || FAILED(dev->CreateRasterizerState(&lines, lines_.ReleaseAndGetAddressOf())))
        return;

    // These bindings stay on the context, which is why the draw methods set just the vertices,
    // area block, views, indices and topology.
    ID3D11DeviceContext *ctx = d_.context.Get();
    const D3D11_VIEWPORT viewport = {0, 0, float(width), float(height), 0, 1};
    ctx->RSSetViewports(1, &viewport);
    ID3D11RenderTargetView *targets[] = {targetView_.Get()};
    ctx->OMSetRenderTargets(1, targets, nullptr);
    ctx->IASetInputLayout(layout_.Get());
    ctx->VSSetShader(vs_.Get(), nullptr, 0);
    ctx->PSSetShader(ps_.Get(), nullptr, 0);
    ID3D11SamplerState *samplers[] = {sampler_.Get()};
    ctx->PSSetSamplers(0, 1, samplers);
    // Slot 1 is left empty here; bindArea() puts the area block there before a draw.
    ID3D11Buffer *frameAndTime[] = {frameBlock_.Get(), nullptr, timeBlock_.Get()};
    ctx->VSSetConstantBuffers(0, 3, frameAndTime);
    ctx->PSSetConstantBuffers(0, 3, frameAndTime);
    const FLOAT factor[4] = {0, 0, 0, 0};
    ctx->OMSetBlendState(blend_.Get(), factor, 0xffffffffu);
    ready_ = true;
}

void Canvas::clear(float r, float g, float b, float a)
{
    const FLOAT colour[4] = {r, g, b, a};
    d_.context->ClearRenderTargetView(targetView_.Get(), colour);
}

void Canvas::setTime(int milliseconds)
{
    // An update without a box reads the full 80 bytes of the buffer, so the array has to be this
    // long although only its first int carries a value.
    int block[20] = {milliseconds};
    d_.context->UpdateSubresource(timeBlock_.Get(), 0, nullptr, block, 0, 0);
}

// The format says how the bytes are read; nothing is converted. If the texture or the view can't
// be created, the result is null.
ComPtr<ID3D11ShaderResourceView> Canvas::view(const QImage &picture, DXGI_FORMAT format, UINT misc)
{
    // QImage may pad its rows, so the pitch is bytesPerLine() and not width times 4.
    const D3D11_SUBRESOURCE_DATA data = {picture.constBits(), UINT(picture.bytesPerLine()), 0};
    ComPtr<ID3D11Texture2D> texture;
    ComPtr<ID3D11ShaderResourceView> view;
    if (SUCCEEDED(CreateTexture(d_.device.Get(), TextureDesc(picture.width(), picture.height(), format, 1, misc), &data,
                                texture.ReleaseAndGetAddressOf())))
        d_.device->CreateShaderResourceView(texture.Get(), nullptr, view.ReleaseAndGetAddressOf());
    return view;
}

void Canvas::bindArea(const std::array<QPointF, 4> &corners, const AreaBlock &block)
{
    // Paired with the corners by index, so corners given in another order turn or mirror the
    // picture.
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i)
        quad[i] = {float(corners[i].x()), float(corners[i].y()), 0, uv[i][0], uv[i][1]};
    ID3D11DeviceContext *ctx = d_.context.Get();
    ctx->UpdateSubresource(vertices_.Get(), 0, nullptr, quad, 0, 0);
    ctx->UpdateSubresource(areaBlock_.Get(), 0, nullptr, &block, 0, 0);
    ID3D11Buffer *vb[] = {vertices_.Get()};
    const UINT stride = 20, offset = 0;
    ctx->IASetVertexBuffers(0, 1, vb, &stride, &offset);
    ID3D11Buffer *area[] = {areaBlock_.Get()};
    ctx->VSSetConstantBuffers(1, 1, area);
    ctx->PSSetConstantBuffers(1, 1, area);
}

void Canvas::drawArea(const std::array<QPointF, 4> &corners, const AreaBlock &block,
                      const std::vector<ID3D11ShaderResourceView *> &views, int indexBuffer)
{
    bindArea(corners, block);
    ID3D11DeviceContext *ctx = d_.context.Get();
    // Binds from slot 0 upwards. Slots beyond views.size() keep what an earlier draw put there.
    ctx->PSSetShaderResources(0, UINT(views.size()), views.data());
    ctx->IASetIndexBuffer(indices_[indexBuffer].Get(), DXGI_FORMAT_R32_UINT, 0);
    ctx->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
    ctx->DrawIndexed(4, 0, 0);
}

void Canvas::drawOutline(const std::array<QPointF, 4> &corners, const float colour[4])
{
    AreaBlock block;
    block.renderMode = 2;
    std::copy(colour, colour + 4, block.color);
    bindArea(corners, block);
    ID3D11DeviceContext *ctx = d_.context.Get();
    // The state is saved and put back so that the next area is filled again. A null state stands
    // for the default one, and setting null restores it.
    ComPtr<ID3D11RasterizerState> saved;
    ctx->RSGetState(saved.ReleaseAndGetAddressOf());
    ctx->RSSetState(lines_.Get());
    ctx->IASetIndexBuffer(indices_[2].Get(), DXGI_FORMAT_R32_UINT, 0);
    ctx->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP);
    // Five indices, 0 1 2 3 0, give four edges.
    ctx->DrawIndexed(5, 0, 0);
    ctx->RSSetState(saved.Get());
}

QImage Canvas::frame() const
{
    return D3D11Test::ReadTexture(target_.Get());
}
