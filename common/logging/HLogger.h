#pragma once

#include "HLogLevel.h"

#include <spdlog/logger.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The logger of one module: three daily files under the per-user configuration
// folder (general, operation, manual). Created on first use of Instance(); every
// module that links this library has its own. A file that cannot be opened is
// tried again at a later line, and keeps its lines until then (HReopeningSink).
//
// stateMutex_ guards unopened_, listener_ and told_; the sinks report to it
// from whichever thread logs.
class HLogger
{
public:
    // Creates the logger on the first call; later calls return the same one.
    static HLogger *Instance();
    // The logger if it exists, without creating it.
    static HLogger *Existing();

    // Formats the {} placeholders (fmt syntax); a bad format is reported by
    // spdlog's error handler, never thrown.
    template<typename... Args>
    void log(HLogLevel level, fmt::format_string<Args...> format, Args &&...args)
    {
        logger_->log(ToSpd(level), format, std::forward<Args>(args)...);
        afterLog(level);
    }
    void logText(HLogLevel level, const std::string &message);
    void flush();

    // The module's name: its file name without "lib" and suffix.
    static std::string ModuleName();
    // The three base file names (before the date is added).
    static std::string GeneralLogPath();
    static std::string OperationLogPath();
    static std::string ManualLogPath();

    using SteadyNow = std::chrono::steady_clock::time_point (*)();
    // The clock that spaces the attempts to open a file again; any time.
    static void SetRetryClock(SteadyNow now);

    // Told the reasons, once per run, when a log file cannot be opened or
    // written: at once when one cannot now. Called on whichever thread found
    // it; it must not log. An empty listener stops it.
    void setUnopenedListener(std::function<void(const std::string &reasons)> listener);
    // Why files are not open now; empty when all are.
    std::string unopenedReasons() const;
    // Gives the files of every module's logger that are not open their next
    // attempt, where the pause since the last one is over; the lines a
    // module kept then go in without waiting for its next line.
    static void RetryUnopenedFiles();

private:
    HLogger();
    // Our levels 6 and 7 travel through spdlog's int enum as plain numbers;
    // every sink compares them numerically.
    static spdlog::level::level_enum ToSpd(HLogLevel level)
    {
        return static_cast<spdlog::level::level_enum>(static_cast<int>(level));
    }
    void afterLog(HLogLevel level);
    void noteFileState(std::size_t file, const std::string &reason);
    void tellIfUnopened();
    std::string unopenedReasonsLocked() const;

    mutable std::mutex stateMutex_;
    std::vector<std::string> unopened_; // a reason per file; empty when open
    std::function<void(const std::string &)> listener_;
    bool told_ = false;

    std::shared_ptr<spdlog::logger> logger_;
};

// Free functions at fixed levels; they do nothing while no logger exists.
void LogInfo(const char *message);
void LogInfo(const char *format, const std::string &value);
template<typename A, typename B>
void LogInfo(fmt::format_string<A, B> format, A &&a, B &&b)
{
    if (HLogger *logger = HLogger::Existing())
        logger->log(HLogLevel::Info, format, std::forward<A>(a), std::forward<B>(b));
}
void LogError(const char *format, const char *value);
void LogManual(const char *message);
void LogManual(const char *format, int value);
void LogManual(const char *format, const char *value);
void LogManual(const char *format, const std::string &value);
void LogWarning(const std::string &message);
