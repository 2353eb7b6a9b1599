// The title and page-number overlays of an area unit: text painted into a
// texture of its own and drawn as a quad that follows the area.

#include "IHD3DAreaUnitBase.h"

#include "HDeviceCallLog.h"
#include "IHAreaStateModel.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <wrl/client.h>

#include <algorithm>

using namespace DirectX;
using Microsoft::WRL::ComPtr;

namespace Lumo {

namespace {

// Lower bound for text images and labels, so that an empty text or a tiny area never leads to a
// texture or quad with a zero side.
constexpr int kMinOverlaySide = 8;
// Distance of the title from the area's top-left corner, in canvas pixels.
constexpr float kTitleInset = 10.0f;
// A title image this many times the zoom's pixels wide is drawn at its size.
constexpr float kTitleShrink = 7.0f * 10.0f;

QSize TextSize(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    return QSize(std::max(metrics.horizontalAdvance(text), kMinOverlaySide),
                 std::max(metrics.height(), kMinOverlaySide));
}

POINTF Corner(const XMFLOAT4X4 &corners, int row)
{
    return POINTF{corners.m[row][0], corners.m[row][1]};
}

// Puts the replacement into the field and the field's old object into the
// holder, which releases it once the caller has left the overlay lock.
template <typename T>
void Exchange(T *&field, ComPtr<T> &replacement)
{
    // Detach and Attach pass references on without changing any count, so the raw field owns
    // exactly one reference before and after, or none when it is null.
    T *old = field;
    field = replacement.Detach();
    replacement.Attach(old);
}

} // namespace

void IHD3DAreaUnitBase::TransformPoints(XMFLOAT4X4 &points, float angle, float x, float y)
{
    // Rotation comes first and turns about the origin, so the points must be given around the
    // centre they should turn on. Translating first would swing the quad around the canvas origin.
    const XMMATRIX transform =
        XMMatrixMultiply(XMMatrixRotationZ(XMConvertToRadians(angle)), XMMatrixTranslation(x, y, 0.0f));
    for (int row = 0; row < 4; ++row) {
        const XMVECTOR point = XMVectorSet(points.m[row][0], points.m[row][1], points.m[row][2], 1.0f);
        XMFLOAT4 moved;
        XMStoreFloat4(&moved, XMVector3Transform(point, transform));
        points.m[row][0] = moved.x;
        points.m[row][1] = moved.y;
        points.m[row][2] = moved.z;
        points.m[row][3] = 1.0f;
    }
}

// Only the flag changes here; the overlay's texture and quad are built by the update functions.
void IHD3DAreaUnitBase::ShowAreaTitle(bool show) { showTitle = show; }
void IHD3DAreaUnitBase::ShowPageNumber(bool show) { showPageNumber = show; }

// Painting and device calls happen before the lock is taken, and the finished set is then swapped
// in at once, so whoever holds overlayLock sees frame, texture, view and constants that belong
// together. If no title can be made, the old one stays.
bool IHD3DAreaUnitBase::UpdateAreaTitle(QString text)
{
    HTitleTextures::Title title = TitleOf(text);
    if (!title.view)
        return false;
    const CBItemFrame frame = OverlayFrame(title.size);
    ComPtr<ID3D11Buffer> block;
    CreateConstantBlockBuffer(frame, block.GetAddressOf());
    titleWidth = title.size.width();
    titleHeight = title.size.height();
    {
        std::lock_guard<std::mutex> guard(overlayLock);
        titleFrame = frame;
        Exchange(titleTexture, title.texture);
        Exchange(titleView, title.view);
        Exchange(titleConstantBuffer, block);
    }
    UpdateAreaTitleSize(titleWidth, titleHeight);
    return true;
}

// Looks in the shared titles first, by device and text, and paints only on a miss. A failed
// texture is not kept, so the next request tries again.
HTitleTextures::Title IHD3DAreaUnitBase::TitleOf(const QString &text)
{
    HTitleTextures::Title title;
    if (titleTextures)
        title = titleTextures->Find(d3dDevice, text);
    if (title.view)
        return title;
    QFont font(QStringLiteral("Microsoft YaHei"));
    // The image is painted much larger than it is shown; UpdateAreaTitleSize_ scales its quad
    // down.
    font.setPointSize(512);
    title.size = TextSize(font, text);
    QImage picture(title.size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture's pixels are read for the upload.
        QPainter painter(&picture);
        painter.setClipping(false);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setPen(QColor(228, 230, 232));
        painter.setFont(font);
        painter.drawText(picture.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    if (!CreateOverlayTexture(picture, title.texture, title.view))
        return HTitleTextures::Title();
    if (titleTextures)
        titleTextures->Keep(d3dDevice, text, title);
    return title;
}

void IHD3DAreaUnitBase::ShareTitlesWith(std::shared_ptr<HTitleTextures> titles)
{
    // Units given the same object reuse each other's titles. Without one, TitleOf paints the title
    // on each call.
    titleTextures = std::move(titles);
}

void IHD3DAreaUnitBase::UpdateAreaTitleSize(int width, int height)
{
    UpdateAreaTitleSize_(width, height, VertexCopy());
}

void IHD3DAreaUnitBase::UpdateAreaTitleSize_(int width, int height, const XMFLOAT4X4 &corners)
{
    const float angle = float(VertorDegrees(Corner(corners, 0), Corner(corners, 1)));
    // A larger zoom gives a smaller quad in canvas units. An image 1400 wide at scale 1 has a half
    // width of 1400 / 70 = 20, so the quad is 40 wide.
    const float halfWidth = float(width) / (scale * kTitleShrink);
    const float halfHeight = float(height) / (scale * kTitleShrink);
    XMFLOAT4X4 quad(-halfWidth, -halfHeight, 0.0f, 1.0f,
                    halfWidth, -halfHeight, 0.0f, 1.0f,
                    halfWidth, halfHeight, 0.0f, 1.0f,
                    -halfWidth, halfHeight, 0.0f, 1.0f);
    // The quad is built around the origin, so the translation names its centre. For corner 0 at
    // (100,50) and half sizes 20 and 5 the centre is (130,65).
    TransformPoints(quad, -angle, corners.m[0][0] + kTitleInset + halfWidth,
                    corners.m[0][1] + kTitleInset + halfHeight);
    ComPtr<ID3D11Buffer> buffer;
    buffer.Attach(CreateQuadBuffer(quad));
    // If the buffer could not be created, the title keeps its previous quad.
    if (buffer) {
        std::lock_guard<std::mutex> guard(overlayLock);
        Exchange(titleVertexBuffer, buffer);
    }
}

bool IHD3DAreaUnitBase::UpdateAreaPageNum(QString text)
{
    QFont font;
    font.setPointSize(36);
    const QSize size = TextSize(font, text);
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(QColor(Qt::darkGray));
    {
        QPainter painter(&picture);
        painter.setPen(QColor::fromRgbF(lineColor.x, lineColor.y, lineColor.z));
        painter.setFont(font);
        painter.drawText(picture.rect(), 0, text);
    }
    ComPtr<ID3D11Texture2D> texture;
    ComPtr<ID3D11ShaderResourceView> view;
    const bool created = CreateOverlayTexture(picture, texture, view);
    int width, height;
    {
        // The size is copied under timingLock, which is released before SetPageNumberSize takes
        // overlayLock, so this function does not hold both at once.
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        width = areaWidth;
        height = areaHeight;
    }
    // The label is sized from the area, not from the text, so the painted image is stretched to
    // fit it. The size is updated even when the texture failed.
    const QSize label = SetPageNumberSize(width, height, 12);
    if (!created)
        return false;
    const CBItemFrame frame = OverlayFrame(label);
    ComPtr<ID3D11Buffer> block;
    CreateConstantBlockBuffer(frame, block.GetAddressOf());
    {
        std::lock_guard<std::mutex> guard(overlayLock);
        pageNumFrame = frame;
        // Stored only once the texture exists, so after a failure RefreshPageNumber still finds a
        // different text and tries again.
        pageNumText = text;
        Exchange(pageNumTexture, texture);
        Exchange(pageNumView, view);
        Exchange(pageNumConstantBuffer, block);
    }
    UpdateAreaPageNumSize(label.width(), label.height());
    return true;
}

// Takes overlayLock itself, so the caller must not hold it. An area without a size leaves the last
// label size in place.
QSize IHD3DAreaUnitBase::SetPageNumberSize(int width, int height, int heightParts)
{
    std::lock_guard<std::mutex> guard(overlayLock);
    if (width > 0 && height > 0) {
        // An area 1400 wide gets a label 100 wide; below 112 the minimum of 8 applies.
        pageNumWidth = std::max(width / 14, kMinOverlaySide);
        pageNumHeight = std::max(height / heightParts, kMinOverlaySide);
    }
    return QSize(pageNumWidth, pageNumHeight);
}

void IHD3DAreaUnitBase::RefreshPageNumber(int page, int pages)
{
    if (!showPageNumber)
        return;
    const QString text = PageNumberText(page, pages);
    {
        // The lock covers just the comparison. UpdateAreaPageNum takes the same non-recursive
        // mutex, so it must be free again before that call.
        std::lock_guard<std::mutex> guard(overlayLock);
        if (text == pageNumText)
            return;
    }
    UpdateAreaPageNum(text);
}

QString IHD3DAreaUnitBase::PageNumberText(int page, int pages)
{
    return QString(" %1/%2 ").arg(page).arg(pages);
}

// Places the label at corner 2 of the area. It is built upright, flipped if the area is mirrored,
// turned with the area and finally moved so that its own corner 2 meets the anchor again.
void IHD3DAreaUnitBase::UpdateAreaPageNumSize(int width, int height)
{
    const XMFLOAT4X4 corners = VertexCopy();
    const float angle = float(VertorDegrees(Corner(corners, 0), Corner(corners, 1)));
    // The anchor lies one unit beyond the corner in x and y.
    const float ax = corners.m[2][0] + 1.0f;
    const float ay = corners.m[2][1] + 1.0f;
    const float w = float(width);
    const float h = float(height);
    XMFLOAT4X4 quad(ax - w, ay - h, 0.0f, 1.0f,
                    ax, ay - h, 0.0f, 1.0f,
                    ax, ay, 0.0f, 1.0f,
                    ax - w, ay, 0.0f, 1.0f);
    // In a mirrored area corner 2 is on the other side vertically. After the flip and the shift
    // below, the label extends from the anchor in the opposite direction, back into the area.
    if (mirrored) {
        std::swap(quad.m[0][1], quad.m[3][1]);
        std::swap(quad.m[1][1], quad.m[2][1]);
    }
    RotationVertex(quad, angle, 4);
    if (quad.m[2][0] != ax || quad.m[2][1] != ay)
        AdjustVertex(quad, POINTF{ax - quad.m[2][0], ay - quad.m[2][1]}, Inside, false);
    ComPtr<ID3D11Buffer> buffer;
    buffer.Attach(CreateQuadBuffer(quad));
    if (!buffer)
        return;
    std::lock_guard<std::mutex> guard(overlayLock);
    Exchange(pageNumVertexBuffer, buffer);
    // Set under the same lock as the new buffer, so the flag and the buffer change together.
    pageNumDirty = true;
}

void IHD3DAreaUnitBase::FillOverlayFrame(CBItemFrame &frame, QSize size)
{
    frame.textureFormat = TextureArgb32;
    // Area, texture and tile share one size, so the overlay shows its image as a single whole
    // tile.
    frame.areaWidth = frame.textureWidth = frame.tileWidth = size.width();
    frame.areaHeight = frame.textureHeight = frame.tileHeight = size.height();
    frame.fadeTime = 0;
    frame.luminance = 1.0f;
}

CBItemFrame IHD3DAreaUnitBase::OverlayFrame(QSize size)
{
    CBItemFrame frame;
    FillOverlayFrame(frame, size);
    return frame;
}

// The picture goes in as the texture's initial data, so the label is complete
// before anyone can draw it and no context call is needed.
bool IHD3DAreaUnitBase::CreateOverlayTexture(const QImage &picture, ComPtr<ID3D11Texture2D> &texture,
                                             ComPtr<ID3D11ShaderResourceView> &view)
{
    if (!d3dDevice)
        return false;
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = UINT(picture.width());
    desc.Height = UINT(picture.height());
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    // Matches QImage's ARGB32, whose bytes lie in memory as blue, green, red, alpha on
    // little-endian machines, so the pixels need no conversion.
    desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    desc.SampleDesc = DXGI_SAMPLE_DESC{1, 0};
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    // Lets other Direct3D devices open the texture through a shared handle.
    desc.MiscFlags = D3D11_RESOURCE_MISC_SHARED;
    // The row pitch comes from the image, since QImage may pad its lines.
    const D3D11_SUBRESOURCE_DATA pixels{picture.constBits(), UINT(picture.bytesPerLine()), 0};
    HRESULT hr = d3dDevice->CreateTexture2D(&desc, &pixels, texture.ReleaseAndGetAddressOf());
    if (FAILED(hr)) {
        LUMO_LOG_DEVICE_CALL_FAILED("d3dDevice_->CreateTexture2D", hr);
        return false;
    }
    D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc{};
    viewDesc.Format = desc.Format;
    viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    viewDesc.Texture2D = D3D11_TEX2D_SRV{0, 1};
    hr = d3dDevice->CreateShaderResourceView(texture.Get(), &viewDesc, view.ReleaseAndGetAddressOf());
    if (FAILED(hr)) {
        LUMO_LOG_DEVICE_CALL_FAILED("d3dDevice_->CreateShaderResourceView", hr);
        // Without a view the texture is dropped too, so on this failure the caller does not end up
        // with half a pair.
        texture.Reset();
        return false;
    }
    return true;
}

// The caller owns the returned reference, which is why callers use Attach rather than assignment.
// Null means that there is no device or that creation failed.
ID3D11Buffer *IHD3DAreaUnitBase::CreateQuadBuffer(const XMFLOAT4X4 &quad)
{
    if (!d3dDevice)
        return nullptr;
    const XMFLOAT2 uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    SimpleVertex points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = SimpleVertex{XMFLOAT3(quad.m[i][0], quad.m[i][1], quad.m[i][2]), uv[i]};
    // An immutable buffer cannot be rewritten, so a moved overlay gets a new buffer that is
    // swapped in under overlayLock.
    const D3D11_BUFFER_DESC desc{sizeof(points), D3D11_USAGE_IMMUTABLE, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
    const D3D11_SUBRESOURCE_DATA data{points, 0, 0};
    ID3D11Buffer *buffer = nullptr;
    return SUCCEEDED(d3dDevice->CreateBuffer(&desc, &data, &buffer)) ? buffer : nullptr;
}

} // namespace Lumo
