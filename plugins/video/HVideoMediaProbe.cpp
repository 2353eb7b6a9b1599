#include "HVideoMediaProbe.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <atomic>
#include <thread>

namespace Lumo {

namespace {

HVideoMediaProbe::Probe &Installed()
{
    static HVideoMediaProbe::Probe probe;
    return probe;
}

std::atomic<int> &TimeoutMs()
{
    static std::atomic<int> timeout{HFfmpegHelper::DefaultProbeTimeoutMs};
    return timeout;
}

bool OnGuiThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// The GUI thread waits in an event loop that leaves user input queued, so the
// windows paint while the source is asked and nothing the operator does runs
// in between.
MediaInfo ProbeWithDeadline(const QString &source)
{
    const int timeout = TimeoutMs();
    if (!OnGuiThread())
        return HFfmpegHelper::GetMediaInfo(source, timeout);
    MediaInfo info;
    QEventLoop loop;
    std::thread worker([&info, &loop, source, timeout] {
        info = HFfmpegHelper::GetMediaInfo(source, timeout);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    return info;
}

} // namespace

QString HVideoMediaProbe::UnknownCodec()
{
    return QStringLiteral("unknown");
}

MediaInfo HVideoMediaProbe::Read(const QString &source)
{
    MediaInfo info = Installed() ? Installed()(source) : ProbeWithDeadline(source);
    if (info.timedOut)
        info.codec = UnknownCodec();
    return info;
}

void HVideoMediaProbe::SetProbe(Probe probe)
{
    Installed() = std::move(probe);
}

void HVideoMediaProbe::SetTimeout(int ms)
{
    TimeoutMs() = ms;
}

} // namespace Lumo
