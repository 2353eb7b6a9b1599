// A frameless main window dragged by its title bar on two heads side by side,
// as an operator's machine with two monitors: scripts/two-heads runs these,
// with a window manager and without one.
#include "FramelessBar.h"
#include "FramelessScreen.h"
#include "PointerDrag.h"
#include "TestPatience.h"
#include "XDesk.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

bool OnX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Drags on the left head, across the seam, on the right head and back: the
// window moves by the pointer's travel each time and keeps its size.
void ExpectDragsFollow(XDesk &desk, MainFrame &frame, const QScreen *left, const QScreen *right)
{
    const QSize size = desk.RootGeometry(&frame.window).size();
    const int seam = right->geometry().left() - left->geometry().left();
    struct Step {
        const char *name;
        QPoint travel;
        const QScreen *onto;
    };
    const Step steps[] = {
        {"on the left head", {-200, 100}, left},
        {"across the seam", {seam, 0}, right},
        {"on the right head", {-150, -80}, right},
        {"back across the seam", {-seam, 60}, left},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const QRect before = desk.RootGeometry(&frame.window);
        ASSERT_TRUE(Settled(desk, frame.window, before));
        const QPoint onBar = before.topLeft() + QPoint(before.width() / 2, 20);
        const bool followed = DragFollowed(desk, frame.window, onBar, step.travel);
        const QRect after = desk.RootGeometry(&frame.window);
        EXPECT_TRUE(followed) << "the server's window did not follow: " << after.x() << "," << after.y() << " "
                              << after.width() << "x" << after.height();
        ASSERT_TRUE(Settled(desk, frame.window, before.translated(step.travel)))
            << frame.window.geometry().x() << "," << frame.window.geometry().y() << " " << frame.window.width()
            << "x" << frame.window.height();
        EXPECT_EQ(after.size(), size);
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame.window.screen() == step.onto; }, TestPatience::EffectMs));
        EXPECT_EQ(frame.clicks, 0);
    }
}

} // namespace

// A change of head used to lay the window out anew, so that it changed size
// under the pointer.
TEST(FramelessTwoHeads, TitleBarDrags)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        GTEST_SKIP() << "needs two heads: run it under scripts/two-heads";
    ASSERT_EQ(screens[1]->geometry().left(), screens[0]->geometry().right() + 1) << "the heads lie side by side";
    XDesk desk;
    struct Start {
        const char *name;
        bool maximisedFirst;
        bool nativeInside;
    };
    for (const Start &start : {Start{"placed and shown", false, false},
                               Start{"restored after a maximised start", true, false},
                               Start{"a native window inside, as a canvas", false, true}}) {
        SCOPED_TRACE(start.name);
        MainFrame frame;
        if (start.nativeInside) {
            // Its native ancestors' children are made native too: the title bar
            // gets an X window of its own, which takes the presses on it.
            auto *canvas = new QWidget(frame.button);
            canvas->setGeometry(20, 20, 200, 150);
            canvas->winId();
            ASSERT_TRUE(frame.window.GetTitleBar()->internalWinId());
        }
        if (start.maximisedFirst) {
            // As the program starts.
            ShowMaximizedCentred(&frame.window);
            ASSERT_TRUE(Settled(desk, frame.window, screens[0]->availableGeometry()));
            frame.window.showNormal();
        } else {
            // Not the size its layout asks for: as the operator sized it.
            frame.window.setGeometry(QRect(screens[0]->geometry().topLeft() + QPoint(400, 200),
                                           frame.window.sizeHint() + QSize(150, 40)));
            frame.window.show();
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame.window, TestPatience::EffectMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.window.isMaximized(); }, TestPatience::EffectMs));
        if (desk.ManagerRuns()) {
            ASSERT_TRUE(desk.SyncWithManager());
        }
        ExpectDragsFollow(desk, frame, screens[0], screens[1]);
    }
}

// Placed on the right head and maximised there with the title bar's button, the
// window fills that head's work area, not the one it was made on.
TEST(FramelessTwoHeads, MaximisedOnTheHeadItLiesOn)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        GTEST_SKIP() << "needs two heads: run it under scripts/two-heads";
    XDesk desk;
    MainFrame frame;
    QRect restored(QPoint(), frame.window.sizeHint() + QSize(150, 40));
    restored.moveCenter(screens[1]->availableGeometry().center());
    frame.window.setGeometry(restored);
    frame.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame.window, TestPatience::EffectMs));
    ASSERT_TRUE(Settled(desk, frame.window, restored));
    if (desk.ManagerRuns()) {
        ASSERT_TRUE(desk.SyncWithManager());
    }

    const auto *maximise = frame.window.findChild<QWidget *>("maxToolButton");
    ASSERT_NE(maximise, nullptr);
    desk.Click(desk.RootGeometry(&frame.window).topLeft() + maximise->mapTo(&frame.window, maximise->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.window.isMaximized(); }, TestPatience::EffectMs));
    EXPECT_TRUE(Settled(desk, frame.window, screens[1]->availableGeometry()))
        << "the server has it at " << desk.RootGeometry(&frame.window).x() << ","
        << desk.RootGeometry(&frame.window).y();
}
