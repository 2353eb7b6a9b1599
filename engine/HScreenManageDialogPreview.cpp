// The screen management dialog's content preview: each area of the program
// canvas drawn once more into a render target of the display's size, read back
// and shown as a preview unit under the layout canvas's screens.
#include "HScreenManageDialog.h"

#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HLogger.h"
#include "StagecoreWindow.h"
#include "ui_HScreenManageDialog.h"

#include <SimpleVertex.h>

#include <cstring>

using namespace Lumo;
using Microsoft::WRL::ComPtr;

namespace {

// The preview units stand where the program's areas stand, less the canvas margin.
constexpr float kCanvasMargin = 300.0f;
// This size stands in when no display is listed, so the preview target never depends on a missing
// entry.
constexpr int kDefaultWidth = 1920;
constexpr int kDefaultHeight = 1080;

// The frame constants bound to slot 0 for both shader stages. The field order and sizes are a
// binary layout: 4 + 4 + 8 + 64 = 80 bytes, a multiple of 16 as Direct3D 11 requires of a constant
// buffer.
struct PreviewConstants {
    std::int32_t width;
    std::int32_t height;
    // Fills the first 16 bytes, so that the matrix starts on a 16-byte boundary.
    std::int32_t reserved[2];
    DirectX::XMFLOAT4X4 transform;
};
static_assert(sizeof(PreviewConstants) == 80, "the frame constants hold 80 bytes");

// The result of CreateBuffer is not returned separately: on failure the pointer is null, and the
// caller has to test it. Default usage is what lets PreviewUnit rewrite the vertices with
// UpdateSubresource.
ComPtr<ID3D11Buffer> MakeBuffer(ID3D11Device *device, UINT bindFlags, const void *data, UINT size)
{
    D3D11_BUFFER_DESC desc = {};
    desc.ByteWidth = size;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = bindFlags;
    D3D11_SUBRESOURCE_DATA initial = {};
    initial.pSysMem = data;
    ComPtr<ID3D11Buffer> buffer;
    device->CreateBuffer(&desc, &initial, buffer.GetAddressOf());
    return buffer;
}

// Works on its own copy of the corners and moves x and y only: a corner at (300, 300) comes out at
// (0, 0).
DirectX::XMFLOAT4X4 Shifted(DirectX::XMFLOAT4X4 corners)
{
    for (int k = 0; k < 4; ++k) {
        corners.m[k][0] -= kCanvasMargin;
        corners.m[k][1] -= kCanvasMargin;
    }
    return corners;
}

} // namespace

// Null if the playout window is missing or of another type, or has no engine yet, so callers have
// to test the result.
HD3DWindows *HScreenManageDialog::ProgramCanvas() const
{
    auto *window = qobject_cast<StagecoreWindow *>(playoutWindow_);
    HD3DManagement *engine = window ? window->getD3dManagement() : nullptr;
    return engine ? engine->GetMainCanvas() : nullptr;
}

// The first listed display decides the size for all previews.
QSize HScreenManageDialog::PreviewSize() const
{
    const QList<HSimulativeScreen> displays =
        mappingManagement_ ? mappingManagement_->portList_ : QList<HSimulativeScreen>();
    if (displays.isEmpty())
        return QSize(kDefaultWidth, kDefaultHeight);
    return QSize(displays.first().width, displays.first().height);
}

// Keeps one preview unit on the layout canvas for each area of the program, matched by position in
// the two lists. Units from earlier calls are reused and only missing ones made: with 2 present
// and 5 areas, those for k = 2 to 4 are added with ids 3 to 5. A failure stops the loop, because
// skipping an entry would shift the later pairs.
void HScreenManageDialog::PreviewContent()
{
    HD3DScreenWindows *layout = layoutManagement_.mainControlWindow_;
    HD3DWindows *program = ProgramCanvas();
    if (!layout || !program)
        return;
    const HD3DWindows::UnitList units = program->GetUnitItems();
    // The list is filled before the count says how much of it to draw.
    for (std::size_t k = layout->referenceUnits.size(); k < units.size(); ++k) {
        DirectX::XMFLOAT4X4 corners = Shifted(units[k]->GetVertex());
        if (IHD3DAreaUnit *unit = layout->CreateAreaUnit(int(k) + 1, &corners))
            layout->referenceUnits.push_back(unit);
        else
            break;
    }
    // The smaller count wins: 5 preview units for 3 areas give 3, and the other two stay in the
    // list for later use. This comes before the test for no areas, so that an empty program brings
    // the count down to 0.
    layout->referenceUnitCount = int(std::min(units.size(), layout->referenceUnits.size()));
    if (units.empty())
        return;
    // The lambda refers to the local list, so it has to run before this method returns.
    program->WithDevice([&](const DeviceObjectFields &d3d) { DrawPreviews(units, d3d); });
}

// Draws with the program canvas's own device context, so the render target and viewport bound on
// entry are saved first and put back at the end, also when a buffer or the target could not be
// made.
void HScreenManageDialog::DrawPreviews(const HD3DWindows::UnitList &units, const DeviceObjectFields &d3d)
{
    ID3D11DeviceContext *context = d3d.context;
    // The corners span clip space from -1 to 1, so with the identity transform the quad fills the
    // whole target. The texture coordinates are placeholders that PreviewUnit replaces for each
    // area.
    SimpleVertex quad[4] = {{{-1, 1, 0}, {0, 0}}, {{1, 1, 0}, {1, 0}}, {{1, -1, 0}, {1, 1}}, {{-1, -1, 0}, {0, 1}}};
    ComPtr<ID3D11Buffer> vertices = MakeBuffer(d3d.device, D3D11_BIND_VERTEX_BUFFER, quad, sizeof(quad));
    const QSize size = PreviewSize();
    PreviewConstants frame = {size.width(), size.height(), {0, 0}, {}};
    DirectX::XMStoreFloat4x4(&frame.transform, DirectX::XMMatrixIdentity());
    ComPtr<ID3D11Buffer> constants = MakeBuffer(d3d.device, D3D11_BIND_CONSTANT_BUFFER, &frame, sizeof(frame));
    ComPtr<ID3D11RenderTargetView> savedTarget;
    // The canvases draw without depth: the device hands out no depth-stencil view.
    ID3D11DepthStencilView *savedDepth = nullptr;
    // The call adds a reference to the view it returns; the ComPtr gives it up again.
    context->OMGetRenderTargets(1, savedTarget.GetAddressOf(), &savedDepth);
    // Goes in as the room in the array and comes back as the number of viewports bound. If that is
    // 0, there is nothing to restore below.
    UINT viewportCount = 1;
    D3D11_VIEWPORT savedViewport = {};
    context->RSGetViewports(&viewportCount, &savedViewport);
    if (vertices && constants && CreatePreviewTarget(d3d.device, size.width(), size.height())) {
        const D3D11_VIEWPORT viewport = {0, 0, float(size.width()), float(size.height()), 0, 1};
        context->RSSetViewports(1, &viewport);
        for (std::size_t k = 0; k < units.size(); ++k)
            PreviewUnit(units[k], k, quad, vertices.Get(), constants.Get(), d3d);
    }
    context->OMSetRenderTargets(1, savedTarget.GetAddressOf(), savedDepth);
    if (viewportCount == 1)
        context->RSSetViewports(1, &savedViewport);
}

// Brings one preview unit up to date: its visibility, its place, then its picture. All areas share
// one render target, so the picture must be read back before the next area is drawn.
void HScreenManageDialog::PreviewUnit(IHD3DAreaUnitBase *unit, std::size_t k, SimpleVertex (&quad)[4],
                                      ID3D11Buffer *vertices, ID3D11Buffer *constants, const DeviceObjectFields &d3d)
{
    HD3DScreenWindows *layout = layoutManagement_.mainControlWindow_;
    // The list can be shorter than the program's areas when a preview unit could not be created.
    IHD3DAreaUnit *preview = k < layout->referenceUnits.size() ? layout->referenceUnits[k] : nullptr;
    if (!preview)
        return;
    // A removed area's preview is hidden; the program's own area is left alone.
    preview->GetState()->renderSuppressed = unit->DeletedFlag();
    if (unit->DeletedFlag())
        return;
    // The corners are read anew on each pass, so the preview follows an area that was moved or
    // resized, even if it has no content to draw.
    DirectX::XMFLOAT4X4 corners = Shifted(unit->GetVertex());
    preview->UpdateAreaSize(&corners, true, false);
    const IHD3DAreaUnitBase::ContentSource source = unit->GetContentSource();
    if (source.viewCount <= 0 || !source.constants)
        return;
    ID3D11DeviceContext *context = d3d.context;
    // Taken from the content, so the preview shows the same part of the texture as the program
    // does.
    for (int c = 0; c < 4; ++c)
        quad[c].texCoord = source.texCoords[c];
    context->UpdateSubresource(vertices, 0, nullptr, quad, 0, 0);
    const UINT stride = sizeof(SimpleVertex), offset = 0;
    context->IASetVertexBuffers(0, 1, &vertices, &stride, &offset);
    context->OMSetRenderTargets(1, previewRtv_.GetAddressOf(), nullptr);
    const float black[4] = {0, 0, 0, 1};
    // The target still holds the previous area's picture, which would show wherever this one does
    // not cover it.
    context->ClearRenderTargetView(previewRtv_.Get(), black);
    context->VSSetConstantBuffers(0, 1, &constants);
    context->PSSetConstantBuffers(0, 1, &constants);
    context->PSSetShaderResources(0, UINT(source.viewCount), source.views);
    // The second index buffer serves mirrored content; the vertices stay the same.
    context->IASetIndexBuffer(d3d.indexBuffers[source.mirrored ? 1 : 0], DXGI_FORMAT_R32_UINT, 0);
    // Slot 1 takes the content's own constants, next to the frame constants in slot 0.
    ID3D11Buffer *block = source.constants;
    context->VSSetConstantBuffers(1, 1, &block);
    context->PSSetConstantBuffers(1, 1, &block);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
    // Four indices of a strip make the quad's two triangles. Shaders and input layout are not set
    // here, so the draw uses those already bound to the context.
    context->DrawIndexed(4, 0, 0);
    const QImage image = ReadPreviewTarget(d3d);
    if (!image.isNull())
        preview->UpdateTexture(ConvertBgraToRgba(image));
}

// A default-usage texture cannot be mapped for reading, so the target is copied into a staging
// texture of the same size and format first. A null image reports a failure.
QImage HScreenManageDialog::ReadPreviewTarget(const DeviceObjectFields &d3d)
{
    D3D11_TEXTURE2D_DESC desc = {};
    previewTexture_->GetDesc(&desc);
    desc.Usage = D3D11_USAGE_STAGING;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    // A staging texture may not have bind flags; the ones copied from the target would make its
    // creation fail.
    desc.BindFlags = 0;
    ComPtr<ID3D11Texture2D> staging;
    if (FAILED(d3d.device->CreateTexture2D(&desc, nullptr, staging.GetAddressOf())))
        return QImage();
    d3d.context->CopyResource(staging.Get(), previewTexture_.Get());
    D3D11_MAPPED_SUBRESOURCE mapped = {};
    if (FAILED(d3d.context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped)))
        return QImage();
    QImage image(int(desc.Width), int(desc.Height), QImage::Format_RGBA8888);
    if (!image.isNull()) {
        const auto *source = static_cast<const uchar *>(mapped.pData);
        // Copied row by row because RowPitch may be larger than the pixels need: a row of 1920
        // pixels is 7680 bytes, but the next one starts wherever the pitch says.
        for (int row = 0; row < image.height(); ++row)
            std::memcpy(image.scanLine(row), source + std::size_t(row) * mapped.RowPitch, std::size_t(desc.Width) * 4);
    }
    // Reached with a null image as well, so each successful Map is paired with an Unmap.
    d3d.context->Unmap(staging.Get(), 0);
    return image;
}

// The exchange is its own inverse and serves either direction. Pixels from ReadPreviewTarget lie
// in memory as red, green, blue, alpha: bytes 11 22 33 FF read as 0xFF332211 and become
// 0xFF112233, the layout of Format_ARGB32.
QImage HScreenManageDialog::ConvertBgraToRgba(const QImage &image)
{
    // Each 32-bit pixel is read as alpha, red, green, blue (high to low) and
    // written with red and blue exchanged.
    const QImage source = image.depth() == 32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    QImage converted(source.size(), QImage::Format_ARGB32);
    for (int row = 0; row < source.height(); ++row) {
        const auto *from = reinterpret_cast<const quint32 *>(source.constScanLine(row));
        auto *to = reinterpret_cast<quint32 *>(converted.scanLine(row));
        // scanLine gives null if the new image could not be allocated; the result is then a null
        // image.
        if (!from || !to)
            continue;
        for (int x = 0; x < source.width(); ++x) {
            const quint32 p = from[x];
            to[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
    return converted;
}

// Rebuilds the texture and its two views, as the display size may have changed since the last
// pass. Each step runs only if the one before succeeded. After a failure all three are empty, so
// no partial set is left behind.
bool HScreenManageDialog::CreatePreviewTarget(ID3D11Device *device, int width, int height)
{
    previewSrv_.Reset();
    previewRtv_.Reset();
    previewTexture_.Reset();
    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = UINT(width);
    desc.Height = UINT(height);
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    // Four bytes per pixel in the order of Format_RGBA8888, which ReadPreviewTarget counts on when
    // it copies rows unchanged.
    desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc.Count = 1;
    desc.Usage = D3D11_USAGE_DEFAULT;
    // Each flag is needed by one of the two views created below.
    desc.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
    const char *failed = nullptr;
    if (FAILED(device->CreateTexture2D(&desc, nullptr, previewTexture_.GetAddressOf())))
        failed = "ERROR: ID3D11Device::CreateTexture2D";
    else if (FAILED(device->CreateRenderTargetView(previewTexture_.Get(), nullptr, previewRtv_.GetAddressOf())))
        failed = "ERROR: ID3D11Device::CreateRenderTargetView";
    else if (FAILED(device->CreateShaderResourceView(previewTexture_.Get(), nullptr, previewSrv_.GetAddressOf())))
        failed = "ERROR: ID3D11Device::CreateShaderResourceView";
    if (!failed)
        return true;
    HLogger::Instance()->log(HLogLevel::Error, "{}", failed);
    previewSrv_.Reset();
    previewRtv_.Reset();
    previewTexture_.Reset();
    return false;
}
