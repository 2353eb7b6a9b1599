// A video area reloaded under a paused canvas: the players made for the new
// run are made paused and no Play lets them sound, whatever order the
// loader's thread and the reload take on a busy machine.
#include "AreaUnitFixtures.h"
#include "BusyThreads.h"
#include "UploadProbe.h"
#include "VideoFixtures.h"

#include "HD3DVideoAreaUnit.h"
#include "IHAreaStateModel.h"

#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace AreaUnitFixtures;
using namespace VideoFixtures;

namespace {

constexpr qint64 kMs = 1'000'000;
constexpr double kClipMs = 10000.0;
// Reloads per end mode: the hand-over between the reload and the loader's
// thread goes wrong in a few of them at most, so many are needed to see it.
constexpr int kReloads = 300;

class VideoUnit : public Lumo::HD3DVideoAreaUnit
{
public:
    using HD3DVideoAreaUnit::HD3DVideoAreaUnit;
    using HD3DVideoAreaUnit::CheckPlayFinish;
};

} // namespace

TEST(HD3DVideoAreaUnitReload, AFinishedFileReloadedUnderAPausedCanvasMakesNoPlayerPlay)
{
    FakeClock clock(1'000'000 * kMs);
    Device device;
    BusyThreads busy;
    for (const int endMode : {1, 2}) {
        SCOPED_TRACE(endMode);
        FakePlayers players;
        VideoUnit unit(1, QFile::encodeName(WriteVideoResource(0, "\"/media/clip.mp4\"", qint64(kClipMs))).constData());
        ASSERT_TRUE(InitOn(unit, device));
        UploadProbe::StartAsTheEngineDoes(unit);
        FakePlayer *player = players.WaitForRunning();
        ASSERT_NE(player, nullptr);
        unit.GetState()->playFinishMode = endMode;
        for (int reload = 0; reload < kReloads; ++reload) {
            SCOPED_TRACE(reload);
            // The pass ends and holds or clears; the canvas is paused.
            clock.AdvanceMs(1000);
            player->position = kClipMs - 100.0;
            unit.CheckPlayFinish();
            ASSERT_EQ(unit.PlayState(), 1) << "the pass ended";
            unit.Play(1);

            const int before = player->serial;
            ASSERT_TRUE(unit.Reload(true, true));
            player = players.WaitForRunningAfter(before);
            ASSERT_NE(player, nullptr);
            EXPECT_EQ(player->options.playState, 1) << "made playing";
            EXPECT_THAT(player->Plays(), ::testing::Not(::testing::Contains(0))) << "told to play";
            EXPECT_EQ(unit.PlayState(), 1);
            if (::testing::Test::HasFailure())
                break;

            // The canvas plays on, to the end of the next pass.
            unit.Play(0);
            ASSERT_EQ(player->lastPlay, 0);
        }
        unit.ExitUpdateTextrueThread();
    }
}
