/*
 * Provides the native window that a render window presents into, and reads its content back from
 * the screen.
 */
#include "LookSurface.h"

#include <QScreen>
#include <QTest>

#include <cstdio>

LookSurface::LookSurface(const QSize &size)
{
    setAttribute(Qt::WA_NativeWindow);
    // Together with the null paintEngine this keeps Qt's own painting away from the presented
    // frames.
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedSize(size);
}

bool LookSurface::ShowOnScreen()
{
    move(40, 40);
    show();
    if (QTest::qWaitForWindowExposed(this))
        return true;
    std::printf("the window was not exposed\n");
    return false;
}

QImage LookSurface::Shown() const
{
    return screen()->grabWindow(winId()).toImage();
}
