#pragma once

#include <spdlog/formatter.h>
#include <spdlog/pattern_formatter.h>

#include <memory>
#include <string>

// spdlog names only its own seven levels; this flag prints ours for "%l".
class HLevelNameFlag : public spdlog::custom_flag_formatter
{
public:
    void format(const spdlog::details::log_msg &msg, const std::tm &, spdlog::memory_buf_t &dest) override;
    std::unique_ptr<custom_flag_formatter> clone() const override;
};

// "%z" of the line's own time: spdlog's keeps an offset for ten seconds and,
// after the clock was set back, until the clock has passed the old time again,
// so lines after a change of summer time or of the clock carried a wrong one.
class HUtcOffsetFlag : public spdlog::custom_flag_formatter
{
public:
    void format(const spdlog::details::log_msg &msg, const std::tm &time, spdlog::memory_buf_t &dest) override;
    std::unique_ptr<custom_flag_formatter> clone() const override;
};

// A pattern formatter whose "%l" is the system's level name and whose "%z" is
// the offset of each line's own time.
std::unique_ptr<spdlog::formatter> MakeLevelFormatter(const std::string &pattern);
