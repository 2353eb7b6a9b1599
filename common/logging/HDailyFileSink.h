#pragma once

#include <spdlog/sinks/base_sink.h>

#include <mutex>
#include <string>

// A file per local day, named as spdlog's daily files are (base name, "_",
// yyyy-mm-dd, extension): each line goes into the file of the day its own time
// stamp shows, so a day's file holds that day's lines from midnight to
// midnight, also after the clock was set back or forward. Appends; throws
// spdlog_ex when the first file cannot be opened, as spdlog's sinks do.
//
// Several sinks, of this process or another, may append to one file: each
// line goes in whole with one write under an exclusive lock of the file, on a
// line of its own (a file found ending in a cut line gets a line end first).
// A write that fails (a full disk) throws and takes out again what it put in,
// even the start of its line, so that whoever writes that line again later
// finds no half line before it; nobody else's line is touched.
class HDailyFileSink : public spdlog::sinks::base_sink<std::mutex>
{
public:
    explicit HDailyFileSink(std::string baseFileName);
    ~HDailyFileSink() override;
    HDailyFileSink(const HDailyFileSink &) = delete;
    HDailyFileSink &operator=(const HDailyFileSink &) = delete;

    // The file that takes the lines of the local day of `time`.
    static std::string DayFileName(const std::string &baseFileName, spdlog::log_clock::time_point time);

protected:
    void sink_it_(const spdlog::details::log_msg &msg) override;
    // Every line is in the file once written: nothing is held back.
    void flush_() override {}

private:
    void OpenDayOf(spdlog::log_clock::time_point time);
    void Close();
    // Appends the line under the file's lock; false with errno when the file
    // could not take all of it, which it then holds as before.
    bool AppendWhole(const spdlog::memory_buf_t &line);

    std::string baseFileName;
    std::string fileName;
    int file = -1;
    int openYear = -1; // the local day of the open file; -1 while none is open
    int openDayOfYear = -1;
};
