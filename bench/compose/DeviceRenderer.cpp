/*
 * Draws textured quads through Direct3D 11 calls and reads the result back as an image. create()
 * has to succeed first, since the other calls use its device, context and target. addPicture() and
 * addVideo() each fill a constant block and a texture, then hand them to addArea(), which makes
 * the GPU objects and appends them to the list. renderFrame() binds the shared pipeline state once
 * and walks that list, changing only the buffers and views for each area. For video,
 * setVideoFrame() replaces the texels between frames while the views stay the same.
 */
#include "DeviceRenderer.h"

#include "CBScreenFrame.h"
#include "D3D11TestHooks.h"
#include "HD3DDeviceSetup.h"

#include <QCoreApplication>
#include <wrl/client.h>

#include <cstring>

namespace {

// The per-area block of the default effect, with the fields the scene sets.
struct AreaBlock {
    // Field order and sizes are the layout the shader reads, so nothing may be moved or inserted.
    // The number in a reserved field's name is its byte offset: reserved24 follows six 4-byte
    // fields.
    int32_t renderMode = 0, playPhase = 0, textureFormat = 5;
    float progress = 0;
    int32_t beginTime = 0, period = 0, reserved24 = 1;
    float alpha = 0, luminance = 1, saturation = 1, contrast = 1, feather = 0;
    int32_t colorReverse = 0, dazzle = 0, fadeTime = 0, fadeStart = 0, reserved64[4] = {};
    float color[4] = {};
    float pageOffset = 0;
    int32_t pageIndex = 0, limitedRange = 0, reserved108 = 0, clip[4] = {};
    int32_t textureMode = 0, alignment = 0, disableStretch = 0, effect = 0;
    int32_t areaWidth = 0, areaHeight = 0, textureWidth = 0, textureHeight = 0;
    int32_t tileWidth = 0, tileHeight = 0, pageWidth = 0, pageHeight = 0;
    int32_t keepAspectRatio = 0;
    float reserved180[3] = {};
};
// Catches a lost or added field at compile time. Constant buffer sizes must also be multiples of
// 16, and 192 is 12 * 16.
static_assert(sizeof(AreaBlock) == 192, "the per-area block is 192 bytes");

// 20 bytes with no padding; renderFrame() passes this size as the stride, and the order must agree
// with the input layout.
struct Vertex {
    float position[3];
    float texcoord[2];
};

// One mip level, one slice and no multisampling; callers choose only size, format and binding.
D3D11_TEXTURE2D_DESC TextureDesc(int width, int height, DXGI_FORMAT format, UINT bind)
{
    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = UINT(width);
    desc.Height = UINT(height);
    desc.MipLevels = desc.ArraySize = 1;
    desc.Format = format;
    desc.SampleDesc = {1, 0};
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = bind;
    return desc;
}

// The data is copied during creation, so callers can pass arrays from their own stack.
bool MakeBuffer(ID3D11Device *device, UINT bind, const void *data, UINT size, ID3D11Buffer **buffer)
{
    D3D11_BUFFER_DESC desc = {};
    desc.ByteWidth = size;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = bind;
    const D3D11_SUBRESOURCE_DATA initial = {data, 0, 0};
    return SUCCEEDED(device->CreateBuffer(&desc, &initial, buffer));
}

} // namespace

DeviceRenderer::DeviceRenderer(int width, int height) : width(width), height(height) {}

DeviceRenderer::~DeviceRenderer()
{
    for (Area &area : areas) {
        SafeRelease(area.vertices);
        SafeRelease(area.constants);
        SafeRelease(area.views);
    }
    SafeRelease(video);
    SafeRelease(target);
    SafeRelease(targetTexture);
}

// Stops at the first step that fails. errorString is written without a check, so it must not be
// null.
bool DeviceRenderer::create(QString *errorString)
{
    auto fail = [errorString](const char *what) {
        *errorString = what;
        return false;
    };
    using Lumo::HD3DDeviceSetup;
    if (FAILED(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION, &d3d.device,
                                 nullptr, &d3d.context)))
        return fail("no device");
    // Plain copies of the pointers in d3d, with no reference of their own.
    device = d3d.device;
    context = d3d.context;
    const D3D11_TEXTURE2D_DESC desc = TextureDesc(width, height, DXGI_FORMAT_B8G8R8A8_UNORM, D3D11_BIND_RENDER_TARGET);
    if (FAILED(device->CreateTexture2D(&desc, nullptr, &targetTexture))
        || FAILED(device->CreateRenderTargetView(targetTexture, nullptr, &target)))
        return fail("no render target");

    // The canvases' own pipeline objects, made by the same steps.
    const QString effect = QCoreApplication::applicationDirPath() + "/../bin/Effects/default.fx";
    // The effect path starts from the program's own directory, so the working directory doesn't
    // matter.
    if (FAILED(HD3DDeviceSetup::CreateShaders(effect.toStdWString(), nullptr, d3d)))
        return fail("Effects/default.fx did not compile (build the resources first)");
    Lumo::CBScreenFrame frame;
    frame.width = width;
    frame.height = height;
    // Written for row vectors, with the translation in the last row: x from 0 to width becomes -1
    // to 1, and y from 0 to height becomes 1 to -1.
    frame.transform = {2.0f / width, 0, 0, 0, 0, -2.0f / height, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
    if (FAILED(HD3DDeviceSetup::CreateConstantBuffers(&frame, d3d)) || FAILED(HD3DDeviceSetup::CreateIndexBuffers(d3d)))
        return fail("no buffers");
    if (FAILED(HD3DDeviceSetup::CreateStates(false, d3d)))
        return fail("no blend state");
    return true;
}

bool DeviceRenderer::addPicture(const QPointF corners[4], const QImage &picture, int formatCode, const Look &look)
{
    AreaBlock block;
    block.textureFormat = formatCode;
    block.areaWidth = block.textureWidth = block.tileWidth = block.pageWidth = picture.width();
    block.areaHeight = block.textureHeight = block.tileHeight = block.pageHeight = picture.height();
    // The shader block takes transparency, so full opacity is 0.
    block.alpha = float(1 - look.opacity);
    block.luminance = look.luminance;
    block.saturation = look.saturation;
    block.contrast = look.contrast;
    const D3D11_TEXTURE2D_DESC desc = TextureDesc(picture.width(), picture.height(), DXGI_FORMAT_B8G8R8A8_UNORM,
                                                  D3D11_BIND_SHADER_RESOURCE);
    const D3D11_SUBRESOURCE_DATA texels = {picture.constBits(), UINT(picture.bytesPerLine()), 0};
    // The local reference goes away on return; the view made in addArea() then keeps the texture
    // alive.
    Microsoft::WRL::ComPtr<ID3D11Texture2D> texture;
    const DXGI_FORMAT viewFormat = DXGI_FORMAT_B8G8R8A8_UNORM;
    return SUCCEEDED(device->CreateTexture2D(&desc, &texels, texture.GetAddressOf()))
           && addArea(corners, &block, texture.Get(), &viewFormat, 1);
}

bool DeviceRenderer::addVideo()
{
    AreaBlock block;
    block.textureFormat = 3;
    block.limitedRange = 1;
    block.areaWidth = block.textureWidth = block.tileWidth = block.pageWidth = width;
    block.areaHeight = block.textureHeight = block.tileHeight = block.pageHeight = height;
    const D3D11_TEXTURE2D_DESC desc = TextureDesc(width, height, DXGI_FORMAT_NV12, D3D11_BIND_SHADER_RESOURCE);
    const QPointF full[4] = {{0, 0}, {double(width), 0}, {double(width), double(height)}, {0, double(height)}};
    // Two views of the same NV12 texture: the first reads luma as one channel, the second reads
    // the half-size chroma plane as U and V pairs. For 1920x1080 the chroma plane is 960x540.
    const DXGI_FORMAT planes[2] = {DXGI_FORMAT_R8_UNORM, DXGI_FORMAT_R8G8_UNORM};
    return SUCCEEDED(device->CreateTexture2D(&desc, nullptr, &video)) && addArea(full, &block, video, planes, 2);
}

// The block is untyped because AreaBlock is local to this file; it must point to a whole
// AreaBlock, as sizeof(AreaBlock) bytes are read. viewCount can be at most 2, the size of
// Area::views.
bool DeviceRenderer::addArea(const QPointF corners[4], const void *block, ID3D11Texture2D *texture,
                             const DXGI_FORMAT *viewFormats, UINT viewCount)
{
    Area area;
    area.viewCount = viewCount;
    static const float texcoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {{float(corners[i].x()), float(corners[i].y()), 0}, {texcoords[i][0], texcoords[i][1]}};
    bool made = MakeBuffer(device, D3D11_BIND_VERTEX_BUFFER, vertices, sizeof vertices, &area.vertices)
                && MakeBuffer(device, D3D11_BIND_CONSTANT_BUFFER, block, sizeof(AreaBlock), &area.constants);
    // A failure clears made, which ends the loop and leaves the remaining views null.
    for (UINT i = 0; made && i < viewCount; ++i) {
        D3D11_SHADER_RESOURCE_VIEW_DESC desc = {};
        desc.Format = viewFormats[i];
        desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
        desc.Texture2D.MipLevels = 1;
        made = SUCCEEDED(device->CreateShaderResourceView(texture, &desc, &area.views[i]));
    }
    // Stored even after a failure, so that the destructor releases whatever was made.
    areas.push_back(area);
    return made;
}

void DeviceRenderer::setVideoFrame(const QByteArray &nv12)
{
    // The pitch is the width for both planes: luma has one byte per pixel, and a chroma row has
    // half as many pairs of two bytes. The array must hold width * height * 3 / 2 bytes, 3,110,400
    // for 1920x1080, and addVideo() must have made the texture.
    context->UpdateSubresource(video, 0, nullptr, nv12.constData(), UINT(width), 0);
}

void DeviceRenderer::renderFrame()
{
    const float clearColour[4] = {0.0549f, 0.0627f, 0.0745f, 1};
    const D3D11_VIEWPORT viewport = {0, 0, float(width), float(height), 0, 1};
    context->RSSetViewports(1, &viewport);
    context->OMSetRenderTargets(1, &target, nullptr);
    context->ClearRenderTargetView(target, clearColour);
    context->IASetInputLayout(d3d.inputLayout);
    context->VSSetShader(d3d.vertexShader, nullptr, 0);
    context->PSSetShader(d3d.pixelShader, nullptr, 0);
    context->PSSetSamplers(0, 1, &d3d.sampler);
    // The format must match the 32-bit indices in the buffer.
    context->IASetIndexBuffer(d3d.indexBuffers[0], DXGI_FORMAT_R32_UINT, 0);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
    const float zero[4] = {0, 0, 0, 0};
    context->OMSetBlendState(d3d.blendState, zero, 0xffffffffu);
    const UINT stride = sizeof(Vertex), offset = 0;
    for (Area &area : areas) {
        // Slots 0, 1 and 2 hold the frame, area and time blocks; both shader stages get the same
        // three.
        ID3D11Buffer *constants[3] = {d3d.frameConstantBuffer, area.constants, d3d.timeConstantBuffer};
        context->VSSetConstantBuffers(0, 3, constants);
        context->PSSetConstantBuffers(0, 3, constants);
        context->IASetVertexBuffers(0, 1, &area.vertices, &stride, &offset);
        // An area with one view leaves slot 1 as it was.
        context->PSSetShaderResources(0, area.viewCount, area.views);
        // Four strip indices make the quad's two triangles.
        context->DrawIndexed(4, 0, 0);
    }
    // Null restores the default state, so blending doesn't carry over to later drawing on this
    // context.
    context->OMSetBlendState(nullptr, zero, 0xffffffffu);
}

QImage DeviceRenderer::frame() const
{
    return D3D11Test::ReadTexture(targetTexture);
}
