/*
 * Measures the machine's load on a worker thread and turns each figure into label text. Work runs
 * the steps in turn; each step passes its text to Emit, whose signal brings it to
 * UpdateLabelTextSlot on the thread this object lives in. Start and Stop steer the worker through
 * stop_ and a generation number, and Stop waits for it to end.
 */
#include "HComputerRunningState.h"

#include "HBuildInfo.h"

#include <QLabel>

#include <chrono>
#include <cmath>
#include <functional>

HComputerRunningState::HComputerRunningState(QObject *parent, std::shared_ptr<CounterSource> counters,
                                             std::shared_ptr<SystemFigures> figures)
    : HComputerRunningStateBase(parent)
    , query_(std::move(counters))
    , figures_(figures ? std::move(figures) : std::make_shared<SystemFigures>())
{
    // Until a rate is reported, the average shown is 60.
    frameRates_.insert(0, 60);
    // A queued signal can carry only argument types the meta-object system knows.
    qRegisterMetaType<QLabel *>("QLabel*");
    // Queued when the worker emits, direct when SetFrameRate is called on this object's own
    // thread.
    connect(this, &HComputerRunningState::UpdateLabelTextSignal, this, &HComputerRunningState::UpdateLabelTextSlot,
            Qt::AutoConnection);
    // A counter that cannot be added shows as its figure's failure text.
    query_.Open();
    query_.SetInterval(1000);
    query_.AddCounter(CpuCounter);
    query_.AddCounter(GpuCounter);
    query_.Start();
}

HComputerRunningState::~HComputerRunningState()
{
    // The worker reads query_ and must have ended before it is closed; destroying a thread that is
    // still joinable would also terminate the program.
    Stop();
    query_.Close();
}

void HComputerRunningState::SetVideoMemoryLabel(QLabel *label)
{
    // Needs a label that is not null, unlike the other setters.
    videoMemoryLabel_ = label;
    label->setVisible(false);
}

void HComputerRunningState::Start(int intervalMs)
{
    Stop();
    // Stop has just raised the number too: a first Start gives its worker 2, and the next Stop
    // makes it 3, so that worker no longer matches.
    const int generation = ++generation_;
    worker_ = std::thread([this, intervalMs, generation] { Work(intervalMs, generation); });
}

void HComputerRunningState::Stop()
{
    ++generation_;
    stop_ = true;
    if (worker_.joinable())
        worker_.join();
}

void HComputerRunningState::SetFrameRate(int key, int fps)
{
    {
        QMutexLocker lock(&frameRateMutex_);
        // A negative key drops the rates of every window and stores this one under 0: after (-1,
        // 50) the table holds just 0 -> 50.
        if (key < 0) {
            frameRates_.clear();
            key = 0;
        }
        frameRates_.insert(key, fps);
    }
    // Called once the lock is released, because FrameRateStep takes the same mutex, which is not
    // recursive. It runs on the caller's thread, so the label need not wait for the worker's next
    // round.
    FrameRateStep();
}

double HComputerRunningState::AdjustedGpuPercent(double sum)
{
    // A sum of 140 gives 120, so the result can still lie above 100.
    return sum > 100 ? 100 + (sum - 100) / 2 : sum;
}

void HComputerRunningState::UpdateLabelTextSlot(QLabel *label, const QString &text)
{
    if (label)
        label->setText(text);
}

bool HComputerRunningState::ShouldEnd(int generation) const
{
    return stop_ || generation_ != generation;
}

// The pause is a plain sleep: a Stop during it returns once it is over.
void HComputerRunningState::Work(int intervalMs, int generation)
{
    // A Stop that came before this line loses its flag here, but it has also raised generation_,
    // so ShouldEnd still ends this worker.
    stop_ = false;
    const std::function<void()> steps[] = {[this] { CpuStep(); },         [this] { MemoryStep(); },
                                           [this] { GpuStep(); },         [this] { VideoMemoryStep(); },
                                           [this] { FrameRateStep(); },   [this] { DiskStep(); }};
    while (true) {
        for (const std::function<void()> &step : steps) {
            step();
            // Asked after each step, so that Stop waits for one step at most and not for the whole
            // round.
            if (ShouldEnd(generation))
                return;
        }
        VersionStep();
        std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
        if (ShouldEnd(generation))
            return;
    }
}

void HComputerRunningState::Emit(QLabel *label, const QString &text)
{
    if (label)
        emit UpdateLabelTextSignal(label, text);
}

void HComputerRunningState::CpuStep()
{
    if (!cpuLabel_)
        return;
    PDH_FMT_COUNTERVALUE value;
    // A failed read leaves value unused and shows 1%.
    const bool read = query_.GetFormattedArrayValue(CpuCounter, PDH_FMT_DOUBLE, &value);
    Emit(cpuLabel_, read ? QStringLiteral("CPU: %1%").arg(value.doubleValue, 0, 'f', 0) : QStringLiteral("CPU: 1%"));
}

void HComputerRunningState::MemoryStep()
{
    if (!memoryLabel_)
        return;
    // A load that cannot be read shows as 0%.
    Emit(memoryLabel_, tr("Memory:") + QStringLiteral("%1%").arg(figures_->MemoryLoadPercent().value_or(0)));
}

void HComputerRunningState::GpuStep()
{
    if (!gpuLabel_)
        return;
    PDH_FMT_COUNTERVALUE value;
    const bool read = query_.GetFormattedArrayValue(GpuCounter, PDH_FMT_DOUBLE, &value);
    Emit(gpuLabel_, read ? QStringLiteral("GPU: %1%").arg(AdjustedGpuPercent(value.doubleValue), 0, 'f', 0)
                         : QStringLiteral("GPU: 1%"));
}

void HComputerRunningState::VideoMemoryStep()
{
    Emit(videoMemoryLabel_, tr("Video Memory:0%"));
}

void HComputerRunningState::FrameRateStep()
{
    if (!frameRateLabel_)
        return;
    int average = 0;
    {
        QMutexLocker lock(&frameRateMutex_);
        int sum = 0;
        for (const int fps : frameRates_)
            sum += fps;
        // Whole-number division: 60 and 25 give 42. The empty table is caught first, as it would
        // divide by zero.
        average = frameRates_.isEmpty() ? 0 : sum / frameRates_.size();
    }
    Emit(frameRateLabel_, tr("Frame Rate") + "[" + QString::number(average) + "]fps");
}

// The label keeps its text when no drive answered or the figures do not add up.
void HComputerRunningState::DiskStep()
{
    if (!diskLabel_)
        return;
    uint64_t used = 0;
    uint64_t total = 0;
    for (const SystemFigures::DiskSpace &disk : figures_->FixedDisks()) {
        used += disk.totalBytes - disk.freeBytes;
        total += disk.totalBytes;
    }
    // More free than total space on a lone disk wraps the unsigned difference to a huge number,
    // which this catches; a total of 0 would divide by zero below.
    if (used > total || total == 0)
        return;
    // Cut, not rounded: 2 of 3 units used give 66.
    const int percent = int(double(used) / double(total) * 100.0);
    if (percent < 0 || percent > 100)
        return;
    Emit(diskLabel_, tr("HardDisk:") + QStringLiteral("%1%").arg(percent));
}

void HComputerRunningState::VersionStep()
{
    Emit(versionLabel_, tr("Version:") + "V" + HBuildInfo::Version() + "(" + HBuildInfo::BuildId() + ")");
}
