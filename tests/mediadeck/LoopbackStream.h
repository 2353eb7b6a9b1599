#pragma once

#include <QProcess>
#include <QString>

// A clip served once over HTTP on 127.0.0.1 by the ffmpeg program, at its own
// pace (-re), as an MPEG-TS stream.
class LoopbackStream
{
public:
    explicit LoopbackStream(const QString &clip);
    // On that port: a stream that comes back where one was before.
    LoopbackStream(const QString &clip, quint16 port);
    ~LoopbackStream();

    // Waits until ffmpeg listens; false when it never did.
    bool Listening();
    QString Url() const;
    quint16 Port() const { return port; }
    // Waits until ffmpeg has sent the whole clip and ended.
    bool WaitForEnd();
    // Stops ffmpeg where it is, its connection open and silent, as a sender
    // that hangs; false when it cannot be stopped.
    bool Hang();
    // After the end: whether ffmpeg sent all of the clip, rather than ending
    // early because its client went.
    bool SentWholeClip() const;

    // A loopback port nothing listens on.
    static quint16 ClosedPort();
    // One below the range of the ports the system gives clients, so that no
    // client connection takes it while a server on it is away and comes back.
    static quint16 ClosedServerPort();

private:
    QProcess ffmpeg;
    quint16 port;
};
