#include "HLogger.h"

#include "HLoggerSinks.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <spdlog/sinks/daily_file_sink.h>

#include <dlfcn.h>

namespace {

HLogger *g_logger = nullptr;

std::string ConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
}

std::shared_ptr<spdlog::sinks::daily_file_sink_mt> MakeDailySink(const std::string &path, HLogLevel level,
                                                                  const std::string &pattern)
{
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    auto sink = std::make_shared<spdlog::sinks::daily_file_sink_mt>(path, 23, 59);
    sink->set_level(static_cast<spdlog::level::level_enum>(static_cast<int>(level)));
    sink->set_formatter(MakeLevelFormatter(pattern));
    return sink;
}

} // namespace

HLogger *HLogger::Instance()
{
    if (!g_logger)
        g_logger = new HLogger; // lives until the process ends
    return g_logger;
}

HLogger *HLogger::Existing()
{
    return g_logger;
}

HLogger::HLogger()
{
    const spdlog::sink_ptr sinks[] = {
        MakeDailySink(GeneralLogPath(), HLogLevel::Info, "[%Y-%m-%d %H:%M:%S:%F][%P:%t][%l] %v"),
        MakeDailySink(OperationLogPath(), HLogLevel::Operation, "[%Y-%m-%d %H:%M:%S:%F %z][%l] %v"),
        MakeDailySink(ManualLogPath(), HLogLevel::Manual, "[%Y-%m-%d %H:%M:%S:%F][%l] %v"),
    };
    logger_ = std::make_shared<spdlog::logger>(ModuleName() + "_as", std::begin(sinks), std::end(sinks));
    logger_->set_level(spdlog::level::info);
    logger_->flush_on(spdlog::level::err);
    g_logger = this;
    logText(HLogLevel::Info, "/*****************************");
}

void HLogger::logText(HLogLevel level, const std::string &message)
{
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
