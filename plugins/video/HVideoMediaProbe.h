#pragma once

#include "HFfmpegHelper.h"

#include <functional>

namespace Lumo {

// The one media probe of the video kind's callers: creating a resource, both
// edits and Media Info. It reads through Corelib's FFmpeg helper with a
// deadline. On the GUI thread the probe runs on a thread of its own; a wait
// longer than a moment shows an application-modal notice that takes the
// operator's input, and the wait ends at the deadline even when that thread is
// held in a host-name look-up, which the library cannot break off: the thread
// is told to stop and left to end by itself. A source that gives no answer in
// time, or whose wait was given up, reads as HFfmpegHelper::UnknownCodec.
// Tests put a probe of their own in.
class HVideoMediaProbe
{
public:
    using Probe = std::function<MediaInfo(const QString &source)>;

    static MediaInfo Read(const QString &source);
    // An empty probe restores the real one.
    static void SetProbe(Probe probe);
    // How long the real probe waits for a source (tests shorten it).
    static void SetTimeout(int ms);
};

} // namespace Lumo
