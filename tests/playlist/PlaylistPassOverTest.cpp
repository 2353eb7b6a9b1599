// Entries whose source cannot be shown, on a driven clock: the list passes
// them over at once with the reason for their rows and the log, holds each for
// its time when none can be shown, and plays a file put back at its next pass.
#include "DrivenListTest.h"
#include "MediaClips.h"
#include "PlaylistFixtures.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace AreaUnitFixtures;
using namespace PlaylistFixtures;
using namespace UploadProbe;
using Lumo::HSourceState;

namespace {

// The plug-in's core is linked into this test program, which logs as itself.
QString PlaylistLog()
{
    return TestEnvironment::ModuleLog("playlist_tests");
}

QString Written(const QString &name, const QByteArray &bytes)
{
    const QString path = TestEnvironment::TempRoot() + "/" + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

class PlaylistPassOverTest : public DrivenListTest {
protected:
    // The current entry after a frame at that many milliseconds after the start.
    QString ItemAt(Unit &unit, qint64 ms)
    {
        FrameAt(unit, ms);
        return State(unit).currentItemId;
    }

    static HPlayingListAreaStateModel State(Unit &unit)
    {
        return *static_cast<HPlayingListAreaStateModel *>(unit.GetState());
    }

    static HSourceState SourceOf(Unit &unit, int position)
    {
        return State(unit).itemSourceStates.value(position, HSourceState::Playable);
    }

    const QString red = WritePicture(QSize(8, 8), Qt::red);
    const QString blue = WritePicture(QSize(8, 8), Qt::blue);
};

TEST_F(PlaylistPassOverTest, AnEntryThatCannotBeShownIsPassedOverAtOnceAndSaysWhy)
{
    const QString gone = TestEnvironment::TempRoot() + "/gone";
    const QString garbled = Written("garbled.png", QByteArray("not a picture at all").repeated(20));
    const QString document = Written("damaged.pdf", QByteArray("%PDF-1.4 cut short"));
    struct Case {
        const char *name;
        QString entry;
        HSourceState want;
        QString logged;
    };
    const Case cases[] = {
        {"the entry's resource file is gone", gone + "/entry.lmpr", HSourceState::Missing,
         "its file is missing: " + gone + "/entry.lmpr"},
        {"a video file is gone", WriteVideoEntry(gone + "/clip.mp4"), HSourceState::Missing,
         "its file is missing: " + gone + "/clip.mp4"},
        {"a picture is gone", WritePictureEntry(gone + "/photo.png"), HSourceState::Missing,
         "its file is missing: " + gone + "/photo.png"},
        {"a picture is no picture", WritePictureEntry(garbled), HSourceState::Unreadable,
         "its file cannot be read: " + garbled},
        {"a document without pages", WriteDocumentEntry({}, 1), HSourceState::Missing, "report.docx"},
        {"a damaged document without pages", WriteDocumentEntry({}, 1), HSourceState::NoPages,
         "its document has no pages: " + TestEnvironment::TempRoot() + "/report.docx"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(TestEnvironment::TempRoot() + "/report.docx");
        if (c.want == HSourceState::NoPages) {
            // The document entries' source is report.docx: there, it made no pages.
            ASSERT_TRUE(QFile::copy(document, TestEnvironment::TempRoot() + "/report.docx"));
        }
        clock.Set(kStartMs * kNsPerMs);
        auto unit = Made({{WritePictureEntry(red), 5000}, {c.entry, 20000}, {WritePictureEntry(blue), 5000}});
        ASSERT_TRUE(unit);
        ASSERT_EQ(ItemAt(*unit, 4990), "item0");
        ItemAt(*unit, 5010);
        EXPECT_EQ(ItemAt(*unit, 5030), "item2") << "passed over at once, not held for its 20 s";
        EXPECT_EQ(SourceOf(*unit, 1), c.want);
        EXPECT_EQ(SourceOf(*unit, 0), HSourceState::Playable);
        EXPECT_EQ(SourceOf(*unit, 2), HSourceState::Playable);
        EXPECT_TRUE(Eventually([&] { return PlaylistLog().contains(c.logged); })) << c.logged.toStdString();
        // The next entry has its whole time, and the list goes round.
        EXPECT_EQ(ItemAt(*unit, 10000), "item2");
        EXPECT_EQ(ItemAt(*unit, 10050), "item0");
    }
}

TEST_F(PlaylistPassOverTest, AFilePutBackPlaysAtTheNextPass)
{
    const QString photo = TestEnvironment::TempRoot() + "/put-back/photo.png";
    QFile::remove(photo);
    auto unit = Made({{WritePictureEntry(red), 5000}, {WritePictureEntry(photo), 20000}});
    ASSERT_TRUE(unit);
    ItemAt(*unit, 5010);
    ASSERT_EQ(ItemAt(*unit, 5030), "item0") << "passed over";
    ASSERT_EQ(SourceOf(*unit, 1), HSourceState::Missing);

    ASSERT_TRUE(QDir().mkpath(TestEnvironment::TempRoot() + "/put-back"));
    ASSERT_TRUE(QFile::copy(blue, photo));
    EXPECT_EQ(ItemAt(*unit, 10040), "item1") << "the list looks again when it comes to the entry";
    EXPECT_EQ(SourceOf(*unit, 1), HSourceState::Playable);
    EXPECT_EQ(ItemAt(*unit, 30000), "item1") << "and gives it its time";
}

// With nothing that can be shown, each entry keeps its time: the list neither
// spins through them nor stops looking.
TEST_F(PlaylistPassOverTest, WhenNoEntryCanBeShownEachKeepsItsTime)
{
    const QString gone = TestEnvironment::TempRoot() + "/gone-too";
    auto unit = Made({{WritePictureEntry(gone + "/a.png"), 5000}, {WritePictureEntry(gone + "/b.png"), 5000}});
    ASSERT_TRUE(unit);
    ItemAt(*unit, 0);
    ItemAt(*unit, 10);
    ASSERT_EQ(ItemAt(*unit, 20), "item0") << "each passed over once";
    for (qint64 ms = 100; ms < 5000; ms += 500)
        EXPECT_EQ(ItemAt(*unit, ms), "item0");
    EXPECT_EQ(ItemAt(*unit, 5030), "item1");
    EXPECT_EQ(ItemAt(*unit, 10040), "item0");
    EXPECT_EQ(SourceOf(*unit, 0), HSourceState::Missing);
    EXPECT_EQ(SourceOf(*unit, 1), HSourceState::Missing);
}

// Through the real player: a clip cut after its header plays no picture. The
// list passes it over as soon as the player finds that, and while the file
// stays as it is it is not opened again.
TEST_F(PlaylistPassOverTest, AClipWithoutPicturesIsPassedOverAsThePlayerFindsIt)
{
    const QString clip = MediaClips::HeaderOnly(30.0);
    ASSERT_FALSE(clip.isEmpty());
    std::atomic<int> frames{0};
    auto unit = Made({{WriteVideoEntry(clip), 30000, 30000}, {WritePictureEntry(blue), 5000}},
                     [&](const IHPlaylistPlayer::Options &options) {
                         return std::make_unique<RecordingPlayer>(options, log, frames);
                     });
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    ASSERT_EQ(ItemAt(*unit, 10), "item0");
    ASSERT_TRUE(Eventually([&] { return ItemAt(*unit, 20) == "item1"; })) << "passed over long before its 30 s";
    EXPECT_EQ(SourceOf(*unit, 0), HSourceState::Unreadable);
    EXPECT_EQ(frames, 0);
    const int made = log->Made();
    const int uploads = unit->uploads;
    EXPECT_EQ(ItemAt(*unit, 5030), "item0") << "the next pass";
    EXPECT_EQ(ItemAt(*unit, 5050), "item1") << "passed over again at once";
    ASSERT_TRUE(Eventually([&] { return unit->uploads > uploads; })) << "the picture after it shows again";
    EXPECT_EQ(log->Made(), made) << "the unchanged file is not opened again";
    EXPECT_EQ(SourceOf(*unit, 0), HSourceState::Unreadable);
    unit->ExitUpdateTextrueThread();
}

} // namespace
