#include "HVideoMediaProbe.h"

#include "HDetachedMediaProbe.h"
#include "HLogger.h"
#include "HMediaAddress.h"
#include "HMediaProbeNotice.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>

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

// A thread without windows may simply wait for the library's deadline.
bool OnWidgetThread()
{
    const auto *application = qobject_cast<const QApplication *>(QCoreApplication::instance());
    return application && QThread::currentThread() == application->thread();
}

MediaInfo GivenUp(const QString &source, int timeout)
{
    HLogger *logger = HLogger::Instance();
    logger->log(HLogLevel::Info, "Stopped waiting for the media information of {} (deadline {} ms)",
                HMediaAddress::Printable(source).toStdString(), timeout);
    logger->flush();
    MediaInfo info;
    info.timedOut = true;
    return info;
}

// A quick answer shows no window: user input waits that long at most.
const int NoticeDelayMs = 250;

// The wait ends with the answer, at the deadline or when the operator gives
// it up; a program that is quitting ends it at once.
MediaInfo ProbeBehindNotice(const QString &source, int timeout)
{
    const QDeadlineTimer deadline(timeout);
    QEventLoop loop;
    // Declared after the loop: its end unhooks the worker before the loop goes.
    HDetachedMediaProbe probe(source, timeout, [&loop] {
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer::singleShot(std::min(timeout, NoticeDelayMs), &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!probe.Answered() && !deadline.hasExpired()) {
        HMediaProbeNotice notice(source);
        QObject::connect(&notice, &HMediaProbeNotice::GaveUp, &loop, &QEventLoop::quit);
        // A coarse timer could end the wait before the library's own deadline.
        QTimer::singleShot(int(deadline.remainingTime()), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        notice.show();
        notice.activateWindow();
        loop.exec();
    }
    const std::optional<MediaInfo> answer = probe.Finish();
    return answer ? *answer : GivenUp(source, timeout);
}

} // namespace

MediaInfo HVideoMediaProbe::Read(const QString &source)
{
    MediaInfo info;
    if (Installed())
        info = Installed()(source);
    else if (OnWidgetThread())
        info = ProbeBehindNotice(source, TimeoutMs());
    else
        info = HFfmpegHelper::GetMediaInfo(source, TimeoutMs());
    if (info.timedOut)
        info.codec = HFfmpegHelper::UnknownCodec();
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
