#pragma once

#include "CorelibGlobal.h"

#include <QString>

#include <atomic>

struct AVStream;

namespace Lumo {

// What a media probe found of a file's best video stream.
struct MediaInfo {
    qint64 duration = 0; // milliseconds
    QString codec;
    int width = 0; // as shown: a stream stored turned by a quarter has its sides swapped
    int height = 0;
    // The source gave no answer before the probe's deadline, so nothing is known
    // of it (as against a source that answered and holds no video).
    bool timedOut = false;
};

// Media files through FFmpeg's libraries.
class CORELIB_EXPORT HFfmpegHelper
{
public:
    // How long a probe may wait for its source unless its caller says otherwise.
    static constexpr int DefaultProbeTimeoutMs = 5000;

    // The best video stream's codec name and size and the source's duration. A
    // source that cannot be opened or has no video stream gives an empty codec and
    // 0 x 0. The probe ends by timeoutMs (FFmpeg's interrupt callback breaks off
    // every read and connect once the deadline has passed), so a host that accepts
    // and never answers holds the calling thread no longer than that; a set stop
    // flag ends it the same way. A probe broken off anywhere, also in the stream
    // analysis after the header was read, is timedOut and tells nothing else.
    // A host-name look-up cannot be broken off: it may hold the thread longer.
    // Opened with the protocol whitelist, like every input the player opens.
    static MediaInfo GetMediaInfo(const QString &source, int timeoutMs = DefaultProbeTimeoutMs,
                                  const std::atomic<bool> *stop = nullptr);

    // Clockwise quarter turns (0 to 3) that show the stream's pictures upright,
    // from its display matrix (a phone's portrait video is stored turned).
    static int QuarterTurns(const AVStream *stream);

    // The codec text callers record for a source that timed out, so that it is
    // asked again where it is shown.
    static QString UnknownCodec();

    // The protocols an FFmpeg input may reach ("protocol_whitelist"): local
    // files and the network protocols of the stream kinds, with the helpers
    // they open underneath (tls and tcp under https, rtp and udp under rtsp, ...).
    // A source text picks the URL, so no other protocol may be reached from it.
    static const char *ProtocolWhitelist();
};

} // namespace Lumo
