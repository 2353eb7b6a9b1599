#include "TestEnvironment.h"
#include "areapanels/IHAreaPlayState.h"

#include <QDir>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

QString WriteSquare(const QString &path, int width, int height)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path);
    return path;
}

QColor At(const QPixmap &pixmap, int x, int y)
{
    return pixmap.toImage().pixelColor(x, y);
}

QStringList warnings;
void CollectWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        warnings << text;
}

} // namespace

TEST(IHAreaPlayState, BuiltInIconSitsInASquareOnTheBackground)
{
    const QString saved = QDir::currentPath();
    QDir::setCurrent(TestEnvironment::TempRoot());
    WriteSquare("images/red.png", 40, 40);
    const QPixmap wide = IHAreaPlayState::GetThumbnail("./images/red.png", QSize(100, 60), Qt::blue);
    const QPixmap small = IHAreaPlayState::GetThumbnail("./images/red.png", QSize(30, 30), Qt::blue);
    QDir::setCurrent(saved);

    // Square of side max(36, 60 * 0.85) = 51, centred: x 24..74, y 4..54.
    EXPECT_EQ(wide.size(), QSize(100, 60));
    EXPECT_EQ(At(wide, 23, 30), QColor(Qt::blue));
    EXPECT_EQ(At(wide, 24, 30), QColor(Qt::red));
    EXPECT_EQ(At(wide, 74, 30), QColor(Qt::red));
    EXPECT_EQ(At(wide, 75, 30), QColor(Qt::blue));
    EXPECT_EQ(At(wide, 50, 3), QColor(Qt::blue));
    EXPECT_EQ(At(wide, 50, 4), QColor(Qt::red));
    // At least 36 pixels: larger than the pixmap, so the icon covers it.
    EXPECT_EQ(small.size(), QSize(30, 30));
    EXPECT_EQ(At(small, 0, 0), QColor(Qt::red));
}

TEST(IHAreaPlayState, ResourceThumbnailSitsInASixteenByNineBandOnTransparent)
{
    const QString path = WriteSquare(TestEnvironment::TempRoot() + "/thumbs/wide.png", 160, 90);
    const QPixmap square = IHAreaPlayState::GetThumbnail(path, QSize(64, 64), Qt::blue);
    // Band 64 x 36, centred: rows 14..49.
    EXPECT_EQ(square.size(), QSize(64, 64));
    EXPECT_EQ(At(square, 0, 13).alpha(), 0);
    EXPECT_EQ(At(square, 0, 14), QColor(Qt::red));
    EXPECT_EQ(At(square, 63, 49), QColor(Qt::red));
    EXPECT_EQ(At(square, 0, 50).alpha(), 0);
}

TEST(IHAreaPlayState, UnloadableImageGivesTheFilledPixmapAndAWarning)
{
    struct Case { const char *path; QColor fill; };
    const Case cases[] = {{":/images/missing.png", QColor(Qt::blue)}, {"/nowhere/missing.png", QColor(Qt::transparent)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        warnings.clear();
        QtMessageHandler previous = qInstallMessageHandler(CollectWarning);
        const QPixmap pixmap = IHAreaPlayState::GetThumbnail(c.path, QSize(20, 10), Qt::blue);
        qInstallMessageHandler(previous);
        EXPECT_EQ(pixmap.size(), QSize(20, 10));
        EXPECT_EQ(At(pixmap, 10, 5).rgba(), c.fill.rgba());
        EXPECT_EQ(warnings, QStringList{QString("Failed to load image: ") + c.path});
    }
}

TEST(IHAreaPlayState, SvgThumbnailFixesTheLabelAndPaintsTheIcon)
{
    IHAreaPlayState::SetSvgThumbnail(":/images/new/resources_type_folder.svg", nullptr, QSize(48, 28), 0, false);

    QLabel label;
    IHAreaPlayState::SetSvgThumbnail(":/images/new/resources_type_folder.svg", &label, QSize(48, 28), 0, true);
    EXPECT_TRUE(label.styleSheet().contains("background:#262B36"));
    label.ensurePolished();
    EXPECT_EQ(label.minimumSize(), QSize(48, 28));
    EXPECT_EQ(label.maximumSize(), QSize(48, 28));
    const QImage shot = label.grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 1), QColor("#262B36")) << "outside the folder shape";
    EXPECT_EQ(shot.pixelColor(24, 20), QColor("#F5C04A")) << "inside the folder shape";

    QLabel plain;
    IHAreaPlayState::SetSvgThumbnail("/icons/a b.svg", &plain, QSize(50, 28), 5, false);
    EXPECT_FALSE(plain.styleSheet().contains("background"));
    EXPECT_TRUE(plain.styleSheet().contains("margin:5px"));
    EXPECT_TRUE(plain.styleSheet().contains("image:url(\"/icons/a b.svg\")"));
}
