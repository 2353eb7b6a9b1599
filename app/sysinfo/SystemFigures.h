#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Memory and disk figures of the machine: the memory load from meminfo (under
// HSystemFiles' roots) and the space of every drive root Qt reports.
class SystemFigures
{
public:
    struct DiskSpace {
        uint64_t totalBytes = 0;
        uint64_t freeBytes = 0;
    };

    virtual ~SystemFigures() = default;

    // (MemTotal - MemAvailable) / MemTotal in percent; none when unreadable.
    virtual std::optional<int> MemoryLoadPercent() const;
    // The drives that answered.
    virtual std::vector<DiskSpace> FixedDisks() const;
};
