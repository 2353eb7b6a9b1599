#include "HPictureFile.h"

#include <QImageIOHandler>
#include <QImageReader>
#include <QTransform>

namespace Lumo {

namespace {

bool TurnsAQuarter(QImageReader &reader)
{
    return reader.transformation() & QImageIOHandler::TransformationRotate90;
}

// Stored coordinates to shown ones, in the order the reader applies them:
// the mirrors first, then the quarter turn clockwise.
QTransform StoredToShown(QImageIOHandler::Transformations turn, const QSize &stored)
{
    QTransform mirrors;
    if (turn & QImageIOHandler::TransformationMirror)
        mirrors *= QTransform(-1, 0, 0, 1, stored.width(), 0);
    if (turn & QImageIOHandler::TransformationFlip)
        mirrors *= QTransform(1, 0, 0, -1, 0, stored.height());
    if (!(turn & QImageIOHandler::TransformationRotate90))
        return mirrors;
    return mirrors * QTransform(0, 1, -1, 0, stored.height(), 0);
}

} // namespace

void HPictureFile::Prepare(QImageReader &reader)
{
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
}

QSize HPictureFile::ShownSize(const QString &path)
{
    QImageReader reader(path);
    Prepare(reader);
    return ShownSize(reader);
}

QSize HPictureFile::ShownSize(QImageReader &reader)
{
    const QSize stored = reader.size();
    return stored.isValid() && TurnsAQuarter(reader) ? stored.transposed() : stored;
}

void HPictureFile::ScaleTo(QImageReader &reader, const QSize &shown)
{
    if (shown.isValid())
        reader.setScaledSize(TurnsAQuarter(reader) ? shown.transposed() : shown);
}

QImage HPictureFile::Read(const QString &path, const QSize &shown)
{
    QImageReader reader(path);
    Prepare(reader);
    ScaleTo(reader, shown);
    return reader.read();
}

QImage HPictureFile::ReadPart(const QString &path, const QRect &shown)
{
    QImageReader reader(path);
    Prepare(reader);
    const QImageIOHandler::Transformations turn = reader.transformation();
    const QTransform toShown = StoredToShown(turn, reader.size());
    reader.setClipRect(turn == QImageIOHandler::TransformationNone
                           ? shown
                           : toShown.inverted().mapRect(QRectF(shown)).toAlignedRect());
    return reader.read();
}

} // namespace Lumo
