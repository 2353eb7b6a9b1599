#pragma once

#include "CorelibGlobal.h"

#include <QString>

namespace Lumo {

// What a media probe found of a file's best video stream.
struct MediaInfo {
    qint64 duration = 0; // milliseconds
    QString codec;
    int width = 0;
    int height = 0;
};

// Media files through FFmpeg's libraries.
class CORELIB_EXPORT HFfmpegHelper
{
public:
    // The best video stream's codec name and size and the file's duration. A file
    // that cannot be opened or has no video stream gives an empty codec and 0 x 0.
    static MediaInfo GetMediaInfo(const QString &file);
};

} // namespace Lumo
