#include "HDailyFileSink.h"

#include <spdlog/details/os.h>
#include <spdlog/sinks/daily_file_sink.h>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::tm LocalTime(spdlog::log_clock::time_point time)
{
    return spdlog::details::os::localtime(spdlog::log_clock::to_time_t(time));
}

// Holds the exclusive lock of an open file for one scope. The lock belongs to
// the open file, so two sinks of one process on the same file wait for each
// other as two processes do. Where the file system has no locks the line goes
// in unlocked: a line in the file is worth more than the lock.
class FileLock
{
public:
    explicit FileLock(int file)
        : file(file)
    {
        while (::flock(file, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FileLock() { ::flock(file, LOCK_UN); }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

private:
    const int file;
};

bool WriteAll(int file, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(file, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

HDailyFileSink::HDailyFileSink(std::string baseFileName)
    : baseFileName(std::move(baseFileName))
{
    OpenDayOf(spdlog::log_clock::now());
}

HDailyFileSink::~HDailyFileSink()
{
    Close();
}

std::string HDailyFileSink::DayFileName(const std::string &baseFileName, spdlog::log_clock::time_point time)
{
    return spdlog::sinks::daily_filename_calculator::calc_filename(baseFileName, LocalTime(time));
}

void HDailyFileSink::sink_it_(const spdlog::details::log_msg &msg)
{
    const std::tm day = LocalTime(msg.time);
    if (file < 0 || day.tm_year != openYear || day.tm_yday != openDayOfYear)
        OpenDayOf(msg.time);
    spdlog::memory_buf_t formatted;
    formatter_->format(msg, formatted);
    if (!AppendWhole(formatted))
        spdlog::throw_spdlog_ex("Failed writing to file " + fileName, errno);
}

void HDailyFileSink::OpenDayOf(spdlog::log_clock::time_point time)
{
    Close();
    const std::tm day = LocalTime(time);
    const std::string name = DayFileName(baseFileName, time);
    spdlog::details::os::create_dir(spdlog::details::os::dir_name(name));
    // Read too: the file's last byte says whether it ends a line.
    file = ::open(name.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0)
        spdlog::throw_spdlog_ex("Failed opening file " + name + " for writing", errno);
    fileName = name;
    openYear = day.tm_year;
    openDayOfYear = day.tm_yday;
}

void HDailyFileSink::Close()
{
    if (file >= 0)
        ::close(file);
    file = -1;
    openYear = openDayOfYear = -1;
}

bool HDailyFileSink::AppendWhole(const spdlog::memory_buf_t &line)
{
    const FileLock lock(file);
    struct stat status {};
    if (::fstat(file, &status) != 0)
        return false;
    const off_t before = status.st_size;
    char last = '\n';
    if (before > 0 && ::pread(file, &last, 1, before - 1) != 1)
        return false;
    // A line cut by a crash, or by a writer that takes no lock, stays on its
    // own line: the reader skips it and loses no whole line after it.
    spdlog::memory_buf_t text;
    if (last != '\n')
        text.push_back('\n');
    text.append(line.data(), line.data() + line.size());
    if (WriteAll(file, text.data(), text.size()))
        return true;
    const int error = errno;
    // Under the lock the file's end past `before` is this line's alone.
    while (::ftruncate(file, before) != 0 && errno == EINTR) {
    }
    errno = error;
    return false;
}
