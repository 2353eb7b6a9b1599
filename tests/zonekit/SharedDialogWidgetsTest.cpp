#include "widgets/HMosaicWidget.h"
#include "widgets/ImageUnderlineButton.h"

#include <QImage>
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
