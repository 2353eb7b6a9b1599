#pragma once

#include <spdlog/details/log_msg_buffer.h>
#include <spdlog/sinks/sink.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// A log file that may not open, or stop working (a read-only or full disk):
// while it cannot be opened or written its lines are kept, the newest
// MaxKeptLines of them (a line in the file says how many went), and also
// handed to a fallback sink when there is one; the first line or flush
// RetryInterval after the last attempt opens it again, and once it is open the
// kept lines go into it first, so that none of the run is missing. Each line
// is flushed as it is written and counts as written only once the flush
// worked: a full disk can take a written line with the file's buffer, and the
// file's sink must then leave the file as it was after its last flush.
//
// Thread-safe: mutex_ guards every member below it; any thread may log. The
// state listener is called under mutex_ on whichever thread found the change.
class HReopeningSink final : public spdlog::sinks::sink
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Makes the file's sink, or gives the reason it cannot be opened.
    using Opener = std::function<spdlog::sink_ptr(std::string *reason)>;
    // Called with the reason after every attempt that could not open the file
    // and every write that failed, and with an empty reason once it is open
    // again and the kept lines are in it. It must not log.
    using StateListener = std::function<void(const std::string &reason)>;

    static constexpr std::chrono::seconds RetryInterval{5};
    static constexpr std::size_t MaxKeptLines = 10000;

    // Opens the file at once; a failure is reported to the listener from here.
    HReopeningSink(Opener open, spdlog::sink_ptr fallback, StateListener listener, Clock clock);

    void log(const spdlog::details::log_msg &msg) override;
    void flush() override;
    void set_pattern(const std::string &pattern) override;
    void set_formatter(std::unique_ptr<spdlog::formatter> formatter) override;

    bool isOpen() const;

private:
    void retryIfDue();
    bool tryOpen();
    bool writeKept();
    // Writes and flushes the line; false once the file was lost on the way.
    bool writeToDisk(const spdlog::details::log_msg &msg);
    void keep(const spdlog::details::log_msg &msg);
    void lose(const std::string &reason);

    const Opener open_;
    const spdlog::sink_ptr fallback_;
    const StateListener listener_;
    const Clock clock_;

    mutable std::mutex mutex_;
    spdlog::sink_ptr file_;
    std::unique_ptr<spdlog::formatter> formatter_; // set on the file's sink when given after it was made
    std::deque<spdlog::details::log_msg_buffer> kept_;
    std::size_t dropped_ = 0;
    std::chrono::steady_clock::time_point lastAttempt_;
};
