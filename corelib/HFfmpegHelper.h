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
    // Opened with the protocol whitelist, like every input the player opens.
    static MediaInfo GetMediaInfo(const QString &file);

    // The protocols an FFmpeg input may reach ("protocol_whitelist"): local
    // files and the network protocols of the stream kinds, with the helpers
    // they open underneath (tls and tcp under https, rtp and udp under rtsp, ...).
    // A source text picks the URL, so no other protocol may be reached from it.
    static const char *ProtocolWhitelist();
};

} // namespace Lumo
