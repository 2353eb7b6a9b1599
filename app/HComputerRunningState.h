#pragma once

#include "HComputerRunningStateBase.h"
#include "sysinfo/CPerformHelper.h"
#include "sysinfo/KernelCounterSource.h"
#include "sysinfo/SystemFigures.h"

#include <QMap>
#include <QMutex>

#include <atomic>
#include <memory>
#include <thread>

// Keeps seven labels of the status bar up to date: processor, memory, disk and
// GPU load, video memory, the playout frame rate and the version. A worker
// measures once per interval and hands each text to the GUI thread through a
// queued signal; the frame rate arrives from the engine's events.
//
// Threads: the GUI thread sets the labels, starts, stops and feeds frame rates;
// the worker only emits texts. stop_ and generation_ are atomic; the frame-rate
// table is guarded by frameRateMutex_. The label pointers are set before Start.
class HComputerRunningState : public HComputerRunningStateBase
{
    Q_OBJECT

public:
    static constexpr const char *CpuCounter = KernelCounterSource::ProcessorUtility;
    static constexpr const char *GpuCounter = KernelCounterSource::GpuEngineUtilization;

    // Without sources the machine's own counters and figures are read.
    explicit HComputerRunningState(QObject *parent, std::shared_ptr<CounterSource> counters = nullptr,
                                   std::shared_ptr<SystemFigures> figures = nullptr);
    ~HComputerRunningState() override;

    void SetCpuLabel(QLabel *label) override { cpuLabel_ = label; }
    void SetMemoryLabel(QLabel *label) override { memoryLabel_ = label; }
    void SetDiskLabel(QLabel *label) override { diskLabel_ = label; }
    void SetGpuLabel(QLabel *label) override { gpuLabel_ = label; }
    void SetFrameRateLabel(QLabel *label) override { frameRateLabel_ = label; }
    void SetVideoMemoryLabel(QLabel *label) override;
    void SetVersionLabel(QLabel *label) override { versionLabel_ = label; }
    void Start(int intervalMs) override;
    void Stop();
    void SetFrameRate(int key, int fps) override;

    // 100 + half of what lies above 100: the counter sums every engine of every process.
    static double AdjustedGpuPercent(double sum);

signals:
    void UpdateLabelTextSignal(QLabel *label, const QString &text);

public slots:
    void UpdateLabelTextSlot(QLabel *label, const QString &text);

private:
    void Work(int intervalMs, int generation);
    bool ShouldEnd(int generation) const;
    void Emit(QLabel *label, const QString &text);
    void CpuStep();
    void MemoryStep();
    void GpuStep();
    void VideoMemoryStep();
    void FrameRateStep();
    void DiskStep();
    void VersionStep();

    QMap<int, int> frameRates_;
    mutable QMutex frameRateMutex_;
    QLabel *cpuLabel_ = nullptr;
    QLabel *memoryLabel_ = nullptr;
    QLabel *diskLabel_ = nullptr;
    QLabel *gpuLabel_ = nullptr;
    QLabel *frameRateLabel_ = nullptr;
    QLabel *versionLabel_ = nullptr;
    QLabel *videoMemoryLabel_ = nullptr;
    std::atomic<int> generation_{0};
    std::atomic<bool> stop_{false};
    std::thread worker_;
    CPerformHelper query_;
    std::shared_ptr<SystemFigures> figures_;
};
