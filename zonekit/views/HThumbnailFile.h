#pragma once

#include "ZonekitGlobal.h"

#include <QSize>
#include <QString>

// The thumbnail file of a picture or document record, made once from its source
// and kept for later views.
class ZONEKIT_EXPORT HThumbnailFile
{
public:
    enum Outcome {
        Present,    // the file was there already; the source's header alone is read
        ZeroSize,   // the source reports a width or height of 0: nothing read
        Written,    // read at the size and saved
        NotWritten, // unreadable source or a failed save
    };

    // Unless a file exists at `thumbnail`, reads `source` (format from its content,
    // turned as the file says it is shown) directly at `size`, aspect not kept, at
    // the fastest quality, and saves it there in the format of the path's suffix.
    // A photo's thumbnail that an earlier build wrote on its side is written again.
    static Outcome Ensure(const QString &source, const QString &thumbnail, const QSize &size);
};
