/*
 * Drives the title bar with mouse events: dragging it moves the window two levels above by the
 * same distance, and a double click emits SizeChanged from the event loop rather than during the
 * click.
 */
#include "HTitleBarWidget.h"
#include "TestPatience.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
// window > frame > title bar: the title bar drags its grandparent.
struct Window
{
    Window()
    {
        auto *frame = new QWidget(&window);
        new QVBoxLayout(&window);
        window.layout()->addWidget(frame);
        titleBar = new HTitleBarWidget(frame);
        titleBar->resize(200, 30);
        window.resize(300, 200);
        window.move(100, 100);
    }
    QWidget window;
    HTitleBarWidget *titleBar;
};
}

TEST(HTitleBarWidget, DragMovesTheGrandparentWindow)
{
    Window w;
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window, TestPatience::EffectMs));
    const QPoint start = w.window.pos();
    const QPoint grab(20, 10);
    QTest::mousePress(w.titleBar, Qt::LeftButton, Qt::NoModifier, grab);
    const QPoint to = grab + QPoint(40, 25);
    // Built by hand so that the left button counts as held during the move. The global position is
    // taken before the window moves.
    QMouseEvent move(QEvent::MouseMove, to, w.titleBar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.titleBar, &move);
    EXPECT_EQ(w.window.pos(), start + QPoint(40, 25));
    QTest::mouseRelease(w.titleBar, Qt::LeftButton, Qt::NoModifier, to);
}

TEST(HTitleBarWidget, DoubleClickReportsSizeChangedLater)
{
    Window w;
    QSignalSpy changed(w.titleBar, &HTitleBarWidget::SizeChanged);
    QTest::mouseDClick(w.titleBar, Qt::LeftButton);
    // Right after the click nothing has been emitted; the wait then lets the event loop deliver
    // the signal.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(changed.wait(TestPatience::EffectMs));
    EXPECT_EQ(changed.count(), 1);
}
