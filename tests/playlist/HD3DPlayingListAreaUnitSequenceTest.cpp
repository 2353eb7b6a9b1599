// The playlist area's sequencing on a fake player and a driven clock: entries
// follow each other by their durations, pauses, seeks and the list's end.
#include "AreaUnitFixtures.h"
#include "PlaylistFixtures.h"
#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace AreaUnitFixtures;
using namespace PlaylistFixtures;
using namespace UploadProbe;

namespace {

constexpr qint64 kStartMs = 1'000'000;
constexpr qint64 kNsPerMs = 1'000'000;

class PlaylistSequenceTest : public ::testing::Test {
protected:
    std::unique_ptr<Unit> Made(const QList<Entry> &entries)
    {
        auto unit = std::make_unique<Unit>(1, QFile::encodeName(WritePlaylist(entries)).constData(), FakeFactory(log));
        if (!InitOn(*unit, device))
            return nullptr;
        unit->Initializing();
        return unit;
    }

    // A frame at that many milliseconds after the start.
    void FrameAt(Unit &unit, qint64 ms)
    {
        clock.Set((kStartMs + ms) * kNsPerMs);
        unit.UpdateFrameTime((kStartMs + ms) * kNsPerMs);
    }

    static QString CurrentItem(Unit &unit)
    {
        return static_cast<HPlayingListAreaStateModel *>(unit.GetState())->currentItemId;
    }

    static HPlayingListAreaStateModel StateCopy(Unit &unit)
    {
        return *static_cast<HPlayingListAreaStateModel *>(unit.GetState());
    }

    FakeClock clock{kStartMs * kNsPerMs};
    Device device;
    std::shared_ptr<PlayerLog> log = std::make_shared<PlayerLog>();
    const QString red = WritePicture(QSize(64, 32), Qt::red);
    const QString blue = WritePicture(QSize(32, 64), Qt::blue);
};

TEST(PlaylistTransparency, CombinesTheAreaAlphaWithTheEntryOpacity)
{
    struct Case { const char *name; int alpha; int opacity; float want; };
    const Case cases[] = {{"opaque entry in a clear area", 0, 100, 0.0f},
                          {"invisible entry", 0, 0, 1.0f},
                          {"fully transparent area", 100, 37, 1.0f},
                          {"half and half", 50, 50, 0.75f},
                          {"alpha above 100 clamps", 250, 100, 1.0f},
                          {"negative opacity clamps", 0, -20, 1.0f},
                          {"opacity above 100 clamps", 0, 180, 0.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(Lumo::HD3DPlayingListAreaUnit::CombinedTransparency(c.alpha, c.opacity), c.want);
    }
}

TEST_F(PlaylistSequenceTest, APausedPictureFinishesAfterItsPlayingTimeAndFadesOutBeforeItsEnd)
{
    Entry first{WritePictureEntry(red), 20000};
    first.fadeOut = 1;
    first.fadeOutTime = 2;
    auto unit = Made({first, {WritePictureEntry(blue), 20000}});
    ASSERT_TRUE(unit);
    FrameAt(*unit, 0);
    FrameAt(*unit, 4000);
    unit->Play(1);
    FrameAt(*unit, 5000);
    FrameAt(*unit, 10000);
    unit->Play(0);
    FrameAt(*unit, 15000);
    FrameAt(*unit, 27900);
    EXPECT_EQ(unit->BlockCopy().fadeOutTime, 0) << "no fade-out yet";
    FrameAt(*unit, 28000);
    EXPECT_EQ(unit->BlockCopy().fadeOutTime, 2000);
    EXPECT_EQ(unit->BlockCopy().fadeOutStart, Lumo::IHD3DAreaUnitBase::WeekMilliseconds((kStartMs + 28000) * kNsPerMs));
    FrameAt(*unit, 29990);
    EXPECT_EQ(CurrentItem(*unit), "item0") << "10 s of the 30 were paused";
    FrameAt(*unit, 30010);
    EXPECT_EQ(CurrentItem(*unit), "item1");
}

TEST_F(PlaylistSequenceTest, AfterASeekToAnEntryTheNextOneFollows)
{
    auto unit = Made({{WritePictureEntry(red), 5000}, {WritePictureEntry(blue), 5000}, {WritePictureEntry(red), 5000}});
    ASSERT_TRUE(unit);
    FrameAt(*unit, 100);
    HPlayingListAreaStateModel request = StateCopy(*unit);
    request.subItemId = "item1";
    request.progressChanged = true;
    request.playState = 0;
    unit->UpdateAreaState(&request, nullptr);
    EXPECT_EQ(CurrentItem(*unit), "item1");
    FrameAt(*unit, 5090);
    EXPECT_EQ(CurrentItem(*unit), "item1") << "the sought entry plays its whole duration";
    FrameAt(*unit, 5200);
    EXPECT_EQ(CurrentItem(*unit), "item2");
}

TEST_F(PlaylistSequenceTest, APositionSeekStartsTheEntryThatHoldsIt)
{
    struct Case { const char *name; qint64 position; const char *want; };
    // Ends at 5000, 5000 (a 0 entry adds nothing) and 12000.
    const Case cases[] = {{"within 200 ms of the first end", 5100, "item0"}, {"past it", 5300, "item2"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto unit = Made({{WritePictureEntry(red), 5000}, {WritePictureEntry(blue), 0}, {WritePictureEntry(red), 7000}});
        ASSERT_TRUE(unit);
        HPlayingListAreaStateModel request = StateCopy(*unit);
        request.playProgress = double(c.position);
        request.progressChanged = true;
        unit->UpdateAreaState(&request, nullptr);
        EXPECT_EQ(CurrentItem(*unit), c.want);
    }
}

TEST_F(PlaylistSequenceTest, AMissingEntryFileKeepsThePreviousDataButTakesItsOwnDuration)
{
    auto unit = Made({{WritePictureEntry(red, "Red"), 5000},
                      {TestEnvironment::TempRoot() + "/gone.lmpr", 7000},
                      {WritePictureEntry(blue, "Blue"), 5000}});
    ASSERT_TRUE(unit);
    FrameAt(*unit, 5010);
    EXPECT_EQ(CurrentItem(*unit), "item1");
    EXPECT_EQ(unit->GetState()->name, "Red");
    FrameAt(*unit, 11990);
    EXPECT_EQ(CurrentItem(*unit), "item1");
    FrameAt(*unit, 12020);
    EXPECT_EQ(CurrentItem(*unit), "item2");
    EXPECT_EQ(unit->GetState()->name, "Blue");
}

TEST_F(PlaylistSequenceTest, WithTheListTimeUpFinishModeTwoClearsAndStopsAdvancing)
{
    auto unit = Made({{WritePictureEntry(red), 5000}, {WritePictureEntry(blue), 5000}});
    ASSERT_TRUE(unit);
    HPlayingListAreaStateModel request = StateCopy(*unit);
    request.playFinishMode = 2;
    unit->UpdateAreaState(&request, nullptr);
    FrameAt(*unit, 5010);
    ASSERT_EQ(CurrentItem(*unit), "item1");
    FrameAt(*unit, 10005);
    EXPECT_TRUE(unit->GetState()->playFinished);
    for (qint64 ms = 10100; ms <= 30000; ms += 1000)
        FrameAt(*unit, ms);
    EXPECT_EQ(CurrentItem(*unit), "item1") << "the list stopped advancing";
    EXPECT_EQ(unit->BlockCopy().playPhase, Lumo::PhaseCleared) << "nothing drawn: black";
    EXPECT_TRUE(unit->PlayFinish());
}

TEST_F(PlaylistSequenceTest, PlayingPastTheLastEntryWrapsAndMarksTheListPlayed)
{
    auto unit = Made({{WritePictureEntry(red), 5000}, {WritePictureEntry(blue), 5000}});
    ASSERT_TRUE(unit);
    unit->PlayPrevious();
    EXPECT_EQ(CurrentItem(*unit), "item1");
    EXPECT_FALSE(unit->PlayFinish()) << "stepping back sets nothing";
    unit->PlayNext();
    EXPECT_EQ(CurrentItem(*unit), "item0");
    EXPECT_TRUE(unit->PlayFinish());
}

TEST_F(PlaylistSequenceTest, ExtraDataSetsTheAreaVolume)
{
    auto unit = Made({{WritePictureEntry(red), 5000}});
    ASSERT_TRUE(unit);
    unit->UpdateVolume(45);
    unit->SetExtraDataJson("");
    EXPECT_EQ(unit->Volume(), 45);
    unit->SetExtraDataJson(R"({"volume":30})");
    EXPECT_EQ(unit->Volume(), 30);
    EXPECT_EQ(static_cast<HPlayingListAreaStateModel *>(unit->GetState())->volume, 30);
    EXPECT_TRUE(unit->GetExtraDataJson().contains("30"));
}

} // namespace
