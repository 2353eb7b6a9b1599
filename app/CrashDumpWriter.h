#pragma once

#include <csignal>
#include <ctime>

class CrashTextBuffer;

// Writes the dump of a crashing process (docs/crash-dump.md). Everything but
// prepare() is async-signal-safe.
class CrashDumpWriter
{
public:
    // Loads what the backtrace needs while it is still safe to do so.
    static void prepare();
    // Appends "crashDumpFile_YYYYMMDDhhmmss.dmp" for the UTC time, or
    // "CrashDumpFile.dmp" when the time has no four-digit year.
    static void appendUtcFileName(std::time_t time, CrashTextBuffer* out);
    // Creates or truncates the file; false when it cannot be written.
    static bool write(const char* path, int signalNumber, const siginfo_t* info);
};
