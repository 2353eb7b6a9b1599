/*
 * Sets the base's target window and size, ready for Start.
 */
#include "LookRenderWindow.h"

LookRenderWindow::LookRenderWindow(HWND window, const QSize &size, const QString &folder)
    : HD3DWindows(nullptr, 1.0f, folder)
{
    nativeWindow = window;
    width = size.width();
    height = size.height();
}
