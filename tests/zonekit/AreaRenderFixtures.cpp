/*
 * Prepares index buffers, textures and corner matrices for drawing area units on a canvas, and
 * judges the result by sampling pixels. Bench owns the buffers and views, so it has to outlive the
 * drawing that uses them. The free functions keep no state, and the comparisons allow small
 * deviations instead of asking for exact colours or edges.
 */
#include "AreaRenderFixtures.h"

#include <wrl/client.h>

#include <algorithm>
#include <cstdlib>

namespace AreaRenderFixtures {

Bench::Bench(int width, int height) : canvas(width, height)
{
    const UINT quadIndices[3][5] = {{3, 0, 2, 1, 0}, {2, 1, 3, 0, 0}, {0, 1, 2, 3, 0}};
    // Sizes in bytes at 4 per index: 16 uploads four indices, so the fifth value of the two strips
    // is only padding, while 20 takes in the closing 0 of the outline.
    const UINT sizes[3] = {16, 16, 20};
    for (int i = 0; i < 3; ++i) {
        const D3D11_BUFFER_DESC desc = {sizes[i], D3D11_USAGE_DEFAULT, D3D11_BIND_INDEX_BUFFER, 0, 0, 0};
        const D3D11_SUBRESOURCE_DATA data = {quadIndices[i], 0, 0};
        // Without a device the buffers stay null.
        if (canvas.device())
            canvas.device()->CreateBuffer(&desc, &data, &indexBuffers[i]);
    }
    canvas.clear(0, 0, 0, 1);
}

Bench::~Bench()
{
    SafeRelease(indexBuffers);
}

ID3D11ShaderResourceView *Bench::View(const QImage &picture)
{
    views.push_back(canvas.view(picture.convertToFormat(QImage::Format_ARGB32), DXGI_FORMAT_B8G8R8A8_UNORM));
    // The pointer is borrowed: `views` holds the reference, so callers must not release it, and it
    // stays valid while the bench lives.
    return views.back().Get();
}

QColor Bench::Pixel(int x, int y) const
{
    return canvas.frame().pixelColor(x, y);
}

QImage Bands(int width, int height, const std::vector<QColor> &colours)
{
    QImage image(width, height, QImage::Format_ARGB32);
    const int band = width / int(colours.size());
    for (int x = 0; x < width; ++x) {
        // Columns left over by the division go to the last band: at width 10 with three colours a
        // band is 3 wide, and x = 9 gives 3, cut to 2. The width must be at least the number of
        // colours, or the band would be 0.
        const QRgb colour = colours[std::min(size_t(x / band), colours.size() - 1)].rgba();
        for (int y = 0; y < height; ++y)
            image.setPixel(x, y, colour);
    }
    return image;
}

DirectX::XMFLOAT4X4 Corners(float left, float top, float right, float bottom)
{
    return DirectX::XMFLOAT4X4(left, top, 0, 1, right, top, 0, 1, right, bottom, 0, 1, left, bottom, 0, 1);
}

int LargestDifferenceAtCells(const QImage &a, const QImage &b, int columns, int rows)
{
    // 256 is more than two channels can differ, so it exceeds every real result. A square picture
    // counts as not wide.
    if (a.isNull() || b.isNull() || (a.width() > a.height()) != (b.width() > b.height()))
        return 256;
    int largest = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const auto at = [&](const QImage &picture) {
                // Samples cell centres: a width of 100 in 4 columns gives x = 12, 37, 62 and 87.
                return picture.pixelColor(int((column + 0.5) * picture.width() / columns),
                                          int((row + 0.5) * picture.height() / rows));
            };
            const QColor one = at(a), other = at(b);
            largest = std::max({largest, std::abs(one.red() - other.red()), std::abs(one.green() - other.green()),
                                std::abs(one.blue() - other.blue())});
        }
    }
    return largest;
}

bool Near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1
           && std::abs(a.blue() - b.blue()) <= 1;
}

QRect BoxNear(const QImage &frame, const QColor &colour)
{
    QRect box;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QColor seen = frame.pixelColor(x, y);
            if (std::abs(seen.red() - colour.red()) < 40 && std::abs(seen.green() - colour.green()) < 40
                && std::abs(seen.blue() - colour.blue()) < 40)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

bool EdgesWithin(const QRect &box, const QRect &wanted, int slack)
{
    return std::abs(box.left() - wanted.left()) <= slack && std::abs(box.top() - wanted.top()) <= slack
           && std::abs(box.right() - wanted.right()) <= slack && std::abs(box.bottom() - wanted.bottom()) <= slack;
}

std::string Text(const QRect &box)
{
    return QString("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height()).toStdString();
}

} // namespace AreaRenderFixtures
