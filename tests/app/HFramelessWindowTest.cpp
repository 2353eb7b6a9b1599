/*
 * Checks the band along the window border from which a frameless window is resized. The band shows
 * up as content margins and as the edges reported for a point, and both must vanish once the
 * window is maximised.
 */
#include "HFramelessWindow.h"

#include "TestPatience.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(HFramelessWindow, ResizeBandAroundTheContent)
{
    HFramelessWindow window;
    window.setResizeBorderWidth(6);
    window.resize(400, 300);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.contentsMargins(), QMargins(6, 6, 6, 6));

    struct Case { const char *name; QPoint at; Qt::Edges want; };
    // With a 6 pixel band in a 400 x 300 window, (398, 297) lies 2 from the right and 3 from the
    // bottom, so both edges are wanted.
    const Case cases[] = {
        {"inside", {200, 150}, {}},
        {"left", {2, 150}, Qt::LeftEdge},
        {"bottom right", {398, 297}, Qt::RightEdge | Qt::BottomEdge},
        {"top", {200, 5}, Qt::TopEdge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(window.edgesAt(c.at), c.want);
    }
}

TEST(HFramelessWindow, MaximisedWindowHasNoBand)
{
    HFramelessWindow window;
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestPatience::EffectMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMaximized(); }, TestPatience::EffectMs));
    EXPECT_EQ(window.contentsMargins(), QMargins());
    EXPECT_EQ(window.edgesAt(QPoint(1, 1)), Qt::Edges());
}

TEST(HFramelessWindow, DestroyedTitleBarIsForgotten)
{
    HFramelessWindow window;
    auto *titleBar = new QWidget(&window);
    window.setTitleBar(titleBar);
    delete titleBar;
    // Calling the filter after the delete proves that no stale pointer is used and that the press
    // is passed on.
    QEvent press(QEvent::MouseButtonPress);
    EXPECT_FALSE(window.eventFilter(&window, &press));
}
