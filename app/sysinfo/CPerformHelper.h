#pragma once

#include "sysinfo/CounterSource.h"
#include "sysinfo/PdhTypes.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

// One performance query: a table of counters by path, sampled on a collection
// thread of its own every interval, so that a read never waits for a sample.
//
// Threads: the owner opens, adds, starts and closes; the collection thread
// samples; readers format. The table is guarded by tableMutex_ for adding,
// removing and closing; reads look it up without the lock, so counters are
// added before the first read and removed only by Close. stop_ is atomic.
class CPerformHelper
{
public:
    // Without a source the kernel's counters are used.
    explicit CPerformHelper(std::shared_ptr<CounterSource> source = nullptr);
    virtual ~CPerformHelper();

    bool Open();
    bool AddCounter(const QString &path);
    bool RemoveCounter(const QString &path);
    // At least 100 ms.
    void SetInterval(uint32_t milliseconds);
    uint32_t Interval() const { return interval_; }
    bool GetFormattedValue(const QString &path, uint32_t format, PDH_FMT_COUNTERVALUE *value) const;
    // The sum of every instance's value of a wildcard counter.
    bool GetFormattedArrayValue(const QString &path, uint32_t format, PDH_FMT_COUNTERVALUE *value) const;
    // Takes a first sample and starts collecting; false when that sample fails.
    bool Start();
    void Close();

private:
    struct Counter {
        QString path;
    };
    using CounterHandle = std::shared_ptr<Counter>;

    CounterHandle Find(const QString &path) const;
    int32_t FormattedArray(const CounterHandle &counter, uint32_t format, uint32_t *bufferSize, uint32_t *itemCount,
                           PDH_FMT_COUNTERVALUE_ITEM *items) const;
    void Collect();

    std::shared_ptr<CounterSource> source_;
    bool open_ = false;
    std::atomic<bool> stop_{false};
    uint32_t interval_ = 1000;
    std::mutex tableMutex_;
    std::map<QString, CounterHandle> counters_;
    std::thread collector_;
    std::mutex waitMutex_;
    std::condition_variable wake_;
};
