/*
 * Keeps a table of counter paths and turns the source's latest samples into PDH-style values. The
 * order of calls is Open, AddCounter, Start, reads, Close. Start takes one sample itself and then
 * leaves the sampling to Collect on its own thread; the reads look up the path and ask the source
 * for what was last sampled. Close stops and joins that thread before it empties the table.
 */
#include "sysinfo/CPerformHelper.h"

#include "sysinfo/KernelCounterSource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t MinimumIntervalMs = 100;

// Stores the value in the member that the format flag selects, so a reader must use the same flag.
// Double wins if both flags are set, and neither means long. The integer forms cut the fraction:
// 37.9 becomes 37.
PDH_FMT_COUNTERVALUE Formatted(double value, uint32_t format)
{
    PDH_FMT_COUNTERVALUE formatted;
    formatted.CStatus = PDH_CSTATUS_VALID_DATA;
    if (format & PDH_FMT_DOUBLE)
        formatted.doubleValue = value;
    else if (format & PDH_FMT_LARGE)
        formatted.largeValue = int64_t(value);
    else
        formatted.longValue = int32_t(value);
    return formatted;
}

} // namespace

CPerformHelper::CPerformHelper(std::shared_ptr<CounterSource> source)
    : source_(source ? std::move(source) : std::make_shared<KernelCounterSource>())
{
}

CPerformHelper::~CPerformHelper()
{
    // Joins the collection thread while the members it uses still exist; destroying a joinable
    // std::thread would also end the program.
    Close();
}

bool CPerformHelper::Open()
{
    open_ = true;
    return true;
}

bool CPerformHelper::AddCounter(const QString &path)
{
    if (!open_ || !source_->HasCounter(path))
        return false;
    std::lock_guard<std::mutex> lock(tableMutex_);
    // A path that is already present keeps its entry, and the call still returns true. One
    // RemoveCounter then removes it however often it was added.
    counters_.emplace(path, std::make_shared<Counter>(Counter{path}));
    return true;
}

bool CPerformHelper::RemoveCounter(const QString &path)
{
    std::lock_guard<std::mutex> lock(tableMutex_);
    return counters_.erase(path) > 0;
}

void CPerformHelper::SetInterval(uint32_t milliseconds)
{
    // The floor keeps Collect from spinning: 0 or 10 becomes 100, while 250 stays 250.
    interval_ = std::max(milliseconds, MinimumIntervalMs);
}

CPerformHelper::CounterHandle CPerformHelper::Find(const QString &path) const
{
    const auto found = counters_.find(path);
    // The returned handle shares ownership, so a counter in use outlives its removal from the
    // table.
    return found == counters_.end() ? nullptr : found->second;
}

bool CPerformHelper::GetFormattedValue(const QString &path, uint32_t format, PDH_FMT_COUNTERVALUE *value) const
{
    const CounterHandle counter = Find(path);
    if (!counter || !value)
        return false;
    // Nothing is available before the first sample. Of several instances this read reports the
    // first; GetFormattedArrayValue sums them.
    const std::optional<std::vector<double>> values = source_->Values(counter->path);
    if (!values || values->empty())
        return false;
    *value = Formatted(values->front(), format);
    return true;
}

// As the system's array call: with no buffer it answers PDH_MORE_DATA and the
// size the items need; with a buffer it fills the items.
int32_t CPerformHelper::FormattedArray(const CounterHandle &counter, uint32_t format, uint32_t *bufferSize,
                                       uint32_t *itemCount, PDH_FMT_COUNTERVALUE_ITEM *items) const
{
    const std::optional<std::vector<double>> values = source_->Values(counter->path);
    if (!values)
        return PDH_NO_DATA;
    const uint32_t needed = uint32_t(values->size() * sizeof(PDH_FMT_COUNTERVALUE_ITEM));
    // bufferSize is the capacity in bytes on entry and, when that is too small, the size needed on
    // return.
    if (!items || *bufferSize < needed) {
        *bufferSize = needed;
        *itemCount = uint32_t(values->size());
        return values->empty() ? PDH_CSTATUS_VALID_DATA : PDH_MORE_DATA;
    }
    for (std::size_t i = 0; i < values->size(); ++i)
        items[i] = {u"", Formatted((*values)[i], format)};
    *itemCount = uint32_t(values->size());
    return PDH_CSTATUS_VALID_DATA;
}

bool CPerformHelper::GetFormattedArrayValue(const QString &path, uint32_t format, PDH_FMT_COUNTERVALUE *value) const
{
    const CounterHandle counter = Find(path);
    if (!counter)
        return false;
    uint32_t size = 0;
    uint32_t count = 0;
    // First of two calls: the probe passes no buffer and learns the size, the second call fills
    // the items.
    const int32_t probe = FormattedArray(counter, format, &size, &count, nullptr);
    if (probe != PDH_MORE_DATA)
        return probe == PDH_CSTATUS_VALID_DATA;
    // The second call may overwrite size if instances were added in between, so the real
    // allocation is remembered separately to bound the loop below.
    const uint32_t allocated = size;
    auto *items = static_cast<PDH_FMT_COUNTERVALUE_ITEM *>(std::malloc(allocated));
    if (!items)
        return false;
    const int32_t filled = FormattedArray(counter, format, &size, &count, items);
    if (filled != PDH_CSTATUS_VALID_DATA) {
        // More instances than at the probe, or no data: the buffer holds nothing to sum.
        std::free(items);
        return false;
    }
    // The sum is taken in the requested type, after rounding down: 10.6 and 20.7 give 31.3 as
    // double but 30 as long.
    double doubleSum = 0;
    int64_t largeSum = 0;
    int32_t longSum = 0;
    const uint32_t held = std::min<uint32_t>(count, allocated / uint32_t(sizeof(PDH_FMT_COUNTERVALUE_ITEM)));
    for (uint32_t i = 0; i < held; ++i) {
        if (format & PDH_FMT_DOUBLE)
            doubleSum += items[i].FmtValue.doubleValue;
        else if (format & PDH_FMT_LARGE)
            largeSum += items[i].FmtValue.largeValue;
        else
            longSum += items[i].FmtValue.longValue;
    }
    std::free(items);
    // A null value is allowed here, unlike in GetFormattedValue; the call then just tells whether
    // the counter could be read.
    if (value) {
        value->CStatus = PDH_CSTATUS_VALID_DATA;
        if (format & PDH_FMT_DOUBLE)
            value->doubleValue = doubleSum;
        else if (format & PDH_FMT_LARGE)
            value->largeValue = largeSum;
        else
            value->longValue = longSum;
    }
    return true;
}

bool CPerformHelper::Start()
{
    if (!open_ || !source_->Sample())
        return false;
    // Start once per Open: assigning to a std::thread that is still joinable ends the program.
    collector_ = std::thread([this] { Collect(); });
    return true;
}

// The wait reads a steady clock and wakes at once on a stop.
void CPerformHelper::Collect()
{
    while (!stop_) {
        {
            // The lock covers the wait alone, so Close can set stop_ while a sample is being
            // taken.
            std::unique_lock<std::mutex> lock(waitMutex_);
            wake_.wait_for(lock, std::chrono::milliseconds(interval_), [this] { return stop_.load(); });
        }
        // A failed sample ends the thread for good; Close still joins it.
        if (stop_ || !source_->Sample())
            return;
    }
}

void CPerformHelper::Close()
{
    {
        // Setting stop_ under the mutex keeps it from falling between the collector's test and its
        // sleep, where the notification would be lost and Close would wait out the interval.
        std::lock_guard<std::mutex> lock(waitMutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (collector_.joinable())
        collector_.join();
    // Cleared after the join, since the collector could otherwise miss the stop. The object can
    // then be opened again, with its counters added anew.
    stop_ = false;
    std::lock_guard<std::mutex> lock(tableMutex_);
    counters_.clear();
    open_ = false;
}
