#pragma once

#include <QString>

// Whether a media file offered for the library holds anything to show: an empty
// file does not, nor does a file in a picture format that no picture can be
// read from, a video the player cannot open or show a picture of, or a file of
// a kind that no content shows (sound alone among them). Reads the file, a
// video's first picture included: callers with a window run it elsewhere.
class ReadableMediaFile
{
public:
    // `kind` is the registered kind of the plug-in that takes the file, empty
    // when none does. True when `file` can be added; otherwise false with why
    // in `reason`.
    static bool Check(const QString &file, const QString &kind, QString *reason);
};
