#include "sysinfo/KernelCounterSource.h"

#include "HSystemFiles.h"

#include <QMutexLocker>
#include <QStringList>

using Lumo::HSystemFiles;

namespace {

const QString drmFolder = QStringLiteral("class/drm");

QStringList BusyPercentFiles()
{
    QStringList files;
    for (const QString &card : HSystemFiles::ListSys(drmFolder, QStringLiteral("card*"))) {
        const QString file = drmFolder + '/' + card + QStringLiteral("/device/gpu_busy_percent");
        if (!card.contains('-') && !HSystemFiles::ReadSys(file).isEmpty())
            files.append(file);
    }
    return files;
}

// A counter the kernel let fall (iowait can) adds nothing rather than wrapping.
uint64_t Rise(uint64_t now, uint64_t before)
{
    return now > before ? now - before : 0;
}

} // namespace

bool KernelCounterSource::HasCounter(const QString &path) const
{
    if (path == QLatin1String(ProcessorUtility))
        return !HSystemFiles::ReadProc(QStringLiteral("stat")).isEmpty();
    if (path == QLatin1String(GpuEngineUtilization))
        return !BusyPercentFiles().isEmpty();
    return false;
}

// The "cpu" line of /proc/stat: user, nice, system, idle, iowait, irq, softirq,
// steal, then guest and guest_nice, which user and nice already hold.
bool KernelCounterSource::ReadProcessorTimes(ProcessorTimes &times)
{
    const QByteArray stat = HSystemFiles::ReadProc(QStringLiteral("stat"));
    const QList<QByteArray> fields = stat.left(stat.indexOf('\n')).simplified().split(' ');
    if (fields.size() < 5 || fields[0] != "cpu")
        return false;
    const auto field = [&](int index) { return index < fields.size() ? fields[index].toULongLong() : 0ULL; };
    times.idle = field(4);
    times.iowait = field(5);
    times.busy = 0;
    for (int index : {1, 2, 3, 6, 7, 8})
        times.busy += field(index);
    return true;
}

bool KernelCounterSource::Sample()
{
    ProcessorTimes times;
    const bool processorRead = ReadProcessorTimes(times);
    std::vector<double> gpus;
    for (const QString &file : BusyPercentFiles())
        gpus.push_back(HSystemFiles::ReadSysLine(file).toDouble());

    QMutexLocker lock(&mutex_);
    gpus_ = gpus;
    if (!processorRead)
        return false;
    // The share since the last sample; the first sample has only the counts
    // since boot, which give the share since then.
    const uint64_t busy = Rise(times.busy, lastTimes_.busy);
    const uint64_t idle = Rise(times.idle, lastTimes_.idle) + Rise(times.iowait, lastTimes_.iowait);
    if (busy + idle > 0)
        processor_ = 100.0 * double(busy) / double(busy + idle);
    lastTimes_ = times;
    return true;
}

std::optional<std::vector<double>> KernelCounterSource::Values(const QString &path) const
{
    QMutexLocker lock(&mutex_);
    if (path == QLatin1String(ProcessorUtility) && processor_)
        return std::vector<double>{*processor_};
    if (path == QLatin1String(GpuEngineUtilization) && !gpus_.empty())
        return gpus_;
    return std::nullopt;
}
