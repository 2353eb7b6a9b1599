// The video tree row, card and media info dialog: the thumbnail cut through a
// fake ffmpeg program first on PATH, the texts per kind, and the probe.
#include "ChineseCatalogues.h"
#include "HShowVideoInfoDialog.h"
#include "HVideoFrameCut.h"
#include "HVideoItemTreeListWidgetPlugin.h"
#include "HVideoItemWidgetQtAVPlugin.h"
#include "TestEnvironment.h"
#include "TestPatience.h"
#include "VideoFixtures.h"
#include "resources/HVideoResourceFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <optional>

#include <gtest/gtest.h>

namespace {

const QSize kCut(160, 90);

// A fake ffmpeg program first on PATH: it records its arguments (NUL after
// each) and, by the mode file beside it, writes a PNG to its last argument at
// once ("write"), a little later ("late") or never ("nothing").
class FakeFfmpeg
{
public:
    explicit FakeFfmpeg(const char *mode) : folder(TestEnvironment::TempRoot() + "/fake-ffmpeg-" + mode)
    {
        QDir().mkpath(folder);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(folder + "/frame.png");
        QFile::remove(ArgumentsFile());
        QFile script(folder + "/ffmpeg");
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/bash\n"
                                    "printf '%s\\0' \"$@\" > '%1'\n"
                                    "for last; do :; done\n"
                                    "case '%2' in\n"
                                    "  write) cp '%3' \"$last\" ;;\n"
                                    "  late) sleep 0.25; cp '%3' \"$last\" ;;\n"
                                    "esac\n")
                         .arg(ArgumentsFile(), QString::fromLatin1(mode), folder + "/frame.png")
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        previousPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(folder) + ":" + previousPath);
    }
    ~FakeFfmpeg() { qputenv("PATH", previousPath); }

    QString ArgumentsFile() const { return folder + "/arguments"; }
    QStringList Arguments() const
    {
        QFile file(ArgumentsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> recorded = file.readAll().split('\0');
        recorded.removeLast();
        QStringList arguments;
        for (const QByteArray &argument : recorded)
            arguments << QString::fromUtf8(argument);
        return arguments;
    }

private:
    QString folder;
    QByteArray previousPath;
};

// PATH without any ffmpeg while it lives.
class NoFfmpeg
{
public:
    NoFfmpeg() : previousPath(qgetenv("PATH"))
    {
        const QString empty = TestEnvironment::TempRoot() + "/no-programs";
        QDir().mkpath(empty);
        qputenv("PATH", QFile::encodeName(empty));
    }
    ~NoFfmpeg() { qputenv("PATH", previousPath); }

private:
    QByteArray previousPath;
};

struct Resource {
    explicit Resource(int subType, const QString &file = QString(), qint64 duration = 10000)
    {
        record.name = QStringLiteral("Lobby clip");
        record.pluginType = QStringLiteral("video");
        record.data.SetPluginSubType(subType);
        record.data.file = file.isEmpty() ? TestEnvironment::TempRoot() + "/lobby.mp4" : file;
        record.data.duration = duration;
        record.data.resolutionWidth = 1920;
        record.data.resolutionHeight = 1080;
        record.data.thumbnail = TestEnvironment::TempRoot() + "/thumb-" + QString::number(++count) + ".png";
        record.fileDes = TestEnvironment::TempRoot() + "/lobby.lmpr";
    }
    Lumo::HVideoResourceFile record;
    static int count;
};
int Resource::count = 0;

class VideoResourceViews : public ::testing::Test
{
protected:
    void SetUp() override { HVideoFrameCut::SetPollInterval(100); }
    void TearDown() override { HVideoFrameCut::SetPollInterval(100); }

    void InitRow(Lumo::HVideoItemTreeListWidgetPlugin &row, Lumo::HVideoResourceFile &record)
    {
        row.Init(&record, nullptr, &item, QSize(), QSize(), kCut, false);
    }
    void InitCard(HVideoItemWidgetQtAVPlugin &card, Lumo::HVideoResourceFile &record)
    {
        card.Init(&record, QSize(180, 140), QSize(), kCut, false);
    }
    static QString PictureText(QWidget &card)
    {
        for (QLabel *label : card.findChildren<QLabel *>()) {
            if (label->objectName().isEmpty())
                return label->text();
        }
        return QString();
    }

    QTreeWidgetItem item;
};

} // namespace

TEST(VideoFrameCut, SeekTimesOfTheRowAndTheCard)
{
    struct Case {
        const char *name;
        float (*rule)(qint64);
        qint64 duration;
        const char *want;
    };
    const Case cases[] = {
        {"row, negative", &HVideoFrameCut::RowSeekTime, -5, "0.1"},
        {"row, none", &HVideoFrameCut::RowSeekTime, 0, "0.1"},
        {"row, 1 ms", &HVideoFrameCut::RowSeekTime, 1, "0.0005"},
        {"row, half of 2 s", &HVideoFrameCut::RowSeekTime, 2000, "1"},
        {"row, half of 3 s", &HVideoFrameCut::RowSeekTime, 3000, "1.5"},
        {"row, capped", &HVideoFrameCut::RowSeekTime, 10000, "3"},
        {"card, half of 0.6 s", &HVideoFrameCut::CardSeekTime, 600, "0.3"},
        {"card, 1001 ms", &HVideoFrameCut::CardSeekTime, 1001, "1"},
        {"card, capped", &HVideoFrameCut::CardSeekTime, 5000, "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HVideoFrameCut::SeekText(c.rule(c.duration)), QString::fromLatin1(c.want));
    }
}

TEST_F(VideoResourceViews, TheRowCutsWithOneArgumentVectorAndAnnouncesTheThumbnail)
{
    FakeFfmpeg ffmpeg("write");
    const QString clip = TestEnvironment::TempRoot() + "/lobby \"one\" -y.mp4";
    QFile(clip).open(QIODevice::WriteOnly);
    Resource resource(0, clip, 10000);
    Lumo::HVideoItemTreeListWidgetPlugin row;
    QSignalSpy announced(&row, &Lumo::IHTreeListResourceView::setThumbnailSignal);
    InitRow(row, resource.record);
    ASSERT_TRUE(QTest::qWaitFor([&] { return announced.count() == 1; }, TestPatience::EffectMs));
    EXPECT_EQ(ffmpeg.Arguments(),
              QStringList({"-nostdin", "-i", "file:" + clip, "-ss", "3", "-vframes", "1", "-s", "160x90", "-y",
                           resource.record.data.thumbnail}));
    EXPECT_EQ(announced[0][0].toString(), resource.record.data.thumbnail);
    EXPECT_EQ(row.findChild<QTimer *>(), nullptr);
    EXPECT_EQ(row.findChild<QProcess *>(), nullptr);
    EXPECT_EQ(item.text(1), "Lobby clip");
    EXPECT_EQ(item.text(2), "1920*1080");
    EXPECT_EQ(row.GetTreeListWidget(), &item);
    EXPECT_EQ(row.GetThumbnail(), resource.record.data.thumbnail);
}

TEST_F(VideoResourceViews, AThumbnailThatExistsStartsNothing)
{
    FakeFfmpeg ffmpeg("write");
    Resource resource(0);
    QImage(4, 4, QImage::Format_RGB32).save(resource.record.data.thumbnail);
    Lumo::HVideoItemTreeListWidgetPlugin row;
    QSignalSpy announced(&row, &Lumo::IHTreeListResourceView::setThumbnailSignal);
    InitRow(row, resource.record);
    HVideoItemWidgetQtAVPlugin card;
    InitCard(card, resource.record);
    EXPECT_EQ(row.findChild<QProcess *>(), nullptr);
    EXPECT_EQ(card.findChild<QProcess *>(), nullptr);
    EXPECT_EQ(row.findChild<QTimer *>(), nullptr);
    EXPECT_EQ(card.findChild<QTimer *>(), nullptr);
    EXPECT_EQ(announced.count(), 0);
}

TEST_F(VideoResourceViews, AThumbnailWrittenLaterIsAnnouncedOnce)
{
    FakeFfmpeg ffmpeg("late");
    Resource resource(0);
    Lumo::HVideoItemTreeListWidgetPlugin row;
    QSignalSpy announced(&row, &Lumo::IHTreeListResourceView::setThumbnailSignal);
    InitRow(row, resource.record);
    EXPECT_EQ(announced.count(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return announced.count() >= 1; }, TestPatience::EffectMs));
    EXPECT_EQ(row.findChild<QTimer *>(), nullptr) << "no later poll can announce it again";
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(announced[0][0].toString(), resource.record.data.thumbnail);
}

TEST_F(VideoResourceViews, ANeverWrittenThumbnailEndsThePollingSilently)
{
    FakeFfmpeg ffmpeg("nothing");
    HVideoFrameCut::SetPollInterval(1);
    Resource resource(0);
    Lumo::HVideoItemTreeListWidgetPlugin row;
    QSignalSpy announced(&row, &Lumo::IHTreeListResourceView::setThumbnailSignal);
    InitRow(row, resource.record);
    HVideoItemWidgetQtAVPlugin card;
    InitCard(card, resource.record);
    EXPECT_EQ(PictureText(card), "Loading");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !row.findChild<QTimer *>() && !card.findChild<QTimer *>(); },
                                TestPatience::EffectMs));
    EXPECT_EQ(announced.count(), 0);
    EXPECT_EQ(PictureText(card), "Load Failed!");
}

TEST_F(VideoResourceViews, WithoutTheProgramTheCardFailsAtOnce)
{
    NoFfmpeg none;
    Resource resource(0);
    const int before = VideoFixtures::ProgramLog().count("the ffmpeg program is not on PATH");
    HVideoItemWidgetQtAVPlugin card;
    InitCard(card, resource.record);
    EXPECT_EQ(PictureText(card), "Load Failed!");
    EXPECT_EQ(card.findChild<QTimer *>(), nullptr);
    EXPECT_EQ(card.findChild<QProcess *>(), nullptr);
    EXPECT_EQ(VideoFixtures::ProgramLog().count("the ffmpeg program is not on PATH") - before, 1);
}

TEST_F(VideoResourceViews, OnlyVideoFilesAreCut)
{
    FakeFfmpeg ffmpeg("write");
    for (int subType : {1, 2, 3}) {
        SCOPED_TRACE(subType);
        Resource resource(subType, "rtsp://cam.local/live");
        Lumo::HVideoItemTreeListWidgetPlugin row;
        InitRow(row, resource.record);
        HVideoItemWidgetQtAVPlugin card;
        InitCard(card, resource.record);
        EXPECT_EQ(row.findChild<QProcess *>(), nullptr);
        EXPECT_EQ(card.findChild<QProcess *>(), nullptr);
    }
}

TEST_F(VideoResourceViews, ColumnThreeNamesTheLiveKinds)
{
    FakeFfmpeg ffmpeg("nothing");
    struct Case {
        bool chinese;
        int subType;
        const char *want;
    };
    const Case cases[] = {{false, 1, "Network Media"}, {false, 2, "Desktop Media"}, {false, 3, "Collecting device"},
                          {false, 7, "as it was"},     {true, 1, "网络媒体"},        {true, 2, "桌面媒体"},
                          {true, 3, "采集设备"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.subType);
        std::optional<ChineseCatalogues> chinese;
        if (c.chinese) {
            ASSERT_TRUE(chinese.emplace().loaded);
        }
        Resource resource(c.subType, "-f dshow -i video=\"Cam A\"");
        item.setText(3, "as it was");
        Lumo::HVideoItemTreeListWidgetPlugin row;
        InitRow(row, resource.record);
        EXPECT_EQ(item.text(3), QString::fromUtf8(c.want));
    }
}

TEST_F(VideoResourceViews, TheCardsMenuAndButtonsFollowTheKind)
{
    FakeFfmpeg ffmpeg("nothing");
    struct Case {
        int subType;
        bool mediaInfo;
        bool edit;
    };
    const Case cases[] = {{0, true, true}, {1, true, false}, {2, false, true}, {3, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.subType);
        Resource resource(c.subType, c.subType == 0 ? QString() : "rtsp://cam.local/live");
        HVideoItemWidgetQtAVPlugin card;
        InitCard(card, resource.record);
        QMenu *menu = card.findChild<QMenu *>();
        ASSERT_NE(menu, nullptr);
        bool hasInfo = false, editEnabled = false;
        for (QAction *action : menu->actions()) {
            hasInfo = hasInfo || action->text() == "Show Media Info";
            if (action->text() == "Edit")
                editEnabled = action->isEnabled();
        }
        EXPECT_EQ(hasInfo, c.mediaInfo);
        EXPECT_EQ(editEnabled, c.edit);
        EXPECT_EQ(!card.findChild<QToolButton *>("toolButtonEdit")->isHidden(), c.edit);
        EXPECT_EQ(card.findChild<QToolButton *>("startButton") != nullptr, c.mediaInfo)
            << "the play-control strip is emptied for the other kinds";
    }
}

TEST_F(VideoResourceViews, TheCardsButtonsReportEditAndDelete)
{
    FakeFfmpeg ffmpeg("nothing");
    Resource resource(0);
    HVideoItemWidgetQtAVPlugin card;
    InitCard(card, resource.record);
    QSignalSpy edited(&card, &IHResourceView::EditResourceSignal);
    QSignalSpy deleted(&card, &IHResourceView::DeleteResourceSignal);
    card.findChild<QToolButton *>("toolButtonEdit")->click();
    card.findChild<QToolButton *>("toolButtonDelete")->click();
    ASSERT_EQ(edited.count(), 1);
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted[0][0].toString(), resource.record.fileDes);
    EXPECT_EQ(card.findChild<QLabel *>("labelDuration")->text().isEmpty(), false);
}

TEST(ShowVideoInfoDialog, AKnownCodecAndSizeAreShownAsStored)
{
    Resource resource(0, TestEnvironment::TempRoot() + "/missing.mp4");
    resource.record.data.codecFormat = "h264";
    resource.record.data.resolutionWidth = 1280;
    resource.record.data.resolutionHeight = 720;
    HShowVideoInfoDialog dialog;
    dialog.SetResource(&resource.record);
    EXPECT_EQ(dialog.findChild<QLabel *>("labelCodec")->text(), "h264");
    EXPECT_EQ(dialog.findChild<QLabel *>("labelResolution")->text(), "1280 * 720");
    EXPECT_EQ(resource.record.data.codecFormat, "h264");
    EXPECT_EQ(dialog.size(), QSize(544, 308));
}

TEST(ShowVideoInfoDialog, AnAddressIsShownWithoutItsUserInfoAndNeverProbedWhenRefused)
{
    Resource resource(1, "\"file:///etc/passwd\"");
    resource.record.data.codecFormat.clear();
    HShowVideoInfoDialog dialog;
    dialog.SetResource(&resource.record);
    EXPECT_EQ(resource.record.data.resolutionWidth, 1920) << "a refused address changes nothing";

    Resource secret(1, "\"rtsp://user:secret@127.0.0.1:9/none\"");
    secret.record.data.codecFormat.clear();
    dialog.SetResource(&secret.record);
    EXPECT_FALSE(dialog.findChild<QLabel *>("labelLocation")->toolTip().contains("secret"));
    EXPECT_FALSE(dialog.findChild<QLabel *>("labelLocation")->text().contains("secret"));
}

namespace {

// A two-second 320 x 240 clip made by the ffmpeg program; empty when it could not be made.
QString MadeClip()
{
    const QString clip = TestEnvironment::TempRoot() + "/made-clip.mp4";
    if (QFile::exists(clip))
        return clip;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                            "testsrc=duration=2:size=320x240:rate=10", "-pix_fmt", "yuv420p", "-y", clip});
    return ffmpeg.waitForFinished(TestPatience::EffectMs) && ffmpeg.exitCode() == 0 ? clip : QString();
}

} // namespace

TEST(ShowVideoInfoDialog, ANoSizeRecordIsProbedInMemoryAndItsFileStaysAsItWas)
{
    const QString clip = MadeClip();
    ASSERT_FALSE(clip.isEmpty());
    Resource resource(0, clip, 0);
    resource.record.data.codecFormat = "h264";
    resource.record.data.resolutionWidth = 0;
    resource.record.data.resolutionHeight = 0;
    ASSERT_TRUE(resource.record.Save(resource.record.fileDes));
    const QByteArray stored = VideoFixtures::ReadFile(resource.record.fileDes);
    HShowVideoInfoDialog dialog;
    dialog.SetResource(&resource.record);
    EXPECT_EQ(resource.record.data.resolutionWidth, 320);
    EXPECT_EQ(resource.record.data.resolutionHeight, 240);
    EXPECT_EQ(resource.record.data.codecFormat, "h264");
    EXPECT_NEAR(double(resource.record.data.duration), 2000.0, 100.0);
    EXPECT_EQ(dialog.findChild<QLabel *>("labelResolution")->text(), "320 * 240");
    EXPECT_EQ(VideoFixtures::ReadFile(resource.record.fileDes), stored);
}

TEST(VideoFrameCut, TheRealProgramWritesAPictureOfTheCutSize)
{
    const QString clip = MadeClip();
    ASSERT_FALSE(clip.isEmpty());
    const QString thumbnail = TestEnvironment::TempRoot() + "/real-cut.png";
    HVideoFrameCut cut(nullptr);
    QSignalSpy found(&cut, &HVideoFrameCut::Found);
    ASSERT_TRUE(cut.Cut(clip, HVideoFrameCut::RowSeekTime(2000), kCut, thumbnail));
    cut.StartPolling();
    ASSERT_TRUE(QTest::qWaitFor([&] { return found.count() == 1; }, TestPatience::EffectMs));
    EXPECT_EQ(QImage(thumbnail).size(), kCut);
}
