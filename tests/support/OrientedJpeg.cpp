#include "OrientedJpeg.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <cstdlib>

namespace OrientedJpeg {

const QColor Corners[4] = {Qt::red, Qt::green, Qt::blue, Qt::white};

namespace {

void AppendBig16(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value >> 8)).append(char(value & 0xff));
}

void AppendBig32(QByteArray &bytes, quint32 value)
{
    AppendBig16(bytes, quint16(value >> 16));
    AppendBig16(bytes, quint16(value & 0xffff));
}

// An APP1 segment of EXIF data with one entry: the orientation.
QByteArray ExifSegment(int orientation)
{
    QByteArray exif("Exif\0\0", 6);
    exif.append("MM\0\x2a", 4); // big-endian TIFF header
    AppendBig32(exif, 8); // the first directory follows the header
    AppendBig16(exif, 1); // one entry
    AppendBig16(exif, 0x0112); // orientation
    AppendBig16(exif, 3); // a 16-bit value
    AppendBig32(exif, 1); // one of them
    AppendBig16(exif, quint16(orientation));
    AppendBig16(exif, 0); // the value field's padding
    AppendBig32(exif, 0); // no next directory
    QByteArray segment("\xff\xe1", 2);
    AppendBig16(segment, quint16(exif.size() + 2));
    return segment + exif;
}

} // namespace

bool Write(const QString &path, const QSize &stored, int orientation)
{
    QImage picture(stored, QImage::Format_RGB32);
    QPainter painter(&picture);
    const int w = stored.width() / 2;
    const int h = stored.height() / 2;
    painter.fillRect(0, 0, w, h, Corners[0]);
    painter.fillRect(w, 0, stored.width() - w, h, Corners[1]);
    painter.fillRect(w, h, stored.width() - w, stored.height() - h, Corners[2]);
    painter.fillRect(0, h, w, stored.height() - h, Corners[3]);
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "JPEG", 95))
        return false;
    // Right after the start of image, where cameras put it.
    if (orientation > 0)
        jpeg.insert(2, ExifSegment(orientation));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size() && file.flush();
}

int CornerOf(const QColor &colour)
{
    for (int i = 0; i < 4; ++i) {
        const QColor &c = Corners[i];
        if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40
            && std::abs(c.blue() - colour.blue()) < 40)
            return i;
    }
    return -1;
}

} // namespace OrientedJpeg
