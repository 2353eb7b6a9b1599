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

// The "cpu" line of /proc/stat: busy and total jiffies since boot.
bool ReadProcessorTimes(uint64_t &busy, uint64_t &total)
{
    const QByteArray stat = HSystemFiles::ReadProc(QStringLiteral("stat"));
    const QList<QByteArray> fields = stat.left(stat.indexOf('\n')).simplified().split(' ');
    if (fields.size() < 5 || fields[0] != "cpu")
        return false;
    total = 0;
    for (int i = 1; i < fields.size(); ++i)
        total += fields[i].toULongLong();
    const uint64_t idle = fields[4].toULongLong() + (fields.size() > 5 ? fields[5].toULongLong() : 0);
    busy = total - idle;
    return true;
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

bool KernelCounterSource::Sample()
{
    uint64_t busy = 0;
    uint64_t total = 0;
    const bool processorRead = ReadProcessorTimes(busy, total);
    std::vector<double> gpus;
    for (const QString &file : BusyPercentFiles())
        gpus.push_back(HSystemFiles::ReadSysLine(file).toDouble());

    QMutexLocker lock(&mutex_);
    gpus_ = gpus;
    if (!processorRead)
        return false;
    // The first sample has nothing to compare with; the figure is the share since then.
    if (lastTotal_ != 0 && total > lastTotal_)
        processor_ = 100.0 * double(busy - lastBusy_) / double(total - lastTotal_);
    lastBusy_ = busy;
    lastTotal_ = total;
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
