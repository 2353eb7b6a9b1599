/*
 * Checks by pixel what two small dialog widgets paint: a chequered background and a button with a
 * colour bar under its picture. Widgets are mostly rendered with grab, which needs no visible
 * window; the repaint and style tests show theirs. Expected colours come from a reference drawing
 * or a plain button where blending or style decides them.
 */
#include "widgets/HMosaicWidget.h"
#include "widgets/ImageUnderlineButton.h"

#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(HMosaicWidget, CellHasDarkTopLeftAndBottomRightQuarters)
{
    const QImage cell = HMosaicWidget::Cell(20).toImage();
    EXPECT_EQ(cell.pixelColor(15, 5), QColor(Qt::white));
    EXPECT_EQ(cell.pixelColor(5, 15), QColor(Qt::white));
    EXPECT_EQ(cell.pixelColor(5, 5), cell.pixelColor(15, 15));
    EXPECT_NE(cell.pixelColor(5, 5), QColor(Qt::white));

    HMosaicWidget mosaic;
    mosaic.resize(40, 40);
    const QImage shown = mosaic.grab().toImage();
    // With squares of 10 pixels, (35, 5) lies in column 3, row 0, an odd sum and so white; (25,
    // 25) lies in column 2, row 2, an even sum and so dark.
    EXPECT_EQ(shown.pixelColor(35, 5), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(25, 25), cell.pixelColor(5, 5));
}

TEST(ImageUnderlineButton, PaintsItsColourAsABarUnderThePicture)
{
    ImageUnderlineButton button;
    EXPECT_EQ(button.size(), QSize(24, 24));
    EXPECT_EQ(button.Color(), QColor(196, 200, 203, 255));
    button.SetColor(QColor(255, 0, 0));
    const QImage shown = button.grab().toImage();
    EXPECT_EQ(shown.pixelColor(12, 19), QColor(255, 0, 0));
}

TEST(HMosaicWidget, TopRowAlternatesTintedAndWhiteEveryTenPixels)
{
    QImage white(1, 1, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    {
        // The tint is blended over white by QPainter itself, so the expected colour follows the
        // same rounding: red becomes about 0.6 * 14 + 0.4 * 255 = 110. The inner scope ends the
        // painter before the pixel is read.
        QPainter painter(&white);
        painter.fillRect(0, 0, 1, 1, QColor(14, 16, 19, 153));
    }
    const QColor tinted = white.pixelColor(0, 0);
    HMosaicWidget mosaic;
    mosaic.resize(40, 40);
    const QImage shown = mosaic.grab().toImage();
    const QColor want[] = {tinted, QColor(Qt::white), tinted, QColor(Qt::white)};
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(shown.pixelColor(x, 0), want[x / 10]) << "x " << x;
}

namespace {

// Counts the paint events of the widget it watches.
struct PaintCounter : QObject {
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        // False lets the event go on to the button, which still paints.
        return false;
    }
    int paints = 0;
};

} // namespace

TEST(ImageUnderlineButton, SameColourRepaints)
{
    ImageUnderlineButton button;
    button.SetColor(QColor(0, 0, 255));
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button, TestPatience::EffectMs));
    // Paints left over from showing the window must be done before the counter is installed, or
    // they would be taken for the repaint under test.
    QCoreApplication::processEvents();
    PaintCounter counter;
    button.installEventFilter(&counter);
    button.SetColor(QColor(0, 0, 255));
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, TestPatience::EffectMs));
}

TEST(ImageUnderlineButton, TransparentColourLeavesNoBar)
{
    QPushButton plain;
    plain.setFixedSize(24, 24);
    // The strip from (3, 19), 19 wide and 2 high, is where the bar goes; a plain button of equal
    // size shows it without one.
    const QImage face = plain.grab().toImage().copy(3, 19, 19, 2);
    ImageUnderlineButton button;
    button.SetColor(QColor(255, 0, 0, 0));
    EXPECT_EQ(button.grab().toImage().copy(3, 19, 19, 2), face);
    button.SetColor(QColor(255, 0, 0));
    // An opaque colour must change the same strip, which proves that the comparison above looked
    // at the right place.
    EXPECT_NE(button.grab().toImage().copy(3, 19, 19, 2), face);
}

TEST(ImageUnderlineButton, KeepsItsSizeUnderTheProgramStyle)
{
    QFile sheet(TestEnvironment::AppDir() + "/assets/darkstyle.css");
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromLatin1(sheet.readAll()));
    QWidget window;
    auto *button = new ImageUnderlineButton(&window);
    window.show();
    const QSize shown = button->size();
    // The sheet applies to the whole application, so it is removed before the check, after the
    // size was read with it in force.
    qApp->setStyleSheet(QString());
    EXPECT_EQ(shown, QSize(24, 24)) << "the push buttons' minimum width and padding do not apply";
}
