#include "FramelessWindow.h"

#include "FramelessBar.h"
#include "FramelessHitTest.h"
#include "FramelessNative.h"
#include "FramelessNativeFrame.h"
#include "FramelessScreen.h"

#include <QDebug>
#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QScreen>
#include <QWindow>

namespace {
constexpr int kCaptionBand = 1;
}

FramelessWindow::FramelessWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setContentsMargins(1, 1, 1, 1);
    titleBar_ = new FramelessBar(nullptr);
    titleBar_->setObjectName("titleBar");

    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    AddNativeFrameStyles(NativeHandle(this));
    ApplyDarkFrame(NativeHandle(this));
    connect(windowHandle(), &QWindow::screenChanged, this, &FramelessWindow::RefreshFrameForScreen);
    new FramelessNativeFrame(this, [this](const QPoint &native) { return NativeHitTest(native.x(), native.y()); });

    titleBar_->setAttribute(Qt::WA_Hover);
    titleBar_->setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

FramelessWindow::~FramelessWindow()
{
    // Once placed in the window, the window's destruction takes it: deleted
    // here, a native one would go before the native windows beside it.
    if (titleBar_ && !titleBar_->parent())
        delete titleBar_;
}

FramelessBar *FramelessWindow::GetTitleBar() const
{
    return titleBar_;
}

QWidget *FramelessWindow::GetCustomWidget() const
{
    return titleBar_ ? titleBar_->GetCustomWidget() : nullptr;
}

int FramelessWindow::NativeHitTest(int nativeX, int nativeY) const
{
    return ::NativeHitTest(this, QPoint(nativeX, nativeY), kCaptionBand);
}

void FramelessWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        if (titleBar_)
            titleBar_->ShowMaximizedState(isMaximized());
        FollowMaximizedState(static_cast<QWindowStateChangeEvent *>(event)->oldState());
        FitMaximizedToWorkArea(this);
    }
    QMainWindow::changeEvent(event);
}

// Without a window manager nothing gives a restored window its place back: the
// place it had when it was maximised is kept and set again. A manager restores
// the same place itself.
void FramelessWindow::FollowMaximizedState(Qt::WindowStates oldState)
{
    const bool wasMaximized = oldState & Qt::WindowMaximized;
    if (isMaximized() && !wasMaximized)
        restoredPlace_ = geometry();
    else if (!isMaximized() && wasMaximized && !isMinimized() && restoredPlace_.isValid())
        setGeometry(restoredPlace_);
}

// X keeps no frame of the window's to refresh for the new head. The window
// keeps the size the operator gave it: laid out anew there, it would change
// size under the pointer while it is dragged across the seam.
void FramelessWindow::RefreshFrameForScreen()
{
    qDebug() << "[QWindow::screenChanged]";
}
