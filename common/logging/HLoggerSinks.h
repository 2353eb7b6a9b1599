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

// A pattern formatter whose "%l" is the system's level name.
std::unique_ptr<spdlog::formatter> MakeLevelFormatter(const std::string &pattern);
