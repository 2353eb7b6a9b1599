/*
 * Checks that the two buttons in the corner of a TabWidget scroll its tab bar and are enabled only
 * where there is more to see.
 */
#include "TabBar.h"
#include "TabWidget.h"
#include "TestPatience.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(TabWidget, PageTurningButtonsScrollTheTabBar)
{
    // Twelve long titles cannot fit into 300 pixels, so the bar has to scroll; the window must be
    // exposed first for the layout to be real.
    TabWidget tabs;
    for (int i = 0; i < 12; ++i)
        tabs.addTab(new QWidget, QString("Long page title %1").arg(i));
    tabs.resize(300, 200);
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs, TestPatience::EffectMs));

    auto *corner = tabs.cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->objectName(), "PageTurningWidget");
    auto *left = corner->findChild<QToolButton *>("toLeftToolBtn");
    auto *right = corner->findChild<QToolButton *>("toRightToolBtn");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->width(), 15);
    EXPECT_EQ(right->width(), 15);

    auto *bar = qobject_cast<TabBar *>(tabs.tabBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->scrollArrow(Qt::RightArrow), nullptr);
    EXPECT_FALSE(left->isEnabled()) << "nothing lies beyond the left side yet";
    EXPECT_TRUE(right->isEnabled());

    // Scrolling right moves the first tab left, so its edge must be smaller after the click.
    const int firstLeft = bar->tabRect(0).left();
    QTest::mouseClick(right, Qt::LeftButton);
    EXPECT_LT(bar->tabRect(0).left(), firstLeft) << "the tabs scrolled left";
    EXPECT_TRUE(left->isEnabled());
}
