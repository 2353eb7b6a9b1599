#pragma once

#include <QProcess>
#include <QString>

// A clip sent over and over by the ffmpeg program at its own pace (-re), as an
// MPEG-TS stream in UDP datagrams to 127.0.0.1, as a venue's encoder sends: it
// goes on whether anybody listens or not. Stopped when it goes.
class LoopbackUdpSender
{
public:
    // tsOffsetSeconds is added to the stream's timestamps, as a sender started
    // anew counts from another time.
    LoopbackUdpSender(const QString &clip, quint16 port, int tsOffsetSeconds = 0);
    // The clip sent once, or over and over, as the ffmpeg output format (such
    // as "mpegts" or "rtp_mpegts") to the URL, each packet sent when it is due.
    LoopbackUdpSender(const QString &clip, const QString &format, const QString &url, bool loop);
    ~LoopbackUdpSender();

    // Waits until ffmpeg runs; false when it never did.
    bool Started();
    // Waits until ffmpeg has sent the whole clip and ended.
    bool WaitForEnd();

    // A UDP port on 127.0.0.1 nothing listens on.
    static quint16 FreePort();
    // What a player opens to receive on the port, on 127.0.0.1 only.
    static QString Url(quint16 port);
    // Whether a socket receives on the UDP port of 127.0.0.1.
    static bool Listened(quint16 port);

private:
    QProcess ffmpeg;
};
