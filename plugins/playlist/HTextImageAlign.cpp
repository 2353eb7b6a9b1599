/*
 * Moves a picture's content one axis at a time: it finds the span of non-blank pixels, works out
 * where that span should begin, and copies the strip onto a transparent image of the same size.
 * The vertical pass works on the result of the horizontal one.
 */
#include "HTextImageAlign.h"

#include <QPainter>

namespace {

// Both ends are inclusive, so 3 to 7 has length 5; -1 in `first` marks a span without ink.
struct Span {
    int first = -1;
    int last = -1;
    bool Empty() const { return first < 0; }
    int Length() const { return last - first + 1; }
};

bool Blank(QRgb pixel)
{
    return qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
}

// The columns (horizontal) or rows holding a non-blank pixel, first to last.
Span InkSpan(const QImage &image, bool horizontal)
{
    Span span;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb needs 32-bit pixels, which the conversion in Realigned provides.
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (Blank(row[x]))
                continue;
            const int at = horizontal ? x : y;
            span.first = span.Empty() ? at : std::min(span.first, at);
            span.last = std::max(span.last, at);
        }
    }
    return span;
}

// For size 100 and part 40 this gives 30 when centred, 60 at the far edge and 0 otherwise.
int PlacedAt(int align, int size, int part)
{
    switch (align) {
    case 1:
        return (size - part) / 2;
    case 2:
        return size - part;
    default:
        return 0;
    }
}

QImage Transparent(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage AlongOneAxis(const QImage &image, int align, bool horizontal)
{
    const Span span = InkSpan(image, horizontal);
    QImage placed = Transparent(image.size());
    if (span.Empty())
        return placed;
    const QRect part = horizontal ? QRect(span.first, 0, span.Length(), image.height())
                                  : QRect(0, span.first, image.width(), span.Length());
    const int at = PlacedAt(align, horizontal ? image.width() : image.height(), span.Length());
    QPainter painter(&placed);
    // Copies pixels with their alpha as it is, instead of blending them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(horizontal ? QPoint(at, 0) : QPoint(0, at), image, part);
    return placed;
}

} // namespace

QImage HTextImageAlign::Realigned(const QImage &picture, int hAlign, int vAlign)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    return AlongOneAxis(AlongOneAxis(source, hAlign, true), vAlign, false);
}
