// Frameless windows under the real pointer, as the X server delivers it: with
// no window manager (a kiosk player) and under one (a desktop operator's).
#include "FramelessBar.h"
#include "FramelessHitTest.h"
#include "FramelessScreen.h"
#include "HBaseDialog.h"
#include "PointerDrag.h"
#include "StyleWindow.h"
#include "TestPatience.h"
#include "XDesk.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

bool OnX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QRect WorkArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Until the window is on the screen (at `where`, if given, as the server has
// it) and the manager has done with it, as a user sees it settled.
bool ShownAt(XDesk &desk, const QWidget &window, const std::optional<QRect> &where)
{
    return QTest::qWaitFor(
               [&] {
                   return window.windowHandle()->isExposed() && (!where || desk.RootGeometry(&window) == *where);
               },
               TestPatience::EffectMs)
           && (!desk.ManagerRuns() || desk.SyncWithManager());
}

// Where the restored window lies: centred on the work area at its laid-out size.
QRect CentredPlace(const QWidget &window)
{
    QRect place(QPoint(), window.sizeHint());
    place.moveCenter(WorkArea().center());
    return place;
}

// A dialog as the program's question dialogs are: a field, then the answer
// buttons in its bottom row, a few pixels inside the dialog's lower edge.
struct AnswerDialog {
    explicit AnswerDialog(QWidget *opener) : dialog(opener)
    {
        auto *content = new QWidget;
        auto *rows = new QVBoxLayout(content);
        rows->setContentsMargins(20, 20, 20, 12);
        rows->addWidget(new QLabel("Project name"));
        rows->addStretch();
        rows->addWidget(cancel);
        dialog.SetContent(content);
        dialog.resize(420, 220);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    }

    HBaseDialog dialog;
    QPushButton *cancel = new QPushButton("Cancel");
};

// Started maximised as the program starts, then restored; true once it lay
// maximised first.
bool RestoredAfterAMaximizedStart(const XDesk &desk, MainFrame &frame)
{
    ShowMaximizedCentred(&frame.window);
    if (!Settled(desk, frame.window, WorkArea()))
        return false;
    frame.window.showNormal();
    return true;
}

} // namespace

// Started maximised, with its restored place set before the first show: under
// a window manager the widget kept the restored place while the window lay at
// the corner, so presses above or left of that place went to the frame.
TEST(ManagedWindow, TheMaximisedStartTakesEveryClickAfterEveryStart)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    XDesk desk;
    const QRect area = WorkArea();
    const QPoint points[] = {area.topLeft() + QPoint(60, 120), area.center(), area.bottomRight() - QPoint(60, 60)};
    for (int start = 1; start <= 10; ++start) {
        SCOPED_TRACE(start);
        MainFrame frame;
        ShowMaximizedCentred(&frame.window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame.window.isMaximized(); }, TestPatience::EffectMs));
        ASSERT_TRUE(Settled(desk, frame.window, area));
        for (const QPoint &point : points) {
            SCOPED_TRACE(testing::Message() << point.x() << "," << point.y());
            const int before = frame.clicks;
            desk.Click(point);
            EXPECT_TRUE(QTest::qWaitFor([&] { return frame.clicks == before + 1; }, TestPatience::EffectMs));
        }
        // The caption band lies where the window draws its top row.
        EXPECT_EQ(frame.window.NativeHitTest(area.center().x(), area.top()), HitTest::Caption);
        EXPECT_EQ(frame.window.NativeHitTest(area.center().x(), area.top() + 1), HitTest::Nowhere);
    }
}

// The program's window starts with the keyboard, with a window manager and
// without one (where nothing else would give it).
TEST(ManagedWindow, TheMaximisedStartHasTheKeyboard)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    XDesk desk;
    MainFrame frame;
    ShowMaximizedCentred(&frame.window);
    ASSERT_TRUE(Settled(desk, frame.window, WorkArea()));
    const xcb_window_t id = xcb_window_t(frame.window.winId());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return desk.Focus() == id && (!desk.ManagerRuns() || desk.ActiveWindow() == id); },
        TestPatience::EffectMs))
        << "focus " << desk.Focus() << ", active " << desk.ActiveWindow();
}

TEST(ManagedWindow, RestoredItLiesCentredAtItsLaidOutSize)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    XDesk desk;
    MainFrame frame;
    ASSERT_TRUE(RestoredAfterAMaximizedStart(desk, frame));
    EXPECT_TRUE(Settled(desk, frame.window, CentredPlace(frame.window)))
        << frame.window.geometry().x() << "," << frame.window.geometry().y() << " " << frame.window.width() << "x"
        << frame.window.height();
}

// The window follows the pointer from the press on: it moves by the pointer's
// travel, so the bar stays under the pointer and on the screen.
TEST(ManagedWindow, ADragOfTheTitleBarMovesTheWindowByThePointersTravel)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    XDesk desk;
    MainFrame frame;
    ASSERT_TRUE(RestoredAfterAMaximizedStart(desk, frame));
    ASSERT_TRUE(Settled(desk, frame.window, CentredPlace(frame.window)));
    const QPoint travels[] = {{-200, -50}, {150, 100}, {-40, 0}};
    for (const QPoint &travel : travels) {
        SCOPED_TRACE(testing::Message() << travel.x() << "," << travel.y());
        const QRect before = desk.RootGeometry(&frame.window);
        ASSERT_TRUE(Settled(desk, frame.window, before));
        const QPoint onBar = before.topLeft() + QPoint(before.width() / 2, 20);
        EXPECT_TRUE(DragFollowed(desk, frame.window, onBar, travel)) << "the server's window did not follow";
        EXPECT_TRUE(Settled(desk, frame.window, before.translated(travel)))
            << frame.window.geometry().x() << "," << frame.window.geometry().y();
        EXPECT_EQ(frame.clicks, 0);
    }
}

// A window manager places a window by its own rules unless it is given a place
// before it is mapped: the dialog was moved only once it was shown. And an
// opener placed before its first show kept, in Qt, the corner of the manager's
// frame from before the frame was put in place.
TEST(ManagedWindow, ADialogOpensCentredOverTheWindowThatOpenedIt)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    XDesk desk;
    const QRect area = WorkArea();
    struct Case {
        const char *name;
        QRect opener;
        bool placedBeforeItsFirstShow;
    };
    const Case cases[] = {
        {"placed before its first show", QRect(area.left() + 60, area.top() + 80, 900, 740), true},
        {"moved while shown", QRect(area.right() - 1000, area.bottom() - 800, 960, 760), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int opening = 1; opening <= 4; ++opening) {
            SCOPED_TRACE(opening);
            MainFrame frame;
            if (c.placedBeforeItsFirstShow) {
                frame.window.setGeometry(c.opener);
                frame.window.show();
            } else {
                ASSERT_TRUE(RestoredAfterAMaximizedStart(desk, frame));
                ASSERT_TRUE(Settled(desk, frame.window, CentredPlace(frame.window)));
                frame.window.setGeometry(c.opener);
            }
            ASSERT_TRUE(ShownAt(desk, frame.window, c.opener));
            HBaseDialog dialog(frame.button);
            dialog.SetContent(new QLabel("A dialog's content"));
            dialog.resize(320, 200);
            QRect shown;
            QTimer::singleShot(0, &dialog, [&] {
                if (ShownAt(desk, dialog, std::nullopt))
                    shown = desk.RootGeometry(&dialog);
                dialog.reject();
            });
            dialog.exec();
            QRect centred(QPoint(), QSize(320, 200));
            centred.moveCenter(c.opener.center());
            EXPECT_EQ(shown, centred) << shown.x() << "," << shown.y();
        }
    }
}

// A frameless dialog's hit test measured the press against the dialog's place
// as Qt had it before the manager mapped the dialog: a press by its lower edge
// was taken for the edge and started a resize instead of reaching the button.
TEST(ManagedWindow, AButtonByTheDialogsLowerEdgeTakesTheClickAtEveryOpening)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    XDesk desk;
    for (const bool maximised : {true, false}) {
        SCOPED_TRACE(maximised ? "opened by a maximised window" : "opened by a restored window");
        MainFrame frame;
        ShowMaximizedCentred(&frame.window);
        ASSERT_TRUE(Settled(desk, frame.window, WorkArea()));
        if (!maximised) {
            frame.window.showNormal();
            ASSERT_TRUE(Settled(desk, frame.window, CentredPlace(frame.window)));
        }
        for (int opening = 1; opening <= 6; ++opening) {
            SCOPED_TRACE(opening);
            AnswerDialog answer(frame.button);
            bool shown = false;
            bool pressedTheButton = false;
            QTimer::singleShot(0, &answer.dialog, [&] {
                shown = ShownAt(desk, answer.dialog, std::nullopt);
                // Where the user sees the button: on the dialog as the server shows it.
                const QPoint onButton = desk.RootGeometry(&answer.dialog).topLeft()
                                        + answer.cancel->mapTo(&answer.dialog, answer.cancel->rect().center());
                PressCount count(answer.dialog);
                desk.MovePointer(onButton);
                desk.Press();
                shown = shown && QTest::qWaitFor([&] { return count.presses > 0; }, TestPatience::EffectMs);
                pressedTheButton = answer.cancel->isDown();
                desk.Release();
                if (pressedTheButton && QTest::qWaitFor([&] { return !answer.dialog.isVisible(); }, TestPatience::EffectMs))
                    return;
                // The manager's resize that took the press ends at a release.
                if (desk.ManagerRuns() && desk.SyncWithManager())
                    desk.Click(onButton);
                answer.dialog.done(QDialog::Accepted);
            });
            const int result = answer.dialog.exec();
            ASSERT_TRUE(shown);
            EXPECT_TRUE(pressedTheButton) << "the press went to the dialog's frame";
            EXPECT_EQ(result, QDialog::Rejected);
            EXPECT_EQ(frame.clicks, 0);
        }
    }
}
