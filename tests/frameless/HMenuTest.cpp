/*
 * Checks where a submenu opens, first as bare arithmetic on a rectangle and then on menus really
 * shown, and which window flags a menu carries.
 */
#include "HMenu.h"
#include "TestPatience.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(HMenu, SubMenuOpensRightOfItsActionAndFortyPixelsAboveItsBottom)
{
    // QRect's edges are inclusive, so the bottom right corner is (199, 129); one pixel right and
    // forty up gives (200, 89).
    EXPECT_EQ(HMenu::SubMenuTopLeft(QRect(0, 100, 200, 30)), QPoint(200, 89));
}

TEST(HMenu, IsFramelessShadowlessAndTranslucent)
{
    HMenu menu("Plans", nullptr);
    EXPECT_EQ(menu.title(), "Plans");
    EXPECT_TRUE(menu.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(menu.windowFlags() & Qt::NoDropShadowWindowHint);
    EXPECT_TRUE(menu.testAttribute(Qt::WA_TranslucentBackground));
}

TEST(HMenu, ShownSubMenuSitsBesideItsAction)
{
    QMenu parent;
    parent.addAction("First");
    auto *sub = new HMenu("More", &parent);
    sub->addAction("Inner");
    parent.addMenu(sub);
    parent.popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent, TestPatience::EffectMs));

    // The place asked for differs from the one expected below, so a submenu that merely obeyed
    // popup() would fail.
    sub->popup(QPoint(0, 0));
    const QRect action = parent.actionGeometry(sub->menuAction());
    EXPECT_EQ(sub->pos(), parent.mapToGlobal(action.bottomRight() + QPoint(1, -40)));
}

TEST(HMenu, MenuWithoutParentMenuKeepsQtsPosition)
{
    HMenu menu(nullptr);
    menu.addAction("Copy");
    menu.popup(QPoint(120, 140));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu, TestPatience::EffectMs));
    EXPECT_EQ(menu.pos(), QPoint(120, 140));
}
