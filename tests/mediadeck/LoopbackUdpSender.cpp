/*
 * Runs one ffmpeg process that sends a clip in real time to a URL, and offers static helpers to
 * pick and probe loopback UDP ports. Construction only starts the process; Started tells whether
 * it runs.
 */
#include "LoopbackUdpSender.h"

#include "TestPatience.h"

#include <QUdpSocket>

LoopbackUdpSender::LoopbackUdpSender(const QString &clip, quint16 port, int tsOffsetSeconds)
{
    ffmpeg.start("ffmpeg", {"-v", "error", "-re", "-stream_loop", "-1", "-i", clip, "-c", "copy", "-output_ts_offset",
                            QString::number(tsOffsetSeconds), "-f", "mpegts",
                            QString("udp://127.0.0.1:%1?pkt_size=1316").arg(port)});
}

LoopbackUdpSender::LoopbackUdpSender(const QString &clip, const QString &format, const QString &url, bool loop)
{
    // -1 repeats the clip without end, 0 plays it once.
    ffmpeg.start("ffmpeg", {"-v", "error", "-re", "-stream_loop", loop ? "-1" : "0", "-i", clip, "-c", "copy",
                            "-flush_packets", "1", "-f", format, url});
}

LoopbackUdpSender::~LoopbackUdpSender()
{
    // Killed outright, since a looping sender does not end by itself.
    ffmpeg.kill();
    ffmpeg.waitForFinished(TestPatience::EffectMs);
}

bool LoopbackUdpSender::Started()
{
    return ffmpeg.waitForStarted(TestPatience::EffectMs);
}

bool LoopbackUdpSender::WaitForEnd()
{
    // A sender that loops runs into the timeout and gives false.
    return ffmpeg.waitForFinished(TestPatience::EffectMs) && ffmpeg.exitStatus() == QProcess::NormalExit
           && ffmpeg.exitCode() == 0;
}

quint16 LoopbackUdpSender::FreePort()
{
    QUdpSocket socket;
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return socket.localPort(); // free again when the socket goes
}

QString LoopbackUdpSender::Url(quint16 port)
{
    return QString("udp://127.0.0.1:%1?localaddr=127.0.0.1").arg(port);
}

bool LoopbackUdpSender::Listened(quint16 port)
{
    QUdpSocket socket;
    // An exclusive bind fails while another socket holds the port, which is taken as somebody
    // listening.
    return !socket.bind(QHostAddress(QHostAddress::LocalHost), port, QUdpSocket::DontShareAddress);
}
