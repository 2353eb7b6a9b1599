// A list whose current entry is a video, reloaded under a paused canvas after
// it ended: the players made for the new run are made paused and no Play lets
// them sound, whatever order the list's thread and the reload take on a busy
// machine.
#include "AreaUnitFixtures.h"
#include "BusyThreads.h"
#include "PlaylistFixtures.h"

#include "HPlayingListAreaStateModel.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace AreaUnitFixtures;
using namespace PlaylistFixtures;
using namespace UploadProbe;

namespace {

constexpr qint64 kStartMs = 1'000'000;
constexpr qint64 kNsPerMs = 1'000'000;
// Reloads per end mode: the hand-over between the reload and the list's
// thread goes wrong in a few of them at most, so many are needed to see it.
constexpr int kReloads = 200;

} // namespace

TEST(PlaylistReload, AFinishedVideoEntryReloadedUnderAPausedCanvasMakesNoPlayerPlay)
{
    FakeClock clock(kStartMs * kNsPerMs);
    Device device;
    BusyThreads busy;
    qint64 now = kStartMs;
    const auto frame = [&](Unit &unit, qint64 ms) {
        now += ms;
        clock.Set(now * kNsPerMs);
        unit.UpdateFrameTime(now * kNsPerMs);
    };
    for (const int endMode : {1, 2}) {
        SCOPED_TRACE(endMode);
        auto log = std::make_shared<PlayerLog>();
        Unit unit(1, QFile::encodeName(WritePlaylist({{WriteVideoEntry(StandInClip()), 1000}})).constData(),
                  FakeFactory(log));
        ASSERT_TRUE(InitOn(unit, device));
        HPlayingListAreaStateModel request = *static_cast<HPlayingListAreaStateModel *>(unit.GetState());
        request.playMode = 2;
        request.playTimesNum = 1;
        request.playFinishMode = endMode;
        unit.UpdateAreaState(&request, nullptr);
        StartAsTheEngineDoes(unit);
        ASSERT_TRUE(Eventually([&] { return log->Made() == 1; }));
        for (int reload = 0; reload < kReloads; ++reload) {
            SCOPED_TRACE(reload);
            // The list's one pass ends and holds or clears; the canvas is paused.
            for (int step = 0; step < 4; ++step)
                frame(unit, 500);
            ASSERT_TRUE(unit.CopyStateRecords().state->playFinished) << "the pass ended";
            unit.Play(1);

            const int made = log->Made();
            const int calls = log->Calls().size();
            ASSERT_TRUE(unit.Reload(true, true));
            ASSERT_TRUE(Eventually([&] { return log->Made() > made && log->Calls().mid(calls).contains("StartRun"); }));
            EXPECT_EQ(log->Last().playState, 1) << "made playing";
            EXPECT_FALSE(log->Calls().mid(calls).contains("Play(0)")) << "told to play";
            EXPECT_EQ(unit.PlayState(), 1);
            if (::testing::Test::HasFailure())
                break;

            // The canvas plays on.
            unit.Play(0);
        }
        unit.ExitUpdateTextrueThread();
    }
}
