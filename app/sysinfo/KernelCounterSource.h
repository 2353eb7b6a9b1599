#pragma once

#include "sysinfo/CounterSource.h"

#include <QMutex>

#include <cstdint>

// The machine's counters from the kernel's files, under HSystemFiles' roots:
// "\Processor Information(_Total)\% Processor Utility" from the busy share of
// /proc/stat between two samples (since boot at the first sample),
// "\GPU Engine(*)\Utilization Percentage" with one instance per DRM card that
// offers a busy percentage (there is no such counter when no card does).
class KernelCounterSource : public CounterSource
{
public:
    static constexpr const char *ProcessorUtility = "\\Processor Information(_Total)\\% Processor Utility";
    static constexpr const char *GpuEngineUtilization = "\\GPU Engine(*)\\Utilization Percentage";

    bool HasCounter(const QString &path) const override;
    bool Sample() override;
    std::optional<std::vector<double>> Values(const QString &path) const override;

private:
    // Jiffies since boot.
    struct ProcessorTimes {
        uint64_t busy = 0;
        uint64_t idle = 0;
        uint64_t iowait = 0;
    };

    static bool ReadProcessorTimes(ProcessorTimes &times);

    // Guards everything below: Sample runs on the query's collection thread, Values on its readers.
    mutable QMutex mutex_;
    ProcessorTimes lastTimes_;
    std::optional<double> processor_;
    std::vector<double> gpus_;
};
