#include "HLoggerSinks.h"

#include "HLogLevel.h"

const char *HLogLevelName(HLogLevel level)
{
    static const char *const names[] = {"trace", "debug", "info", "warning", "error",
                                        "critical", "manual", "operation", "off"};
    const int index = static_cast<int>(level);
    return index >= 0 && index <= 8 ? names[index] : "off";
}

void HLevelNameFlag::format(const spdlog::details::log_msg &msg, const std::tm &, spdlog::memory_buf_t &dest)
{
    const char *name = HLogLevelName(static_cast<HLogLevel>(static_cast<int>(msg.level)));
    dest.append(name, name + std::char_traits<char>::length(name));
}

std::unique_ptr<spdlog::custom_flag_formatter> HLevelNameFlag::clone() const
{
    return std::make_unique<HLevelNameFlag>();
}

std::unique_ptr<spdlog::formatter> MakeLevelFormatter(const std::string &pattern)
{
    auto formatter = std::make_unique<spdlog::pattern_formatter>();
    formatter->add_flag<HLevelNameFlag>('l').set_pattern(pattern);
    return formatter;
}
