// A playlist area placed on the engine's canvas and driven by the canvas's
// frames on a driven clock: program saves, Space and program files leave the
// list's entries to their own times.
#include "AreaUnitFixtures.h"
#include "ControllerFixtures.h"
#include "CopiedPlugin.h"
#include "PlaylistFixtures.h"
#include "TestPatience.h"

#include "HPlayingListAreaStateModel.h"

#include "plugin/IStagelinkPlugin.h"

#include <D3D11TestHooks.h>
#include <areapanels/HAreaCommand.h>
#include <HArea.h>
#include <HD3DProgram.h>

#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace AreaUnitFixtures;
using namespace PlaylistFixtures;

namespace {

constexpr qint64 kNsPerMs = 1'000'000;
constexpr qint64 kStartNs = 7'000'000 * kNsPerMs;
// Frames come every half second; no check needs them closer.
constexpr qint64 kFrameStepMs = 500;

bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// Red about halfway through its fade-out: neither whole nor gone.
bool IsHalfFadedRed(QRgb pixel)
{
    return qRed(pixel) > 60 && qRed(pixel) < 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool IsBlue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

class PlaylistInTheEngine : public ControllerFixtures::ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        ASSERT_TRUE(queuemod.plugin);
        InstallPlugin(LUMO_QUEUEMOD);
        controller = NewController();
        ASSERT_NE(controller->mainCanvas, nullptr);
        controller->SetZoomValue(1.0f);
        ASSERT_TRUE(QDir().mkpath(folder + "/plans"));
    }

    void TearDown() override
    {
        controller.reset();
        ControllerTest::TearDown();
    }

    // The list, named by the plug-in so that the canvas finds it.
    QString Playlist(const QList<Entry> &entries)
    {
        const QString path = WritePlaylist(entries);
        const QSharedPointer<Lumo::IHResourceFile> named = queuemod.plugin->LoadIHResourceFile(path);
        EXPECT_TRUE(named && named->Save(path));
        return path;
    }

    // Dropped on the empty canvas, as the operator places a resource; false when no area came.
    bool Place(const QString &playlist)
    {
        id = controller->AddItem(playlist, POINTF{40.0f, 40.0f}, true);
        return id > 0 && Area();
    }

    Lumo::IHD3DAreaUnitBase *Area() { return controller->mainCanvas->GetUnitItem(id); }

    // Copied under the unit's lock: the texture thread writes the record as frames go.
    HPlayingListAreaStateModel State()
    {
        return *static_cast<HPlayingListAreaStateModel *>(Area()->CopyStateRecords().state.get());
    }

    // One frame of the canvas at `ms` after the start.
    void FrameAt(qint64 ms)
    {
        clock.Set(kStartNs + ms * kNsPerMs);
        controller->mainCanvas->UpdateFrame(kStartNs + ms * kNsPerMs, false);
        drawnMs = ms;
    }

    // Frames every step from the last one up to `ms`.
    void PlayTo(qint64 ms)
    {
        while (drawnMs + kFrameStepMs < ms)
            FrameAt(drawnMs + kFrameStepMs);
        FrameAt(ms);
    }

    // Frames up to `ms`, then frames at `ms` until the pixel at `at` passes `shows`.
    bool ShowsAt(qint64 ms, const std::function<bool(QRgb)> &shows)
    {
        PlayTo(ms);
        return QTest::qWaitFor(
            [&] {
                FrameAt(ms);
                const QImage frame = D3D11Test::LastPresentedFrame(window);
                return !frame.isNull() && shows(frame.pixel(at));
            },
            TestPatience::EffectMs);
    }

    // Frames at 0 until the list's first picture, red, shows; `at` becomes its middle.
    bool Started() { return ShowsSomewhereAt(0, IsRed); }

    // Frames at `ms` until a patch of pixels passes `shows`; `at` becomes its middle.
    bool ShowsSomewhereAt(qint64 ms, const std::function<bool(QRgb)> &shows)
    {
        PlayTo(ms);
        return QTest::qWaitFor(
            [&] {
                FrameAt(ms);
                const QImage frame = D3D11Test::LastPresentedFrame(window);
                QRect patch;
                for (int y = 0; y < frame.height(); y += 2)
                    for (int x = 0; x < frame.width(); x += 2)
                        if (shows(frame.pixel(x, y)))
                            patch |= QRect(x, y, 1, 1);
                at = patch.center();
                return patch.width() > 8 && patch.height() > 8;
            },
            TestPatience::EffectMs);
    }

    // Frames at `ms` until the first entry's picture is up and its fade-in of
    // `lengthMs` has begun, at `ms`.
    bool FadeInBegunAt(qint64 ms, int lengthMs)
    {
        return QTest::qWaitFor(
            [&] {
                FrameAt(ms);
                return Area()->BlockCopy().fadeTime == lengthMs;
            },
            TestPatience::EffectMs);
    }

    // A 20 s red entry with a 2 s fade-out and a blue one after it; `during`
    // acts inside the fade-out, and at `ended` the frame shows the blue entry.
    void FadingEntryThen(const std::function<void()> &during, qint64 ended)
    {
        Entry fading{WritePictureEntry(red), 20000};
        fading.fadeOut = 1;
        fading.fadeOutTime = 2;
        ASSERT_TRUE(Place(Playlist({fading, {WritePictureEntry(blue), 20000}})));
        ASSERT_TRUE(Started());
        during();
        EXPECT_TRUE(ShowsAt(ended, IsBlue))
            << "the frame at " << ended << " ms shows " << qPrintable(QColor(LastPixel()).name());
    }

    QRgb LastPixel() { return D3D11Test::LastPresentedFrame(window).pixel(at); }

    // What the playout window does when Space is pressed over the area.
    void Space() { controller->SwitchPausePlay(id); }
    bool Save() { return controller->SaveProgram(folder + "/plans/lobby.lmp"); }

    FakeClock clock{kStartNs};
    CopiedPlugin queuemod{LUMO_QUEUEMOD, "composite resource"};
    std::unique_ptr<ControllerFixtures::TestController> controller;
    int id = 0;
    qint64 drawnMs = 0;
    QPoint at;
    const QString red = WritePicture(QSize(64, 48), Qt::red);
    const QString blue = WritePicture(QSize(64, 48), Qt::blue);
};

} // namespace

// Two pictures of 1 s without fades, frames every 50 ms: the frame that starts
// each entry and those around it show one picture or the other, the one before
// standing until the next is up, never the canvas behind the area.
TEST_F(PlaylistInTheEngine, AnEntryChangeShowsNothingBetweenTheTwoPictures)
{
    ASSERT_TRUE(Place(Playlist({{WritePictureEntry(red), 1000}, {WritePictureEntry(blue), 1000}})));
    ASSERT_TRUE(Started());
    constexpr qint64 kStepMs = 50;
    for (const qint64 change : {1000, 2000, 3000}) {
        SCOPED_TRACE(change);
        const bool toBlue = change % 2000 != 0;
        QStringList between;
        const auto either = [&](qint64 ms) {
            FrameAt(ms);
            const QRgb pixel = LastPixel();
            if (!IsRed(pixel) && !IsBlue(pixel))
                between << QString("%1 ms: %2").arg(ms).arg(QColor(pixel).name());
            return pixel;
        };
        PlayTo(change - 4 * kStepMs);
        for (qint64 ms = change - 3 * kStepMs; ms <= change + kStepMs; ms += kStepMs)
            either(ms);
        // Frames at one time until the next picture is up: each of them too.
        const qint64 after = change + 2 * kStepMs;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return toBlue ? IsBlue(either(after)) : IsRed(either(after)); }, TestPatience::EffectMs))
            << "the next picture never came";
        EXPECT_TRUE(between.isEmpty()) << between.join(", ").toStdString();
    }
}

// Seeks into a list whose middle entry has no play duration, as a video of
// unknown length is added: the list plays that entry 60001 ms, and a seek by
// the entry's row or by the slider's position counts it so too.
namespace {

bool IsGreen(QRgb pixel)
{
    return qGreen(pixel) > 200 && qRed(pixel) < 60 && qBlue(pixel) < 60;
}

constexpr qint64 kUntimedEntryMs = 60001;
// Red 5 s, blue without a play duration, green 7 s: where the green entry starts.
constexpr qint64 kLastEntryStart = 5000 + kUntimedEntryMs;
constexpr qint64 kSeekMs = 1000;

struct LastEntrySeek {
    const char *name;
    bool byRow; // else by the play-state row's slider
    qint64 inEntry; // where in the green entry; -1: the row's button, which names no place
};

void PrintTo(const LastEntrySeek &seek, std::ostream *out)
{
    *out << seek.name;
}

class PlaylistSeekInTheEngine : public PlaylistInTheEngine, public ::testing::WithParamInterface<LastEntrySeek>
{
protected:
    // Placed and started, holding at its end (end mode 1); false when it did not start.
    bool PlacedWithAnUntimedEntry()
    {
        if (!Place(Playlist({{WritePictureEntry(red), 5000},
                             {WritePictureEntry(blue), 0},
                             {WritePictureEntry(green), 7000}}))
            || !Started())
            return false;
        HPlayingListAreaStateModel endMode = State();
        endMode.playFinishMode = 1;
        controller->UpdateAreaStateSlot(id, &endMode, nullptr);
        return true;
    }

    // The request the play-state row sends for this seek.
    HPlayingListAreaStateModel Request(const LastEntrySeek &seek)
    {
        HPlayingListAreaStateModel request = State();
        request.progressChanged = true;
        if (seek.byRow) {
            request.subItemId = "item2";
            request.subItemIndex = 2;
            request.subItemProgress = seek.inEntry;
            request.playState = 0;
        } else {
            request.playProgress = double(kLastEntryStart + seek.inEntry);
        }
        return request;
    }

    const QString green = WritePicture(QSize(64, 48), Qt::green);
};

} // namespace

// A seek at 1 s into the green entry: it plays from there, the list's position
// is where the list plays it, and the list ends with it, when it ends.
TEST_P(PlaylistSeekInTheEngine, ASeekIntoTheLastEntryPlaysItToTheListsEnd)
{
    const LastEntrySeek &seek = GetParam();
    ASSERT_TRUE(PlacedWithAnUntimedEntry());
    EXPECT_EQ(qint64(State().listDuration), kLastEntryStart + 7000) << "the slider spans the list as it plays";
    PlayTo(kSeekMs);
    HPlayingListAreaStateModel request = Request(seek);
    controller->UpdateAreaStateSlot(id, &request, nullptr);
    const qint64 inEntry = std::max<qint64>(seek.inEntry, 0);
    FrameAt(kSeekMs + 500);
    const HPlayingListAreaStateModel sought = State();
    EXPECT_EQ(sought.currentItemId, "item2");
    EXPECT_EQ(sought.currentItemProgress, inEntry + 500);
    EXPECT_EQ(qint64(sought.playProgress), kLastEntryStart + inEntry + 500);
    const qint64 ends = kSeekMs + 7000 - inEntry;
    PlayTo(ends - 100);
    EXPECT_FALSE(Area()->PlayFinish()) << "the list ends with the entry, at " << ends << " ms";
    EXPECT_TRUE(ShowsAt(ends + 100, IsGreen)) << "the frame shows " << qPrintable(QColor(LastPixel()).name());
    EXPECT_TRUE(Area()->PlayFinish());
    EXPECT_EQ(State().currentItemId, "item2");
}

INSTANTIATE_TEST_SUITE_P(ByRowOrPosition, PlaylistSeekInTheEngine,
                         ::testing::Values(LastEntrySeek{"TheRowsButton", true, -1},
                                           LastEntrySeek{"TheRowAtTheEntrysStart", true, 0},
                                           LastEntrySeek{"TheRow3sIntoTheEntry", true, 3000},
                                           LastEntrySeek{"TheSlider1sIntoTheEntry", false, 1000}),
                         [](const ::testing::TestParamInfo<LastEntrySeek> &info) { return info.param.name; });

// Saves at 11 s and at 19 s of a 20 s entry: the entry goes on where it was,
// its position stays the list's minus nothing before it, and it ends at 20 s.
TEST_F(PlaylistInTheEngine, ASaveKeepsTheEntryWhereItIs)
{
    ASSERT_TRUE(Place(Playlist({{WritePictureEntry(red), 20000}, {WritePictureEntry(blue), 20000}})));
    ASSERT_TRUE(Started());
    for (const qint64 saveMs : {11000, 19000}) {
        SCOPED_TRACE(saveMs);
        PlayTo(saveMs);
        ASSERT_TRUE(Save());
        FrameAt(saveMs + 400);
        const HPlayingListAreaStateModel state = State();
        EXPECT_EQ(state.currentItemId, "item0");
        EXPECT_EQ(state.currentItemProgress, saveMs + 400);
        EXPECT_EQ(qint64(state.playProgress), saveMs + 400);
    }
    FrameAt(19900);
    EXPECT_EQ(State().currentItemId, "item0");
    FrameAt(20100);
    EXPECT_EQ(State().currentItemId, "item1") << "the entry ends when it would have";
    PlayTo(25000);
    const HPlayingListAreaStateModel next = State();
    // The next entry's time starts when the first one's ended, not with the frame that finds it over.
    EXPECT_EQ(next.currentItemProgress, int(next.playProgress) - 20000);
}

// Space at 15 s and at 25 s of a 20 s entry: the entry goes on at 15 s and
// its 5 s left end at 30 s.
TEST_F(PlaylistInTheEngine, SpaceTwicePausesAndResumesTheEntry)
{
    ASSERT_TRUE(Place(Playlist({{WritePictureEntry(red), 20000}, {WritePictureEntry(blue), 20000}})));
    ASSERT_TRUE(Started());
    PlayTo(15000);
    Space();
    PlayTo(20000);
    EXPECT_EQ(State().currentItemProgress, 15000) << "paused";
    PlayTo(25000);
    Space();
    FrameAt(25500);
    EXPECT_EQ(State().currentItemProgress, 15500);
    PlayTo(29900);
    EXPECT_EQ(State().currentItemId, "item0");
    FrameAt(30100);
    EXPECT_EQ(State().currentItemId, "item1") << "a pause of 10 s ends the entry 10 s later";
}

// Space at 19 s and at 29 s, inside the fade-out of a 20 s entry: the frame
// after the resume still shows the entry half faded, the entry has played its
// 20 s at 30 s, and the next one shows.
TEST_F(PlaylistInTheEngine, SpaceInsideTheFadeOutLeavesNothingFadedAway)
{
    FadingEntryThen(
        [this] {
            PlayTo(19000);
            Space();
            PlayTo(29000);
            Space();
            EXPECT_TRUE(ShowsAt(29100, IsHalfFadedRed))
                << "the frame after the resume shows " << qPrintable(QColor(LastPixel()).name());
        },
        30500);
}

// A save at 19 s, inside the fade-out of a 20 s entry: the frame after the
// save still shows the entry half faded, and the next entry shows at 20 s.
TEST_F(PlaylistInTheEngine, ASaveInsideTheFadeOutLeavesNothingFadedAway)
{
    FadingEntryThen(
        [this] {
            PlayTo(19000);
            ASSERT_TRUE(Save());
            EXPECT_TRUE(ShowsAt(19100, IsHalfFadedRed))
                << "the frame after the save shows " << qPrintable(QColor(LastPixel()).name());
        },
        20500);
}

// -- An entry paused inside its fade-out --

namespace {

// What happens to the area while it stands paused.
enum class WhilePaused { Nothing, ASave };

class PlaylistPausedInTheFadeOut : public PlaylistInTheEngine, public ::testing::WithParamInterface<WhilePaused>
{
};

} // namespace

// Space at 19 s and at 25 s, inside the fade-out of a 20 s entry: 5 s into
// the pause the area shows what it showed at the pause, half faded; after the
// resume it fades on from there, and the next entry comes at 26 s.
TEST_P(PlaylistPausedInTheFadeOut, ShowsThePictureOfThePause)
{
    FadingEntryThen(
        [this] {
            PlayTo(19000);
            Space();
            ASSERT_TRUE(ShowsAt(19000, IsHalfFadedRed))
                << "the frame of the pause shows " << qPrintable(QColor(LastPixel()).name());
            const QRgb atThePause = LastPixel();
            PlayTo(22000);
            if (GetParam() == WhilePaused::ASave) {
                ASSERT_TRUE(Save());
            }
            EXPECT_TRUE(ShowsAt(24000, [atThePause](QRgb pixel) { return pixel == atThePause; }))
                << "5 s into the pause the frame shows " << qPrintable(QColor(LastPixel()).name()) << ", not "
                << qPrintable(QColor(atThePause).name());
            PlayTo(25000);
            Space();
            EXPECT_TRUE(ShowsAt(25100, IsHalfFadedRed))
                << "the frame after the resume shows " << qPrintable(QColor(LastPixel()).name());
            PlayTo(25900);
            EXPECT_EQ(State().currentItemId, "item0") << "the pause of 6 s ends the entry at 26 s";
        },
        26500);
}

INSTANTIATE_TEST_SUITE_P(, PlaylistPausedInTheFadeOut, ::testing::Values(WhilePaused::Nothing, WhilePaused::ASave),
                         [](const ::testing::TestParamInfo<WhilePaused> &info) {
                             return info.param == WhilePaused::ASave ? "SavedWhilePaused" : "OnlyPaused";
                         });

namespace {

enum class TouchedWhilePaused { APanelEdit, TheProgramReplaced };

class PlaylistPausedInTheFadeIn : public PlaylistInTheEngine,
                                  public ::testing::WithParamInterface<TouchedWhilePaused>
{
};

} // namespace

// A list paused 1 s into a 2 s fade-in, then touched at 3 s by what reaches a
// paused area: a panel edit keeps the picture of the pause; the engine's fade
// of the whole area (a program replacing it) fades it away, not at once.
TEST_P(PlaylistPausedInTheFadeIn, YieldsOnlyToTheAreasOwnFade)
{
    Entry fading{WritePictureEntry(red), 20000};
    fading.fadeIn = 1;
    fading.fadeInTime = 2;
    ASSERT_TRUE(Place(Playlist({fading})));
    ASSERT_TRUE(FadeInBegunAt(0, 2000));
    ASSERT_TRUE(ShowsSomewhereAt(1000, IsHalfFadedRed));
    Space();
    ASSERT_TRUE(ShowsAt(1000, IsHalfFadedRed));
    const QRgb atThePause = LastPixel();
    PlayTo(3000);
    if (GetParam() == TouchedWhilePaused::APanelEdit) {
        Area()->SetAreaAttributeModel(Area()->GetAreaAttributeModel());
        EXPECT_TRUE(ShowsAt(8000, [atThePause](QRgb pixel) { return pixel == atThePause; }))
            << "5 s after the edit the frame shows " << qPrintable(QColor(LastPixel()).name()) << ", not "
            << qPrintable(QColor(atThePause).name());
    } else {
        const auto gone = [](QRgb pixel) { return qRed(pixel) < 40; };
        Area()->SetImmediatelyFadeEffect(-1);
        FrameAt(3000);
        EXPECT_FALSE(gone(LastPixel())) << "the area's fade-out has only begun";
        EXPECT_TRUE(ShowsAt(8000, gone)) << "5 s after the area's fade-out began the frame shows "
                                         << qPrintable(QColor(LastPixel()).name());
    }
}

INSTANTIATE_TEST_SUITE_P(, PlaylistPausedInTheFadeIn,
                         ::testing::Values(TouchedWhilePaused::APanelEdit, TouchedWhilePaused::TheProgramReplaced),
                         [](const ::testing::TestParamInfo<TouchedWhilePaused> &info) {
                             return info.param == TouchedWhilePaused::APanelEdit ? "APanelEdit" : "TheProgramReplaced";
                         });

// The operator's playing time of 18.6 s on a list whose first entry of 20 s
// fades out over its last 2 s, end mode 1: the list holds with the frame at
// 19 s, half faded, and 5 s and 20 s later still shows that picture.
TEST_F(PlaylistInTheEngine, HeldInsideTheFadeOutShowsThePictureOfTheHold)
{
    Entry fading{WritePictureEntry(red), 20000};
    fading.fadeOut = 1;
    fading.fadeOutTime = 2;
    ASSERT_TRUE(Place(Playlist({fading, {WritePictureEntry(blue), 20000}})));
    ASSERT_TRUE(Started());
    // The panel's "Play Duration" edit, with end mode 1.
    HPlayingListAreaStateModel edit = State();
    edit.playingTime = 18600;
    edit.playingTimeSet = true;
    edit.playFinishMode = 1;
    controller->UpdateAreaStateSlot(id, &edit, nullptr);
    ASSERT_TRUE(ShowsAt(19000, IsHalfFadedRed))
        << "the frame of the hold shows " << qPrintable(QColor(LastPixel()).name());
    ASSERT_TRUE(Area()->PlayFinish()) << "the list's time is up at 19 s";
    const QRgb atTheHold = LastPixel();
    for (const qint64 later : {24000, 39000}) {
        SCOPED_TRACE(later);
        EXPECT_TRUE(ShowsAt(later, [atTheHold](QRgb pixel) { return pixel == atTheHold; }))
            << "the held list shows " << qPrintable(QColor(LastPixel()).name()) << ", not "
            << qPrintable(QColor(atTheHold).name());
    }
    EXPECT_EQ(State().currentItemId, "item0");
}

// Space at 1 s and at 7 s, inside the 2 s fade-in of a 20 s entry: 5 s into
// the pause the area shows what it showed at the pause, half faded in; after
// the resume it fades on from there and is whole 1 s later.
TEST_F(PlaylistInTheEngine, PausedInsideTheFadeInShowsThePictureOfThePause)
{
    Entry fading{WritePictureEntry(red), 20000};
    fading.fadeIn = 1;
    fading.fadeInTime = 2;
    ASSERT_TRUE(Place(Playlist({fading, {WritePictureEntry(blue), 20000}})));
    ASSERT_TRUE(FadeInBegunAt(0, 2000));
    ASSERT_TRUE(ShowsSomewhereAt(1000, IsHalfFadedRed)) << "1 s into its fade-in the entry shows half";
    Space();
    ASSERT_TRUE(ShowsAt(1000, IsHalfFadedRed))
        << "the frame of the pause shows " << qPrintable(QColor(LastPixel()).name());
    const QRgb atThePause = LastPixel();
    EXPECT_TRUE(ShowsAt(6000, [atThePause](QRgb pixel) { return pixel == atThePause; }))
        << "5 s into the pause the frame shows " << qPrintable(QColor(LastPixel()).name()) << ", not "
        << qPrintable(QColor(atThePause).name());
    PlayTo(7000);
    Space();
    EXPECT_TRUE(ShowsAt(7100, IsHalfFadedRed))
        << "the frame after the resume shows " << qPrintable(QColor(LastPixel()).name());
    EXPECT_TRUE(ShowsAt(8100, IsRed)) << "the fade-in ends 1 s after the resume, the frame shows "
                                      << qPrintable(QColor(LastPixel()).name());
    EXPECT_EQ(State().currentItemProgress, 2100) << "the entry's time stood with the pause";
}

// An entry added to a list that Space paused in its second entry: the main
// window's refresh after the edit reloads the area, which starts the list
// again at its first entry and leaves it paused there until the next Space.
TEST_F(PlaylistInTheEngine, AnEditOfAPausedListLeavesItPaused)
{
    const QString path = Playlist({{WritePictureEntry(red), 5000}, {WritePictureEntry(blue), 5000}});
    ASSERT_TRUE(Place(path));
    ASSERT_TRUE(Started());
    PlayTo(6000);
    ASSERT_EQ(State().currentItemIndex, 1);
    Space();
    FrameAt(6500);

    Lumo::HPlayingListResourceFile edited;
    ASSERT_TRUE(edited.Load(path));
    Lumo::HPlayingListResourceFileItem added = edited.data.fileItems.first();
    added.id = "item2";
    edited.data.fileItems.append(added);
    ASSERT_TRUE(edited.Save(path));
    controller->ReloadResourceAreas(Area()->ResourceId(), true);

    EXPECT_TRUE(ShowsAt(7000, IsRed)) << "the reloaded list shows " << qPrintable(QColor(LastPixel()).name());
    PlayTo(13000);
    EXPECT_EQ(Area()->PlayState(), 1) << "the edit resumed the list";
    HPlayingListAreaStateModel reloaded = State();
    EXPECT_EQ(reloaded.currentItemIndex, 0);
    EXPECT_EQ(reloaded.currentItemProgress, 0) << "the reloaded list stands at its start";
    Space();
    PlayTo(17900);
    EXPECT_EQ(State().currentItemIndex, 0);
    PlayTo(18500);
    EXPECT_EQ(State().currentItemIndex, 1) << "the list plays its first entry's 5 s from the Space at 13 s";
}

// A list that played its two passes and cleared: the refresh after an edit of
// it reloads the area, which plays the list again from its first entry, both
// passes again.
TEST_F(PlaylistInTheEngine, AReloadedListThatHadFinishedPlaysAllItsPassesAgain)
{
    ASSERT_TRUE(Place(Playlist({{WritePictureEntry(red), 5000}, {WritePictureEntry(blue), 5000}})));
    ASSERT_TRUE(Started());
    HPlayingListAreaStateModel edit = State();
    edit.playMode = 2;
    edit.playTimesNum = 2;
    edit.playFinishMode = 2;
    controller->UpdateAreaStateSlot(id, &edit, nullptr);
    PlayTo(22000);
    ASSERT_TRUE(State().playFinished) << "both passes played by 21 s";
    ASSERT_EQ(Area()->BlockCopy().playPhase, Lumo::PhaseCleared);

    controller->ReloadResourceAreas(Area()->ResourceId(), true);
    EXPECT_TRUE(ShowsAt(22500, IsRed)) << "the reloaded list shows " << qPrintable(QColor(LastPixel()).name());
    PlayTo(34000);
    EXPECT_FALSE(State().playFinished) << "the second pass plays";
    EXPECT_EQ(State().currentItemIndex, 0);
    EXPECT_EQ(Area()->BlockCopy().playPhase, Lumo::PhasePlaying);
    PlayTo(43500);
    EXPECT_TRUE(State().playFinished);
    EXPECT_EQ(Area()->BlockCopy().playPhase, Lumo::PhaseCleared);
}

// A program saved while the list was 10 s long, loaded after the list grew to
// three entries of 5 s, with end mode 1: all three play, and the program is
// over only after the list's 15 s.
TEST_F(PlaylistInTheEngine, AProgramsSavedTimeDoesNotCutAListThatGrewSince)
{
    const QString playlist = Playlist(
        {{WritePictureEntry(red), 5000}, {WritePictureEntry(blue), 5000}, {WritePictureEntry(red), 5000}});
    Lumo::HArea area;
    area.lmprFile = playlist;
    area.vertex.matrix = DirectX::XMFLOAT4X4(40, 40, 0, 1, 104, 40, 0, 1, 104, 88, 0, 1, 40, 88, 0, 1);
    area.scaleVertices = false;
    // As the program wrote it: the time the list then had, which the operator never set.
    area.areaAttribute = R"({"playingTime":10000,"playFinishMode":1})";
    area.jsonData = R"({"volume":60})";
    Lumo::HD3DProgram program;
    program.SetAreas({area});
    const QString path = folder + "/plans/stored.lmp";
    ASSERT_TRUE(program.Save(path));

    controller->LoadProgram(path, "p1", "Stored");
    const Lumo::HD3DWindows::UnitList units = controller->mainCanvas->GetUnitItems();
    ASSERT_EQ(units.size(), 1u);
    id = units.front()->GetId();
    ASSERT_TRUE(Started());
    // The third entry's time starts at 10 s.
    PlayTo(11000);
    EXPECT_EQ(State().currentItemId, "item2");
    EXPECT_FALSE(Area()->PlayFinish()) << "the automatic switch would leave the program now";
    PlayTo(14900);
    EXPECT_EQ(State().currentItemId, "item2");
    EXPECT_FALSE(Area()->PlayFinish());
    PlayTo(15500);
    EXPECT_TRUE(Area()->PlayFinish());
}

// A copy made on the canvas (Ctrl-drag, paste) starts with the list's first
// entry, drawn, as the area it was copied from shows it.
TEST_F(PlaylistInTheEngine, ACopyStartsWithTheFirstEntryShown)
{
    ASSERT_TRUE(Place(Playlist({{WritePictureEntry(red), 20000}, {WritePictureEntry(blue), 20000}})));
    ASSERT_TRUE(Started());
    constexpr int kRight = 200;
    id = controller->CloneItem(id, float(kRight), 0.0f);
    ASSERT_GT(id, 0);
    at += QPoint(kRight, 0);
    EXPECT_TRUE(ShowsAt(500, IsRed)) << "the copy shows " << qPrintable(QColor(LastPixel()).name());
    EXPECT_EQ(State().currentItemIndex, 0);
    PlayTo(19500);
    EXPECT_EQ(State().currentItemIndex, 0) << "the copy's entry keeps its 20 s";
    PlayTo(20500);
    EXPECT_EQ(State().currentItemIndex, 1);
}

// The operator's Play Duration of 25 s on a 10 s list survives a cut and a
// paste, a save and a reload: the list has not finished at 15 s.
TEST_F(PlaylistInTheEngine, ACutAndPastedListKeepsTheOperatorsPlayDuration)
{
    ASSERT_TRUE(Place(Playlist({{WritePictureEntry(red), 5000}, {WritePictureEntry(blue), 5000}})));
    ASSERT_TRUE(Started());
    // The panel's "Play Duration" edit, with end mode 1.
    HPlayingListAreaStateModel edit = State();
    edit.playingTime = 25000;
    edit.playingTimeSet = true;
    edit.playFinishMode = 1;
    controller->UpdateAreaStateSlot(id, &edit, nullptr);
    const QString uuid = Area()->GetUniqUuid();
    controller->ContextMenuItem(id, Lumo::HAreaCommand::CutArea, QString(), uuid);
    controller->ContextMenuItem(-1, Lumo::HAreaCommand::PasteArea, "shortcutKey", QString());
    ASSERT_TRUE(Save());

    const Lumo::HD3DWindows::UnitList before = controller->mainCanvas->GetUnitItems();
    controller->LoadProgram(folder + "/plans/lobby.lmp", "p1", "Lobby");
    // The areas shown before go with a fade-out: the loaded one is the new one.
    Lumo::HD3DWindows::UnitList loaded;
    for (Lumo::IHD3DAreaUnitBase *unit : controller->mainCanvas->GetUnitItems())
        if (std::find(before.begin(), before.end(), unit) == before.end())
            loaded.push_back(unit);
    ASSERT_EQ(loaded.size(), 1u);
    id = loaded.front()->GetId();
    EXPECT_EQ(Area()->GetFixedPlayingTime(), 25000);
    ASSERT_TRUE(Started());
    PlayTo(15000);
    EXPECT_FALSE(Area()->PlayFinish()) << "the list's own 10 s decided";
    PlayTo(25500);
    EXPECT_TRUE(Area()->PlayFinish());
}
