// The sanitizer run's leak suppressions (tests/support/lsan-qt.supp) are for
// stacks of Qt's own; a leak that a function of ours makes must still be
// reported under them.
#include "BrowserTestSupport.h"
#include "TestPatience.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kLeakReported = 23;

// Forgets a block it allocated, the way a leaking slot of ours would.
__attribute__((noinline)) void LeakABlockOfOurs()
{
    volatile char *block = static_cast<char *>(std::malloc(4096));
    block[0] = 1;
    block = nullptr;
}
#endif

} // namespace

TEST(LeakSuppressions, ALeakOfOursIsStillReported)
{
#if defined(__SANITIZE_ADDRESS__)
    const char *options = std::getenv("LSAN_OPTIONS");
    if (!options || !std::strstr(options, "lsan-qt.supp"))
        GTEST_SKIP() << "the run does not use the suppressions";
    // In a child, so that the report neither reaches this run's own check at exit.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The report is not this run's: only its finding counts.
        dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
        LeakABlockOfOurs();
        _exit(__lsan_do_recoverable_leak_check() ? kLeakReported : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kLeakReported);
#else
    GTEST_SKIP() << "needs the AddressSanitizer build";
#endif
}

// Mesa's GL driver, which a process on the X server loads, is unloaded as the
// display closes; what it keeps must not come back as a leak of a module
// without a name, which would fail every window test's listing.
TEST(LeakSuppressions, AProcessOnTheXServerEndsWithoutAReport)
{
#if defined(__SANITIZE_ADDRESS__)
    if (!BrowserTestSupport::HasWindows())
        GTEST_SKIP() << "needs an X server";
    QProcess listing;
    listing.start(QCoreApplication::applicationFilePath(), {"--gtest_list_tests"});
    ASSERT_TRUE(listing.waitForFinished(TestPatience::EffectMs));
    const QByteArray errors = listing.readAllStandardError();
    EXPECT_EQ(listing.exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains("LeakSanitizer")) << errors.toStdString();
#else
    GTEST_SKIP() << "needs the AddressSanitizer build";
#endif
}
