#include "FramelessDialog.h"

#include "FramelessBar.h"
#include "FramelessHitTest.h"
#include "FramelessNative.h"
#include "FramelessNativeFrame.h"
#include "FramelessScreen.h"
#include "ServerPlace.h"
#include "WindowInUse.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QHideEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int kCaptionBand = 1;

} // namespace

FramelessDialog::FramelessDialog(QWidget *opener)
    : QDialog(nullptr)
    , opener_(opener)
{
    titleBar_ = new FramelessBar(nullptr);
    titleBar_->setObjectName("titleBar");

    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    AddNativeFrameStyles(NativeHandle(this));
    ApplyDarkFrame(NativeHandle(this));
    connect(windowHandle(), &QWindow::screenChanged, this, [] { qDebug() << "[QWindow::screenChanged]"; });
    new FramelessNativeFrame(this, [this](const QPoint &native) { return NonClientHitTest(native); });

    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

FramelessDialog::~FramelessDialog()
{
    delete titleBar_;
}

void FramelessDialog::SetResizable(bool resizable)
{
    resizable_ = resizable;
}

void FramelessDialog::DisableNonClientRendering()
{
}

FramelessBar *FramelessDialog::GetTitleBar() const
{
    return titleBar_;
}

QWidget *FramelessDialog::GetCustomWidget() const
{
    return titleBar_ ? titleBar_->GetCustomWidget() : nullptr;
}

int FramelessDialog::NativeHitTest(int nativeX, int nativeY) const
{
    return ::NativeHitTest(this, QPoint(nativeX, nativeY), kCaptionBand);
}

void FramelessDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        if (titleBar_)
            titleBar_->ShowMaximizedState(isMaximized());
        FitMaximizedToWorkArea(this);
    }
    QDialog::changeEvent(event);
}

// Placed at every opening, before the window is mapped, so that a window manager
// takes the place as given instead of placing the dialog by its own rules.
void FramelessDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        keyboardOwner_ = WindowInUse(this);
        CentreOverOpener();
    }
}

// Only a dialog that has the keyboard hands it on: one closed while the
// operator was elsewhere leaves it there. The window system's record: Qt no
// longer counts a window that hides as the active one.
void FramelessDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous() && windowHandle() && QGuiApplication::focusWindow() == windowHandle())
        GiveKeyboardBack();
}

// Without a window manager the server leaves the keyboard of a window that goes
// on the root, where no key reaches the program. The window that takes it: the
// one the operator worked in as the dialog opened, or the one the operator
// works in now when that one went. Asked after the dialog's unmapping, at the
// time of the last event, as Qt asks: a window shown after (a notice the
// closing brings) asks at that time or later, and keeps the keyboard.
void FramelessDialog::GiveKeyboardBack()
{
    QWidget *owner = keyboardOwner_;
    keyboardOwner_ = nullptr;
    ::GiveKeyboardBack(owner, this);
}

void FramelessDialog::CentreOverOpener()
{
    QWidget *over = opener_ ? opener_->window() : WindowInUse(this);
    if (over == this || (over && !over->isVisible()))
        over = nullptr;
    // Qt may still hold the place the opener had before a manager placed it.
    if (over)
        FollowServerPlace(over);
    // Where the server has it: Qt's record of a size change may still be on its way.
    const QRect overPlace = over ? FrameOnServer(over) : QRect();
    QScreen *screen = over ? QGuiApplication::screenAt(overPlace.center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    QRect place(QPoint(), size());
    place.moveCenter(over ? overPlace.center() : area.center());
    // Inside the screen; a dialog larger than it keeps its top-left corner there.
    place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() + 1 - place.width())));
    place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() + 1 - place.height())));
    move(place.topLeft());
}

int FramelessDialog::NonClientHitTest(const QPoint &native) const
{
    return resizable_ ? NativeHitTest(native.x(), native.y()) : HitTest::Nowhere;
}
