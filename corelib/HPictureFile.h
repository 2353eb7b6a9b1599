#pragma once

#include "CorelibGlobal.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QImageReader;

namespace Lumo {

// A picture file read as it is meant to be seen: the orientation the file
// states (a phone's or camera's EXIF tag) is applied, so that a photo taken
// upright is sized, scaled and shown upright. Every reader of a content
// picture goes through here; sizes and parts are given as shown.
class CORELIB_EXPORT HPictureFile
{
public:
    // Format decided from the content, orientation applied on reading.
    static void Prepare(QImageReader &reader);
    // The shown size: the stored one with its sides exchanged when the file
    // asks for a quarter turn; -1 x -1 when it cannot be read.
    static QSize ShownSize(const QString &path);
    static QSize ShownSize(QImageReader &reader);
    // Decodes at `shown` (as shown; an invalid size: the picture's own).
    static void ScaleTo(QImageReader &reader, const QSize &shown);
    static QImage Read(const QString &path, const QSize &shown = QSize());
    // The part of the shown picture within `shown`.
    static QImage ReadPart(const QString &path, const QRect &shown);
};

} // namespace Lumo
