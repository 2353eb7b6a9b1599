#include "LookSurface.h"

#include <QScreen>
#include <QTest>

LookSurface::LookSurface(const QSize &size)
{
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedSize(size);
}

bool LookSurface::ShowOnScreen()
{
    move(40, 40);
    show();
    return QTest::qWaitForWindowExposed(this);
}

QImage LookSurface::Shown() const
{
    return screen()->grabWindow(winId()).toImage();
}
