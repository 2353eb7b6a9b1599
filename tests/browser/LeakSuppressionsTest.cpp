// The sanitizer run's leak suppressions (tests/support/lsan-qt.supp) are for
// what Qt's own functions keep; a leak that a function of ours makes must
// still be reported under them, also when Qt's event loop called it.
#include "BrowserTestSupport.h"
#include "TestPatience.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// A size of its own, so that its report is told from any other.
constexpr std::size_t kOurBlock = 4093;

// Forgets a block it allocated, the way a leaking slot of ours would.
__attribute__((noinline)) void LeakABlockOfOurs()
{
    volatile char *block = static_cast<char *>(std::malloc(kOurBlock));
    block[0] = 1;
    block = nullptr;
}

// Leaks from a slot of its own and from its event handler.
class LeakingObject : public QObject
{
public:
    void Leak()
    {
        LeakABlockOfOurs();
        leaked = true;
    }
    bool leaked = false;

protected:
    void customEvent(QEvent *) override { Leak(); }
};
#endif

} // namespace

// Run by ALeakOfOursIsStillReported in a process of its own, whose leak check
// at exit is the one a test run makes: leaks a block of ours the way
// LUMO_LEAK_FROM names, from the event loop, and ends.
TEST(LeakSuppressions, DISABLED_LeaksAndEnds)
{
#if defined(__SANITIZE_ADDRESS__)
    LeakingObject object;
    const QByteArray way = qgetenv("LUMO_LEAK_FROM");
    if (way == "call") {
        object.Leak();
    } else if (way == "queued slot") {
        QObject::connect(&object, &QObject::objectNameChanged, &object, &LeakingObject::Leak, Qt::QueuedConnection);
        object.setObjectName("leaking");
    } else if (way == "timer") {
        QTimer::singleShot(0, &object, [&object] { object.Leak(); });
    } else if (way == "event handler") {
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return object.leaked; }, TestPatience::EffectMs));
#endif
}

TEST(LeakSuppressions, ALeakOfOursIsStillReported)
{
#if defined(__SANITIZE_ADDRESS__)
    const char *options = std::getenv("LSAN_OPTIONS");
    if (!options || !std::strstr(options, "lsan-qt.supp"))
        GTEST_SKIP() << "the run does not use the suppressions";
    const QByteArray report = "Direct leak of " + QByteArray::number(qulonglong(kOurBlock)) + " byte(s) in 1 object(s)";
    for (const char *way : {"call", "queued slot", "timer", "event handler"}) {
        SCOPED_TRACE(way);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LUMO_LEAK_FROM", way);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=LeakSuppressions.DISABLED_LeaksAndEnds", "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(child.waitForFinished(TestPatience::EffectMs));
        const QByteArray errors = child.readAllStandardError();
        EXPECT_TRUE(errors.contains(report)) << errors.toStdString();
        EXPECT_NE(child.exitCode(), 0);
    }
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
