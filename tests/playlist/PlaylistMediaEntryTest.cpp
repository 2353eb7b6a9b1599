// Video entries played by the real player whose source does not give the list
// their time: a network stream from a server of the test, and a clip that is
// overwritten while it plays. The list keeps its own clock.
#include "AreaUnitFixtures.h"
#include "LoopbackStream.h"
#include "MediaClips.h"
#include "PlaylistFixtures.h"
#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

using namespace AreaUnitFixtures;
using namespace PlaylistFixtures;
using namespace UploadProbe;

namespace {

constexpr qint64 kStartMs = 1'000'000;
constexpr qint64 kNsPerMs = 1'000'000;
constexpr qint64 kEntryMs = 5000;

QString CurrentItem(Lumo::IHD3DAreaUnitBase &unit)
{
    return static_cast<HPlayingListAreaStateModel *>(unit.GetState())->currentItemId;
}

// A stream served once for 2 s as the middle entry of 5 s between two
// pictures: the player knows no length for it, and its position runs from 0 to
// 2 s. The entry ends after its own time, in a loop and over passes, while the
// stream plays, once it has ended, when it is away and when it is back.
TEST(PlaylistMediaEntry, AStreamThatEndsGoesOnAfterTheEntrysTime)
{
    struct Case { const char *name; int passes; int endMode; bool endsFirst; bool comesBack; };
    const Case cases[] = {{"a loop, the stream playing, then away in the second pass", 0, 0, false, false},
                          {"two passes and hold, the stream ended, then back in the second", 2, 1, true, true}};
    const QString clip = MediaClips::Testsrc(64, 48, 2.0);
    ASSERT_FALSE(clip.isEmpty());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock(kStartMs * kNsPerMs);
        Device device;
        auto log = std::make_shared<PlayerLog>();
        std::atomic<int> frames{0};
        auto stream = std::make_unique<LoopbackStream>(clip, LoopbackStream::ClosedServerPort());
        ASSERT_TRUE(stream->Listening());
        const quint16 port = stream->Port();
        const QList<Entry> entries = {{WritePictureEntry(WritePicture(QSize(8, 8), Qt::red)), kEntryMs},
                                      {WriteVideoEntry(stream->Url()), kEntryMs},
                                      {WritePictureEntry(WritePicture(QSize(8, 8), Qt::blue)), kEntryMs}};
        Unit unit(1, QFile::encodeName(WritePlaylist(entries)).constData(),
                  [&](const IHPlaylistPlayer::Options &options) {
                      return std::make_unique<RecordingPlayer>(options, log, frames);
                  });
        ASSERT_TRUE(InitOn(unit, device));
        unit.Initializing();
        if (c.passes > 0) {
            HPlayingListAreaStateModel request = *static_cast<HPlayingListAreaStateModel *>(unit.GetState());
            request.playMode = 2;
            request.playTimesNum = c.passes;
            request.playFinishMode = c.endMode;
            unit.UpdateAreaState(&request, nullptr);
        }
        StartAsTheEngineDoes(unit);
        const auto itemAt = [&](qint64 ms) {
            clock.Set((kStartMs + ms) * kNsPerMs);
            unit.UpdateFrameTime((kStartMs + ms) * kNsPerMs);
            return CurrentItem(unit);
        };

        const qint64 listMs = 3 * kEntryMs;
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass);
            const qint64 begin = pass * listMs;
            if (pass == 1 && c.comesBack) {
                stream = std::make_unique<LoopbackStream>(clip, port);
                ASSERT_TRUE(stream->Listening());
            }
            EXPECT_EQ(itemAt(begin + kEntryMs - 1), QString("item0"));
            ASSERT_EQ(itemAt(begin + kEntryMs + 1), QString("item1"));
            if (pass == 0 || c.comesBack) {
                // The stream plays: its player has a position past the start.
                const int before = frames;
                ASSERT_TRUE(Eventually([&] { return frames >= before + 5; }));
                if (c.endsFirst) {
                    ASSERT_TRUE(stream->WaitForEnd());
                }
            }
            EXPECT_EQ(itemAt(begin + 2 * kEntryMs - 1), QString("item1"));
            EXPECT_EQ(itemAt(begin + 2 * kEntryMs + 1), QString("item2"));
        }
        if (c.passes > 0) {
            EXPECT_EQ(itemAt(2 * listMs + 1), QString("item2")) << "holds on the last entry";
            EXPECT_TRUE(unit.PlayFinish());
            EXPECT_EQ(itemAt(3 * listMs), QString("item2"));
        } else {
            EXPECT_EQ(itemAt(2 * listMs + 1), QString("item0"));
            EXPECT_EQ(itemAt(2 * listMs + kEntryMs + 1), QString("item1"));
        }
        unit.ExitUpdateTextrueThread();
    }
}

// A clip of 20 s, the entry two passes of it, overwritten with noise half a
// second in: the list goes on to the next entry as soon as the player finds it,
// and passes the entry over while the file stays as it is.
TEST(PlaylistMediaEntry, AClipThatTurnsUnreadableIsPassedOver)
{
    constexpr qint64 kVideoEntryMs = 40000;
    const QString clip = MediaClips::Testsrc(64, 48, 20.0);
    ASSERT_FALSE(clip.isEmpty());
    const QString playing = TestEnvironment::TempRoot() + "/garbled-in-a-list.mp4";
    QFile::remove(playing); // a repeated run finds the garbled copy of the run before
    ASSERT_TRUE(QFile::copy(clip, playing));
    FakeClock clock(kStartMs * kNsPerMs);
    Device device;
    auto log = std::make_shared<PlayerLog>();
    std::atomic<int> frames{0};
    const QList<Entry> entries = {{WriteVideoEntry(playing), kVideoEntryMs, 20000},
                                  {WritePictureEntry(WritePicture(QSize(8, 8), Qt::blue)), kEntryMs}};
    Unit unit(1, QFile::encodeName(WritePlaylist(entries)).constData(), [&](const IHPlaylistPlayer::Options &options) {
        return std::make_unique<RecordingPlayer>(options, log, frames);
    });
    ASSERT_TRUE(InitOn(unit, device));
    unit.Initializing();
    StartAsTheEngineDoes(unit);
    const auto itemAt = [&](qint64 ms) {
        clock.Set((kStartMs + ms) * kNsPerMs);
        unit.UpdateFrameTime((kStartMs + ms) * kNsPerMs);
        return CurrentItem(unit);
    };
    ASSERT_EQ(itemAt(1), QString("item0"));
    ASSERT_TRUE(Eventually([&] { return frames >= 12; })) << "the clip plays";
    ASSERT_TRUE(MediaClips::Garble(playing));
    ASSERT_TRUE(Eventually([&] {
        itemAt(1);
        return TestEnvironment::ModuleLog("Mediadeck").contains("Media source stopped");
    }));
    EXPECT_TRUE(Eventually([&] { return itemAt(2) == QString("item1"); })) << "long before the entry's time";
    EXPECT_EQ(static_cast<HPlayingListAreaStateModel *>(unit.GetState())->itemSourceStates.value(0),
              Lumo::HSourceState::Unreadable);
    EXPECT_EQ(itemAt(kEntryMs + 1), QString("item1"));
    EXPECT_EQ(itemAt(kEntryMs + 3), QString("item0")) << "the next pass comes to it";
    EXPECT_EQ(itemAt(kEntryMs + 5), QString("item1")) << "and passes it over again";
    unit.ExitUpdateTextrueThread();
}

// A list whose only entry is a video whose file is away when the list starts:
// the entry holds its time on a black area, said missing, and its video plays
// once the file is back, within the entry's time.
TEST(PlaylistMediaEntry, AVideoWhoseFileWasAwayPlaysOnceItIsBack)
{
    constexpr qint64 kVideoEntryMs = 60000;
    const QString clip = MediaClips::Testsrc(64, 48, 20.0);
    ASSERT_FALSE(clip.isEmpty());
    const QString playing = TestEnvironment::TempRoot() + "/away-in-a-list.mp4";
    const QString away = playing + ".away";
    QFile::remove(playing);
    QFile::remove(away);
    ASSERT_TRUE(QFile::copy(clip, away));
    FakeClock clock(kStartMs * kNsPerMs);
    Device device;
    auto log = std::make_shared<PlayerLog>();
    std::atomic<int> frames{0};
    const QList<Entry> entries = {{WriteVideoEntry(playing), kVideoEntryMs, 20000}};
    Unit unit(1, QFile::encodeName(WritePlaylist(entries)).constData(), [&](const IHPlaylistPlayer::Options &options) {
        return std::make_unique<RecordingPlayer>(options, log, frames);
    });
    ASSERT_TRUE(InitOn(unit, device));
    unit.Initializing();
    StartAsTheEngineDoes(unit);
    const auto itemAt = [&](qint64 ms) {
        clock.Set((kStartMs + ms) * kNsPerMs);
        unit.UpdateFrameTime((kStartMs + ms) * kNsPerMs);
        return CurrentItem(unit);
    };
    const auto sourceState = [&] {
        return static_cast<HPlayingListAreaStateModel *>(unit.GetState())->itemSourceStates.value(0);
    };
    ASSERT_EQ(itemAt(1), QString("item0"));
    ASSERT_EQ(itemAt(2), QString("item0"));
    EXPECT_EQ(sourceState(), Lumo::HSourceState::Missing);
    EXPECT_EQ(itemAt(10000), QString("item0")) << "it holds its time";
    EXPECT_EQ(frames, 0);

    ASSERT_TRUE(QFile::rename(away, playing));
    EXPECT_EQ(itemAt(13100), QString("item0"));
    ASSERT_TRUE(Eventually([&] { return frames >= 5; })) << "its video plays within a few seconds of its return";
    EXPECT_EQ(sourceState(), Lumo::HSourceState::Playable);
    EXPECT_EQ(itemAt(13200), QString("item0"));
    unit.ExitUpdateTextrueThread();
}

} // namespace
