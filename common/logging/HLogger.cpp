/*
 * Passes a module's lines to one spdlog logger whose three sinks pick them by level. The
 * constructor builds the sinks around TryDailySink and publishes the logger in g_logger, the only
 * way the free functions at the end reach it. Sinks report the state of their files to
 * noteFileState, which keeps a reason per file under stateMutex_ and tells the listener at most
 * once.
 */
#include "HLogger.h"

#include "HDailyFileSink.h"
#include "HLoggerSinks.h"
#include "HReopeningSink.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <exception>
#include <vector>

#include <dlfcn.h>

namespace {

std::atomic<HLogger *> g_logger{nullptr};
std::atomic<HLogger::SteadyNow> g_retryClock{&std::chrono::steady_clock::now};

std::string ConfigFolder()
{
    // Qt builds this path from the organisation and application names, so those must be set before
    // the first Instance().
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
}

const char GeneralPattern[] = "[%Y-%m-%d %H:%M:%S:%F][%P:%t][%l] %v";

spdlog::level::level_enum SinkLevel(HLogLevel level)
{
    return static_cast<spdlog::level::level_enum>(static_cast<int>(level));
}

// The daily file sink, or null with the reason when its file cannot be opened:
// spdlog throws then, and a logger must never stop the program.
spdlog::sink_ptr TryDailySink(const std::string &path, HLogLevel level, const std::string &pattern,
                              std::string *reason)
{
    try {
        // The result needs no check: without the folder the sink's constructor cannot open its
        // file and throws.
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
        auto sink = std::make_shared<HDailyFileSink>(path);
        sink->set_level(SinkLevel(level));
        sink->set_formatter(MakeLevelFormatter(pattern));
        return sink;
    } catch (const std::exception &error) {
        *reason = error.what();
        return nullptr;
    }
}

} // namespace

// The constructor must not come back here, even through a sink: re-entering the initialisation of
// a static is undefined.
HLogger *HLogger::Instance()
{
    // Made once, whichever thread logs first: two first logs at the same time
    // made two loggers over the same files. Lives until the process ends.
    static HLogger *const logger = new HLogger;
    return logger;
}

HLogger *HLogger::Existing()
{
    return g_logger;
}

HLogger::HLogger()
{
    struct File { std::string path; HLogLevel level; const char *pattern; };
    // A sink takes its own level and those above: Info (2) goes to the general file only, Manual
    // (6) to general and manual, Operation (7) to all three.
    const File files[] = {
        {GeneralLogPath(), HLogLevel::Info, GeneralPattern},
        {OperationLogPath(), HLogLevel::Operation, "[%Y-%m-%d %H:%M:%S:%F %z][%l] %v"},
        {ManualLogPath(), HLogLevel::Manual, "[%Y-%m-%d %H:%M:%S:%F][%l] %v"},
    };
    // noteFileState indexes this unchecked, so it needs its size before a sink can report.
    unopened_.resize(std::size(files));
    std::vector<spdlog::sink_ptr> sinks;
    for (std::size_t index = 0; index < std::size(files); ++index) {
        const File &file = files[index];
        // The general file receives every line the other two do, so standard
        // error beside it while it cannot be opened shows them all.
        spdlog::sink_ptr fallback;
        if (file.level == HLogLevel::Info) {
            fallback = std::make_shared<spdlog::sinks::stderr_sink_mt>();
            fallback->set_formatter(MakeLevelFormatter(file.pattern));
        }
        // The lambda copies file because the array ends with the constructor while the sink lives
        // on. Capturing this is sound because Instance() never deletes the logger.
        auto sink = std::make_shared<HReopeningSink>(
            [file](std::string *reason) { return TryDailySink(file.path, file.level, file.pattern, reason); },
            fallback, [this, index](const std::string &reason) { noteFileState(index, reason); },
            [] { return g_retryClock.load()(); });
        sink->set_level(SinkLevel(file.level));
        sinks.push_back(sink);
    }
    logger_ = std::make_shared<spdlog::logger>(ModuleName() + "_as", sinks.begin(), sinks.end());
    logger_->set_level(spdlog::level::info);
    logger_->flush_on(spdlog::level::err);
    // spdlog's registry is one per process, so RetryUnopenedFiles reaches the
    // loggers of every module through it. A second copy of a module (the
    // same name) keeps its retries at its own next lines.
    try {
        spdlog::register_logger(logger_);
    } catch (const spdlog::spdlog_ex &) {
    }
    // Set only once logger_ is usable, so Existing() cannot hand another thread a logger without
    // one.
    g_logger = this;
    logText(HLogLevel::Info, "/*****************************");
    const std::string unopened = unopenedReasons();
    if (!unopened.empty())
        logText(HLogLevel::Warning, "Log files not opened; their lines are kept and written once they can be: " + unopened);
}

void HLogger::SetRetryClock(SteadyNow now)
{
    g_retryClock = now;
}

void HLogger::RetryUnopenedFiles()
{
    // apply_all holds the registry's mutex during these calls, so nothing a flush runs may
    // register or look up a logger.
    spdlog::apply_all([](const std::shared_ptr<spdlog::logger> &logger) { logger->flush(); });
}

void HLogger::setUnopenedListener(std::function<void(const std::string &reasons)> listener)
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    listener_ = std::move(listener);
    tellIfUnopened();
}

std::string HLogger::unopenedReasons() const
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    return unopenedReasonsLocked();
}

void HLogger::noteFileState(std::size_t file, const std::string &reason)
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    unopened_[file] = reason;
    tellIfUnopened();
}

void HLogger::tellIfUnopened()
{
    if (told_ || !listener_)
        return;
    const std::string reasons = unopenedReasonsLocked();
    if (reasons.empty())
        return;
    // Never reset: later failures, and a listener set after this, get no call and show only in
    // unopenedReasons(). Without a listener it stays false, so the first one set still hears of
    // earlier failures.
    told_ = true;
    // Runs with stateMutex_ held, so a listener that calls unopenedReasons() or
    // setUnopenedListener() would deadlock; it gets the reasons as its argument instead.
    listener_(reasons);
}

std::string HLogger::unopenedReasonsLocked() const
{
    // Reasons "a", "" and "b" give "a; b".
    std::string reasons;
    for (const std::string &reason : unopened_) {
        if (!reason.empty())
            reasons += (reasons.empty() ? "" : "; ") + reason;
    }
    return reasons;
}

void HLogger::logText(HLogLevel level, const std::string &message)
{
    // Passed as plain text, not as a format, so braces in the message are kept as they are.
    logger_->log(ToSpd(level), message);
    afterLog(level);
}

void HLogger::afterLog(HLogLevel level)
{
    // spdlog never flushes its own "off" (6), which is our "manual".
    if (level == HLogLevel::Manual)
        logger_->flush();
}

void HLogger::flush()
{
    logger_->flush();
}

// dladdr finds the loaded file that contains this function, hence the module it was linked into.
// "/opt/libCore.so.1" becomes "libCore.so.1", then "Core.so.1", then "Core"; "tool.bin" becomes
// "tool". A leading dot is not taken for a suffix.
std::string HLogger::ModuleName()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&HLogger::ModuleName), &info) || !info.dli_fname)
        return "unknown";
    std::string name = info.dli_fname;
    name = name.substr(name.find_last_of("/\\") + 1);
    if (name.rfind("lib", 0) == 0 && name.find(".so") != std::string::npos)
        name = name.substr(3);
    const auto so = name.find(".so");
    if (so != std::string::npos)
        name.resize(so);
    else if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

std::string HLogger::GeneralLogPath()
{
    return ConfigFolder() + "/logs/" + ModuleName() + "_log.txt";
}

// Holds no module name, so modules share this file, as they do the manual one; the file lock in
// HDailyFileSink keeps their lines whole.
std::string HLogger::OperationLogPath()
{
    return ConfigFolder() + "/operationLogs/Lumo.txt";
}

std::string HLogger::ManualLogPath()
{
    return ConfigFolder() + "/manualLogs/Lumo.txt";
}

void LogInfo(const char *message)
{
    if (HLogger *logger = HLogger::Existing())
        logger->logText(HLogLevel::Info, message);
}

void LogInfo(const char *format, const std::string &value)
{
    // fmt::runtime is needed because the format is a plain pointer here, which fmt cannot check at
    // compile time; it is parsed when the line is logged.
    if (HLogger *logger = HLogger::Existing())
        logger->log(HLogLevel::Info, fmt::runtime(format), value);
}

void LogError(const char *format, const char *value)
{
    if (HLogger *logger = HLogger::Existing())
        logger->log(HLogLevel::Error, fmt::runtime(format), value);
}

void LogManual(const char *message)
{
    if (HLogger *logger = HLogger::Existing())
        logger->logText(HLogLevel::Manual, message);
}

void LogManual(const char *format, int value)
{
    if (HLogger *logger = HLogger::Existing())
        logger->log(HLogLevel::Manual, fmt::runtime(format), value);
}

void LogManual(const char *format, const char *value)
{
    if (HLogger *logger = HLogger::Existing())
        logger->log(HLogLevel::Manual, fmt::runtime(format), value);
}

void LogManual(const char *format, const std::string &value)
{
    if (HLogger *logger = HLogger::Existing())
        logger->log(HLogLevel::Manual, fmt::runtime(format), value);
}

void LogWarning(const std::string &message)
{
    if (HLogger *logger = HLogger::Existing())
        logger->logText(HLogLevel::Warning, message);
}
