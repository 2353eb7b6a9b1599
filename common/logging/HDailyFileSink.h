#pragma once

#include <spdlog/details/file_helper.h>
#include <spdlog/sinks/base_sink.h>

#include <cstddef>
#include <mutex>
#include <string>

// A file per local day, named as spdlog's daily files are (base name, "_",
// yyyy-mm-dd, extension): each line goes into the file of the day its own time
// stamp shows, so a day's file holds that day's lines from midnight to
// midnight, also after the clock was set back or forward. Appends; throws
// spdlog_ex when the first file cannot be opened, as spdlog's sinks do.
//
// A write or flush that fails (a full disk) throws and leaves the file as it
// was after the last flush that worked: what went in since, even the start of
// a line, is taken out again, so that whoever writes those lines again later
// finds no half line before them. The next line opens the file again.
class HDailyFileSink : public spdlog::sinks::base_sink<std::mutex>
{
public:
    explicit HDailyFileSink(std::string baseFileName);

    // The file that takes the lines of the local day of `time`.
    static std::string DayFileName(const std::string &baseFileName, spdlog::log_clock::time_point time);

protected:
    void sink_it_(const spdlog::details::log_msg &msg) override;
    void flush_() override;

private:
    void OpenDayOf(spdlog::log_clock::time_point time);
    // Closes the file and cuts what was written since the last flush, when the
    // file's end is that and nothing another writer appended.
    void TakeBackUnflushed();

    std::string baseFileName;
    spdlog::details::file_helper file;
    int openYear = -1; // the local day of the open file; -1 while none is open
    int openDayOfYear = -1;
    std::size_t flushedSize = 0;      // the file's size before the unflushed lines
    spdlog::memory_buf_t unflushed;   // the lines written since the last flush
};
