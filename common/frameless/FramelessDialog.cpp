#include "FramelessDialog.h"

#include "FramelessBar.h"
#include "FramelessHitTest.h"
#include "FramelessNative.h"
#include "FramelessNativeFrame.h"
#include "FramelessScreen.h"

#include <QDebug>
#include <QEvent>
#include <QScreen>
#include <QWindow>

namespace {
constexpr int kCaptionBand = 1;
}

FramelessDialog::FramelessDialog(QWidget *)
    : QDialog(nullptr)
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

int FramelessDialog::NonClientHitTest(const QPoint &native) const
{
    return resizable_ ? NativeHitTest(native.x(), native.y()) : HitTest::Nowhere;
}
