#pragma once

#include <QString>

// Whether a media file offered for the library holds anything to show: an empty
// file does not, nor does a file in a picture format that no picture can be
// read from. Other formats are left to the plug-in that plays them.
class ReadableMediaFile
{
public:
    // True when `file` can be read; otherwise false with why in `reason`.
    static bool Check(const QString &file, QString *reason);
};
