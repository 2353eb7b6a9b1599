/*
 * Builds the formatter that prints this system's level names and each line's own UTC offset.
 * MakeLevelFormatter() hooks both flags into a spdlog pattern formatter, whose clones get copies
 * of them through clone().
 */
#include "HLoggerSinks.h"

#include "HLogLevel.h"

#include <spdlog/details/fmt_helper.h>
#include <spdlog/details/os.h>

const char *HLogLevelName(HLogLevel level)
{
    static const char *const names[] = {"trace", "debug", "info", "warning", "error",
                                        "critical", "manual", "operation", "off"};
    // A value outside 0 to 8 reads as "off" instead of indexing past the nine names.
    const int index = static_cast<int>(level);
    return index >= 0 && index <= 8 ? names[index] : "off";
}

void HLevelNameFlag::format(const spdlog::details::log_msg &msg, const std::tm &, spdlog::memory_buf_t &dest)
{
    // The number is read on our scale, so 6 prints "manual" where spdlog would print "off".
    const char *name = HLogLevelName(static_cast<HLogLevel>(static_cast<int>(msg.level)));
    dest.append(name, name + std::char_traits<char>::length(name));
}

std::unique_ptr<spdlog::custom_flag_formatter> HLevelNameFlag::clone() const
{
    return std::make_unique<HLevelNameFlag>();
}

void HUtcOffsetFlag::format(const spdlog::details::log_msg &, const std::tm &time, spdlog::memory_buf_t &dest)
{
    const int offset = spdlog::details::os::utc_minutes_offset(time);
    // The sign is written apart so that both parts stay positive: -210 gives "-03:30".
    const int minutes = offset < 0 ? -offset : offset;
    dest.push_back(offset < 0 ? '-' : '+');
    spdlog::details::fmt_helper::pad2(minutes / 60, dest);
    dest.push_back(':');
    spdlog::details::fmt_helper::pad2(minutes % 60, dest);
}

std::unique_ptr<spdlog::custom_flag_formatter> HUtcOffsetFlag::clone() const
{
    return std::make_unique<HUtcOffsetFlag>();
}

std::unique_ptr<spdlog::formatter> MakeLevelFormatter(const std::string &pattern)
{
    auto formatter = std::make_unique<spdlog::pattern_formatter>();
    // The flags go in before set_pattern(), which looks them up while it compiles the pattern.
    formatter->add_flag<HLevelNameFlag>('l').add_flag<HUtcOffsetFlag>('z').set_pattern(pattern);
    return formatter;
}
