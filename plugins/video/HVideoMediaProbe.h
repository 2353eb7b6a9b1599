#pragma once

#include "HFfmpegHelper.h"

#include <functional>

namespace Lumo {

// The media information of a video source, read through Corelib's FFmpeg helper;
// tests put a probe of their own in.
class HVideoMediaProbe
{
public:
    using Probe = std::function<MediaInfo(const QString &source)>;

    static MediaInfo Read(const QString &source);
    // An empty probe restores the real one.
    static void SetProbe(Probe probe);
};

} // namespace Lumo
