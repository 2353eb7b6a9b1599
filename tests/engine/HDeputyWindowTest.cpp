/*
 * Checks a window that starts locked in place, can be dragged once unlocked, and refuses to close.
 * Presses and moves are sent as synthetic events, and the lock is changed either through the
 * window's own context menu or through the render window that hosts it. The resulting position
 * shows whether the lock held.
 */
#include "HD3DWindows.h"
#include "HDeputyWindow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The text of the context menu a right press opens, choosing its action when asked.
QString RightClickMenu(HDeputyWindow &window, bool choose)
{
    QString offered;
    // The timer has to be queued before the press: the menu is open while sendEvent is still
    // running, so this callback is what reads and closes it. Without a popup it returns early and
    // the result stays empty.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // The text is read before the action is triggered, so it is the choice as offered to the
        // user.
        offered = menu->actions().value(0)->text();
        if (choose)
            menu->actions().value(0)->trigger();
        menu->close();
    });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    return offered;
}

// A left drag from local (10, 10) by (40, 20).
void LeftDrag(HDeputyWindow &window)
{
    // The start is taken from the current window position, so the global points stay consistent
    // with the local ones in a second drag. Local (50, 30) is (10, 10) plus the (40, 20) moved.
    const QPoint start = window.pos() + QPoint(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 30), QPointF(start + QPoint(40, 20)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
}

class DeputyHostWindow : public Lumo::HD3DWindows
{
public:
    DeputyHostWindow()
        : HD3DWindows(nullptr, 1.0f)
    {
        // The inherited hostWindow and the typed pointer refer to one object, so a lock set
        // through the base class acts on the window the test drags.
        hostWindow = window = new HDeputyWindow(nullptr, false);
    }
    HDeputyWindow *window;
};

} // namespace

TEST(HDeputyWindow, FlagsFollowThePrimaryDisplay)
{
    HDeputyWindow primary(nullptr, true);
    HDeputyWindow other(nullptr, false);
    EXPECT_TRUE(primary.windowFlags().testFlag(Qt::WindowStaysOnBottomHint));
    EXPECT_FALSE(primary.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(other.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(other.windowFlags().testFlag(Qt::BypassWindowManagerHint));
    for (HDeputyWindow *window : {&primary, &other}) {
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(window->testAttribute(Qt::WA_UpdatesDisabled));
        EXPECT_EQ(window->objectName(), "HDeputyWindow");
    }
}

// The menu names the change it would make: "UnLock" while locked, "Lock" afterwards. The first
// drag leaves (100, 100) alone; the second adds (40, 20) and gives (140, 120).
TEST(HDeputyWindow, TheMenuUnlocksAndADragThenMovesIt)
{
    HDeputyWindow window(nullptr, false);
    window.move(100, 100);
    window.show();
    LeftDrag(window);
    EXPECT_EQ(window.pos(), QPoint(100, 100));
    EXPECT_EQ(RightClickMenu(window, true), "UnLock");
    EXPECT_FALSE(window.IsLocked());
    LeftDrag(window);
    EXPECT_EQ(window.pos(), QPoint(140, 120));
    EXPECT_EQ(RightClickMenu(window, false), "Lock");
}

TEST(HDeputyWindow, TheRenderWindowUnlocksItsHostWindow)
{
    DeputyHostWindow owner;
    owner.window->move(100, 100);
    owner.window->show();
    owner.SetWindowLocked(false);
    LeftDrag(*owner.window);
    EXPECT_EQ(owner.window->pos(), QPoint(140, 120));
    owner.SetWindowLocked(true);
    LeftDrag(*owner.window);
    EXPECT_EQ(owner.window->pos(), QPoint(140, 120));
}

// QWidget::close() returns false when the close event is ignored, and the window then stays
// visible.
TEST(HDeputyWindow, CloseIsRefused)
{
    HDeputyWindow window(nullptr, true);
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
}
