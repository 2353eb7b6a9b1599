#pragma once

#include "MediadeckGlobal.h"

#include <string>

namespace Reelcore {

// Whether the player can show a media file: it opens as the player opens it,
// holds a picture stream, and its first picture decodes. Reads the file on the
// caller's thread (a few packets; longer only for a file that does not answer,
// which is given up at the deadline), so callers with a window run it elsewhere.
class MEDIADECK_EXPORT Reelprobe
{
public:
    enum class Outcome {
        Plays,
        NoPicture, // opens, but holds no picture stream (sound alone, say)
        Fails, // cannot be opened, or no picture decodes from it
    };

    // For any outcome but Plays, why in `reason` (FFmpeg's words).
    static Outcome FirstPicture(const std::string &source, std::string *reason, int deadlineMs = 10000);
};

} // namespace Reelcore
