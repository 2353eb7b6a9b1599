#include "LoopbackStream.h"

#include "TestPatience.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTest>

#include <algorithm>

#include <signal.h>

namespace {

// Whether a socket listens on 127.0.0.1:port, read from the kernel's table so
// that no probe connection takes the server's one client.
bool ListensOn(quint16 port)
{
    QFile table("/proc/net/tcp");
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray local = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 3 && fields[1] == local && fields[3] == "0A")
            return true;
    }
    return false;
}

} // namespace

LoopbackStream::LoopbackStream(const QString &clip)
    : LoopbackStream(clip, ClosedPort())
{
}

LoopbackStream::LoopbackStream(const QString &clip, quint16 port)
    : port(port)
{
    ffmpeg.start("ffmpeg", {"-v", "error", "-re", "-i", clip, "-c", "copy", "-f", "mpegts", "-listen", "1", Url()});
}

LoopbackStream::~LoopbackStream()
{
    ffmpeg.kill();
    ffmpeg.waitForFinished(TestPatience::EffectMs);
}

bool LoopbackStream::Listening()
{
    return ffmpeg.waitForStarted(TestPatience::EffectMs)
           && QTest::qWaitFor([this] { return ListensOn(port); }, TestPatience::EffectMs);
}

QString LoopbackStream::Url() const
{
    return QString("http://127.0.0.1:%1/").arg(port);
}

bool LoopbackStream::WaitForEnd()
{
    // An end the event loop has seen already counts: waitForFinished is false then.
    return ffmpeg.state() == QProcess::NotRunning || ffmpeg.waitForFinished(TestPatience::EffectMs);
}

bool LoopbackStream::Hang()
{
    return ffmpeg.processId() > 0 && ::kill(pid_t(ffmpeg.processId()), SIGSTOP) == 0;
}

bool LoopbackStream::SentWholeClip() const
{
    return ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

quint16 LoopbackStream::ClosedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort(); // closed again when the server goes
}

quint16 LoopbackStream::ClosedServerPort()
{
    constexpr int kLowest = 10000;
    int clientsFrom = 32768;
    QFile range("/proc/sys/net/ipv4/ip_local_port_range");
    if (range.open(QIODevice::ReadOnly))
        clientsFrom = std::max(kLowest + 1, range.readAll().simplified().split(' ').value(0).toInt());
    // A random start keeps test programs that run at once apart.
    const int span = clientsFrom - kLowest;
    const int start = QRandomGenerator::global()->bounded(span);
    for (int step = 0; step < span; ++step) {
        const quint16 port = quint16(kLowest + (start + step) % span);
        QTcpServer server;
        if (server.listen(QHostAddress::LocalHost, port))
            return port; // closed again when the server goes
    }
    return ClosedPort();
}
