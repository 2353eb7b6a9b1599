/*
 * Measures the process through /proc and turns the readings into a pass or a fail. Take makes a
 * sample, Read folds it into the current window, CloseWindow moves that window to the last one and
 * once to the plateau, and Judge compares the two. Frame runs beside this on the render thread and
 * shares only atomics with it. Readings still in the current window don't reach Judge, so a window
 * has to be closed first.
 */
#include "SoakMeter.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

constexpr double kMemoryGrowthLimit = 0.05;
constexpr double kGapLimitMs = 1000.0;

// A field of /proc/self/status ("VmRSS:", "Threads:"), in its own unit.
long StatusField(const char *name)
{
    // The value is the first word after the name, so a line with 204800 kB gives 204800. A field
    // that can't be read gives -1.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(int(qstrlen(name))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Qt's pool starts workers as the load asks, up to one per core, and ends one
// after 30 s idle; they are bounded, so they are left out of the count.
int ThreadsButPoolWorkers()
{
    int threads = 0;
    for (const QString &task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name("/proc/self/task/" + task + "/comm");
        // A thread that ends between the listing and this open has no name left to read and isn't
        // counted.
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() != "Thread (pooled)")
            ++threads;
    }
    return threads;
}

// Open descriptors but the event dispatchers' wake-up descriptors, which come
// and go with the threads above.
int DescriptorsButWakeUps()
{
    int descriptors = 0;
    const QFileInfoList entries = QDir("/proc/self/fd").entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo &entry : entries) {
        // Qt returns the link target as an absolute path, with a folder in front, so only its end
        // is compared.
        if (!entry.symLinkTarget().endsWith("anon_inode:[eventfd]"))
            ++descriptors;
    }
    return descriptors;
}

} // namespace

void SoakMeter::Frame(qint64 nowNs)
{
    ++frames;
    const qint64 last = lastFrameNs.exchange(nowNs);
    if (last == 0)
        return;
    const qint64 gap = nowNs - last;
    qint64 longest = longestGapNs;
    // A failed exchange reloads longest with the stored value, so the loop ends once this gap is
    // stored or one at least as long is found.
    while (gap > longest && !longestGapNs.compare_exchange_weak(longest, gap)) {
    }
}

void SoakMeter::ForgetLastFrame()
{
    lastFrameNs = 0;
}

SoakMeter::Sample SoakMeter::Take(double minutes)
{
    Sample sample;
    sample.minutes = minutes;
    sample.residentMb = StatusField("VmRSS:") / 1024.0;
    sample.threads = ThreadsButPoolWorkers();
    sample.descriptors = DescriptorsButWakeUps();
    return sample;
}

void SoakMeter::PrintLine(const Sample &sample, std::FILE *out)
{
    std::fprintf(out, "soak: %6.1f min  rss %8.1f MB  threads %4d  fds %4d  frames %9lld  longest gap %7.1f ms\n",
                 sample.minutes, sample.residentMb, sample.threads, sample.descriptors,
                 static_cast<long long>(frames.load()), LongestGapMs());
    std::fflush(out);
}

void SoakMeter::Read(const Sample &sample)
{
    // A new window holds zeros, which the minimums below would keep, so its first reading seeds
    // them.
    if (current.readings == 0) {
        current.lowestMb = current.highestMb = sample.residentMb;
        current.threads = sample.threads;
        current.descriptors = sample.descriptors;
    }
    current.minutes = sample.minutes;
    current.lowestMb = std::min(current.lowestMb, sample.residentMb);
    current.highestMb = std::max(current.highestMb, sample.residentMb);
    current.threads = std::min(current.threads, sample.threads);
    current.descriptors = std::min(current.descriptors, sample.descriptors);
    ++current.readings;
}

void SoakMeter::CloseWindow(double plateauMinutes)
{
    last = current;
    current = Window();
    if (!havePlateau && last.minutes >= plateauMinutes) {
        plateau = last;
        havePlateau = true;
    }
}

bool SoakMeter::Judge(std::FILE *out) const
{
    // Without a plateau the last window is compared with itself, which gives no thread or
    // descriptor growth and a memory growth of zero or less.
    const Window from = havePlateau ? plateau : last;
    // With a plateau high of 400 MB, a last low of 418 MB gives 0.045 and passes, while 424 MB
    // gives 0.06 and fails.
    const double memoryGrowth = (last.lowestMb - from.highestMb) / from.highestMb;
    const int threadGrowth = last.threads - from.threads;
    const int descriptorGrowth = last.descriptors - from.descriptors;
    const bool memoryOk = memoryGrowth <= kMemoryGrowthLimit;
    const bool threadsOk = threadGrowth <= 0;
    const bool descriptorsOk = descriptorGrowth <= 0;
    // A run that drew nothing has a longest gap of 0, so the frame count is checked too.
    const bool framesOk = frames > 0 && LongestGapMs() <= kGapLimitMs;
    std::fprintf(out,
                 "soak summary: memory %+.1f %% after minute %.1f (%.1f -> %.1f MB)%s, threads %+d (%d -> %d)%s, "
                 "descriptors %+d (%d -> %d)%s, frames %lld, longest gap %.1f ms%s\n",
                 memoryGrowth * 100.0, from.minutes, from.highestMb, last.lowestMb, memoryOk ? "" : " TOO MUCH",
                 threadGrowth, from.threads, last.threads, threadsOk ? "" : " GREW", descriptorGrowth,
                 from.descriptors, last.descriptors, descriptorsOk ? "" : " GREW",
                 static_cast<long long>(frames.load()), LongestGapMs(), framesOk ? "" : " TOO LONG");
    std::fflush(out);
    return memoryOk && threadsOk && descriptorsOk && framesOk;
}
