// The properties dialog: rows by kind, the video probe, the three-line values and the popup's place.
#include "ChineseCatalogues.h"
#include "TestEnvironment.h"

#include "HShowResInfoDialog.h"
#include "resources/HImageResourceFile.h"
#include "resources/HVideoResourceFile.h"
#include "resources/HWpsResourceFile.h"
#include "TestPatience.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <QtPrinters.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// ShownRows walks this list, so expected row lists must keep the same order, and each name must
// exist as a child widget of the dialog.
const char *const RowNames[] = {"nameWidget",  "resolutionWidget", "durationWidget",
                                "spaceWidget", "locationWidget",   "codecWidget"};

// Gives null when no label has that name; callers use the result at once, so a renamed label stops
// the test there.
QLabel *Label(QWidget &dialog, const char *name)
{
    return dialog.findChild<QLabel *>(name);
}

// The rows not hidden, by name, in form order.
QStringList ShownRows(QWidget &dialog)
{
    QStringList shown;
    for (const char *row : RowNames) {
        // isHidden tells whether a row itself was hidden. isVisible would be false for all rows
        // here, because most tests never show the dialog.
        if (!dialog.findChild<QWidget *>(row)->isHidden())
            shown << row;
    }
    return shown;
}

// The file is closed and flushed as the local QFile goes out of scope, so the caller finds exactly
// the requested number of bytes on disk.
QString TempFile(const QString &name, int bytes)
{
    const QString path = QDir(TestEnvironment::TempRoot()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
    return path;
}

// Sub type 0 is a plain file, while 1 to 3 are the live kinds in the table of RowsFollowTheKind.
// The numbers have known texts: 65000 ms shows as 00:01:05 and 2048 bytes as 2.00 KB. The default
// path is a placeholder which tests that need a readable file replace.
QSharedPointer<Lumo::HVideoResourceFile> Video(int subType, const QString &codec, int width)
{
    auto video = QSharedPointer<Lumo::HVideoResourceFile>::create();
    video->pluginType = "video";
    video->name = "clip";
    video->data.SetPluginSubType(subType);
    video->data.codecFormat = codec;
    video->data.resolutionWidth = width;
    video->data.resolutionHeight = 1080;
    video->data.duration = 65000;
    video->data.spaceUsage = 2048;
    video->data.file = "/media/clip.mp4";
    return video;
}

// A base-class record with nothing but its kind set, enough for kinds whose rows are chosen by the
// pluginType string alone.
QSharedPointer<Lumo::IHResourceFile> Plain(const QString &pluginType)
{
    auto record = QSharedPointer<Lumo::IHResourceFile>::create();
    record->pluginType = pluginType;
    return record;
}

// The 320 by 200 size differs from the 1920*1080 that Video stores, so a label shows at once
// whether its value came from the record or from the probe.
QString PictureFile()
{
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = QDir(TestEnvironment::TempRoot()).filePath("probed.png");
    EXPECT_TRUE(picture.save(path));
    return path;
}

} // namespace

TEST(HShowResInfoDialog, RowsFollowTheKind)
{
    const QStringList all = {"nameWidget",  "resolutionWidget", "durationWidget",
                             "spaceWidget", "locationWidget",   "codecWidget"};
    const QStringList nameAndResolution = {"nameWidget", "resolutionWidget"};
    auto wps = QSharedPointer<Lumo::HWpsResourceFile>::create();
    wps->pluginType = "WPS";
    struct Case {
        const char *what;
        QSharedPointer<Lumo::IHResourceFile> record;
        QStringList rows;
    };
    const Case cases[] = {
        {"video file", Video(0, "", 1920), all},
        {"network stream", Video(1, "", 1920), nameAndResolution},
        {"desktop", Video(2, "", 1920), nameAndResolution},
        {"capture device", Video(3, "", 1920), nameAndResolution},
        {"document", wps, {"nameWidget", "resolutionWidget", "locationWidget"}},
        {"text", Plain("Text"), nameAndResolution},
        {"analog clock", Plain("analog clock"), nameAndResolution},
        {"countdown", Plain("countdown"), nameAndResolution},
        {"composite", Plain("composite resource"), nameAndResolution},
    };
    // One dialog serves all cases, so a row hidden for one record must come back for the next. The
    // document case, for example, needs the location row that the capture device before it had
    // hidden.
    HShowResInfoDialog dialog(false, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialog.SetResourceFile(c.record);
        EXPECT_EQ(ShownRows(dialog), c.rows);
    }
}

TEST(HShowResInfoDialog, VideoFileShowsTheRecordOrWhatTheProbeFinds)
{
    const QString picture = PictureFile(); // FFmpeg reads a picture as a one-frame video
    HShowResInfoDialog dialog(false, nullptr);

    // With no stored codec but a stored width, the record is shown as it is. The file could be
    // probed, so an empty codec label and 1920*1080 show that it was not.
    auto described = Video(0, "", 1920);
    described->data.file = picture;
    dialog.SetResourceFile(described);
    EXPECT_EQ(Label(dialog, "labelResolution")->text(), "1920*1080");
    EXPECT_EQ(Label(dialog, "labelCodec")->text(), "");
    EXPECT_EQ(Label(dialog, "labelDuration")->text(), "00:01:05");
    EXPECT_EQ(Label(dialog, "labelTakeupSpace")->text(), "2.00 KB");

    auto withCodec = Video(0, "h264", 1920); // a stored encoding is always checked again
    withCodec->data.file = picture;
    dialog.SetResourceFile(withCodec);
    EXPECT_EQ(Label(dialog, "labelResolution")->text(), "320*200");
    EXPECT_EQ(Label(dialog, "labelCodec")->text(), "png");
    // The probe's findings go back into the shared record as well as into the labels: 1920 becomes
    // 320 and h264 becomes png.
    EXPECT_EQ(withCodec->data.codecFormat, "png");
    EXPECT_EQ(withCodec->data.resolutionWidth, 320);
}

TEST(HShowResInfoDialog, LiveVideoIsNeverProbed)
{
    // The file is readable on purpose: a probe would have turned the width 0 into 320 and the
    // empty codec into png. Unchanged values show that the live sub type alone keeps the probe
    // away.
    auto stream = Video(1, "", 0);
    stream->data.file = PictureFile();
    HShowResInfoDialog dialog(false, nullptr);
    dialog.SetResourceFile(stream);
    EXPECT_EQ(Label(dialog, "labelResolution")->text(), "0*1080");
    EXPECT_EQ(stream->data.codecFormat, "");
    EXPECT_EQ(stream->data.resolutionWidth, 0);
}

// An address is shown as the record has it: probing it could block the window
// (a refused connection stands in for one that never answers).
TEST(HShowResInfoDialog, AnAddressIsNeverProbed)
{
    for (const bool popup : {true, false}) {
        SCOPED_TRACE(popup ? "popup" : "dialog");
        // A stored codec makes a local file be probed again, so this record would be probed too if
        // its location were not an address. Both forms of the dialog have to hold back.
        auto remote = Video(0, "h264", 1920);
        remote->data.file = "http://127.0.0.1:1/clip.mp4";
        HShowResInfoDialog dialog(popup, nullptr);
        dialog.SetResourceFile(remote);
        EXPECT_EQ(Label(dialog, "labelCodec")->text(), "h264");
        EXPECT_EQ(Label(dialog, "labelResolution")->text(), "1920*1080");
        EXPECT_EQ(remote->data.codecFormat, "h264");
    }
}

TEST(HShowResInfoDialog, ImageShowsTheSizeOfItsOptimisedCopyAndItsOwnLocation)
{
    const QString source = TempFile("source.jpg", 2048);
    const QString copy = TempFile("copy.jpg", 1024);
    struct Case {
        QString optimizePath;
        QString size;
    };
    // No optimised path falls back to the source's 2048 bytes, an existing copy gives its own 1024
    // bytes, and a path to a missing file gives an empty text instead of falling back to the
    // source.
    const Case cases[] = {
        {"", "2.00 KB"},
        {copy, "1.00 KB"},
        {TestEnvironment::TempRoot() + "/gone.jpg", ""},
    };
    HShowResInfoDialog dialog(false, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.optimizePath.toStdString());
        auto image = QSharedPointer<Lumo::HImageResourceFile>::create();
        image->pluginType = "image";
        image->name = "Logo";
        image->data.file = source;
        image->data.optimizePath = c.optimizePath;
        image->data.resolutionWidth = 640;
        image->data.resolutionHeight = 480;
        dialog.SetResourceFile(image);
        EXPECT_EQ(ShownRows(dialog),
                  QStringList({"nameWidget", "resolutionWidget", "spaceWidget", "locationWidget"}));
        EXPECT_EQ(Label(dialog, "labelName")->text(), "Logo");
        EXPECT_EQ(Label(dialog, "labelResolution")->text(), "640*480");
        EXPECT_EQ(Label(dialog, "labelTakeupSpace")->text(), c.size);
        // The tool tip is compared because it holds the full path, while the label's text may be
        // broken into lines or shortened. It stays the source even when the size comes from the
        // copy.
        EXPECT_EQ(Label(dialog, "labelLocation")->toolTip(), source);
    }
}

TEST(HShowResInfoDialog, LongValuesTakeAtMostThreeLinesThatFitTheLabel)
{
    HShowResInfoDialog dialog(false, nullptr);
    auto wps = QSharedPointer<Lumo::HWpsResourceFile>::create();
    wps->pluginType = "WPS";
    wps->data.file = "/short.docx";
    dialog.SetResourceFile(wps);
    QLabel *location = Label(dialog, "labelLocation");
    // Font and width come from the real label, so the expected line breaks follow whatever style
    // is loaded. The lower bound on the width stops the test if the label has no usable width yet.
    const QFontMetrics metrics(location->font());
    const int width = location->width();
    ASSERT_GE(width, 200);
    // Two and a half label widths of text.
    QString threeLines;
    // The product is taken before the division, so a width of 201 gives 502 and not 402. Text just
    // beyond two and a half widths needs a third line yet leaves room there for what the breaks
    // lose.
    while (metrics.horizontalAdvance(threeLines) < width * 5 / 2)
        threeLines += 'a';
    // The cut at 294 keeps 42 whole folders of 7 characters; with the leading slash and the 6
    // characters of the file name that makes 301.
    const QString longPath = "/" + QString("folder/").repeated(43).left(294) + "x.docx";
    ASSERT_EQ(longPath.size(), 301);
    struct Case {
        QString path;
        int lines;
        bool ellipsis;
    };
    const Case cases[] = {{"/short.docx", 1, false}, {threeLines, 3, false}, {longPath, 3, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        wps->data.file = c.path;
        dialog.SetResourceFile(wps);
        const QStringList lines = location->text().split('\n');
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.last().endsWith("..."), c.ellipsis);
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
        EXPECT_EQ(location->toolTip(), c.path);
        // Without an ellipsis the breaks may add line ends but lose no character, so the joined
        // lines give back the path.
        if (!c.ellipsis) {
            EXPECT_EQ(lines.join(""), c.path);
        }
    }
}

TEST(HShowResInfoDialog, CounterNamesAreOneElidedLine)
{
    const QString name = QString("Countdown to the opening of the new hall ").repeated(4);
    auto countdown = Plain("countdown");
    countdown->name = name;
    HShowResInfoDialog dialog(false, nullptr);
    dialog.SetResourceFile(countdown);
    const QLabel *label = Label(dialog, "labelName");
    EXPECT_FALSE(label->text().contains('\n'));
    // The limit is checked in the label's own font, and the tool tip keeps the whole name, its
    // trailing space included.
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), 280);
    EXPECT_EQ(label->toolTip(), name);
    // Same record and same name, so the kind alone decides between one elided line and several
    // lines. The record has to be set again for the label to be filled anew.
    countdown->pluginType = "Text";
    dialog.SetResourceFile(countdown);
    EXPECT_TRUE(label->text().contains('\n'));
}

TEST(HShowResInfoDialog, PopupIsFramelessOnTopAndShownBesideThePoint)
{
    HShowResInfoDialog popup(true, nullptr);
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(popup.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(popup.findChild<QWidget *>("subCenterFrame")->property("rounded").toString(), "true");
    auto text = Plain("Text");
    text->name = "Welcome";
    popup.SetResourceFile(text);
    popup.ShowAt(QPoint(100, 200));
    // The popup stands 20 to the right of the given point at the same height: (100, 200) gives
    // (120, 200).
    EXPECT_EQ(popup.pos(), QPoint(120, 200));
    // The wait lets the event loop run, since the minimum width may be set after ShowAt has
    // returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup.minimumWidth() == 450; }, TestPatience::EffectMs));
    EXPECT_GE(popup.width(), 450);
}

TEST(HShowResInfoDialog, ALanguageSwitchTranslatesTheTitle)
{
    const QString chinese = QString::fromUtf8("属性");
    struct Case { const char *name; bool madeInChinese; bool shownInChinese; QString title; };
    const Case cases[] = {{"made in Chinese, switched to English", true, false, "Properties"},
                          {"made in English, switched to Chinese", false, true, chinese}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The Chinese texts apply while this object lives. Holding it by pointer lets a case drop
        // it or create it between building the dialog and retranslating it.
        std::unique_ptr<ChineseCatalogues> language;
        if (c.madeInChinese)
            language = std::make_unique<ChineseCatalogues>();
        HShowResInfoDialog dialog(false, nullptr);
        EXPECT_EQ(Label(dialog, "titleLabel")->text(), c.madeInChinese ? chinese : "Properties");
        language.reset();
        if (c.shownInChinese)
            language = std::make_unique<ChineseCatalogues>();
        // A null pointer means English and passes. If the catalogues failed to load, the test
        // stops here rather than blaming RetranslateUi for an English title.
        ASSERT_TRUE(!language || language->loaded);
        dialog.RetranslateUi();
        EXPECT_EQ(Label(dialog, "titleLabel")->text(), c.title);
    }
}

// The counterpart of the popup test: with false as the first argument the window does not stay on
// top.
TEST(HShowResInfoDialog, DialogIsTitledProperties)
{
    HShowResInfoDialog dialog(false, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Properties");
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    dialog.RetranslateUi();
    EXPECT_EQ(Label(dialog, "label_3")->text(), "File Location:");
}
