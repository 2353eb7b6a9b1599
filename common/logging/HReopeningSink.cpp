/*
 * Holds log lines in memory while the file is away and writes them once it is back. log() first
 * retries an open that is due, then tries the disk, and otherwise hands the line to keep() and the
 * fallback. Opening runs through tryOpen() and writeKept(); a write that throws a std::exception
 * ends in lose(), which clears file_. A null file_ is the mark of a closed file.
 */
#include "HReopeningSink.h"

#include <spdlog/fmt/fmt.h>
#include <spdlog/pattern_formatter.h>

#include <exception>
#include <utility>

HReopeningSink::HReopeningSink(Opener open, spdlog::sink_ptr fallback, StateListener listener, Clock clock)
    : open_(std::move(open))
    , fallback_(std::move(fallback))
    , listener_(std::move(listener))
    , clock_(std::move(clock))
{
    std::lock_guard<std::mutex> lock(mutex_);
    tryOpen();
}

void HReopeningSink::log(const spdlog::details::log_msg &msg)
{
    std::lock_guard<std::mutex> lock(mutex_);
    retryIfDue();
    if (file_ && writeToDisk(msg))
        return;
    // Also reached when writeToDisk() has just lost the file, so the line that failed is kept too.
    keep(msg);
    if (fallback_)
        fallback_->log(msg);
}

void HReopeningSink::flush()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Every line the open file took is on disk already.
    retryIfDue();
    if (fallback_)
        fallback_->flush();
}

void HReopeningSink::set_pattern(const std::string &pattern)
{
    set_formatter(std::make_unique<spdlog::pattern_formatter>(pattern));
}

void HReopeningSink::set_formatter(std::unique_ptr<spdlog::formatter> formatter)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (file_)
        file_->set_formatter(formatter->clone());
    if (fallback_)
        fallback_->set_formatter(formatter->clone());
    // Kept for files opened later; the sinks above got clones because each owns its formatter.
    formatter_ = std::move(formatter);
}

bool HReopeningSink::isOpen() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return file_ != nullptr;
}

// The caller must hold mutex_, as for the other private methods; it is not recursive, so they must
// not lock it again.
void HReopeningSink::retryIfDue()
{
    if (!file_ && clock_() - lastAttempt_ >= RetryInterval)
        tryOpen();
}

bool HReopeningSink::tryOpen()
{
    // Taken before the attempt, so a failed open also waits the full interval.
    lastAttempt_ = clock_();
    std::string reason;
    spdlog::sink_ptr file;
    try {
        file = open_(&reason);
    } catch (const std::exception &error) {
        reason = error.what();
    }
    if (!file) {
        if (listener_)
            listener_(reason.empty() ? std::string("the file could not be opened") : reason);
        return false;
    }
    if (formatter_)
        file->set_formatter(formatter_->clone());
    file_ = std::move(file);
    if (!writeKept())
        return false;
    if (listener_)
        listener_(std::string());
    return true;
}

bool HReopeningSink::writeKept()
{
    if (dropped_ > 0) {
        // kept_ has a front here: dropped_ grows only in keep(), which then adds a line. The note
        // takes that line's time and so sorts just before it.
        const spdlog::details::log_msg &first = kept_.front();
        const std::string note =
            fmt::format("{} earlier lines were lost: the log file could not be written for so long", dropped_);
        if (!writeToDisk(spdlog::details::log_msg(first.time, spdlog::source_loc{}, first.logger_name,
                                                  spdlog::level::warn, note)))
            return false;
        dropped_ = 0;
    }
    while (!kept_.empty()) {
        if (!writeToDisk(kept_.front()))
            return false;
        // Removed only after the write worked; a failure leaves this line and the rest, in order,
        // for the next opening.
        kept_.pop_front();
    }
    return true;
}

bool HReopeningSink::writeToDisk(const spdlog::details::log_msg &msg)
{
    try {
        file_->log(msg);
        file_->flush();
        return true;
    } catch (const std::exception &error) {
        lose(error.what());
        return false;
    }
}

void HReopeningSink::keep(const spdlog::details::log_msg &msg)
{
    if (kept_.size() >= MaxKeptLines) {
        kept_.pop_front();
        ++dropped_;
    }
    kept_.emplace_back(msg);
}

void HReopeningSink::lose(const std::string &reason)
{
    file_.reset();
    // A failed write starts the wait anew, so the next line does not reopen the file at once.
    lastAttempt_ = clock_();
    if (listener_)
        listener_(reason);
}
