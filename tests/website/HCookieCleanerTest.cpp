// The cookie cleaner on a folder of its own, with a short tick and a fixed clock.
#include "HCookieCleaner.h"

#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <sys/time.h>

namespace {

// The fixture's cleaner takes this as the present, so folder ages are counted from it and not from
// the day the tests run.
const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0));

// A folder with a file inside, both last modified at `when`.
QString FolderModifiedAt(const QString &path, const QDateTime &when)
{
    QDir().mkpath(path);
    QFile file(path + "/Cookies");
    file.open(QIODevice::WriteOnly);
    file.write("session");
    file.close();
    const timeval times[2] = {{when.toSecsSinceEpoch(), 0}, {when.toSecsSinceEpoch(), 0}};
    utimes(QFile::encodeName(file.fileName()).constData(), times);
    // The folder comes last, because creating the file inside had set the folder's modification
    // time to the real present.
    utimes(QFile::encodeName(path).constData(), times);
    return path;
}

class CookieCleaner : public ::testing::Test
{
protected:
    // The order matters: the path comes from `work` and the cleaner from the path, and the cleaner
    // goes before its folder does. The "cookies" folder itself is not created here, which some
    // tests rely on.
    QTemporaryDir work;
    QString cookies = work.path() + "/cookies";
    Lumo::HCookieCleaner cleaner{cookies, std::chrono::milliseconds(2), [] { return kNow; }};
};

} // namespace

TEST_F(CookieCleaner, RemovesOnlyFoldersUnusedForTwoDays)
{
    const QString stale = FolderModifiedAt(cookies + "/stale.example", kNow.addDays(-3));
    // One minute past two days lies just beyond the limit, while the folder of twelve hours is
    // well within it.
    const QString justStale = FolderModifiedAt(cookies + "/just.example", kNow.addDays(-2).addSecs(-60));
    const QString recent = FolderModifiedAt(cookies + "/recent.example", kNow.addSecs(-12 * 3600));
    cleaner.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QDir(stale).exists() && !QDir(justStale).exists(); },
                                TestPatience::EffectMs));
    // The passes are over before the remaining folders are checked, so none can remove one
    // afterwards.
    cleaner.Stop();
    EXPECT_TRUE(QDir(recent).exists());
    EXPECT_TRUE(QDir(cookies).exists());
}

TEST_F(CookieCleaner, FollowsNoLinkOutOfTheCookieFolder)
{
    const QString outside = FolderModifiedAt(work.path() + "/outside", kNow.addDays(-10));
    FolderModifiedAt(cookies + "/real.example", kNow.addDays(-10));
    // The link's target is as old as the real folder beside it. The real one's removal shows that
    // the pass ran, and the file behind the link must survive it.
    ASSERT_TRUE(QFile::link(outside, cookies + "/linked.example"));
    cleaner.RemoveStaleFolders();
    EXPECT_FALSE(QDir(cookies + "/real.example").exists());
    EXPECT_TRUE(QFile::exists(outside + "/Cookies"));
}

TEST_F(CookieCleaner, ACookieFolderThatIsALinkIsLeftAlone)
{
    const QString target = work.path() + "/target";
    const QString old = FolderModifiedAt(target + "/old.example", kNow.addDays(-10));
    // The link can take this name only because the cookie folder does not exist yet. The folder
    // behind it is ten days old, so a pass that went through the link would remove it.
    ASSERT_TRUE(QFile::link(target, cookies));
    cleaner.RemoveStaleFolders();
    EXPECT_TRUE(QDir(old).exists());
}

TEST_F(CookieCleaner, AMissingFolderMakesAPassDoNothing)
{
    cleaner.RemoveStaleFolders();
    // The pass must not create the folder either.
    EXPECT_FALSE(QDir(cookies).exists());
}

// The tick outlasts the test's time-out: a stop that waited it out would never return in time.
TEST_F(CookieCleaner, StopWakesTheThreadInsteadOfWaitingOutTheTick)
{
    Lumo::HCookieCleaner slow(cookies, std::chrono::minutes(10));
    slow.Start();
    slow.Stop();
}
