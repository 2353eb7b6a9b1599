/*
 * Tests the two head rows of the screen lists: which buttons they hide, the signal a click on the
 * expand button sends, and the arrow icon it shows. The fixture switches the process to the
 * program's folder before a test and back afterwards, since the widgets load their icons by
 * relative path.
 */
#include "HDisplayPortHeadWidget.h"
#include "HScreenHeadWidget.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The row icons are files relative to the working folder, as in the program.
class HeadRowsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(QDir::setCurrent(TestEnvironment::AppDir())); }
    void TearDown() override { QDir::setCurrent(previous); }

    // Renders the icon to pixels, because QIcon has no equality operator while QImage compares by
    // content.
    static QImage Picture(const QIcon &icon) { return icon.pixmap(16, 16).toImage(); }

    // Initialized when the fixture is constructed, thus before SetUp changes the folder, so
    // TearDown has the original one to return to.
    QString previous = QDir::currentPath();
};

} // namespace

TEST_F(HeadRowsTest, PortHeadHidesItsAddButtonAndReportsExpandClicks)
{
    HDisplayPortHeadWidget head;
    EXPECT_EQ(head.size(), QSize(148, 40));
    head.show();
    auto *add = head.findChild<QToolButton *>("toolButtonAdd");
    auto *expand = head.findChild<QToolButton *>("toolButtonExpand");
    EXPECT_TRUE(add->isHidden());
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(head.findChild<QLabel *>("label")->text(), "Monitor");
    QSignalSpy expanded(&head, &HDisplayPortHeadWidget::DisplayPortExpandSignal);

    QTest::mouseClick(expand, Qt::LeftButton);

    EXPECT_EQ(expanded.count(), 1);
    EXPECT_TRUE(expand->isChecked());
    EXPECT_FALSE(Picture(expand->icon()).isNull());
}

TEST_F(HeadRowsTest, ScreenHeadExpandButtonSwapsItsArrowOnEachClick)
{
    HScreenHeadWidget head;
    auto *expand = head.findChild<QToolButton *>("toolButtonExpand");
    EXPECT_TRUE(expand->isHidden());
    EXPECT_TRUE(head.findChild<QToolButton *>("toolButtonAdd")->isHidden());
    const QImage down = Picture(QIcon("images/arrow-down.png"));
    const QImage right = Picture(QIcon("images/arrow-right.png"));
    // If the files could not be read, both pictures would be null and equal, and the icon checks
    // below would pass without proving anything.
    ASSERT_FALSE(down.isNull());
    ASSERT_NE(down, right);
    EXPECT_EQ(Picture(expand->icon()), down);
    QSignalSpy expanded(&head, &HScreenHeadWidget::ScreenExpandSignal);

    // The button is hidden here; click() still works on a hidden button as long as it is enabled.
    expand->click();
    EXPECT_EQ(Picture(expand->icon()), right);
    expand->click();
    EXPECT_EQ(Picture(expand->icon()), down);
    EXPECT_EQ(expanded.count(), 2);
}
