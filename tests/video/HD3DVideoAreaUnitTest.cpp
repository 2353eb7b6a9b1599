// The video area unit on the software device with fake players: what reaches
// the player per kind, the end of a pass, volumes, the decoder record and
// sources that must not play.
#include "AreaPanelFixtures.h"
#include "AreaUnitFixtures.h"
#include "MediaClips.h"
#include "TestEnvironment.h"
#include "TestPatience.h"
#include "ModalDialogs.h"
#include "UploadProbe.h"
#include "VideoFixtures.h"

#include "HD3DVideoAreaUnit.h"
#include "HVideoAreaPlayState.h"
#include "HVideoAreaStateModel.h"
#include "resources/HVideoResourceFile.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace AreaUnitFixtures;
using namespace VideoFixtures;

namespace {

// Nanoseconds in a millisecond. The fake clock is started in nanoseconds but moved on in
// milliseconds, so a start of 1'000'000 * kMs is 1000 seconds.
constexpr qint64 kMs = 1'000'000;

// Opens the protected end-of-pass check and pass counter, so a test can set the fake player's
// position, move the clock and run the check itself at a known moment.
class VideoUnit : public Lumo::HD3DVideoAreaUnit
{
public:
    using HD3DVideoAreaUnit::HD3DVideoAreaUnit;
    using HD3DVideoAreaUnit::CheckPlayFinish;

    int PassCount() const { return passCount; }
    // The cast is unchecked and relies on the unit's state being a video state. The reference is
    // to the unit's own state, so writes through it take effect; assign it to a value to get a
    // separate request.
    Lumo::HVideoAreaStateModel &Video() { return static_cast<Lumo::HVideoAreaStateModel &>(*GetState()); }
    Lumo::HVideoResourceFile &Record() { return static_cast<Lumo::HVideoResourceFile &>(*getIHResourceFile()); }
};

// A unit of the resource, initialised on the device; its texture thread started.
std::unique_ptr<VideoUnit> Started(const Device &device, const QString &lmpr)
{
    auto unit = std::make_unique<VideoUnit>(1, QFile::encodeName(lmpr).constData());
    // Gives null when the unit cannot be initialised. After a good return the player may still be
    // on its way, because the thread makes it, so callers wait for it before they look at it.
    if (!InitOn(*unit, device))
        return nullptr;
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    return unit;
}

// Qt debug lines written while it lives.
class DebugLines
{
public:
    DebugLines()
    {
        Kept().clear();
        // Qt takes a plain function pointer here, so the lambda can capture nothing and writes to
        // the static list behind Kept(). The handler found before is not called meanwhile; it is
        // kept so the destructor can put it back.
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            Kept().append(text);
        });
    }
    ~DebugLines() { qInstallMessageHandler(previous); }
    static QStringList &Kept()
    {
        // A static local outlives the DebugLines object, so the handler has a list to write to
        // from its first call; the constructor empties it for the next user.
        static QStringList lines;
        return lines;
    }

private:
    QtMessageHandler previous;
};

} // namespace

TEST(HD3DVideoAreaUnit, EachKindHandsThePlayerItsSourceAndLiveFlag)
{
    struct Case {
        int subType;
        QString url;
        QByteArray playerSource;
        bool live;
    };
    // A file path becomes a file URL with its space written as %20, so the "-f " in its name
    // cannot be read as an option. A network address loses its outer quotes. The desktop and
    // device commands go through unchanged, inner quotes included, and of these two just the
    // device counts as live.
    const Case cases[] = {
        {0, "\"/media/-f clip.mp4\"", "file:///media/-f%20clip.mp4", false},
        {1, "\"rtsp://cam.local/live\"", "rtsp://cam.local/live", true},
        {2, "-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto",
         "-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto", false},
        {3, "-f dshow -i video=\"Cam A\"", "-f dshow -i video=\"Cam A\"", true},
    };
    Device device;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.subType);
        // Declared ahead of the unit, so it is destroyed after it and is still there while the
        // unit shuts down.
        FakePlayers players;
        auto unit = Started(device, WriteVideoResource(c.subType, c.url));
        ASSERT_NE(unit, nullptr);
        FakePlayer *player = players.WaitForRunning();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->options.source, c.playerSource);
        EXPECT_EQ(player->options.live, c.live);
        // No volume was set here, so this is the level a fresh unit hands over.
        EXPECT_EQ(player->options.volume, 60);
        unit->ExitUpdateTextrueThread();
    }
}

TEST(HD3DVideoAreaUnit, SourcesThatAreNoSourceOfTheirKindStartNoPlayer)
{
    struct Case {
        int subType;
        const char *url;
    };
    // The refused sources are a file address and a grab command posing as network addresses,
    // desktop and device commands with another input format than gdigrab or dshow, a desktop
    // command wrapped in quotes, and an empty file name.
    const Case cases[] = {
        {1, "\"file:///etc/passwd\""},
        {1, "-f x11grab -i :0"},
        {2, "-f x11grab -i :0"},
        {2, "\"-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto\""},
        {3, "-f v4l2 -i /dev/video0"},
        {0, ""},
    };
    Device device;
    // One set of players serves all the cases, so the single count at the end covers them
    // together.
    FakePlayers players;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        VideoUnit unit(1, QFile::encodeName(WriteVideoResource(c.subType, c.url)).constData());
        ASSERT_TRUE(InitOn(unit, device));
        // The log keeps the lines of earlier cases, so the check compares with the count taken
        // just before rather than with one.
        const int logged = ProgramLog().count("plays nothing");
        EXPECT_FALSE(unit.Initializing());
        // The empty address is left out of the log check; for it the test asks just that
        // Initializing() says no and no player is made.
        if (*c.url) {
            EXPECT_EQ(ProgramLog().count("plays nothing"), logged + 1);
        }
        // The thread is run even though initialising was refused, so that a player made on the
        // start path would be counted too.
        unit.StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
        unit.ExitUpdateTextrueThread();
    }
    EXPECT_EQ(players.Count(), 0);
}

TEST(HD3DVideoAreaUnit, TheTraceOfTheSourceHidesItsUserInfo)
{
    Device device;
    FakePlayers players;
    // Installed before the unit is started, because the trace is written on the way to the player.
    DebugLines lines;
    auto unit = Started(device, WriteVideoResource(1, "\"rtsp://u:secret@h/s\""));
    FakePlayer *player = players.WaitForRunning();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->options.source, "rtsp://u:secret@h/s") << "the player opens the address as stored";
    const QStringList traces = DebugLines::Kept().filter("[Reelcore::Reelrunner]");
    // Exactly one trace is expected, since the checks below read the first one and a second line
    // could carry the password unnoticed.
    ASSERT_EQ(traces.size(), 1);
    EXPECT_FALSE(traces.first().contains("secret")) << traces.first().toStdString();
    EXPECT_TRUE(traces.first().contains("rtsp://***@h/s"));
    unit->ExitUpdateTextrueThread();
    // Masking is for the trace alone: the record keeps the address with its user info and its
    // quotes.
    EXPECT_EQ(unit->Record().data.url, "\"rtsp://u:secret@h/s\"");
}

TEST(HD3DVideoAreaUnit, EndOfAFilePassByEndModePlayModeAndRepeatCount)
{
    struct Case {
        const char *name;
        int endMode;
        int playMode;
        int repeats;
        // After the first and the second detected end, 150 ms apart.
        int passesAfterFirst;
        bool pausedAfterFirst;
        bool pausedAfterSecond;
    };
    // With play mode 2 the ends are counted: two repeats play on after the first end and pause at
    // the second, while three repeats are still playing after two ends. End mode 0 loops and
    // leaves the count at 0 even with a repeat count of 3. Play mode 1 pauses at the first end
    // without counting.
    const Case cases[] = {
        {"repeat twice, clear at the end", 2, 2, 2, 1, false, true},
        {"repeat three times, hold the last frame", 1, 2, 3, 1, false, false},
        {"loop play never pauses", 0, 0, 1, 0, false, false},
        {"loop play with a repeat count counts nothing", 0, 2, 3, 0, false, false},
        {"duration mode holds the last frame", 1, 1, 1, 0, true, true},
    };
    FakeClock clock(1'000'000 * kMs);
    Device device;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakePlayers players;
        auto unit = Started(device, WriteVideoResource(0, "\"/media/clip.mp4\"", 10000));
        FakePlayer *player = players.WaitForRunning();
        ASSERT_NE(player, nullptr);
        {
            Lumo::IHAreaStateModel &state = *unit->GetState();
            state.playFinishMode = c.endMode;
            state.playMode = c.playMode;
            state.playTimesNum = c.repeats;
            state.duration = 10000.0;
        }
        player->duration = 10000.0;
        // The player stands at 9851 of 10000 ms, which already has to be taken as the end; the
        // check does not wait for the exact last millisecond.
        player->position = 10000.0 - 149.0;
        unit->CheckPlayFinish();
        EXPECT_EQ(unit->PassCount(), c.passesAfterFirst);
        EXPECT_EQ(unit->PlayState() == 1, c.pausedAfterFirst);
        EXPECT_EQ(player->lastPlay == 1, c.pausedAfterFirst) << "the player pauses with the area";

        // The position is left near the end on purpose, so the clock alone decides whether the
        // next check sees the same end or a new one.
        clock.AdvanceMs(100);
        unit->CheckPlayFinish();
        EXPECT_EQ(unit->PassCount(), c.passesAfterFirst) << "a second end within 150 ms counts once";

        // Now 100 + 60 = 160 ms have gone since the first end, more than the 150 ms within which
        // ends are merged, so the unchanged position counts as a second end.
        clock.AdvanceMs(60);
        unit->CheckPlayFinish();
        EXPECT_EQ(unit->PlayState() == 1, c.pausedAfterSecond);
        unit->ExitUpdateTextrueThread();
    }
}

TEST(HD3DVideoAreaUnit, LiveKindsSeekTheFrameProgressAndDoNotToggle)
{
    Device device;
    for (int subType : {1, 2, 3}) {
        SCOPED_TRACE(subType);
        FakePlayers players;
        const QString url = subType == 1 ? "\"rtsp://cam.local/live\""
            : subType == 2              ? "-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto"
                                        : "-f dshow -i video=\"Cam A\"";
        auto unit = Started(device, WriteVideoResource(subType, url));
        FakePlayer *player = players.WaitForRunning();
        ASSERT_NE(player, nullptr);
        // A copy of the current state with the progress fields changed stands for a request from
        // outside; the unit's own state is untouched until UpdateAreaState takes it.
        Lumo::HVideoAreaStateModel request = unit->Video();
        request.progressChanged = true;
        request.position = 2500.0;
        request.playProgress = 2500.0;
        unit->UpdateAreaState(&request, nullptr);
        // These kinds have no place in a clip to jump to, so the player is not asked to seek. The
        // request is still marked as applied and its position taken over as the area's frame
        // progress.
        EXPECT_EQ(player->seeks, 0);
        EXPECT_TRUE(unit->GetState()->progressApplied);
        EXPECT_NEAR(unit->GetState()->position, 2500.0, 1.0);
        // -1 means the toggle was refused, and the area goes on playing. Play() is a different
        // path and does pause these kinds.
        EXPECT_EQ(unit->SwitchPausePlay(), -1);
        EXPECT_EQ(unit->PlayState(), 0);
        unit->ExitUpdateTextrueThread();
    }
}

// Pause and play reach the player of every kind: a paused area, also one taken
// off the canvas, shows and sounds nothing, a live one as well.
TEST(HD3DVideoAreaUnit, PauseAndPlayReachThePlayerOfEveryKind)
{
    const std::pair<int, QString> kinds[] = {
        {0, "\"/media/clip.mp4\""},
        {1, "\"rtsp://cam.local/live\""},
        {2, "-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto"},
        {3, "-f dshow -i video=\"Cam A\""},
    };
    Device device;
    for (const auto &[subType, url] : kinds) {
        SCOPED_TRACE(subType);
        FakePlayers players;
        auto unit = Started(device, WriteVideoResource(subType, url));
        FakePlayer *player = players.WaitForRunning();
        ASSERT_NE(player, nullptr);
        // The argument is the state to enter, 1 for paused and 0 for playing, and the player is
        // handed the same number.
        unit->Play(1);
        EXPECT_EQ(player->lastPlay, 1);
        unit->Play(0);
        EXPECT_EQ(player->lastPlay, 0);
        unit->ExitUpdateTextrueThread();
    }
}

// While the player waits for a live source that ended, the area's record says
// so for its row; once the source plays again, it says that.
TEST(HD3DVideoAreaUnit, TheRecordShowsWhileThePlayerWaitsForALiveSource)
{
    Device device;
    for (const QString &url : {QString("\"rtsp://cam.local/live\""), QString("-f dshow -i video=\"Cam A\"")}) {
        SCOPED_TRACE(url.toStdString());
        FakePlayers players;
        // The leading quote tells the two sources apart: the network address is stored quoted and
        // the device command is not.
        auto unit = Started(device, WriteVideoResource(url.startsWith('"') ? 1 : 3, url));
        FakePlayer *player = players.WaitForRunning();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(unit->GetState()->sourceState, Lumo::HSourceState::Playable);
        // Setting the fake's flag notifies nobody, so the unit has to take the player's answer
        // into the state by the time GetState() is read.
        player->waitsForSource = true;
        EXPECT_EQ(unit->GetState()->sourceState, Lumo::HSourceState::Waiting);
        player->waitsForSource = false;
        EXPECT_EQ(unit->GetState()->sourceState, Lumo::HSourceState::Playable);
        unit->ExitUpdateTextrueThread();
    }
}

// A capture device that is not attached (the player finds no device of that
// name and gives up) says so on the area's row, as a missing file does; a
// network source the player gave up on is no missing device.
TEST(HD3DVideoAreaUnit, ACaptureDeviceNotFoundSaysSoOnItsRow)
{
    struct Case {
        int subType;
        QString url;
        Lumo::HSourceState want;
        QString rowText;
    };
    // A device command with an empty name still gets a player and is reported missing when that
    // player fails. The network case keeps its normal row: position 0 and the stored 20000 ms,
    // shown as 00:20.
    const Case cases[] = {
        {3, "-f dshow -i video=\"\"", Lumo::HSourceState::DeviceMissing, "Device missing"},
        {3, "-f dshow -i video=\"Cam A\"", Lumo::HSourceState::DeviceMissing, "Device missing"},
        {1, "\"rtsp://cam.local/live\"", Lumo::HSourceState::Playable, "00:00/00:20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        Device device;
        FakePlayers players;
        const QString lmpr = WriteVideoResource(c.subType, c.url, 20000);
        auto unit = Started(device, lmpr);
        FakePlayer *player = players.WaitForRunning();
        ASSERT_NE(player, nullptr);
        player->sourceFailed = true;
        EXPECT_EQ(unit->GetState()->sourceState, c.want);
        HVideoAreaPlayState row;
        // The row is given the unit's own id and resource, so it stands for this area when its
        // text is read from the unit's state.
        row.Init(lmpr, QSize(0, 48), QSize(64, 36), unit->GetId(), "row");
        row.show();
        EXPECT_EQ(AreaPanelFixtures::RowTimeText(row, *unit), c.rowText);
        unit->ExitUpdateTextrueThread();
    }
}

TEST(HD3DVideoAreaUnit, AFileSeeksAndTogglesThePlayer)
{
    Device device;
    FakePlayers players;
    auto unit = Started(device, WriteVideoResource(0, "\"/media/clip.mp4\""));
    FakePlayer *player = players.WaitForRunning();
    ASSERT_NE(player, nullptr);
    Lumo::HVideoAreaStateModel request = unit->Video();
    request.progressChanged = true;
    // For a file the requested progress goes to the player as a seek in milliseconds, unlike the
    // live kinds, where it stays in the state.
    request.playProgress = 4200.0;
    unit->UpdateAreaState(&request, nullptr);
    EXPECT_EQ(player->seeks, 1);
    EXPECT_EQ(player->lastSeek, 4200.0);
    // The return value is the state just entered, 1 for paused and 0 for playing, and the player
    // follows it.
    EXPECT_EQ(unit->SwitchPausePlay(), 1);
    EXPECT_EQ(player->lastPlay, 1);
    EXPECT_EQ(unit->SwitchPausePlay(), 0);
    EXPECT_EQ(player->lastPlay, 0);
    // Length and position are changed on the player alone, so the state read next must take both
    // from the player rather than from the record.
    player->duration = 8000.0;
    player->position = 1234.0;
    EXPECT_EQ(unit->Video().mediaDuration, 8000.0);
    EXPECT_EQ(unit->Video().playProgress, 1234.0);
    unit->ExitUpdateTextrueThread();
}

TEST(HD3DVideoAreaUnit, ThePlayerGetsTheEffectiveVolume)
{
    Device device;
    FakePlayers players;
    auto unit = Started(device, WriteVideoResource(0, "\"/media/clip.mp4\""));
    FakePlayer *player = players.WaitForRunning();
    ASSERT_NE(player, nullptr);
    // The player gets the area's volume scaled by the global one: 50 * 80 / 100 = 40, and below 33
    // * 55 / 100 = 18.15, handed over as 18. The area's own value stays as set, 50 and then 33.
    unit->UpdateGlobalVolume(80);
    unit->UpdateVolume(50);
    EXPECT_EQ(player->lastVolume, 40);
    EXPECT_EQ(unit->Video().volume, 50);
    unit->UpdateGlobalVolume(55);
    unit->UpdateVolume(33);
    EXPECT_EQ(player->lastVolume, 18);

    // Text that is empty, lacks a volume or is no JSON leaves the volume at 33; none of these may
    // reset it or be read as zero.
    for (const char *json : {"", "{\"other\": 3}", "not json"}) {
        SCOPED_TRACE(json);
        unit->SetExtraDataJson(json);
        EXPECT_EQ(unit->Volume(), 33);
    }
    // Zero is a real setting and must be told apart from a missing value, so it silences the
    // player and is written out again.
    unit->SetExtraDataJson("{\"volume\": 0}");
    EXPECT_EQ(unit->Volume(), 0);
    EXPECT_EQ(player->lastVolume, 0);
    EXPECT_EQ(unit->GetExtraDataJson().remove(' ').remove('\n'), "{\"volume\":0}");
    unit->ExitUpdateTextrueThread();
}

TEST(HD3DVideoAreaUnit, SoftwareDecodedFramesRecordTheDecoderOnce)
{
    Device device;
    FakePlayers players;
    SharedFrame frame(device);
    const QString lmpr = WriteVideoResource(0, "\"/media/clip.mp4\"");
    // The bytes from before the first frame are kept, so the file can be put back to a state with
    // no decoder recorded.
    const QByteArray original = ReadFile(lmpr);
    auto unit = Started(device, lmpr);
    FakePlayer *player = players.WaitForRunning();
    ASSERT_NE(player, nullptr);
    // The second argument says whether the frame was decoded in hardware; false makes the unit
    // record software decoding. The file is read right after the call, so the record must be
    // written by the time Deliver returns.
    player->Deliver(&frame.handle, false);
    Lumo::HVideoResourceFile stored;
    ASSERT_TRUE(stored.Load(lmpr));
    EXPECT_TRUE(stored.data.autoVideoDecoder);
    EXPECT_FALSE(stored.data.hardwareAcceleration);
    EXPECT_FALSE(stored.data.noSettingVideoDecoder);
    EXPECT_EQ(stored.data.url, "\"/media/clip.mp4\"") << "the rest of the record is kept";
    EXPECT_FALSE(unit->Record().data.hardwareAcceleration) << "the unit's own record follows";

    // Any further write would show as the decoder record again.
    QFile file(lmpr);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(original);
    file.close();
    // These are 99 more frames after the recorded one. The bytes are compared after the thread has
    // been stopped, so a write made at any point up to then would show.
    for (int i = 1; i < 100; ++i)
        player->Deliver(&frame.handle, false);
    unit->ExitUpdateTextrueThread();
    EXPECT_EQ(ReadFile(lmpr), original);
}

TEST(HD3DVideoAreaUnit, PlayerCallsRaceNoStopOrRestart)
{
    Device device;
    FakePlayers players;
    auto unit = Started(device, WriteVideoResource(0, "\"/media/clip.mp4\""));
    ASSERT_NE(players.WaitForRunning(), nullptr);
    std::atomic<bool> done{false};
    // Plays, pauses, volume changes and state reads run from a second thread while this one stops
    // and restarts the player. The point is to get through without a crash or a hang, so the
    // values handed over are not checked.
    std::thread caller([&] {
        int turn = 0;
        while (!done) {
            unit->Play(turn++ % 2);
            unit->UpdateVolume(turn % 100);
            unit->GetState();
        }
    });
    for (int i = 0; i < 20; ++i) {
        unit->ExitUpdateTextrueThread();
        unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    }
    // The caller uses the unit, so it has to be told to end and be joined before the last stop and
    // before the unit is destroyed.
    done = true;
    caller.join();
    unit->ExitUpdateTextrueThread();
    // The loop starts the thread 20 times, but a stop may come before a new player is made, so no
    // exact number can be expected.
    EXPECT_EQ(players.Count() >= 1, true);
}

TEST(HD3DVideoAreaUnit, EditByKind)
{
    Device device;
    struct Case {
        const char *name;
        int subType;
        const char *url;
        bool accept; // confirm the dialog, else cancel it
        int want;
        QStringList dialogs;
    };
    // Edit() gives 0 when the kind has no dialog, -1 when nothing was changed and 1 when the file
    // was written. Confirming an unchanged desktop choice counts as no change, while confirming
    // the decoder dialog writes even if nothing in it was touched.
    const Case cases[] = {
        {"capture device: no dialog", 3, "-f dshow -i video=\"Cam A\"", true, 0, {}},
        {"decoder cancelled", 0, "\"/media/clip.mp4\"", false, -1, {"HVideoEditDialog"}},
        {"desktop choice unchanged", 2, "-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto", true,
         -1, {"HDesktopEditDialog"}},
        {"decoder confirmed", 0, "\"/media/clip.mp4\"", true, 1, {"HVideoEditDialog"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString lmpr = WriteVideoResource(c.subType, c.url);
        const QByteArray before = ReadFile(lmpr);
        VideoUnit unit(1, QFile::encodeName(lmpr).constData());
        ASSERT_TRUE(InitOn(unit, device));
        unit.Record().fileDes = lmpr;
        // Has to exist before Edit() is called, since Edit() does not return until its dialog is
        // closed.
        ModalDialogs::Closer closer([&c](QDialog *dialog) {
            if (!c.accept)
                dialog->reject();
            else if (auto *ok = dialog->findChild<QPushButton *>("pushButtonOk"))
                ok->click();
        });
        EXPECT_EQ(unit.Edit(), c.want);
        EXPECT_EQ(closer.Seen(), c.dialogs);
        if (c.want != 1)
            EXPECT_EQ(ReadFile(lmpr), before) << "nothing written";
        else
            EXPECT_NE(ReadFile(lmpr), before);
    }
}

TEST(HD3DVideoAreaUnit, ResumingWithSpaceKeepsTheEndMode)
{
    FakeClock clock(1'000'000 * kMs);
    Device device;
    FakePlayers players;
    auto unit = Started(device, WriteVideoResource(0, "\"/media/clip.mp4\"", 10000));
    FakePlayer *player = players.WaitForRunning();
    ASSERT_NE(player, nullptr);
    {
        Lumo::IHAreaStateModel &state = *unit->GetState();
        // End mode 1 holds the last frame. Resuming must leave it in place, which shows when the
        // second pass ends further down.
        state.playFinishMode = 1;
        state.playMode = 0;
        state.playTimesNum = 1;
    }
    player->duration = 10000.0;
    player->position = 10000.0 - 100.0;
    unit->CheckPlayFinish();
    ASSERT_EQ(unit->PlayState(), 1) << "held on the last frame";

    EXPECT_EQ(unit->SwitchPausePlay(), 0) << "Space resumes";
    EXPECT_EQ(player->lastPlay, 0);
    // The player goes on from the beginning and plays the next pass through.
    player->position = 2000.0;
    // 200 ms is past the 150 ms in which a repeated end is ignored, so the area stays playing
    // because 2000 ms is mid-clip and not because the check was skipped.
    clock.AdvanceMs(200);
    unit->CheckPlayFinish();
    EXPECT_EQ(unit->PlayState(), 0);
    player->position = 10000.0 - 100.0;
    // At 9900 of 10000 ms and 8 seconds later this is a new end, so the area has to pause once
    // more.
    clock.AdvanceMs(8000);
    unit->CheckPlayFinish();
    EXPECT_EQ(unit->PlayState(), 1) << "the next end holds the last frame again";
    EXPECT_EQ(player->lastPlay, 1);
    unit->ExitUpdateTextrueThread();
}

// Loop Play chosen in the panel while the end of the pass holds or has
// cleared the area plays the file on from its start, as a list does.
TEST(HD3DVideoAreaUnit, LoopPlayChosenAfterTheEndPlaysOn)
{
    FakeClock clock(1'000'000 * kMs);
    Device device;
    for (const int endMode : {1, 2}) {
        SCOPED_TRACE(endMode);
        FakePlayers players;
        auto unit = Started(device, WriteVideoResource(0, "\"/media/clip.mp4\"", 10000));
        FakePlayer *player = players.WaitForRunning();
        ASSERT_NE(player, nullptr);
        unit->GetState()->playFinishMode = endMode;
        player->duration = 10000.0;
        player->position = 10000.0 - 100.0;
        unit->CheckPlayFinish();
        ASSERT_EQ(unit->PlayState(), 1) << "the pass ended";
        ASSERT_EQ(player->lastPlay, 1);

        // The panel sends the state it shows, paused at the end, with Loop Play.
        Lumo::HVideoAreaStateModel request = unit->Video();
        // The copy was taken after the end, so it still carries the paused state; the change to
        // end mode 0 has to outweigh that and set the area playing.
        request.playFinishMode = 0;
        request.playMode = 0;
        unit->UpdateAreaState(&request, nullptr);
        EXPECT_EQ(unit->PlayState(), 0);
        EXPECT_FALSE(unit->GetState()->playFinished);
        EXPECT_EQ(player->lastPlay, 0) << "the player plays on";
        // Delivers what the update has posted before the checks go on, so a late event that paused
        // the area again would be noticed.
        QCoreApplication::sendPostedEvents();

        // It loops from then on: the next end neither holds nor pauses.
        player->position = 2000.0;
        clock.AdvanceMs(200);
        unit->CheckPlayFinish();
        player->position = 10000.0 - 100.0;
        clock.AdvanceMs(8000);
        // The same position that paused the area at the start of the case must now pass without
        // effect, because the end mode is 0.
        unit->CheckPlayFinish();
        EXPECT_EQ(unit->PlayState(), 0);
        EXPECT_EQ(player->lastPlay, 0);
        unit->ExitUpdateTextrueThread();
    }
}

// A file whose pass ended on hold or clear plays again after a reload: the
// player made for it starts playing, and the next pass's end holds or clears
// again.
TEST(HD3DVideoAreaUnit, AReloadPlaysAFinishedFileAgain)
{
    FakeClock clock(1'000'000 * kMs);
    Device device;
    for (const int endMode : {1, 2}) {
        SCOPED_TRACE(endMode);
        FakePlayers players;
        VideoUnit unit(1, QFile::encodeName(WriteVideoResource(0, "\"/media/clip.mp4\"", 10000)).constData());
        ASSERT_TRUE(InitOn(unit, device));
        UploadProbe::StartAsTheEngineDoes(unit);
        FakePlayer *first = players.WaitForRunning();
        ASSERT_NE(first, nullptr);
        // The serial is noted before the reload, as the first player may be gone afterwards.
        // Waiting for a player with a later serial also keeps the old one from being mistaken for
        // the new.
        const int firstSerial = first->serial;
        unit.GetState()->playFinishMode = endMode;
        first->position = 10000.0 - 100.0;
        unit.CheckPlayFinish();
        ASSERT_EQ(unit.PlayState(), 1) << "the pass ended";

        // Moves the clock well beyond the 150 ms in which ends are merged, so the end just seen
        // cannot hide anything in the new run.
        clock.AdvanceMs(2000);
        ASSERT_TRUE(unit.Reload(true, false));
        FakePlayer *second = players.WaitForRunningAfter(firstSerial);
        ASSERT_NE(second, nullptr);
        // The options are those the player was made with, so this shows that it starts playing by
        // itself and is not made paused and then told to play.
        EXPECT_EQ(second->options.playState, 0) << "the new player starts playing";
        EXPECT_EQ(unit.PlayState(), 0);
        EXPECT_FALSE(unit.GetState()->playFinished);
        QCoreApplication::sendPostedEvents();

        // The new pass is checked mid-clip and then at 9900 of 10000 ms, to show that the reload
        // cleared the old end but left the end mode.
        second->position = 2000.0;
        clock.AdvanceMs(200);
        unit.CheckPlayFinish();
        EXPECT_EQ(unit.PlayState(), 0);
        second->position = 10000.0 - 100.0;
        clock.AdvanceMs(8000);
        unit.CheckPlayFinish();
        EXPECT_EQ(unit.PlayState(), 1) << "the next end holds or clears again";
        EXPECT_EQ(second->lastPlay, 1);
        unit.ExitUpdateTextrueThread();
    }
}

TEST(HD3DVideoAreaUnit, EditKeepsARenameMadeInTheLibrary)
{
    Device device;
    struct Case {
        const char *name;
        int subType;
        const char *url;
        // Works the dialog as a user would, for the kind in question. The matching expectEdited is
        // applied to the stored file and to the unit's own record, since both must carry the edit.
        std::function<void(QDialog *)> confirm;
        std::function<void(const Lumo::HVideoResourceFileDetailData &)> expectEdited;
    };
    const Case cases[] = {
        {"decoder", 0, "\"/media/clip.mp4\"",
         [](QDialog *dialog) {
             // The box is ticked before the radio button, because click() does nothing on a
             // disabled button and the choice may depend on the box.
             dialog->findChild<QCheckBox *>("enableVideoDecoder")->click();
             dialog->findChild<QRadioButton *>("softwareAcceleration")->click();
             dialog->findChild<QPushButton *>("pushButtonOk")->click();
         },
         [](const Lumo::HVideoResourceFileDetailData &data) {
             EXPECT_TRUE(data.enableVideoDecoder);
             EXPECT_FALSE(data.hardwareAcceleration);
         }},
        {"desktop", 2, "-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto",
         [](QDialog *dialog) {
             dialog->findChild<QRadioButton *>("D3D")->click();
             dialog->findChild<QPushButton *>("pushButtonOk")->click();
         },
         [](const Lumo::HVideoResourceFileDetailData &data) { EXPECT_TRUE(data.desktopMediaD3D); }},
        {"network address", 1, "\"rtsp://cam.local/live\"",
         [](QDialog *dialog) {
             auto *edit = dialog->findChild<QLineEdit *>("lineEdit");
             edit->setText("rtsp://cam.local/other");
             // setText() does not emit editingFinished, so the signal is sent by hand as if the
             // user had left the field.
             emit edit->editingFinished();
             dialog->findChild<QPushButton *>("pushButtonOk")->click();
         },
         [](const Lumo::HVideoResourceFileDetailData &data) { EXPECT_EQ(data.url, "rtsp://cam.local/other"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString lmpr = WriteVideoResource(c.subType, c.url);
        VideoUnit unit(1, QFile::encodeName(lmpr).constData());
        ASSERT_TRUE(InitOn(unit, device));
        // The library renames the resource in its file while the area plays.
        Lumo::HVideoResourceFile library;
        // The unit has loaded its record by now and still holds the old name. Edit() therefore has
        // to bring its change into what the file says at that time; writing its own copy back
        // would undo the rename.
        ASSERT_TRUE(library.Load(lmpr));
        library.name = "Renamed in the library";
        ASSERT_TRUE(library.Save(lmpr));

        ModalDialogs::Closer closer(c.confirm);
        EXPECT_EQ(unit.Edit(), 1);
        Lumo::HVideoResourceFile stored;
        ASSERT_TRUE(stored.Load(lmpr));
        EXPECT_EQ(stored.name, "Renamed in the library");
        c.expectEdited(stored.data);
        // The unit's record must take over the rename along with the edit, or its next write would
        // bring the old name back.
        c.expectEdited(unit.Record().data);
        EXPECT_EQ(unit.Record().name, "Renamed in the library");
    }
}

TEST(HD3DVideoAreaUnit, AConfirmedDecoderStaysAfterFramesHavePlayed)
{
    Device device;
    SharedFrame frame(device);
    for (const bool hardware : {true, false}) {
        SCOPED_TRACE(hardware ? "hardware chosen" : "software chosen");
        FakePlayers players;
        const QString lmpr = WriteVideoResource(0, "\"/media/clip.mp4\"");
        {
            // This unit lives in its own block and is gone before the playing one is made, so the
            // choice can reach the second unit through the file alone.
            VideoUnit editing(1, QFile::encodeName(lmpr).constData());
            ASSERT_TRUE(InitOn(editing, device));
            ModalDialogs::Closer closer([hardware](QDialog *dialog) {
                dialog->findChild<QCheckBox *>("enableVideoDecoder")->click();
                dialog->findChild<QRadioButton *>(hardware ? "hardwareAcceleration" : "softwareAcceleration")->click();
                dialog->findChild<QPushButton *>("pushButtonOk")->click();
            });
            ASSERT_EQ(editing.Edit(), 1);
        }
        auto unit = Started(device, lmpr);
        FakePlayer *player = players.WaitForRunning();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->options.hardwareDecoding, hardware) << "the player is asked for the choice";
        // The frames are decoded the opposite way to the choice, as when the chosen decoder was
        // not used. What the player reports must not replace what the user confirmed.
        for (int i = 0; i < 3; ++i)
            player->Deliver(&frame.handle, !hardware);
        unit->ExitUpdateTextrueThread();
        Lumo::HVideoResourceFile stored;
        ASSERT_TRUE(stored.Load(lmpr));
        EXPECT_TRUE(stored.data.enableVideoDecoder);
        EXPECT_EQ(stored.data.hardwareAcceleration, hardware);
        EXPECT_FALSE(stored.data.noSettingVideoDecoder);
        EXPECT_EQ(unit->Record().data.hardwareAcceleration, hardware) << "the next Edit offers the choice";
    }
}

TEST(HD3DVideoAreaUnit, AChoiceMadeInTheLibraryWhileTheAreaPlaysStays)
{
    Device device;
    SharedFrame frame(device);
    FakePlayers players;
    const QString lmpr = WriteVideoResource(0, "\"/media/clip.mp4\"");
    auto unit = Started(device, lmpr);
    FakePlayer *player = players.WaitForRunning();
    ASSERT_NE(player, nullptr);
    Lumo::HVideoResourceFile library;
    ASSERT_TRUE(library.Load(lmpr));
    // Clearing noSettingVideoDecoder marks the decoder as chosen. The unit was started earlier, so
    // its record does not know this yet.
    library.data.noSettingVideoDecoder = false;
    library.data.enableVideoDecoder = true;
    library.data.hardwareAcceleration = true;
    ASSERT_TRUE(library.Save(lmpr));
    const QByteArray chosen = ReadFile(lmpr);

    // Software frames arrive while the file asks for hardware. The unit must notice the choice in
    // the file instead of recording the decoder it sees, so the bytes stay the same and its record
    // catches up.
    for (int i = 0; i < 3; ++i)
        player->Deliver(&frame.handle, false);
    unit->ExitUpdateTextrueThread();
    EXPECT_EQ(ReadFile(lmpr), chosen);
    EXPECT_TRUE(unit->Record().data.hardwareAcceleration) << "the area's record takes the choice";
    EXPECT_FALSE(unit->Record().data.noSettingVideoDecoder);
}

// A video file that is missing or cannot be read says so on its area's row
// (with no position or length it does not play) and in the log with its path;
// a clip that plays shows its position and length.
TEST(HD3DVideoAreaUnit, AFileMissingOrUnreadableSaysSoOnItsRowAndInTheLog)
{
    const QString garbled = TestEnvironment::TempRoot() + "/garbled.mp4";
    QFile garbage(garbled);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // Writes 6400 bytes of text under a video's name, so the file exists and has content but
    // cannot be opened as a clip. It is closed before a unit looks at it, so the bytes are on
    // disk.
    ASSERT_GT(garbage.write(QByteArray("not a video at all, just bytes. ").repeated(200)), 0);
    garbage.close();
    const QString clip = MediaClips::Testsrc(64, 48, 1.0);
    ASSERT_FALSE(clip.isEmpty());
    struct Case {
        const char *name;
        QString file;
        Lumo::HSourceState want;
        QString rowText;
        const char *logged; // null: nothing
    };
    const Case cases[] = {
        {"missing", TestEnvironment::TempRoot() + "/gone.mp4", Lumo::HSourceState::Missing, "File missing",
         "its file is missing"},
        {"garbled", garbled, Lumo::HSourceState::Unreadable, "File cannot be read", "its file cannot be read"},
        {"a clip", clip, Lumo::HSourceState::Playable, "00:00/00:20", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Device device;
        FakePlayers players;
        // The stored length is 20000 ms, and this is what the playable row shows as 00:20,
        // although the real clip runs for one second.
        const QString lmpr = WriteVideoResource(0, '"' + c.file + '"', 20000);
        auto unit = Started(device, lmpr);
        ASSERT_NE(unit, nullptr);
        // The file is looked at before the player is made.
        ASSERT_NE(players.WaitForRunning(), nullptr);
        EXPECT_EQ(unit->CopyStateRecords().state->sourceState, c.want);
        if (c.logged) {
            // The line may reach the log later than the state shows the fault, so it is waited
            // for. It has to hold the reason and the path together, which ties it to this case's
            // file.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return GeneralLog().contains(QString("%1: %2").arg(c.logged, c.file)); },
                TestPatience::EffectMs));
        }
        HVideoAreaPlayState row;
        row.Init(lmpr, QSize(0, 48), QSize(64, 36), unit->GetId(), "row");
        row.show();
        EXPECT_EQ(AreaPanelFixtures::RowTimeText(row, *unit), c.rowText);
        unit->ExitUpdateTextrueThread();
    }
}

