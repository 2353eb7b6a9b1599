#pragma once

#include "HLogLevel.h"

#include <spdlog/logger.h>

#include <memory>
#include <string>

// The logger of one module: three daily files under the per-user configuration
// folder (general, operation, manual). Created on first use of Instance(); every
// module that links this library has its own.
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

private:
    HLogger();
    // Our levels 6 and 7 travel through spdlog's int enum as plain numbers;
    // every sink compares them numerically.
    static spdlog::level::level_enum ToSpd(HLogLevel level)
    {
        return static_cast<spdlog::level::level_enum>(static_cast<int>(level));
    }
    void afterLog(HLogLevel level);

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
