/*
 * Checks the crash dump writer without a crash. File names built from a time are compared with
 * fixed examples and with what gmtime_r gives, and a dump written from a hand-filled signal record
 * is read back as text. The last test covers a path where no file can be created.
 */
#include "CrashDumpWriter.h"

#include "CrashTextBuffer.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

#include <gtest/gtest.h>

namespace {

QString fileNameFor(std::time_t time)
{
    CrashTextBuffer text;
    CrashDumpWriter::appendUtcFileName(time, &text);
    return QString::fromLatin1(text.text());
}

} // namespace

TEST(CrashDumpWriterTest, NamesTheFileAfterTheUtcTime)
{
    struct Case { const char* name; std::time_t time; const char* want; };
    // The pair around the end of year 9999 marks the limit: one second later the year needs five
    // digits, and the writer falls back to a fixed name without a time.
    const Case cases[] = {
        {"epoch", 0, "crashDumpFile_19700101000000.dmp"},
        {"leap day", 951782400, "crashDumpFile_20000229000000.dmp"},
        {"just before midnight UTC", 1735689599, "crashDumpFile_20241231235959.dmp"},
        {"before the epoch", -1, "crashDumpFile_19691231235959.dmp"},
        {"last second of year 9999", 253402300799LL, "crashDumpFile_99991231235959.dmp"},
        {"five-digit year", 253402300800LL, "CrashDumpFile.dmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fileNameFor(c.time), QString::fromLatin1(c.want));
    }
}

TEST(CrashDumpWriterTest, FileNameAgreesWithGmtimeOverFourCenturies)
{
    // A step of about 81 days that is no whole number of days or hours
    // lands on every month, day and time of day.
    for (std::time_t time = -2208988800LL; time < 10413792000LL; time += 999983LL * 7) {
        std::tm utc = {};
        ASSERT_NE(gmtime_r(&time, &utc), nullptr);
        char want[64];
        // The tm structure counts years from 1900 and months from 0, so 124 and 0 stand for
        // January 2024.
        std::snprintf(want, sizeof want, "crashDumpFile_%04d%02d%02d%02d%02d%02d.dmp", utc.tm_year + 1900,
            utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
        // An assertion, so that a wrong rule stops at the first bad time instead of failing at up
        // to some 1,800 steps.
        ASSERT_EQ(fileNameFor(time), QString::fromLatin1(want)) << "time " << time;
    }
}

TEST(CrashDumpWriterTest, WritesSignalAddressThreadBacktraceAndMap)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("test.dmp"));
    siginfo_t info = {};
    info.si_signo = SIGBUS;
    info.si_code = 2;
    info.si_addr = reinterpret_cast<void*>(0x1234);
    CrashDumpWriter::prepare();
    ASSERT_TRUE(CrashDumpWriter::write(QFile::encodeName(path).constData(), SIGBUS, &info));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString dump = QString::fromUtf8(file.readAll());
    // The first four lines are compared as one block, so their order counts too. The address is
    // padded to sixteen digits, which turns 0x1234 into 0x0000000000001234.
    EXPECT_TRUE(dump.startsWith(QStringLiteral("LumarisCrashDump 1\nsignal: %1 SIGBUS\ncode: 2\naddress: 0x0000000000001234\n").arg(SIGBUS)));
    EXPECT_TRUE(dump.contains(QStringLiteral("\npid: %1\n").arg(getpid())));
    EXPECT_TRUE(dump.contains(QStringLiteral("\nthread: ")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\nbacktrace:\n")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\nmemory map:\n")));
    EXPECT_TRUE(dump.contains(QStringLiteral("[stack]")));
    // The closing line shows that the dump was written through to its end.
    EXPECT_TRUE(dump.endsWith(QStringLiteral("\nend\n")));
}

TEST(CrashDumpWriterTest, ReportsAFileItCannotCreate)
{
    // The folder does not exist, so creating the file fails and the writer must return false. No
    // signal record is passed here.
    EXPECT_FALSE(CrashDumpWriter::write("/nonexistent-lumaris-folder/x.dmp", SIGSEGV, nullptr));
}
