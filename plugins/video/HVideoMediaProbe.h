#pragma once

#include "HFfmpegHelper.h"

#include <functional>

namespace Lumo {

// The one media probe of the video kind's callers: creating a resource, both
// edits and Media Info. It reads through Corelib's FFmpeg helper with a
// deadline the library enforces, on a thread of its own while the calling GUI
// thread keeps painting (user input waits), and that thread has ended when
// Read returns. A source that gives no answer in time reads as UnknownCodec.
// Tests put a probe of their own in.
class HVideoMediaProbe
{
public:
    using Probe = std::function<MediaInfo(const QString &source)>;

    // The codec recorded for a source that did not answer within the time-out.
    static QString UnknownCodec();

    static MediaInfo Read(const QString &source);
    // An empty probe restores the real one.
    static void SetProbe(Probe probe);
    // How long the real probe waits for a source (tests shorten it).
    static void SetTimeout(int ms);
};

} // namespace Lumo
