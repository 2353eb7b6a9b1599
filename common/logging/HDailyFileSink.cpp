#include "HDailyFileSink.h"

#include <spdlog/details/os.h>
#include <spdlog/sinks/daily_file_sink.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::tm LocalTime(spdlog::log_clock::time_point time)
{
    return spdlog::details::os::localtime(spdlog::log_clock::to_time_t(time));
}

// Whether the file from `offset` to its end holds a beginning of `text`.
bool EndsWithStartOf(const std::string &path, std::size_t offset, const spdlog::memory_buf_t &text)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || static_cast<std::size_t>(status.st_size) <= offset)
        return false;
    const std::size_t length = static_cast<std::size_t>(status.st_size) - offset;
    if (length > text.size())
        return false;
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::vector<char> tail(length);
    const bool read = std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0
                      && std::fread(tail.data(), 1, length, file) == length;
    std::fclose(file);
    return read && std::equal(tail.begin(), tail.end(), text.data());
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
    try {
        if (unflushed.size() == 0)
            flushedSize = file.size();
        unflushed.append(formatted.data(), formatted.data() + formatted.size());
        file.write(formatted);
    } catch (const spdlog::spdlog_ex &) {
        TakeBackUnflushed();
        throw;
    }
}

void HDailyFileSink::flush_()
{
    if (openYear < 0)
        return;
    try {
        file.flush();
        unflushed.clear();
    } catch (const spdlog::spdlog_ex &) {
        TakeBackUnflushed();
        throw;
    }
}

void HDailyFileSink::OpenDayOf(spdlog::log_clock::time_point time)
{
    // Before the switch, so that a failed flush of the old day takes back its own lines.
    if (openYear >= 0)
        flush_();
    const std::tm day = LocalTime(time);
    file.open(DayFileName(baseFileName, time), false);
    openYear = day.tm_year;
    openDayOfYear = day.tm_yday;
}

void HDailyFileSink::TakeBackUnflushed()
{
    const std::string path = file.filename();
    // Closing first, so that nothing still in the stream's buffer reaches the file after the cut.
    file.close();
    openYear = openDayOfYear = -1;
    if (unflushed.size() > 0 && EndsWithStartOf(path, flushedSize, unflushed)) {
        const int ignored = ::truncate(path.c_str(), static_cast<off_t>(flushedSize));
        (void)ignored;
    }
    unflushed.clear();
}
