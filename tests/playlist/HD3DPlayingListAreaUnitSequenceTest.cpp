// The playlist area's sequencing on a fake player and a driven clock: entries
// follow each other by their durations, pauses, seeks and the list's end.
#include "DrivenListTest.h"
#include "PlaylistFixtures.h"
#include "TestEnvironment.h"

#include <QFile>

#include <atomic>
#include <cmath>
#include <thread>

#include <gtest/gtest.h>

using namespace AreaUnitFixtures;
using namespace PlaylistFixtures;
using namespace UploadProbe;

namespace {

class PlaylistSequenceTest : public DrivenListTest {
protected:

    // Two pictures of 20 s, paused after 9 s and drawn on until `untilMs`; null when it cannot start.
    std::unique_ptr<Unit> TwoPicturesPausedAt9s(qint64 untilMs)
    {
        auto unit = Made({{WritePictureEntry(red), 20000}, {WritePictureEntry(blue), 20000}});
        if (!unit)
            return nullptr;
        FrameAt(*unit, 0);
        FrameAt(*unit, 9000);
        unit->Play(1);
        FrameAt(*unit, 10000);
        FrameAt(*unit, untilMs);
        return unit;
    }

    static QString CurrentItem(Unit &unit)
    {
        return static_cast<HPlayingListAreaStateModel *>(unit.GetState())->currentItemId;
    }

    static HPlayingListAreaStateModel StateCopy(Unit &unit)
    {
        return *static_cast<HPlayingListAreaStateModel *>(unit.GetState());
    }

    // Two 5 s entries, red then blue, played the given number of passes
    // (play mode 2) before the end mode takes over; the clock at its start.
    std::unique_ptr<Unit> MadeWithPasses(int passes, int endMode)
    {
        clock.Set(kStartMs * kNsPerMs);
        auto unit = Made({{WritePictureEntry(red), 5000}, {WritePictureEntry(blue), 5000}});
        if (!unit)
            return unit;
        HPlayingListAreaStateModel request = StateCopy(*unit);
        request.playMode = 2;
        request.playTimesNum = passes;
        request.playFinishMode = endMode;
        unit->UpdateAreaState(&request, nullptr);
        return unit;
    }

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

// Paused half-way through its fade-out for 10 s, the picture goes on fading
// from where it was, not from where the clock got to.
TEST_F(PlaylistSequenceTest, APauseDuringTheFadeOutHoldsIt)
{
    Entry first{WritePictureEntry(red), 20000};
    first.fadeOut = 1;
    first.fadeOutTime = 2;
    auto unit = Made({first, {WritePictureEntry(blue), 20000}});
    ASSERT_TRUE(unit);
    for (qint64 ms = 0; ms <= 19000; ms += 500)
        FrameAt(*unit, ms);
    ASSERT_EQ(unit->BlockCopy().fadeOutStart, Lumo::IHD3DAreaUnitBase::WeekMilliseconds((kStartMs + 18000) * kNsPerMs));
    unit->Play(1);
    FrameAt(*unit, 19500); // the first paused frame
    FrameAt(*unit, 24000);
    unit->Play(0);
    FrameAt(*unit, 29500); // the first frame after the resume: 10 s paused
    EXPECT_EQ(unit->BlockCopy().fadeOutStart, Lumo::IHD3DAreaUnitBase::WeekMilliseconds((kStartMs + 28000) * kNsPerMs));
    EXPECT_EQ(unit->BlockCopy().fadeOutTime, 2000);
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
    FrameAt(*unit, 29000);
    EXPECT_EQ(unit->BlockCopy().fadeOutTime, 2000) << "the fade-out lasts its whole length";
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
    // The entry without a play duration plays 60001 ms: ends at 5000, 65001 and 72001.
    const Case cases[] = {{"within 200 ms of the first end", 5100, "item0"},
                          {"past the first end", 5300, "item1"},
                          {"within 200 ms of the second end", 65200, "item1"},
                          {"past the second end", 65300, "item2"}};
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

TEST_F(PlaylistSequenceTest, AMissingEntryFileIsPassedOverForTheNextEntry)
{
    auto unit = Made({{WritePictureEntry(red, "Red"), 5000},
                      {TestEnvironment::TempRoot() + "/gone.lmpr", 7000},
                      {WritePictureEntry(blue, "Blue"), 5000}});
    ASSERT_TRUE(unit);
    FrameAt(*unit, 5010);
    EXPECT_EQ(CurrentItem(*unit), "item1");
    FrameAt(*unit, 5030);
    EXPECT_EQ(CurrentItem(*unit), "item2");
    EXPECT_EQ(unit->GetState()->name, "Blue");
    FrameAt(*unit, 10020);
    EXPECT_EQ(CurrentItem(*unit), "item2") << "the next entry has its whole time";
    FrameAt(*unit, 10040);
    EXPECT_EQ(CurrentItem(*unit), "item0");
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

// Three passes of two 5 s entries, then hold or clear: the entries go on
// through every pass, and only after the last does the list stand and count
// as finished for the engine's automatic program switch.
TEST_F(PlaylistSequenceTest, AListPlaysEveryPassItWasGivenThenHoldsOrClears)
{
    struct Case { const char *name; int endMode; int phase; };
    const Case cases[] = {{"hold", 1, Lumo::PhaseHoldingLastFrame}, {"clear", 2, Lumo::PhaseCleared}};
    constexpr qint64 kStepMs = 50;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto unit = MadeWithPasses(3, c.endMode);
        ASSERT_TRUE(unit);

        QStringList shown{CurrentItem(*unit)};
        std::vector<qint64> changes;
        for (qint64 ms = 0; ms < 29900; ms += kStepMs) {
            FrameAt(*unit, ms);
            if (CurrentItem(*unit) != shown.last()) {
                shown.append(CurrentItem(*unit));
                changes.push_back(ms);
            }
            ASSERT_FALSE(unit->PlayFinish()) << "at " << ms << " ms";
        }
        EXPECT_EQ(shown, QStringList({"item0", "item1", "item0", "item1", "item0", "item1"}));
        ASSERT_EQ(changes.size(), 5u);
        for (size_t i = 0; i < changes.size(); ++i)
            EXPECT_NEAR(double(changes[i]), double(5000 * (i + 1)), 300.0) << "change " << i;

        for (qint64 ms = 29900; ms <= 60000; ms += 500)
            FrameAt(*unit, ms);
        EXPECT_EQ(CurrentItem(*unit), "item1") << "the list stopped after its third pass";
        EXPECT_TRUE(unit->GetState()->playFinished);
        EXPECT_EQ(unit->BlockCopy().playPhase, c.phase);
        EXPECT_TRUE(unit->PlayFinish());
    }
}

// Ten entries of 200 ms played ten passes, at 60 frames a second on a clock
// that runs 3 ms ahead of the frames' stamps (the render thread reads it after
// the stamp): each entry of each pass starts with the first frame after its
// time, and the list holds or clears on its last entry once that has had its
// time, not a frame before.
TEST_F(PlaylistSequenceTest, ManyPassesOfManyEntriesKeepEveryEntrysTimeToTheHold)
{
    struct Case { const char *name; int endMode; int phase; };
    const Case cases[] = {{"hold", 1, Lumo::PhaseHoldingLastFrame}, {"clear", 2, Lumo::PhaseCleared}};
    constexpr int kEntries = 10;
    constexpr int kPasses = 10;
    constexpr qint64 kEntryMs = 200;
    constexpr qint64 kAheadNs = 3 * kNsPerMs;
    constexpr qint64 kFrameNs = 16'666'667;
    constexpr qint64 kStartNs = kStartMs * kNsPerMs;
    // Entry k's time ends this long after the first frame's stamp.
    const auto endOf = [](int k) { return kAheadNs + k * kEntryMs * kNsPerMs; };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(kStartNs + kAheadNs);
        QList<Entry> entries;
        for (int i = 0; i < kEntries; ++i)
            entries.append({WritePictureEntry(i % 2 ? blue : red), kEntryMs});
        auto unit = Made(entries);
        ASSERT_TRUE(unit);
        HPlayingListAreaStateModel request = StateCopy(*unit);
        request.playMode = 2;
        request.playTimesNum = kPasses;
        request.playFinishMode = c.endMode;
        unit->UpdateAreaState(&request, nullptr);

        const auto frameAt = [&](qint64 frame) {
            clock.Set(kStartNs + frame + kAheadNs);
            unit->UpdateFrameTime(kStartNs + frame);
        };
        QStringList shown{CurrentItem(*unit)};
        qint64 frame = 0;
        for (; frame <= endOf(kEntries * kPasses); frame += kFrameNs) {
            frameAt(frame);
            if (CurrentItem(*unit) != shown.last()) {
                const int k = shown.size();
                shown.append(CurrentItem(*unit));
                EXPECT_TRUE(frame > endOf(k) && frame - kFrameNs <= endOf(k))
                    << "entry " << k << " started with the frame at " << frame / 1000 << " us, its time at "
                    << endOf(k) / 1000 << " us";
            }
            ASSERT_FALSE(unit->PlayFinish()) << "at " << frame / 1000 << " us, " << shown.size() << " entries shown";
        }
        QStringList expected;
        for (int pass = 0; pass < kPasses; ++pass)
            for (int i = 0; i < kEntries; ++i)
                expected.append(QStringLiteral("item%1").arg(i));
        EXPECT_EQ(shown, expected);

        frameAt(frame);
        EXPECT_TRUE(unit->PlayFinish()) << "the first frame after the last entry's time";
        for (const qint64 later = frame + 1000 * kNsPerMs; frame < later; frame += kFrameNs)
            frameAt(frame);
        EXPECT_EQ(CurrentItem(*unit), QStringLiteral("item%1").arg(kEntries - 1));
        EXPECT_TRUE(unit->GetState()->playFinished);
        EXPECT_EQ(unit->BlockCopy().playPhase, c.phase);
    }
}

// Three entries of 1 s, the frames standing still for a while in the middle
// of an entry (a render stall): the first frame after it shows the entry the
// list's clock has reached, and the entries go on changing in order, each its
// time, the list's position with them; a loop keeps looping, and three passes
// hold on the last entry once the third pass has had its time, as without the
// stall.
TEST_F(PlaylistSequenceTest, AfterAStallTheEntriesGoOnWhereTheListsClockIs)
{
    struct Case { const char *name; int endMode; int passes; qint64 stallFrom; qint64 stallTo; };
    const Case cases[] = {{"loop, 1.5 s stall", 0, 1, 500, 2000},
                          {"loop, stall of 2.5 entries", 0, 1, 500, 3000},
                          {"loop, stall over two passes", 0, 1, 500, 7700},
                          {"three passes, 1.5 s stall", 1, 3, 500, 2000},
                          {"three passes, stall of 2.5 entries", 1, 3, 500, 3000},
                          {"three passes, stall over the list's end", 1, 3, 7500, 10000}};
    constexpr qint64 kEntryMs = 1000;
    constexpr qint64 kStepMs = 50;
    constexpr qint64 kPassMs = 3000;
    constexpr qint64 kListEndMs = 3 * kPassMs;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(kStartMs * kNsPerMs);
        auto unit = Made({{WritePictureEntry(red), kEntryMs}, {WritePictureEntry(blue), kEntryMs},
                          {WritePictureEntry(red), kEntryMs}});
        ASSERT_TRUE(unit);
        HPlayingListAreaStateModel request = StateCopy(*unit);
        request.playMode = 2;
        request.playTimesNum = c.passes;
        request.playFinishMode = c.endMode;
        unit->UpdateAreaState(&request, nullptr);

        const bool holds = c.endMode != 0;
        for (qint64 ms = 0; ms <= 20000; ms += kStepMs) {
            if (ms > c.stallFrom && ms < c.stallTo)
                continue;
            FrameAt(*unit, ms);
            // An entry is over once its time has gone by: at 1000 ms the first still shows.
            const bool held = holds && ms > kListEndMs;
            const qint64 entry = held ? 2 : (ms - 1) / kEntryMs % 3;
            ASSERT_EQ(CurrentItem(*unit), QStringLiteral("item%1").arg(entry)) << "at " << ms << " ms";
            if (!held) {
                ASSERT_EQ(StateCopy(*unit).playProgress, double(ms - (ms - 1) / kPassMs * kPassMs))
                    << "at " << ms << " ms";
            }
            if (holds) {
                ASSERT_EQ(unit->PlayFinish(), held) << "at " << ms << " ms";
            }
        }
        if (holds) {
            EXPECT_TRUE(unit->GetState()->playFinished);
            EXPECT_EQ(unit->BlockCopy().playPhase, Lumo::PhaseHoldingLastFrame);
        }
    }
}

// Videos end with their players, when less than 300 ms of them are left: a
// list of videos and pictures played N passes starts each entry once a pass,
// each picture plays its whole time, and the list holds or clears on the last
// picture once that has had its time. A pause in a video and a save as it
// resumes change none of it.
TEST_F(PlaylistSequenceTest, AListWithVideosPlaysEveryPassItWasGiven)
{
    struct Case { const char *name; int entries; qint64 entryMs; int passes; int endMode; int phase; qint64 pauseMs; };
    const Case cases[] = {
        {"video and picture of 2 s, ten passes, hold", 2, 2000, 10, 1, Lumo::PhaseHoldingLastFrame, 0},
        {"video, picture, video, picture of 1 s, five passes, clear", 4, 1000, 5, 2, Lumo::PhaseCleared, 0},
        {"paused 3 s in the second pass's video, saved as it resumes", 2, 2000, 3, 1, Lumo::PhaseHoldingLastFrame,
         3000}};
    constexpr qint64 kVideoEndMs = 300;
    constexpr qint64 kFrameNs = 16'666'667;
    constexpr qint64 kStartNs = kStartMs * kNsPerMs;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(kStartNs);
        QList<Entry> entries;
        for (int i = 0; i < c.entries; ++i)
            entries.append(i % 2 ? Entry{WritePictureEntry(blue), c.entryMs}
                                 : Entry{WriteVideoEntry("clip.mp4"), c.entryMs, c.entryMs});
        auto players = std::make_shared<PlayerLog>();
        auto unit = Made(entries, ClockFactory(players, double(c.entryMs)));
        ASSERT_TRUE(unit);
        HPlayingListAreaStateModel request = StateCopy(*unit);
        request.playMode = 2;
        request.playTimesNum = c.passes;
        request.playFinishMode = c.endMode;
        unit->UpdateAreaState(&request, nullptr);
        StartAsTheEngineDoes(*unit);

        const auto frameAt = [&](qint64 frame) {
            clock.Set(kStartNs + frame);
            unit->UpdateFrameTime(kStartNs + frame);
            return double(kStartNs + frame) / kNsPerMs - kStartMs;
        };
        // The list's nominal length, with room for the entries it should not play.
        const qint64 lastFrame = 2 * c.entries * c.passes * c.entryMs * kNsPerMs;
        QStringList shown;
        int videos = 0;
        double videoEnd = 0.0;
        double pictureEnd = 0.0;
        double nowMs = 0.0;
        double lastMs = 0.0;
        bool paused = false;
        for (qint64 frame = 0; frame <= lastFrame && !unit->PlayFinish(); frame += kFrameNs) {
            lastMs = nowMs;
            nowMs = frameAt(frame);
            const QString current = CurrentItem(*unit);
            const bool secondPassVideo = shown.size() == c.entries + 1;
            if (c.pauseMs > 0 && !paused && secondPassVideo && current == shown.last()
                && nowMs > videoEnd - c.entryMs + 500) {
                paused = true;
                unit->Play(1);
                for (const double resume = nowMs + c.pauseMs; nowMs < resume;) {
                    frame += kFrameNs;
                    nowMs = frameAt(frame);
                }
                ASSERT_EQ(CurrentItem(*unit), current) << "paused";
                unit->Play(0);
                unit->ResetFixedPlayingBeginTime();
                unit->AreaChanged(false);
                // The player stood from the pause to the resume.
                videoEnd += c.pauseMs;
            }
            if (!shown.isEmpty() && current == shown.last())
                continue;
            const double endsAt = shown.size() % 2 ? videoEnd : pictureEnd;
            if (!shown.isEmpty()) {
                EXPECT_TRUE(nowMs > endsAt && lastMs <= endsAt)
                    << "entry " << shown.size() << " started with the frame at " << nowMs
                    << " ms, the one before ended at " << endsAt << " ms";
            }
            shown.append(current);
            if (shown.size() % 2) {
                // The player plays from the frame that started its entry, as the real one from its
                // start: the frame stands until the list has its player.
                ++videos;
                ASSERT_TRUE(Eventually([&] {
                    frameAt(frame);
                    return players->read == videos;
                }));
                videoEnd = nowMs + c.entryMs - kVideoEndMs;
            } else {
                // The picture's time begins where the video ended, in whole ms of the list's clock.
                pictureEnd = std::floor(nowMs) + c.entryMs;
            }
        }
        ASSERT_TRUE(unit->PlayFinish()) << shown.size() << " entries shown";
        EXPECT_EQ(paused, c.pauseMs > 0);
        QStringList expected;
        for (int i = 0; i < c.entries * c.passes; ++i)
            expected.append(QStringLiteral("item%1").arg(i % c.entries));
        EXPECT_EQ(shown.join(' '), expected.join(' '));
        EXPECT_TRUE(nowMs > pictureEnd && lastMs <= pictureEnd)
            << "held at " << nowMs << " ms, the last picture ended at " << pictureEnd << " ms";
        for (const double later = nowMs + 1000; nowMs < later;)
            nowMs = frameAt(qint64((nowMs + 17) * kNsPerMs));
        EXPECT_EQ(CurrentItem(*unit), QStringLiteral("item%1").arg(c.entries - 1));
        EXPECT_TRUE(unit->GetState()->playFinished);
        EXPECT_EQ(unit->BlockCopy().playPhase, c.phase);
    }
}

// A list that played its passes and stands, played again (the toolbar's Play):
// it starts over from its first entry and plays all its passes again, as a
// finished picture or video plays again from its start.
TEST_F(PlaylistSequenceTest, AFinishedListPlayedAgainPlaysAllItsPassesAgain)
{
    struct Case { const char *name; int endMode; };
    const Case cases[] = {{"hold", 1}, {"clear", 2}};
    constexpr qint64 kStepMs = 50;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto unit = MadeWithPasses(2, c.endMode);
        ASSERT_TRUE(unit);
        for (qint64 ms = 0; ms <= 25000; ms += kStepMs)
            FrameAt(*unit, ms);
        ASSERT_TRUE(unit->GetState()->playFinished) << "both passes played by 20 s";

        unit->Play(0);
        QStringList shown{CurrentItem(*unit)};
        for (qint64 ms = 25000 + kStepMs; ms < 44500; ms += kStepMs) {
            FrameAt(*unit, ms);
            if (CurrentItem(*unit) != shown.last())
                shown.append(CurrentItem(*unit));
            ASSERT_FALSE(unit->GetState()->playFinished) << "at " << ms << " ms";
        }
        EXPECT_EQ(shown, QStringList({"item0", "item1", "item0", "item1"}));
        for (qint64 ms = 44500; ms <= 50000; ms += 500)
            FrameAt(*unit, ms);
        EXPECT_TRUE(unit->GetState()->playFinished) << "the two passes played again";
    }
}

// An entry without a play duration plays 60001 ms: a list that holds at its end
// counts it so, and the entry after it still plays.
TEST_F(PlaylistSequenceTest, AnEntryWithoutAPlayDurationCountsInTheListsLength)
{
    auto unit = Made({{WritePictureEntry(red), 5000}, {WritePictureEntry(blue), 0}, {WritePictureEntry(red), 5000}});
    ASSERT_TRUE(unit);
    HPlayingListAreaStateModel request = StateCopy(*unit);
    request.playFinishMode = 1;
    unit->UpdateAreaState(&request, nullptr);
    EXPECT_EQ(unit->GetFixedPlayingTime(), 5000 + 60001 + 5000);
    // The second entry starts with the frame at 5.5 s and ends with the one at 66 s.
    for (qint64 ms = 0; ms <= 66000; ms += 500)
        FrameAt(*unit, ms);
    EXPECT_EQ(CurrentItem(*unit), "item2");
    EXPECT_FALSE(unit->PlayFinish());
    for (qint64 ms = 66500; ms <= 70500; ms += 500)
        FrameAt(*unit, ms);
    EXPECT_TRUE(unit->PlayFinish()) << "held once the whole list has played";
}

TEST_F(PlaylistSequenceTest, PlayingPastTheLastEntryWrapsToTheFirst)
{
    auto unit = Made({{WritePictureEntry(red), 5000}, {WritePictureEntry(blue), 5000}});
    ASSERT_TRUE(unit);
    unit->PlayPrevious();
    EXPECT_EQ(CurrentItem(*unit), "item1");
    EXPECT_FALSE(unit->PlayFinish()) << "stepping back sets nothing";
    unit->PlayNext();
    EXPECT_EQ(CurrentItem(*unit), "item0");
    EXPECT_FALSE(unit->PlayFinish()) << "a wrap alone does not end the list's playing time";
}

TEST_F(PlaylistSequenceTest, TheFixedPlayingTimeDecidesWhenTheListHasFinished)
{
    struct Case { const char *name; int playingTime; bool setByTheOperator; qint64 notYet; qint64 done; };
    // Two entries of 5 s: one pass takes 10 s, the list's own playing time.
    const Case cases[] = {{"the list's own time: one pass", 0, false, 9990, 10010},
                          {"edited to 25 s: two and a half passes", 25000, true, 24990, 25010},
                          {"another time in a request the operator did not make", 4000, false, 9990, 10010}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(kStartMs * kNsPerMs);
        auto unit = Made({{WritePictureEntry(red), 5000}, {WritePictureEntry(blue), 5000}});
        ASSERT_TRUE(unit);
        FrameAt(*unit, 0);
        if (c.playingTime > 0) {
            // The panel's "Play Duration" edit marks its time as the operator's.
            HPlayingListAreaStateModel edit = StateCopy(*unit);
            edit.playingTime = c.playingTime;
            edit.playingTimeSet = c.setByTheOperator;
            unit->UpdateAreaState(&edit, nullptr);
        }
        for (qint64 ms = 500; ms <= c.notYet; ms += 500)
            FrameAt(*unit, ms);
        FrameAt(*unit, c.notYet);
        EXPECT_FALSE(unit->PlayFinish());
        FrameAt(*unit, c.done);
        EXPECT_TRUE(unit->PlayFinish());
        FrameAt(*unit, c.done + 5000);
        EXPECT_TRUE(unit->PlayFinish()) << "the engine may ask later";
    }
}

// The operator's playing time goes into the program with the area's extra
// data and comes back with it; a record without it, as older programs wrote
// them, leaves the list's length to decide whatever time its attributes hold.
TEST_F(PlaylistSequenceTest, TheOperatorsPlayingTimeTravelsWithTheProgram)
{
    auto edited = Made({{WritePictureEntry(red), 5000}, {WritePictureEntry(blue), 5000}});
    ASSERT_TRUE(edited);
    HPlayingListAreaStateModel edit = StateCopy(*edited);
    edit.playingTime = 25000;
    edit.playingTimeSet = true;
    edited->UpdateAreaState(&edit, nullptr);
    const QString savedExtra = edited->GetExtraDataJson();
    const QString savedAttributes = edited->GetAreaAttributeModel();

    struct Case { const char *name; QString extra; qint64 done; };
    const Case cases[] = {{"saved with the operator's time", savedExtra, 25000},
                          {"an older program's record", R"({"volume":60})", 15000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(kStartMs * kNsPerMs);
        auto loaded = Made({{WritePictureEntry(red), 5000}, {WritePictureEntry(blue), 5000},
                            {WritePictureEntry(red), 5000}});
        ASSERT_TRUE(loaded);
        // In the order the engine loads a program's area.
        loaded->SetExtraDataJson(c.extra);
        loaded->SetAreaAttributeModel(savedAttributes);
        EXPECT_EQ(loaded->GetFixedPlayingTime(), int(c.done)) << "what the panel shows and the next save writes";
        for (qint64 ms = 0; ms <= c.done - 10; ms += 500)
            FrameAt(*loaded, ms);
        FrameAt(*loaded, c.done - 10);
        EXPECT_FALSE(loaded->PlayFinish());
        FrameAt(*loaded, c.done + 10);
        EXPECT_TRUE(loaded->PlayFinish());
    }
}

// A request for an entry 3 s into it: the entry's clock starts there, in step
// with the list's position, and the entry's 2 s left end it.
TEST_F(PlaylistSequenceTest, AnEntrySoughtIntoPlaysOnFromThere)
{
    auto unit = Made({{WritePictureEntry(red), 5000}, {WritePictureEntry(blue), 5000}, {WritePictureEntry(red), 5000}});
    ASSERT_TRUE(unit);
    FrameAt(*unit, 100);
    HPlayingListAreaStateModel request = StateCopy(*unit);
    request.subItemId = "item1";
    request.subItemIndex = 1;
    request.subItemProgress = 3000;
    request.progressChanged = true;
    unit->UpdateAreaState(&request, nullptr);
    FrameAt(*unit, 600);
    const HPlayingListAreaStateModel sought = StateCopy(*unit);
    EXPECT_EQ(sought.currentItemId, "item1");
    EXPECT_EQ(sought.currentItemProgress, 3500);
    EXPECT_EQ(qint64(sought.playProgress), 8500);
    FrameAt(*unit, 2090);
    EXPECT_EQ(CurrentItem(*unit), "item1");
    FrameAt(*unit, 2110);
    EXPECT_EQ(CurrentItem(*unit), "item2");
}

TEST_F(PlaylistSequenceTest, ASeekWhilePausedMakesUpOnlyThePauseAfterIt)
{
    auto unit = TwoPicturesPausedAt9s(20000);
    ASSERT_TRUE(unit);
    HPlayingListAreaStateModel seek = StateCopy(*unit);
    seek.playProgress = 25000;
    seek.progressChanged = true;
    unit->UpdateAreaState(&seek, nullptr);
    ASSERT_EQ(CurrentItem(*unit), "item1");
    FrameAt(*unit, 25000);
    unit->Play(0);
    FrameAt(*unit, 30000);
    const HPlayingListAreaStateModel resumed = StateCopy(*unit);
    EXPECT_EQ(resumed.playProgress, 25000.0);
    EXPECT_EQ(resumed.currentItemProgress, 5000);
    FrameAt(*unit, 44990);
    EXPECT_EQ(CurrentItem(*unit), "item1") << "15 s of the entry are left after the resume";
    FrameAt(*unit, 45010);
    EXPECT_EQ(CurrentItem(*unit), "item0");
}

// Paused at 9 s, the next entry at 30 s, resumed at 35 s: the whole pause,
// not only its last 5 s, moves the list's end from 40 s to about 65 s.
TEST_F(PlaylistSequenceTest, AnEntryStartedWhilePausedKeepsThePauseBeforeIt)
{
    auto unit = TwoPicturesPausedAt9s(30000);
    ASSERT_TRUE(unit);
    unit->SwitchPage(1);
    ASSERT_EQ(CurrentItem(*unit), "item1");
    FrameAt(*unit, 35000);
    unit->Play(0);
    for (qint64 ms = 35500; ms <= 60000; ms += 500)
        FrameAt(*unit, ms);
    EXPECT_FALSE(unit->PlayFinish());
    for (qint64 ms = 60500; ms <= 70000; ms += 500)
        FrameAt(*unit, ms);
    EXPECT_TRUE(unit->PlayFinish());
}

TEST_F(PlaylistSequenceTest, TwoCopiesOfOneResourcePlayAndAreSoughtAsTwoEntries)
{
    auto unit = Made({{WritePictureEntry(red), 5000, 0, 0, 1, 100, 0, 0, false, "same"},
                      {WritePictureEntry(blue), 5000},
                      {WritePictureEntry(red), 5000, 0, 0, 1, 100, 0, 0, false, "same"}});
    ASSERT_TRUE(unit);
    EXPECT_EQ(StateCopy(*unit).currentItemIndex, 0);
    for (qint64 ms = 0; ms <= 10020; ms += 30)
        FrameAt(*unit, ms);
    HPlayingListAreaStateModel state = StateCopy(*unit);
    EXPECT_EQ(state.currentItemId, "same");
    EXPECT_EQ(state.currentItemIndex, 2) << "the second copy plays";

    struct Case { const char *name; int position; int want; };
    const Case cases[] = {{"the first copy", 0, 0}, {"the second copy", 2, 2},
                          {"a position of another entry", 1, 0}, {"no position", -1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HPlayingListAreaStateModel request = StateCopy(*unit);
        request.subItemId = "same";
        request.subItemIndex = c.position;
        request.subItemProgress = 1000;
        request.progressChanged = true;
        unit->UpdateAreaState(&request, nullptr);
        EXPECT_EQ(StateCopy(*unit).currentItemIndex, c.want);
    }
}

TEST_F(PlaylistSequenceTest, TheEntrysKeepRatioOutlastsAPauseAndAPanelEdit)
{
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        auto unit = Made({{WritePictureEntry(red), 5000, 0, 0, 1, 100, 0, 0, keep}});
        ASSERT_TRUE(unit);
        StartAsTheEngineDoes(*unit);
        ASSERT_TRUE(Eventually([&] { return unit->uploads >= 1; }));
        ASSERT_EQ(unit->BlockCopy().keepAspectRatio, keep ? 1 : 0);
        HPlayingListAreaStateModel pause = StateCopy(*unit);
        pause.playState = 1;
        unit->UpdateAreaState(&pause, nullptr);
        EXPECT_EQ(unit->BlockCopy().keepAspectRatio, keep ? 1 : 0) << "after a pause";
        HPlayingListAreaStateModel edit = StateCopy(*unit);
        edit.alpha = 30;
        unit->UpdateAreaState(&edit, nullptr);
        EXPECT_EQ(unit->BlockCopy().keepAspectRatio, keep ? 1 : 0) << "after a panel edit";
    }
}

TEST_F(PlaylistSequenceTest, StateRequestsOnTheGuiThreadShareNothingUnguardedWithTheFrames)
{
    // A video entry takes every branch of the request; the fake player plays nothing.
    auto unit = Made({{WriteVideoEntry("clip.mp4"), 3000, 1000}, {WritePictureEntry(red), 3000}});
    ASSERT_TRUE(unit);
    // The texture thread writes the list volume as each video starts.
    StartAsTheEngineDoes(*unit);
    std::atomic<bool> stop{false};
    std::thread frames([&] {
        for (qint64 ms = 0; !stop; ms += 7)
            unit->UpdateFrameTime((kStartMs + ms) * kNsPerMs);
    });
    for (int i = 0; i < 3000; ++i) {
        std::unique_ptr<Lumo::IHAreaStateModel> copy = unit->CopyStateRecords().state;
        auto *request = static_cast<HPlayingListAreaStateModel *>(copy.get());
        request->volume = i % 100;
        request->playFinishMode = i % 3;
        unit->UpdateAreaState(request, nullptr);
    }
    stop = true;
    frames.join();
    EXPECT_EQ(unit->Volume(), 99);
}

// Space (a pause switch, then the area's fixed clock restarted) and saves (the
// clock restarted) on the GUI thread while the render thread checks the entry.
TEST_F(PlaylistSequenceTest, SpaceAndSavesOnTheGuiThreadShareNothingUnguardedWithTheFrames)
{
    auto unit = Made({{WritePictureEntry(red), 300}, {WritePictureEntry(blue), 300}});
    ASSERT_TRUE(unit);
    std::atomic<bool> stop{false};
    std::thread frames([&] {
        for (qint64 ms = 0; !stop; ms += 7)
            unit->UpdateFrameTime((kStartMs + ms) * kNsPerMs);
    });
    for (int i = 0; i < 2000; ++i) {
        unit->SwitchPausePlay();
        unit->ResetFixedPlayingBeginTime();
        unit->AreaChanged(false);
    }
    stop = true;
    frames.join();
    EXPECT_EQ(unit->PlayState(), 0);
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
