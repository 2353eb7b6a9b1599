// A video file overwritten while its area plays it through the real player:
// the row says so, the time stands, the area ends as its end mode says, and
// the file made whole again plays after a Reload.
#include "AreaPanelFixtures.h"
#include "AreaUnitFixtures.h"
#include "ChineseCatalogues.h"
#include "MediaClips.h"
#include "TestEnvironment.h"
#include "UploadProbe.h"
#include "VideoFixtures.h"

#include "HD3DVideoAreaUnit.h"
#include "HVideoAreaPlayState.h"
#include "HVideoAreaStateModel.h"

#include <CBItemFrame.h>
#include <QFile>

#include <gtest/gtest.h>

using namespace AreaUnitFixtures;
using namespace VideoFixtures;
using UploadProbe::Eventually;

namespace {

constexpr qint64 kNsPerMs = 1'000'000;
constexpr qint64 kStartMs = 1'000'000;

Lumo::HVideoAreaStateModel StateCopy(Lumo::IHD3DAreaUnitBase &unit)
{
    return *static_cast<Lumo::HVideoAreaStateModel *>(unit.CopyStateRecords().state.get());
}

TEST(VideoTurnsUnreadable, TheRowSaysSoTheTimeStandsAndTheAreaEndsByItsEndMode)
{
    struct Case { const char *name; int endMode; int playState; int phase; };
    const Case cases[] = {{"loop", 0, 0, Lumo::PhasePlaying},
                          {"hold", 1, 1, Lumo::PhaseHoldingLastFrame},
                          {"clear", 2, 1, Lumo::PhaseCleared}};
    const QString clip = MediaClips::Testsrc(64, 48, 20.0);
    ASSERT_FALSE(clip.isEmpty());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString playing = TestEnvironment::TempRoot() + "/playing-" + c.name + ".mp4";
        QFile::remove(playing); // a repeated run finds the garbled copy of the run before
        ASSERT_TRUE(QFile::copy(clip, playing));
        const QString lmpr = WriteVideoResource(0, '"' + playing + '"', 20000);
        FakeClock clock(kStartMs * kNsPerMs);
        Device device;
        Lumo::HD3DVideoAreaUnit unit(1, QFile::encodeName(lmpr).constData());
        ASSERT_TRUE(InitOn(unit, device));
        unit.GetState()->playFinishMode = c.endMode;
        UploadProbe::StartAsTheEngineDoes(unit);
        qint64 frameMs = 0;
        const auto frame = [&] {
            frameMs += 17;
            clock.Set((kStartMs + frameMs) * kNsPerMs);
            unit.UpdateFrameTime((kStartMs + frameMs) * kNsPerMs);
        };
        ASSERT_TRUE(Eventually([&] {
            frame();
            return StateCopy(unit).playProgress > 200.0;
        })) << "the clip plays";
        HVideoAreaPlayState row;
        row.Init(lmpr, QSize(0, 48), QSize(64, 36), unit.GetId(), "row");
        row.show();
        EXPECT_NE(AreaPanelFixtures::RowTimeText(row, unit), "File cannot be read");

        ASSERT_TRUE(MediaClips::Garble(playing));
        ASSERT_TRUE(Eventually([&] {
            frame();
            return unit.CopyStateRecords().state->sourceState == Lumo::HSourceState::Unreadable;
        }));
        EXPECT_EQ(AreaPanelFixtures::RowTimeText(row, unit), "File cannot be read");
        {
            ChineseCatalogues chinese;
            ASSERT_TRUE(chinese.loaded);
            HVideoAreaPlayState chineseRow;
            chineseRow.Init(lmpr, QSize(0, 48), QSize(64, 36), unit.GetId(), "row");
            chineseRow.show();
            EXPECT_EQ(AreaPanelFixtures::RowTimeText(chineseRow, unit), QString::fromUtf8("文件无法读取"));
        }
        EXPECT_TRUE(GeneralLog().contains(QString("its file cannot be read: %1").arg(playing)));
        frame();
        EXPECT_TRUE(unit.PlayFinish()) << "the area has played";
        EXPECT_EQ(unit.PlayState(), c.playState);
        EXPECT_EQ(unit.BlockCopy().playPhase, c.phase);
        // The time stands while a second player plays on half a second.
        const double stood = StateCopy(unit).playProgress;
        {
            const QString witness = MediaClips::Testsrc(64, 48, 2.0);
            Lumo::HD3DVideoAreaUnit other(2, QFile::encodeName(WriteVideoResource(0, '"' + witness + '"', 2000)).constData());
            ASSERT_TRUE(InitOn(other, device));
            UploadProbe::StartAsTheEngineDoes(other);
            ASSERT_TRUE(Eventually([&] { return StateCopy(other).playProgress > 500.0; }));
            other.ExitUpdateTextrueThread();
        }
        frame();
        EXPECT_EQ(StateCopy(unit).playProgress, stood);
        EXPECT_EQ(unit.CopyStateRecords().state->sourceState, Lumo::HSourceState::Unreadable);

        // Whole again, the file plays after a Reload.
        ASSERT_TRUE(QFile::remove(playing));
        ASSERT_TRUE(QFile::copy(clip, playing));
        unit.Play(0);
        ASSERT_TRUE(unit.Reload(false, false));
        // Its position runs from frame to frame again, past where it stood.
        ASSERT_TRUE(Eventually([&] {
            const double before = StateCopy(unit).playProgress;
            frame();
            const double after = StateCopy(unit).playProgress;
            return after > before && after > 200.0;
        })) << "the clip plays again";
        EXPECT_EQ(unit.CopyStateRecords().state->sourceState, Lumo::HSourceState::Playable);
        EXPECT_NE(AreaPanelFixtures::RowTimeText(row, unit), "File cannot be read");
        unit.ExitUpdateTextrueThread();
    }
}

// A clip cut after its header tells a length and a picture size and holds no
// picture: the real player finds that out, and the row says the file cannot be
// read instead of counting its time on a black area.
TEST(VideoTurnsUnreadable, AClipWithoutPicturesSaysItCannotBeRead)
{
    const QString clip = MediaClips::HeaderOnly(30.0);
    ASSERT_FALSE(clip.isEmpty());
    const QString lmpr = WriteVideoResource(0, '"' + clip + '"', 30000);
    FakeClock clock(kStartMs * kNsPerMs);
    Device device;
    Lumo::HD3DVideoAreaUnit unit(1, QFile::encodeName(lmpr).constData());
    ASSERT_TRUE(InitOn(unit, device));
    UploadProbe::StartAsTheEngineDoes(unit);
    qint64 frameMs = 0;
    ASSERT_TRUE(Eventually([&] {
        frameMs += 17;
        clock.Set((kStartMs + frameMs) * kNsPerMs);
        unit.UpdateFrameTime((kStartMs + frameMs) * kNsPerMs);
        return unit.CopyStateRecords().state->sourceState == Lumo::HSourceState::Unreadable;
    }));
    HVideoAreaPlayState row;
    row.Init(lmpr, QSize(0, 48), QSize(64, 36), unit.GetId(), "row");
    row.show();
    EXPECT_EQ(AreaPanelFixtures::RowTimeText(row, unit), "File cannot be read");
    EXPECT_EQ(StateCopy(unit).playProgress, 0.0);
    EXPECT_TRUE(GeneralLog().contains(QString("its file cannot be read: %1").arg(clip)));
    unit.ExitUpdateTextrueThread();
}

} // namespace
