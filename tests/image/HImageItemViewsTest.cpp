// The image kind's resource card, tree row and info dialog, with the sizes the
// main program passes.
#include "OrientedJpeg.h"
#include "PictureFixtures.h"
#include "ResourceCardSizes.h"
#include "TestEnvironment.h"

#include "HImgItemTreeListWidgetPlugin.h"
#include "HImgItemWidgetPlugin.h"
#include "HShowImgInfoDialog.h"
#include "resources/HImageResourceFile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using PictureFixtures::WriteFile;
using PictureFixtures::WritePicture;

namespace {

using namespace ResourceCardSizes;

// Checks how the image kind's card, tree row and info dialog present a record. Record builds one
// in memory around a source file the test has just written; the card and row take it through Init,
// the dialog through InitResourceInfo, and the tests then read labels, columns and the thumbnail
// file back. The 1920 by 1080 recorded here differs from the size of the pictures written, so a
// check can tell a size taken from the record from one read out of the file.
Lumo::HImageResourceFile Record(const QString &file)
{
    Lumo::HImageResourceFile record;
    record.name = "Lobby";
    record.pluginType = "image";
    record.fileDes = "/r/lobby.lmpr";
    record.data.file = file;
    record.data.thumbnail = TestEnvironment::TempRoot() + "/thumb-" + record.id + ".png";
    record.data.resolutionWidth = 1920;
    record.data.resolutionHeight = 1080;
    return record;
}

// The file exists and has a picture's suffix, so a view that fails on it fails at decoding its
// content, not at finding it.
QString NotAPicture()
{
    return WriteFile("notes.png", "plain words, no picture");
}

// The label must exist under that object name: the pointer is used without a check.
QString Text(QWidget &widget, const char *name)
{
    return widget.findChild<QLabel *>(name)->text();
}

} // namespace

TEST(HImgItemWidgetPlugin, MakesTheMissingThumbnailAtTheThumbnailSizeAndShowsIt)
{
    auto record = Record(WritePicture("hall.png", QSize(800, 600)));
    HImgItemWidgetPlugin card;
    card.Init(&record, CardSize, ThumbnailSize, ThirdSize, true);
    // Read back from disk, as the card has to have written the file at the record's thumbnail path
    // and not just painted a picture.
    const QImage thumbnail(record.data.thumbnail);
    EXPECT_EQ(thumbnail.size(), ThumbnailSize);
    auto *label = card.findChild<QLabel *>("label");
    EXPECT_FALSE(label->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(label->geometry(), QRect(QPoint(0, 0), ThumbnailSize));
    EXPECT_EQ(card.size(), CardSize);
}

TEST(HImgItemWidgetPlugin, ASourceThatIsNoPictureWritesNothingAndShowsLoadFailed)
{
    auto record = Record(NotAPicture());
    HImgItemWidgetPlugin card;
    card.Init(&record, CardSize, ThumbnailSize, ThirdSize, true);
    EXPECT_FALSE(QFile::exists(record.data.thumbnail));
    EXPECT_EQ(Text(card, "label"), "Load Failed!");
}

TEST(HImgItemWidgetPlugin, InfoEntryOpensTheInfoDialogOnTheRecord)
{
    auto record = Record(WritePicture("info.png", QSize(40, 30)));
    HImgItemWidgetPlugin card;
    card.Init(&record, CardSize, ThumbnailSize, ThirdSize, true);
    // Sets the entry's text, which is compared below; the entry itself is found by its key
    // property, which does not depend on the language.
    card.UpdateUILang();
    QAction *info = nullptr;
    int entries = 0;
    for (QAction *action : card.findChild<QMenu *>()->actions()) {
        if (action->property("HImgItemWidgetPluginTrKey").toString() == "Show Image Info") {
            info = action;
            // Counted so that an entry added twice fails the test as well as a missing one.
            ++entries;
        }
    }
    ASSERT_EQ(entries, 1);
    EXPECT_EQ(info->text(), "Show Image Info");
    QString shownName;
    // Queued before the trigger, because the trigger does not return while the modal dialog is
    // open: the timer fires inside the dialog's own event loop, reads the name and closes it. A
    // failed ASSERT here leaves just the lambda; shownName then stays empty and the comparison
    // after the trigger fails too.
    QTimer::singleShot(0, [&shownName] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "HShowImgInfoDialog");
        shownName = Text(*dialog, "labelName");
        dialog->close();
    });
    info->trigger();
    EXPECT_EQ(shownName, "Lobby");
    EXPECT_EQ(card.findChildren<QDialog *>().size(), 0) << "the dialog is destroyed when it returns";
}

TEST(HImgItemTreeListWidgetPlugin, FillsTheColumnsAndMakesTheThumbnail)
{
    const struct {
        int width, height;
        const char *size;
    } cases[] = {{1920, 1080, "1920*1080"}, {0, 0, "0*0"}};
    // The picture is 640 by 360 in both rounds, so the size column must come from the record:
    // 1920*1080 first, then 0*0, which is written out and not left blank.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        auto record = Record(WritePicture("row.png", QSize(640, 360)));
        record.data.resolutionWidth = c.width;
        record.data.resolutionHeight = c.height;
        QTreeWidget tree;
        QTreeWidgetItem item(&tree);
        Lumo::HImgItemTreeListWidgetPlugin row;
        row.Init(&record, &tree, &item, CardSize, ThumbnailSize, ThirdSize, true);
        EXPECT_EQ(item.text(1), "Lobby");
        EXPECT_EQ(item.text(2), c.size);
        EXPECT_EQ(item.text(3), "Image"); // the kind's name in English, not its key
        EXPECT_EQ(row.GetThumbnail(), record.data.thumbnail);
        EXPECT_EQ(QImage(row.GetThumbnail()).size(), ThumbnailSize);
        EXPECT_EQ(row.GetTreeListWidget(), &item);
    }
}

// The thumbnail of a phone photo stored on its side shows it upright: the
// stored top left (red) at the top right.
TEST(HImgItemTreeListWidgetPlugin, ThePhotosThumbnailIsUpright)
{
    const QString photo = TestEnvironment::TempRoot() + "/portrait.jpg";
    ASSERT_TRUE(OrientedJpeg::Write(photo, QSize(900, 600), 6));
    auto record = Record(photo);
    // As an earlier build left it: on its side.
    QImage sideways(ThumbnailSize, QImage::Format_RGB32);
    // The old thumbnail already has the right size, so neither its presence nor its size gives it
    // away; the row has to replace it for the colours below to appear.
    sideways.fill(Qt::black);
    ASSERT_TRUE(sideways.save(record.data.thumbnail));
    QTreeWidget tree;
    QTreeWidgetItem item(&tree);
    Lumo::HImgItemTreeListWidgetPlugin row;
    row.Init(&record, &tree, &item, CardSize, ThumbnailSize, ThirdSize, true);
    const QImage thumbnail(row.GetThumbnail());
    ASSERT_EQ(thumbnail.size(), ThumbnailSize);
    // Samples an eighth in from the edges, away from blurred borders: for a width of 160 that is
    // 160 - 1 - 20 = 139.
    const int right = thumbnail.width() - 1 - thumbnail.width() / 8;
    const int bottom = thumbnail.height() - 1 - thumbnail.height() / 8;
    // Orientation 6 is shown after a quarter turn clockwise: the stored top left (corner 0) lands
    // at the top right and the stored top right (corner 1) at the bottom right.
    EXPECT_EQ(OrientedJpeg::CornerOf(thumbnail.pixelColor(right, 2)), 0);
    EXPECT_EQ(OrientedJpeg::CornerOf(thumbnail.pixelColor(right, bottom)), 1);
}

TEST(HShowImgInfoDialog, ARecordWithCodecAndWidthIsNotProbed)
{
    auto record = Record(WritePicture("known.png", QSize(40, 30)));
    // Both values are ones a probe of this 40 by 30 picture would not give, so finding them
    // unchanged shows that none took place.
    record.data.codecFormat = "as recorded";
    record.data.duration = 4321;
    HShowImgInfoDialog dialog;
    dialog.InitResourceInfo(&record);
    EXPECT_EQ(dialog.windowTitle(), "Image Info");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(Text(dialog, "labelCodec"), "as recorded");
    EXPECT_EQ(Text(dialog, "labelResolution"), "1920 * 1080");
    EXPECT_EQ(record.data.duration, 4321);
}

TEST(HShowImgInfoDialog, ARecordWithoutCodecIsProbedInMemoryOnly)
{
    // No codec is set, which is what starts the probe although the record has a width. The label
    // then shows the probed 320 by 200, and the codec found is put into the record, while its size
    // is left alone.
    auto record = Record(WritePicture("probed.png", QSize(320, 200)));
    HShowImgInfoDialog dialog;
    dialog.InitResourceInfo(&record);
    EXPECT_EQ(Text(dialog, "labelResolution"), "320 * 200");
    EXPECT_FALSE(record.data.codecFormat.isEmpty());
    EXPECT_EQ(Text(dialog, "labelCodec"), record.data.codecFormat);
    EXPECT_EQ(record.data.resolutionWidth, 1920) << "the record's own size stays";
}

TEST(HShowImgInfoDialog, AnUnreadableFileShowsMinusOne)
{
    auto record = Record(NotAPicture());
    HShowImgInfoDialog dialog;
    dialog.InitResourceInfo(&record);
    // The failed probe's -1 is shown even though the record still holds 1920 by 1080; the recorded
    // size is no fallback.
    EXPECT_EQ(Text(dialog, "labelResolution"), "-1 * -1");
}
