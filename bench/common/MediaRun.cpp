/*
 * Prepares and measures media runs on Linux: ffmpeg runs as a child process, and processor time
 * comes from getrusage and /proc. KeepToTwoCores belongs before worker threads start, as threads
 * already running keep their own affinity.
 */
#include "MediaRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace MediaRun {

namespace {

double CpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace

bool MakeClip(const QString &path, int seconds)
{
    return QProcess::execute("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                        QString("testsrc2=size=1920x1080:rate=25:duration=%1").arg(seconds),
                                        "-c:v", "libx264", "-pix_fmt", "yuv420p", path})
           == 0;
}

bool KeepToTwoCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(0, &cores);
    CPU_SET(1, &cores);
    return sched_setaffinity(0, sizeof(cores), &cores) == 0;
}

double ThreadsCpuMs(const QByteArray &name)
{
    double ticks = 0;
    const QDir tasks("/proc/self/task");
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + "/comm")), stat(tasks.filePath(task + "/stat"));
        // The comm file ends in a newline, hence trimmed(). A thread that ends after the listing
        // fails to open and is skipped.
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name || !stat.open(QIODevice::ReadOnly))
            continue;
        // utime and stime are the 14th and 15th fields; the name in parentheses may hold blanks.
        const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
        // After the last ')' the state, field 3, sits at index 0, so fields 14 and 15 are at 11
        // and 12.
        if (fields.size() > 12)
            ticks += fields[11].toDouble() + fields[12].toDouble();
    }
    // Clock ticks to ms: at 100 ticks a second, 250 ticks are 2500 ms.
    return ticks * 1000.0 / sysconf(_SC_CLK_TCK);
}

Peer DecodeWithFfmpeg(const QString &clip)
{
    // Children count only once waited for, which execute() does, so the difference covers this
    // run.
    const double cpuBefore = CpuMs(RUSAGE_CHILDREN);
    QElapsedTimer timer;
    timer.start();
    QProcess::execute("ffmpeg", {"-v", "error", "-i", clip, "-an", "-f", "null", "-"});
    return {double(timer.nsecsElapsed()) / 1e6, CpuMs(RUSAGE_CHILDREN) - cpuBefore};
}

} // namespace MediaRun
