#pragma once

#include "MediadeckGlobal.h"

#include <string>
#include <utility>
#include <vector>

namespace Reelcore {

// What a source text asks the player to open: the URL or device FFmpeg gets,
// the input format (empty: probed from the content) and the input's options.
struct MEDIADECK_EXPORT ReelSource {
    std::string url;
    std::string inputFormat;
    std::string device; // a device input's name: "desktop" or a capture device's name
    std::vector<std::pair<std::string, std::string>> options;

    bool IsDevice() const { return !inputFormat.empty(); }

    // Reads a stored source text: a path (bare or in one pair of double
    // quotes), a "file:" URL, a network address, or the explicit device form
    // "-f gdigrab ... -i desktop" (the X display) or "-f dshow -i video="name""
    // (the V4L2 device of that name). Devices open only through that form.
    // False with a reason when the text names nothing that can be played.
    static bool Parse(const std::string &text, ReelSource *source, std::string *reason);
    // Finds a device input on this machine (the display, the /dev/video node);
    // nothing to do for other sources.
    bool Resolve(std::string *reason);
};

} // namespace Reelcore
