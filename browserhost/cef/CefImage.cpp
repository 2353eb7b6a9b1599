/*
 * Encodes the held picture as PNG in memory, after choosing the pixel format and scaling if asked.
 */
#include "CefImage.h"

#include "CefBinaryValue.h"

#include <QBuffer>

CefRefPtr<CefBinaryValue> CefImage::GetAsPNG(float scaleFactor, bool withTransparency, int &pixelWidth,
                                             int &pixelHeight) const
{
    // Cleared first, so that every null return leaves the size at 0 by 0.
    pixelWidth = 0;
    pixelHeight = 0;
    if (m_image.isNull() || scaleFactor <= 0)
        return nullptr;
    // RGB32 has no alpha channel, so without transparency the PNG comes out opaque.
    QImage image = m_image.convertToFormat(withTransparency ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (scaleFactor != 1.0f)
        image = image.scaled(image.size() * scaleFactor, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return nullptr;
    // The size after scaling: a 16 by 16 icon at factor 2.0 reports 32 by 32.
    pixelWidth = image.width();
    pixelHeight = image.height();
    return new CefBinaryValue(png);
}
