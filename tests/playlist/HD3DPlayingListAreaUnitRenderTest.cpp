// The playlist area's texture thread on the software device: what each entry
// kind uploads, the player it makes, and its clock ticks across restarts.
#include "AreaUnitFixtures.h"
#include "MediaClips.h"
#include "PlaylistFixtures.h"
#include "QtPrinters.h"
#include "TestEnvironment.h"

#include "HTextImageAlign.h"
#include "generators/HCreateImgCountDialog.h"
#include "generators/HCreateImgWeatherDialog.h"

#include <HFontSubstitution.h>
#include <QCryptographicHash>
#include <QFile>
#include <QMovie>
#include <QApplication>
#include <QPainter>
#include <QPointer>

#include <gtest/gtest.h>

#include <thread>

using namespace AreaUnitFixtures;
using namespace PlaylistFixtures;
using namespace UploadProbe;

namespace {

// The driven clock starts at a million milliseconds, not at zero. Milliseconds times kNsPerMs give
// the nanoseconds the clock and the frame stamps take: the start is 1,000,000 * 1,000,000 = 10^12
// ns.
constexpr qint64 kStartMs = 1'000'000;
constexpr qint64 kNsPerMs = 1'000'000;

// A file that cannot be opened gives an empty array, which equals no SHA-256 digest, so a file
// lost between two calls does not compare equal to its earlier digest.
QByteArray Digest(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

// A white square of `side` at (x, y) on a transparent picture.
QImage Marked(QSize size, QRect mark)
{
    QImage picture(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without this fill InkBox could count leftovers outside
    // the mark.
    picture.fill(Qt::transparent);
    // The painter is a temporary that ends with this statement, so nothing is painting on the
    // picture when it is returned.
    QPainter(&picture).fillRect(mark, Qt::white);
    return picture;
}

// The box of pixels that are not fully transparent.
QRect InkBox(const QImage &picture)
{
    // Starts null, and uniting a null rectangle with another gives the other. The box therefore
    // stays null when no pixel has ink, which the blank-picture test asks for with isNull().
    QRect box;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) != 0)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Shares one software device, one driven clock and one player log between the unit a test makes
// and its checks. Tests keep the unit in a local variable, so it is destroyed before TearDown runs
// and before these members go.
class PlaylistRenderTest : public ::testing::Test {
protected:
    void SetUp() override { Lumo::HFontSubstitution::Install(); }
    // Objects given to deleteLater() wait for an event loop, and none runs between tests. Deleting
    // them here keeps a generator of one test out of the next one's Generators() list, where
    // exactly one is expected.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Writes the entries to a playlist file and builds a unit on it. An empty factory selects the
    // logging fake players. Gives null when the unit cannot be initialised on the device, so
    // callers assert the result before using it.
    std::unique_ptr<Unit> Made(const QList<Entry> &entries, IHPlaylistPlayer::Factory factory = {})
    {
        auto unit = std::make_unique<Unit>(1, QFile::encodeName(WritePlaylist(entries)).constData(),
                                           factory ? factory : FakeFactory(log));
        // The move must be explicit: a conditional expression does not move a local by itself as a
        // plain return would, and a unique_ptr cannot be copied.
        return InitOn(*unit, device) ? std::move(unit) : nullptr;
    }

    // Sets the clock and the frame's stamp to the same instant, counted from the start and not
    // from the frame before: 2010 means 1,002,010 ms on the clock.
    void FrameAt(Unit &unit, qint64 ms)
    {
        clock.Set((kStartMs + ms) * kNsPerMs);
        unit.UpdateFrameTime((kStartMs + ms) * kNsPerMs);
    }

    FakeClock clock{kStartMs * kNsPerMs};
    FakeLocalTime local{QDateTime(QDate(2024, 2, 28), QTime(12, 0, 0))};
    Device device;
    // Shared because the tests go on reading it after a player has gone, as when they check that
    // none is alive.
    std::shared_ptr<PlayerLog> log = std::make_shared<PlayerLog>();
};

TEST(PlaylistTextAlignment, PlacesTheTextBoxByBothAlignments)
{
    struct Case { const char *name; int hAlign; int vAlign; QRect want; };
    // The 20 x 10 mark leaves 80 x 40 of the 100 x 50 picture free: centring gives half of that,
    // (40, 20), and right bottom all of it, (80, 40). It starts off every expected place, so an
    // unmoved picture fails each case.
    const QRect mark(10, 5, 20, 10);
    const Case cases[] = {{"left top", 0, 0, QRect(0, 0, 20, 10)},
                          {"centre centre", 1, 1, QRect(40, 20, 20, 10)},
                          {"right bottom", 2, 2, QRect(80, 40, 20, 10)},
                          {"unknown values: left top", 7, -1, QRect(0, 0, 20, 10)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage out = HTextImageAlign::Realigned(Marked(QSize(100, 50), mark), c.hAlign, c.vAlign);
        EXPECT_EQ(out.size(), QSize(100, 50));
        EXPECT_EQ(InkBox(out), c.want);
    }
}

TEST(PlaylistTextAlignment, APictureWithoutInkComesOutFullyTransparent)
{
    QImage black(40, 20, QImage::Format_ARGB32);
    black.fill(QColor(0, 0, 0, 255)); // opaque but blank: only red, green and blue count
    EXPECT_TRUE(InkBox(HTextImageAlign::Realigned(black, 2, 1)).isNull());
}

TEST_F(PlaylistRenderTest, ATextEntryGoesUpRealignedAndItsFileStaysUntouched)
{
    const QString picture = TestEnvironment::TempRoot() + "/notice.png";
    // PNG keeps the alpha channel and every pixel exactly, and InkBox finds the mark by its alpha.
    ASSERT_TRUE(Marked(QSize(100, 50), QRect(10, 5, 20, 10)).save(picture, "PNG"));
    const QByteArray before = Digest(picture);
    auto unit = Made({{WriteTextEntry(picture, 2, 1), 5000}});
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads >= 1; }));
    // Alignments 2 and 1 put the mark at x = 100 - 20 = 80 and y = (50 - 10) / 2 = 20.
    EXPECT_EQ(InkBox(unit->LastPicture()), QRect(80, 20, 20, 10)) << "flush right, vertically centred";
    // The texture thread is stopped before the second digest, so the comparison also covers
    // whatever it did up to its end.
    unit->ExitUpdateTextrueThread();
    EXPECT_EQ(Digest(picture), before);
}

TEST_F(PlaylistRenderTest, AnUnreadableTextPictureUploadsNothingAndLeavesTheFile)
{
    const QString picture = TestEnvironment::TempRoot() + "/broken.png";
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closing flushes the buffered bytes, so the unit finds the whole broken file on disk.
    file.close();
    auto unit = Made({{WriteTextEntry(picture, 1, 1), 5000}, {WritePictureEntry(WritePicture(QSize(8, 8), Qt::red)), 5000}});
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    unit->PlayNext(); // the picture after it shows once the text entry was passed over
    ASSERT_TRUE(Eventually([&] { return unit->uploads >= 1; }));
    // Only the second entry's picture is 8 x 8, so the size tells which entry was uploaded.
    EXPECT_EQ(unit->LastSize(), QSize(8, 8));
    unit->ExitUpdateTextrueThread();
    QFile after(picture);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), QByteArray("not a picture"));
}

TEST_F(PlaylistRenderTest, ADocumentEntryShowsItsPagesInARowOrAColumnByItsEffect)
{
    // Two pages of 60 x 40 make 120 x 40 side by side (effect 1) and 60 x 80 on top of each other
    // (effect 3), so the size alone tells the layouts apart.
    const QStringList pages = {WritePicture(QSize(60, 40), Qt::blue), WritePicture(QSize(60, 40), Qt::green)};
    const struct {
        int effect;
        QSize content;
    } cases[] = {{1, {120, 40}}, {3, {60, 80}}};
    for (const auto &c : cases) {
        auto unit = Made({{WriteDocumentEntry(pages, c.effect), 5000}});
        ASSERT_TRUE(unit);
        StartAsTheEngineDoes(*unit);
        EXPECT_TRUE(Eventually([&] {
            const SIZE content = unit->GetAreaTexSize();
            return QSize(int(content.cx), int(content.cy)) == c.content;
        })) << "the pages go up as one picture, effect " << c.effect;
        unit->ExitUpdateTextrueThread();
    }
}

TEST_F(PlaylistRenderTest, AGifLoopEndsWhenThePictureAfterItStarts)
{
    const QString gif = TestEnvironment::TempRoot() + "/spinner.gif";
    // One second at 20 frames a second gives about 20 frames, enough for the three uploads awaited
    // below, which a still picture's single upload would not reach.
    ASSERT_TRUE(MediaClips::RunFfmpeg({"-y", "-f", "lavfi", "-i", "testsrc=size=40x30:rate=20", "-t", "1", gif}));
    auto unit = Made({{WritePictureEntry(gif), 2000}, {WritePictureEntry(WritePicture(QSize(24, 12), Qt::blue)), 2000}});
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads >= 3; })) << "the GIF plays frame by frame";
    EXPECT_EQ(unit->LastSize(), QSize(40, 30));
    FrameAt(*unit, 0);
    // 10 ms past the GIF's 2000 ms, counted from the frame at 0, so this frame moves the list on
    // to the picture.
    FrameAt(*unit, 2010);
    // One texture thread: the picture goes up only after the GIF loop returned.
    ASSERT_TRUE(Eventually([&] { return unit->LastSize() == QSize(24, 12); }));
}

TEST_F(PlaylistRenderTest, AnAnalogClockStillTicksAfterARestart)
{
    // A minute is far longer than the two seconds the test advances, so the entry cannot end and
    // pass for a missing tick.
    auto unit = Made({{WriteAnalogClockEntry(), 60000}});
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads >= 1; }));
    for (int restart = 0; restart < 3; ++restart) {
        unit->ExitUpdateTextrueThread();
        StartAsTheEngineDoes(*unit);
    }
    // From here each upload waits in the texture thread until LetGo(), so the test sees them one
    // at a time. An empty size from HeldUpload() counts as no upload having come.
    unit->HoldUploads();
    ASSERT_FALSE(unit->HeldUpload().isEmpty()) << "the restarts' init slots show the clock";
    // A wake-up of the restarts may still be left for the first second; none
    // is left for the second one, which only the tick can answer.
    for (int second = 0; second < 2; ++second) {
        // The clock moves while the thread is still held, so the new second is already there when
        // it runs on.
        clock.AdvanceMs(1000);
        unit->LetGo();
        ASSERT_FALSE(unit->HeldUpload().isEmpty()) << "second " << second;
    }
    // Lets the thread out of its last held upload before the unit is destroyed at the end of the
    // test.
    unit->LetGo();
}

TEST_F(PlaylistRenderTest, TheVideoPlayerTakesTheDecodingChoice)
{
    struct Case { const char *name; bool option; bool ownDecoder; bool ownHardware; bool want; };
    // The last case sets the two choices against each other: the area's option is on, the entry
    // decides for itself and says no, and the player must be told no.
    const Case cases[] = {{"the area's option on", true, false, false, true},
                          {"the area's option off", false, false, true, false},
                          {"the entry's own choice wins", true, true, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto unit = Made({{WriteVideoEntry(StandInClip(), c.ownDecoder, c.ownHardware), 5000}});
        ASSERT_TRUE(unit);
        int on = 1;
        // The option travels as a pointer, and null stands for off.
        unit->SetOpt("hwaccele", c.option ? &on : nullptr);
        // The log is shared by all the cases, so a new player shows only as a count above the one
        // taken before the start.
        const int made = log->Made();
        StartAsTheEngineDoes(*unit);
        ASSERT_TRUE(Eventually([&] { return log->Made() > made; }));
        EXPECT_EQ(log->Last().hardwareDecoding, c.want);
        EXPECT_EQ(log->Last().source, (QStringLiteral("\"") + StandInClip() + QStringLiteral("\"")).toStdString());
    }
}

TEST_F(PlaylistRenderTest, ExtraVolumeReachesThePlayingVideo)
{
    auto unit = Made({{WriteVideoEntry(StandInClip()), 5000}});
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    // The volume is checked on a live player, so the test first waits until the player has been
    // started, the unit reports playing and the log counts one player alive.
    ASSERT_TRUE(Eventually([&] { return log->Calls().contains("StartRun") && unit->PlayState() == 0; }));
    ASSERT_TRUE(Eventually([&] { return log->alive == 1; }));
    unit->UpdateGlobalVolume(50);
    unit->SetExtraDataJson("");
    // The player gets the global volume as a percentage of the area's: 50 * 60 / 100 = 30, as
    // empty extra data leaves the area's 60 alone. With 30 from the extra data it becomes 50 * 30
    // / 100 = 15.
    EXPECT_EQ(log->volume, 50 * 60 / 100) << "only the global volume changed it";
    unit->SetExtraDataJson(R"({"volume":30})");
    EXPECT_EQ(log->volume, 15);
}

TEST_F(PlaylistRenderTest, AVideoWhosePlayerShowsNothingKeepsItsDurationThenTheNextEntryPlays)
{
    auto unit = Made({{WriteVideoEntry(StandInClip()), 3000}, {WritePictureEntry(WritePicture(QSize(16, 16), Qt::green)), 3000}});
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return log->Calls().contains("StartRun"); }));
    FrameAt(*unit, 0);
    FrameAt(*unit, 2990);
    // 10 ms before the video's 3000 ms are over nothing has been uploaded: an entry without a
    // visible frame is neither skipped early nor replaced by the next picture.
    EXPECT_EQ(unit->uploads, 0);
    FrameAt(*unit, 3010);
    ASSERT_TRUE(Eventually([&] { return unit->uploads >= 1; }));
    EXPECT_EQ(unit->LastSize(), QSize(16, 16));
    EXPECT_EQ(log->alive, 0) << "the video's player ended with its entry";
}

// Finds the generators among all top-level widgets of the application, not only one unit's, so a
// count of one holds only while no other unit's generator is alive.
template<class Generator>
QList<Generator *> Generators()
{
    QList<Generator *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *generator = qobject_cast<Generator *>(widget))
            found.append(generator);
    }
    return found;
}

QPixmap Filled(QSize size, QColor colour)
{
    QPixmap picture(size);
    picture.fill(colour);
    return picture;
}

// Delivers the queued picture and init slots now, while the texture thread is held.
void Deliver()
{
    QCoreApplication::sendPostedEvents();
}

TEST_F(PlaylistRenderTest, GeneratorEntriesShowTheirGeneratorsPictures)
{
    auto unit = Made({{WriteWeatherEntry(), 5000}, {WriteCountEntry(), 5000}});
    ASSERT_TRUE(unit);
    // Held before the start, so even the first upload stops and the test decides what is queued
    // before the thread goes on.
    unit->HoldUploads();
    StartAsTheEngineDoes(*unit);
    const auto weather = Generators<HCreateImgWeatherDialog>();
    const auto count = Generators<HCreateImgCountDialog>();
    ASSERT_EQ(weather.size(), 1);
    ASSERT_EQ(count.size(), 1);
    Deliver(); // the weather entry's init slot
    emit weather[0]->UpdateImageDataSingal(Filled(QSize(30, 20), Qt::yellow));
    ASSERT_EQ(unit->HeldUpload(), QSize(30, 20));

    unit->PlayNext();
    // The count picture is emitted and delivered while the thread still stands in the weather
    // upload; once let go, it finds the new entry's picture ready.
    emit count[0]->UpdateImageDataSingal(Filled(QSize(50, 10), Qt::red));
    Deliver();
    unit->LetGo();
    ASSERT_EQ(unit->HeldUpload(), QSize(50, 10));

    // Nothing is left to render now. A weather picture that comes during the
    // count entry does not show when the entry renders again (its init slot
    // runs as when it starts) ...
    emit weather[0]->UpdateImageDataSingal(Filled(QSize(40, 40), Qt::blue));
    emit unit->initCounterSignal();
    Deliver();
    unit->LetGo();
    ASSERT_EQ(unit->HeldUpload(), QSize(50, 10)) << "the weather picture shows on the count entry";

    // ... nor does it wake the entry: the next upload is the count's next
    // picture. A wrong wake-up shows only when the texture thread takes it
    // before that picture comes, hence a few rounds.
    for (int width = 60; width < 64; ++width) {
        emit weather[0]->UpdateImageDataSingal(Filled(QSize(40, 40), Qt::blue));
        Deliver();
        unit->LetGo();
        emit count[0]->UpdateImageDataSingal(Filled(QSize(width, 10), Qt::red));
        Deliver();
        ASSERT_EQ(unit->HeldUpload(), QSize(width, 10)) << "the weather picture woke the count entry";
    }
    unit->LetGo();
}

TEST_F(PlaylistRenderTest, DestroyedOnAWorkerTheGeneratorsAreReleasedFirst)
{
    auto unit = Made({{WriteCountEntry(), 5000}, {WriteWeatherEntry(), 5000}});
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    // A QPointer turns null when its object is deleted, so the checks at the end can ask about the
    // generators without touching freed memory.
    QPointer<HCreateImgCountDialog> count = Generators<HCreateImgCountDialog>().value(0);
    QPointer<HCreateImgWeatherDialog> weather = Generators<HCreateImgWeatherDialog>().value(0);
    ASSERT_TRUE(count && weather);
    QCoreApplication::processEvents();
    for (int tick = 0; tick < 5; ++tick)
        unit->TimerSecondChanging(); // ticks queued to the count generator
    // Set only after reset() has returned, so true means the unit's destructor has run to its end.
    // It is atomic because this thread polls it while the worker writes.
    std::atomic<bool> destroyed{false};
    std::thread worker([&] {
        unit.reset();
        destroyed = true;
    });
    EXPECT_TRUE(Eventually([&] { return destroyed.load(); }));
    worker.join();
    // Handling one event may post another, hence several rounds. processEvents() leaves deferred
    // deletions alone, so they are sent separately afterwards.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(count);
    EXPECT_FALSE(weather);
}

TEST_F(PlaylistRenderTest, TheRealPlayerDeliversFramesUntilTheThreadStops)
{
    const QString clip = MediaClips::Testsrc(64, 48, 2.0);
    ASSERT_FALSE(clip.isEmpty());
    // Declared before the unit, so it outlives it: the player is handed this counter by reference
    // and may count until the unit is gone.
    std::atomic<int> frames{0};
    auto unit = Made({{WriteVideoEntry(clip), 60000}}, [&](const IHPlaylistPlayer::Options &options) {
        return std::make_unique<RecordingPlayer>(options, log, frames);
    });
    ASSERT_TRUE(unit);
    // Paused before the start, so the player's first call must be the Play(2) checked below
    // instead of a normal start.
    unit->Play(1);
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return unit->SharedHandled(); })) << "a frame reached the area";
    EXPECT_GT(frames, 0);
    ASSERT_FALSE(log->Calls().isEmpty());
    EXPECT_EQ(log->Calls().first(), "Play(2)") << "a paused area holds the first frame";
    unit->Play(0);
    unit->ExitUpdateTextrueThread();
    // Destroyed, the player can call back no more: the frame count stays where it is.
    EXPECT_EQ(log->alive, 0);
}

} // namespace
