/*
 * Writes a crash dump as plain text with calls that suit a signal handler: a header, the
 * backtrace, a copy of the process's memory map and a closing "end" line. prepare() has to run
 * before the first crash, and CrashSignalHandler calls it ahead of installing the signals. Texts
 * are built in a CrashTextBuffer on the stack and go straight to the file descriptor, without
 * stdio.
 */
#include "CrashDumpWriter.h"

#include "CrashTextBuffer.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Deeper stacks are cut here; the array lives on the signal stack.
constexpr int MaxFrames = 128;
constexpr long long SecondsPerDay = 86400;

struct UtcTime
{
    long long year;
    int month, day, hour, minute, second;
};

// Days since 1970-01-01 to a proleptic Gregorian date, by arithmetic only,
// since gmtime is not safe in a signal handler.
UtcTime utcFromTime(std::time_t time)
{
    long long days = time / SecondsPerDay;
    long long seconds = time % SecondsPerDay;
    // Division rounds toward zero, so times before 1970 need a step back: -1 gives day 0 and
    // second -1, corrected to day -1 and second 86399, which is 1969-12-31 23:59:59.
    if (seconds < 0) {
        seconds += SecondsPerDay;
        --days;
    }
    // Counts days from 1 March of year 0, so that a leap day falls at the end of a counted year.
    // Example: 951782400 is day 11016, shifted 730484, era 4, day of era 146096, year of era 399,
    // day of year 365, month 11 from March, which comes out as 2000-02-29.
    const long long shifted = days + 719468;
    const long long era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const long long dayOfEra = shifted - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    UtcTime utc;
    utc.day = int(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    utc.month = int(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // January and February belong to the counted year that began the March before, hence the extra
    // one.
    utc.year = yearOfEra + era * 400 + (utc.month <= 2 ? 1 : 0);
    utc.hour = int(seconds / 3600);
    utc.minute = int(seconds / 60 % 60);
    utc.second = int(seconds % 60);
    return utc;
}

const char* signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "unknown";
    }
}

bool writeAll(int fd, const char* data, std::size_t length)
{
    // write() may take only part of the data, so the loop goes on from where it stopped; an error
    // ends it at once.
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0)
            return false;
        data += written;
        length -= std::size_t(written);
    }
    return true;
}

bool writeText(int fd, const CrashTextBuffer& text)
{
    return writeAll(fd, text.text(), text.length());
}

bool writeHeader(int fd, int signalNumber, const siginfo_t* info)
{
    CrashTextBuffer text;
    text.append("LumarisCrashDump 1\nsignal: ");
    text.appendDecimal(signalNumber);
    text.append(" ");
    text.append(signalName(signalNumber));
    text.append("\ncode: ");
    text.appendDecimal(info != nullptr ? info->si_code : 0);
    text.append("\naddress: ");
    // Two hex digits per byte keep the address at full width, 16 digits where pointers have 8
    // bytes. Without signal information it is written as zero.
    text.appendHex(info != nullptr ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0, int(sizeof(void*) * 2));
    text.append("\npid: ");
    text.appendDecimal(getpid());
    text.append("\nthread: ");
    text.appendDecimal(syscall(SYS_gettid));
    text.append("\ntime: ");
    text.appendDecimal(std::time(nullptr));
    text.append("\nbacktrace:\n");
    return writeText(fd, text);
}

void writeBacktrace(int fd)
{
    void* frames[MaxFrames];
    const int count = backtrace(frames, MaxFrames);
    // Writes the symbols directly to the descriptor; backtrace_symbols() would allocate its
    // result.
    backtrace_symbols_fd(frames, count, fd);
}

bool copyMemoryMap(int fd)
{
    // The map tells at which addresses the libraries were loaded, which is needed to place the raw
    // backtrace addresses.
    const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return false;
    char chunk[4096];
    ssize_t got = 0;
    bool ok = true;
    while (ok && (got = read(maps, chunk, sizeof chunk)) > 0)
        ok = writeAll(fd, chunk, std::size_t(got));
    close(maps);
    // read() gives 0 at the end and a negative value on failure, so a map cut short by an error
    // counts as failed.
    return ok && got == 0;
}

} // namespace

void CrashDumpWriter::prepare()
{
    // The first backtrace() call loads the unwinder, which allocates.
    void* frames[1];
    backtrace(frames, 1);
}

void CrashDumpWriter::appendUtcFileName(std::time_t time, CrashTextBuffer* out)
{
    const UtcTime utc = utcFromTime(time);
    // Years within the range are padded to four digits, so the names sort by time; time 0 gives
    // "crashDumpFile_19700101000000.dmp".
    if (utc.year < 0 || utc.year > 9999) {
        out->append("CrashDumpFile.dmp");
        return;
    }
    out->append("crashDumpFile_");
    out->appendDecimal(utc.year, 4);
    out->appendDecimal(utc.month, 2);
    out->appendDecimal(utc.day, 2);
    out->appendDecimal(utc.hour, 2);
    out->appendDecimal(utc.minute, 2);
    out->appendDecimal(utc.second, 2);
    out->append(".dmp");
}

bool CrashDumpWriter::write(const char* path, int signalNumber, const siginfo_t* info)
{
    // O_TRUNC lets a second dump of the same name replace the first; the mode gives access to the
    // owner alone.
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = writeHeader(fd, signalNumber, info);
    // Attempted even when the header failed. The later parts are written only while all checked
    // writes succeeded, so a missing "end" line marks an incomplete dump.
    writeBacktrace(fd);
    ok = ok && writeAll(fd, "memory map:\n", 12);
    ok = ok && copyMemoryMap(fd);
    ok = ok && writeAll(fd, "end\n", 4);
    // close() stands first so that the descriptor is released even after a failure, and its own
    // error counts too.
    return close(fd) == 0 && ok;
}
