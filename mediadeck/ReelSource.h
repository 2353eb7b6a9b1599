#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Reelcore {

// What a source text asks the player to open: the URL or device FFmpeg gets,
// the input format (empty: probed from the content) and the input's options.
struct ReelSource {
    std::string url;
    std::string inputFormat;
    std::vector<std::pair<std::string, std::string>> options;
    bool device = false; // a libavdevice input, named by the explicit "-f" form

    // Reads a stored source text: a path (bare or in one pair of double
    // quotes), a "file:" URL or a network address. False with a reason when
    // the text names nothing that can be played.
    static bool Parse(const std::string &text, ReelSource *source, std::string *reason);
};

} // namespace Reelcore
