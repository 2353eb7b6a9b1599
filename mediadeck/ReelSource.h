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
    // A stream its sender pushes in datagrams (UDP, RTP): nothing tells when
    // the sender goes or comes back, and what it sends first is lost to a
    // socket bound later.
    bool IsDatagramStream() const;
    // The path of a local file source; empty for any other source.
    std::string LocalFile() const;

    // Reads a stored source text: a path (bare or in one pair of double
    // quotes), a "file:" URL, a network address, or the explicit device form
    // "-f gdigrab ... -i desktop" (the X display) or "-f dshow -i video="name""
    // (the V4L2 device of that name). Devices open only through that form. An
    // "mms://" address is opened as MMS over HTTP, which its servers speak.
    // False with a reason when the text names nothing that can be played.
    static bool Parse(const std::string &text, ReelSource *source, std::string *reason);
    // Finds a device input on this machine (the display, the /dev/video node);
    // nothing to do for other sources.
    bool Resolve(std::string *reason);
};

} // namespace Reelcore
