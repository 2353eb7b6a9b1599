#pragma once

#include <QColor>
#include <QSize>
#include <QString>

// JPEG files as a phone or camera writes them: the picture stored as the
// sensor saw it, with an EXIF orientation tag that says how to turn it.
namespace OrientedJpeg {

// The stored picture's four quarters, clockwise from the top left.
extern const QColor Corners[4];

// Writes a picture of `stored` size with the quarters in Corners and the
// orientation tag (1 to 8; 0 writes none); false when it was not written whole.
bool Write(const QString &path, const QSize &stored, int orientation);
// The colour nearest to `colour` among Corners, as an index; -1 when none is near.
int CornerOf(const QColor &colour);

} // namespace OrientedJpeg
