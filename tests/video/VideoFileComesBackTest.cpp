// A video file that is away when its area starts, played through the real
// player: the row says it is missing, and once the file is back the area plays
// it and the row shows its time.
#include "AreaPanelFixtures.h"
#include "AreaUnitFixtures.h"
#include "MediaClips.h"
#include "TestEnvironment.h"
#include "UploadProbe.h"
#include "VideoFixtures.h"

#include "HD3DVideoAreaUnit.h"
#include "HVideoAreaPlayState.h"
#include "HVideoAreaStateModel.h"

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

TEST(VideoFileComesBack, AnAreaWhoseFileWasAwayPlaysItOnceItIsBack)
{
    const QString clip = MediaClips::Testsrc(64, 48, 20.0);
    ASSERT_FALSE(clip.isEmpty());
    const QString playing = TestEnvironment::TempRoot() + "/away-in-an-area.mp4";
    const QString away = playing + ".away";
    QFile::remove(playing);
    QFile::remove(away);
    ASSERT_TRUE(QFile::copy(clip, away));
    const QString lmpr = WriteVideoResource(0, '"' + playing + '"', 20000);
    FakeClock clock(kStartMs * kNsPerMs);
    Device device;
    Lumo::HD3DVideoAreaUnit unit(1, QFile::encodeName(lmpr).constData());
    ASSERT_TRUE(InitOn(unit, device));
    UploadProbe::StartAsTheEngineDoes(unit);
    qint64 frameMs = 0;
    const auto frame = [&] {
        frameMs += 17;
        clock.Set((kStartMs + frameMs) * kNsPerMs);
        unit.UpdateFrameTime((kStartMs + frameMs) * kNsPerMs);
    };
    HVideoAreaPlayState row;
    row.Init(lmpr, QSize(0, 48), QSize(64, 36), unit.GetId(), "row");
    row.show();
    ASSERT_TRUE(Eventually([&] {
        frame();
        return StateCopy(unit).sourceState == Lumo::HSourceState::Missing;
    }));
    EXPECT_EQ(AreaPanelFixtures::RowTimeText(row, unit), "File missing");

    ASSERT_TRUE(QFile::rename(away, playing));
    ASSERT_TRUE(Eventually([&] {
        frame();
        return StateCopy(unit).playProgress > 200.0;
    })) << "the area plays the file once it is back";
    EXPECT_EQ(StateCopy(unit).sourceState, Lumo::HSourceState::Playable);
    EXPECT_TRUE(AreaPanelFixtures::RowTimeText(row, unit).endsWith("/00:20")) << "the row shows its time";
    unit.ExitUpdateTextrueThread();
}

} // namespace
