// A file that cannot be read, from its start or from a moment while it plays:
// the player says so and its position stands where it stopped.
#include "FrameRecorder.h"
#include "MediaClips.h"
#include "PlayerChecks.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include "Reelrunner.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace PlayerChecks;

namespace {

TEST(ReelrunnerSourceFailure, AFileOverwrittenWhileItPlaysStopsWhereItWasAndSaysSo)
{
    const QString clip = MediaClips::Testsrc(64, 48, 20);
    ASSERT_FALSE(clip.isEmpty());
    const QString playing = TestEnvironment::TempRoot() + "/overwritten.mp4";
    QFile::remove(playing); // a repeated run finds the garbled copy of the run before
    ASSERT_TRUE(QFile::copy(clip, playing));
    auto player = MakePlayer(Quoted(playing));
    FrameRecorder frames;
    frames.Attach(*player);
    player->StartRun();
    ASSERT_TRUE(frames.WaitForCount(5));
    EXPECT_FALSE(player->SourceFailed());

    ASSERT_TRUE(MediaClips::Garble(playing));
    ASSERT_TRUE(TestPatience::Eventually([&] { return player->SourceFailed(); }));
    const double stood = player->GetPlayProgress();
    const int shown = frames.Count();
    EXPECT_GT(stood, 0.0);
    // While a second player plays half a second, nothing comes and the position stands.
    auto witness = MakePlayer(Quoted(MediaClips::Testsrc(64, 48, 2)));
    FrameRecorder witnessFrames;
    witnessFrames.Attach(*witness);
    witness->StartRun();
    ASSERT_TRUE(witnessFrames.WaitForCount(13));
    EXPECT_EQ(player->GetPlayProgress(), stood);
    EXPECT_EQ(frames.Count(), shown);
    EXPECT_TRUE(player->SourceFailed());
    EXPECT_EQ(ErrorLinesWith("Media source stopped"), 1);
}

TEST(ReelrunnerSourceFailure, AMissingFileFailsAndAPlayingOneDoesNot)
{
    auto missing = MakePlayer(Quoted(TestEnvironment::TempRoot() + "/gone.mp4"));
    missing->StartRun();
    EXPECT_TRUE(TestPatience::Eventually([&] { return missing->SourceFailed(); }));
    EXPECT_EQ(missing->GetPlayProgress(), 0.0);

    auto whole = MakePlayer(Quoted(MediaClips::Testsrc(64, 48, 1)));
    FrameRecorder frames;
    frames.Attach(*whole);
    whole->StartRun();
    ASSERT_TRUE(frames.WaitForCount(30)) << "into its second pass";
    EXPECT_FALSE(whole->SourceFailed());
}

// Lines of the player's log, of any level, that hold both texts.
int LogLinesWith(const QString &text, const QString &source)
{
    int count = 0;
    for (const QString &line : TestEnvironment::ModuleLog("Mediadeck").split('\n'))
        count += line.contains(text) && line.contains(source) ? 1 : 0;
    return count;
}

TEST(ReelrunnerSourceFailure, AFileAwayWhenItWasOpenedPlaysOnceItIsThere)
{
    const QString clip = MediaClips::Testsrc(64, 48, 2);
    ASSERT_FALSE(clip.isEmpty());
    const QString path = TestEnvironment::TempRoot() + "/comes-later.mp4";
    QFile::remove(path);
    auto player = MakePlayer(Quoted(path));
    player->SetReopenInterval(100);
    FrameRecorder frames;
    frames.Attach(*player);
    player->StartRun();
    ASSERT_TRUE(TestPatience::Eventually([&] { return player->SourceFailed(); }));
    EXPECT_EQ(frames.Count(), 0);

    ASSERT_TRUE(QFile::copy(clip, path));
    EXPECT_TRUE(frames.WaitForCount(5)) << "it plays once it is there";
    EXPECT_FALSE(player->SourceFailed());
    EXPECT_GT(player->GetDuration(), 0.0);
}

TEST(ReelrunnerSourceFailure, AFileThatCannotBeDecodedIsOpenedAgainOnlyOnceItChanges)
{
    const QString clip = MediaClips::Testsrc(64, 48, 2);
    ASSERT_FALSE(clip.isEmpty());
    const QString path = TestEnvironment::TempRoot() + "/noise.mp4";
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(clip, path));
    ASSERT_TRUE(MediaClips::Garble(path));
    auto player = MakePlayer(Quoted(path));
    player->SetReopenInterval(100);
    FrameRecorder frames;
    frames.Attach(*player);
    player->StartRun();
    ASSERT_TRUE(TestPatience::Eventually([&] { return player->SourceFailed(); }));
    // While a second player plays half a second, five looks find the file as it was.
    auto witness = MakePlayer(Quoted(MediaClips::Testsrc(64, 48, 2)));
    FrameRecorder witnessFrames;
    witnessFrames.Attach(*witness);
    witness->StartRun();
    ASSERT_TRUE(witnessFrames.WaitForCount(13));
    EXPECT_EQ(LogLinesWith("Media source changed", path), 0) << "not opened again while it stays as it was";
    EXPECT_TRUE(player->SourceFailed());

    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::copy(clip, path));
    EXPECT_TRUE(frames.WaitForCount(5)) << "written anew, it plays";
    EXPECT_FALSE(player->SourceFailed());
}

} // namespace
