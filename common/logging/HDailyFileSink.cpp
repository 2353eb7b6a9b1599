#include "HDailyFileSink.h"

#include <spdlog/details/os.h>
#include <spdlog/sinks/daily_file_sink.h>

#include <utility>

namespace {

std::tm LocalTime(spdlog::log_clock::time_point time)
{
    return spdlog::details::os::localtime(spdlog::log_clock::to_time_t(time));
}

} // namespace

HDailyFileSink::HDailyFileSink(std::string baseFileName)
    : baseFileName(std::move(baseFileName))
{
    OpenDayOf(spdlog::log_clock::now());
}

std::string HDailyFileSink::DayFileName(const std::string &baseFileName, spdlog::log_clock::time_point time)
{
    return spdlog::sinks::daily_filename_calculator::calc_filename(baseFileName, LocalTime(time));
}

void HDailyFileSink::sink_it_(const spdlog::details::log_msg &msg)
{
    const std::tm day = LocalTime(msg.time);
    if (day.tm_year != openYear || day.tm_yday != openDayOfYear)
        OpenDayOf(msg.time);
    spdlog::memory_buf_t formatted;
    formatter_->format(msg, formatted);
    file.write(formatted);
}

void HDailyFileSink::flush_()
{
    file.flush();
}

void HDailyFileSink::OpenDayOf(spdlog::log_clock::time_point time)
{
    const std::tm day = LocalTime(time);
    file.open(DayFileName(baseFileName, time), false);
    openYear = day.tm_year;
    openDayOfYear = day.tm_yday;
}
