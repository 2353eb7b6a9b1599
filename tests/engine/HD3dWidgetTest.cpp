/*
 * Sends synthetic Qt events to a canvas widget inside a scroll area and checks which signals come
 * out and what they carry. The fixture shows the area and moves both scroll bars to 100, so a key
 * or wheel event that leaked through to the area would show as a changed bar value. Most events go
 * through QCoreApplication::sendEvent, which runs the handlers before it returns, so a spy can be
 * read straight afterwards. Mouse press, wheel and drop arrive as a std::shared_ptr to an event,
 * while enter and leave hand on the delivered pointer itself.
 */
#include "HD3DMainScrollArea.h"
#include "HD3dWidget.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// The canvas widget inside its scroll area, both scroll bars away from 0.
class CanvasWidgetTest : public ::testing::Test
{
protected:
    // The order matters: the canvas gets its size and parent first, then the area is shown, and
    // the bars are set last, once the scroll range exists. A failed ASSERT here makes gtest skip
    // the test body.
    void SetUp() override
    {
        canvas = new HD3dWidget(nullptr);
        // A 3000 by 3000 canvas in a 400 by 300 area leaves a scroll range far above 100, so the
        // values set below are not clamped.
        canvas->setFixedSize(3000, 3000);
        area.setWidget(canvas);
        area.setGeometry(50, 50, 400, 300);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area, TestPatience::EffectMs));
        area.horizontalScrollBar()->setValue(100);
        area.verticalScrollBar()->setValue(100);
    }

    // Writes a small real file, because the drag tests depend on whether a path exists on disk.
    // The QFile destructor closes it on return, and a repeated name overwrites the earlier file.
    QString MakeFile(const QString &name)
    {
        const QString path = TestEnvironment::TempRoot() + "/" + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("{}");
        return path;
    }

    // Returns the accept flag that the canvas leaves on a fresh drag-enter event. The event holds
    // just a pointer to the mime data, so mime has to stay alive until sendEvent is done.
    bool DragEnterAccepted(const QList<QUrl> &urls)
    {
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &event);
        return event.isAccepted();
    }

    HD3DMainScrollArea area{nullptr};
    HD3dWidget *canvas = nullptr;
};

// Local and screen positions differ, (20, 30) against (120, 130), so a copy that mixed them up
// would be noticed. The held-buttons argument follows Qt's rule: a released button is no longer
// held, so a release passes NoButton there, while a press passes the button itself.
QMouseEvent Mouse(QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    return QMouseEvent(type, QPointF(20, 30), QPointF(20, 30), QPointF(120, 130), button,
                       type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), modifiers);
}

} // namespace

// With updates disabled and a null paint engine, Qt's own painting stays off this widget. The
// three setters get unrelated values, so storing one in another's place would fail.
TEST_F(CanvasWidgetTest, SetUpForInputOnly)
{
    EXPECT_TRUE(canvas->hasMouseTracking());
    EXPECT_EQ(canvas->focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(canvas->updatesEnabled());
    EXPECT_EQ(canvas->paintEngine(), nullptr);
    canvas->ScrollEvent(12, 34);
    canvas->SetViewSize(1600, 900);
    canvas->SetCanvasSize(9600, 5400);
    EXPECT_EQ(canvas->ScrollOffset(), QPoint(12, 34));
    EXPECT_EQ(canvas->ViewSize(), QSize(1600, 900));
    EXPECT_EQ(canvas->CanvasSize(), QSize(9600, 5400));
}

// The rejected cases each miss one condition: a single URL, a local path, an existing target, and
// a file rather than a folder. The accepted case runs first on the same canvas, so the later ones
// also show that acceptance does not carry over.
TEST_F(CanvasWidgetTest, DragEnterAcceptsExactlyOneExistingLocalFile)
{
    const QString first = MakeFile("first.lmpr");
    const QString second = MakeFile("second.lmpr");
    struct Case { const char *name; QList<QUrl> urls; bool accepted; };
    const Case cases[] = {
        {"one existing file", {QUrl::fromLocalFile(first)}, true},
        {"two files", {QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}, false},
        {"not a local file", {QUrl("https://example.com/first.lmpr")}, false},
        {"missing file", {QUrl::fromLocalFile(TestEnvironment::TempRoot() + "/missing.lmpr")}, false},
        {"a folder", {QUrl::fromLocalFile(TestEnvironment::TempRoot())}, false},
        {"no URL", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DragEnterAccepted(c.urls), c.accepted);
    }
}

// The drop point stays in the widget's own coordinates wherever the window lies.
TEST_F(CanvasWidgetTest, DropIsEmittedAtTheWidgetPointWithItsOwnData)
{
    const QString file = MakeFile("dropped.lmpr");
    // Between the two passes just the window position changes, so a result of (40, 30) in both
    // rules out a conversion through global coordinates.
    for (const QPoint windowPos : {QPoint(50, 50), QPoint(900, 600)}) {
        SCOPED_TRACE(windowPos.x());
        area.move(windowPos);
        QSignalSpy dropped(canvas, &HD3dWidget::DropSignals);
        auto *mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(file)});
        // The call below goes through QObject because event() is public there but protected in
        // QWidget.
        QDropEvent event(QPointF(40, 30), Qt::CopyAction, mime, Qt::LeftButton, Qt::ShiftModifier);
        // Qt delivers a drop only to the target of a running drag; hand it over directly.
        static_cast<QObject *>(canvas)->event(&event);
        // Deleting the source data before the checks proves that the emitted event has mime data
        // of its own. If it still pointed at this object, the urls() calls below would read freed
        // memory.
        delete mime;

        ASSERT_EQ(dropped.count(), 1);
        const auto copy = dropped[0][0].value<std::shared_ptr<QDropEvent>>();
        EXPECT_EQ(copy->pos(), QPoint(40, 30));
        EXPECT_EQ(copy->keyboardModifiers(), Qt::ShiftModifier);
        EXPECT_EQ(copy->mouseButtons(), Qt::LeftButton);
        ASSERT_EQ(copy->mimeData()->urls().size(), 1);
        EXPECT_EQ(copy->mimeData()->urls().first().toLocalFile(), file);
    }
}

// Shift is held in the application while the press event itself says Control and the move says
// nothing. Both copies must report Shift, which shows that the modifiers come from QGuiApplication
// and not from the event received.
TEST_F(CanvasWidgetTest, ForwardedMouseEventsCarryTheApplicationsModifiers)
{
    // The key goes to the window handle, because that route updates
    // QGuiApplication::keyboardModifiers(), which the next line relies on.
    QTest::keyPress(area.windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
    ASSERT_EQ(QGuiApplication::keyboardModifiers(), Qt::ShiftModifier);
    QSignalSpy pressed(canvas, &HD3dWidget::MousePressSignals);
    QSignalSpy moved(canvas, &HD3dWidget::MouseMoveSignals);

    QMouseEvent press = Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(canvas, &press);
    QMouseEvent move = Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &move);
    // Shift is released after both mouse events have been handled; any earlier and the copies
    // would carry no modifier. It also keeps the held key from reaching later tests.
    QTest::keyRelease(area.windowHandle(), Qt::Key_Shift, Qt::NoModifier);

    ASSERT_EQ(pressed.count(), 1);
    const auto copy = pressed[0][0].value<std::shared_ptr<QMouseEvent>>();
    EXPECT_NE(copy.get(), &press);
    EXPECT_EQ(copy->modifiers(), Qt::ShiftModifier);
    EXPECT_EQ(copy->localPos(), QPointF(20, 30));
    EXPECT_EQ(copy->screenPos(), QPointF(120, 130));
    EXPECT_EQ(copy->button(), Qt::LeftButton);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].value<std::shared_ptr<QMouseEvent>>()->modifiers(), Qt::ShiftModifier);
}

// A right release must leave the clip rectangle as it was, with its right edge at 1920, and the
// left release must remove it. Both releases are still forwarded, hence the count of 2.
TEST_F(CanvasWidgetTest, OnlyALeftReleaseLiftsCursorConfinement)
{
    const RECT desktop{0, 0, 1920, 1080};
    ClipCursor(&desktop);
    QSignalSpy released(canvas, &HD3dWidget::MouseReleaseSignals);

    QMouseEvent right = Mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &right);
    RECT confined{};
    EXPECT_TRUE(LumoWin::CursorConfinement(&confined));
    EXPECT_EQ(confined.right, 1920);

    QMouseEvent left = Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &left);
    EXPECT_FALSE(LumoWin::CursorConfinement(nullptr));
    EXPECT_EQ(released.count(), 2);
}

// A QKeyEvent starts out accepted and QWidget::keyPressEvent ignores it, so the accept flag tells
// which path a key took. Both kinds are still signalled. An ignored key would travel on to the
// parent, where arrows and page keys could scroll, so the bars are checked as well.
TEST_F(CanvasWidgetTest, CanvasKeysStayWithTheCanvasOthersReachQWidget)
{
    struct Case { const char *name; int key; bool staysWithCanvas; };
    const Case cases[] = {
        {"Space", Qt::Key_Space, true},        {"Left", Qt::Key_Left, true},
        {"Up", Qt::Key_Up, true},              {"Right", Qt::Key_Right, true},
        {"Down", Qt::Key_Down, true},          {"Page Up", Qt::Key_PageUp, true},
        {"Page Down", Qt::Key_PageDown, true}, {"Delete", Qt::Key_Delete, false},
        {"A", Qt::Key_A, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // New spies for every case make the counts start at zero, so exactly one press and one
        // release are expected each time.
        QSignalSpy pressed(canvas, &HD3dWidget::KeyPressSignals);
        QSignalSpy released(canvas, &HD3dWidget::KeyReleaseSignals);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &press);
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &release);

        ASSERT_EQ(pressed.count(), 1);
        EXPECT_EQ(pressed[0][0].value<std::shared_ptr<QKeyEvent>>()->key(), c.key);
        EXPECT_EQ(released.count(), 1);
        EXPECT_EQ(press.isAccepted(), c.staysWithCanvas);
        EXPECT_EQ(area.horizontalScrollBar()->value(), 100);
        EXPECT_EQ(area.verticalScrollBar()->value(), 100);
    }
}

TEST_F(CanvasWidgetTest, WheelIsForwardedAndNeverScrolls)
{
    QSignalSpy wheeled(canvas, &HD3dWidget::WheelSignals);
    const QPointF pos(60, 70);
    // An angle delta of -120 is one ordinary wheel notch downwards, enough to move a bar from 100
    // if the scroll area received it. The pixel delta has a different value so the two cannot be
    // swapped unnoticed.
    QWheelEvent event(pos, canvas->mapToGlobal(pos.toPoint()), QPoint(0, 5), QPoint(0, -120), Qt::NoButton,
                      Qt::AltModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(canvas, &event);

    ASSERT_EQ(wheeled.count(), 1);
    const auto copy = wheeled[0][0].value<std::shared_ptr<QWheelEvent>>();
    EXPECT_EQ(copy->angleDelta(), QPoint(0, -120));
    EXPECT_EQ(copy->pixelDelta(), QPoint(0, 5));
    EXPECT_EQ(copy->position(), pos);
    EXPECT_EQ(copy->modifiers(), Qt::AltModifier);
    EXPECT_EQ(area.verticalScrollBar()->value(), 100);
    EXPECT_EQ(area.horizontalScrollBar()->value(), 100);
}

// Pointers are compared, not contents: the listener gets the very event being delivered. Such a
// pointer is valid just while the signal is handled, since the sender's event may live on the
// stack as it does here.
TEST_F(CanvasWidgetTest, EnterAndLeavePassTheDeliveredEvent)
{
    QVector<QEvent *> entered;
    QVector<QEvent *> left;
    QObject::connect(canvas, &HD3dWidget::Signal_enterEvent, [&](QEvent *event) { entered << event; });
    QObject::connect(canvas, &HD3dWidget::Signal_leaveEvent, [&](QEvent *event) { left << event; });
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(canvas, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(canvas, &leave);

    EXPECT_EQ(entered, QVector<QEvent *>{&enter});
    EXPECT_EQ(left, QVector<QEvent *>{&leave});
}
