/*
 * Checks the size and content of the preview built from a record's picture. A picture file is
 * shown itself, turned upright if its data says so, while an office file is represented by its
 * thumbnail. Width and height are limited separately to 760 and 430.
 */
#include "widgets/HEffectPreviewWidget.h"

#include "OrientedJpeg.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A record-fed preview as the image and document kinds build it.
class RecordPreview : public Lumo::HEffectPreviewWidget
{
public:
    // The using declarations make the base class's loading members public, so a test can feed in a
    // record without one of the real settings widgets.
    RecordPreview() : HEffectPreviewWidget(Precision::Double, nullptr) {}
    using HEffectPreviewWidget::LoadRecord;
    using HEffectPreviewWidget::RecordPicture;
};

QString WritePicture(const QTemporaryDir &dir, const QString &name, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

} // namespace

TEST(HEffectPreviewWidget, PicturesAreLimitedPerSideTo760By430)
{
    QTemporaryDir dir;
    struct Case { int w, h; QSize shown; };
    // The sides do not share one scale factor: 2000 x 300 becomes 760 x 300, with the height
    // untouched because it is below 430.
    for (const Case &c : {Case{1920, 1080, {760, 430}}, Case{300, 200, {300, 200}}, Case{2000, 300, {760, 300}}}) {
        RecordPreview preview;
        RecordPreview::RecordPicture record;
        record.file = record.picturePath = WritePicture(dir, "p.png", c.w, c.h);
        ASSERT_TRUE(preview.LoadRecord(record));
        EXPECT_EQ(preview.size(), c.shown) << c.w << "x" << c.h;
        EXPECT_EQ(preview.findChild<QLabel *>("frontLabel")->pixmap(Qt::ReturnByValue).size(), c.shown);
    }
}

// A phone photo stored on its side previews upright: the stored top left
// (red) at the top right.
TEST(HEffectPreviewWidget, APhonePhotoPreviewsUpright)
{
    QTemporaryDir dir;
    RecordPreview preview;
    RecordPreview::RecordPicture record;
    record.file = record.picturePath = dir.filePath("phone.jpg");
    // Orientation 6 means a quarter turn, so the stored 300 x 200 is shown as 200 x 300. The point
    // sampled below, (190, 10), lies 10 pixels inside the top right corner, away from the edges.
    ASSERT_TRUE(OrientedJpeg::Write(record.picturePath, QSize(300, 200), 6));
    ASSERT_TRUE(preview.LoadRecord(record));
    EXPECT_EQ(preview.size(), QSize(200, 300));
    const QImage front = preview.findChild<QLabel *>("frontLabel")->pixmap(Qt::ReturnByValue).toImage();
    EXPECT_EQ(OrientedJpeg::CornerOf(front.pixelColor(190, 10)), 0);
}

TEST(HEffectPreviewWidget, AnOfficeFileShowsItsThumbnailAtTheResolution)
{
    QTemporaryDir dir;
    RecordPreview::RecordPicture record;
    record.file = record.picturePath = dir.filePath("report.docx");
    // An empty file is enough, since the preview shows the thumbnail and not the document's
    // content.
    QFile(record.file).open(QIODevice::WriteOnly);
    record.resolutionWidth = 1000;
    record.resolutionHeight = 400;

    RecordPreview withoutThumbnail;
    record.thumbnail = dir.filePath("missing.png");
    EXPECT_FALSE(withoutThumbnail.LoadRecord(record));

    RecordPreview withThumbnail;
    record.thumbnail = WritePicture(dir, "thumb.png", 50, 20);
    ASSERT_TRUE(withThumbnail.LoadRecord(record));
    // The size comes from the record's resolution and not from the 50 x 20 thumbnail: 1000 is cut
    // to 760, and 400 fits.
    EXPECT_EQ(withThumbnail.size(), QSize(760, 400));
}
