/*
 * Asks the server to move a window and falls back to following the pointer; the frame styling
 * functions do nothing here.
 */
#include "FramelessNative.h"

#include "ManualWindowMove.h"
#include "ServerPlace.h"

#include <QWidget>
#include <QWindow>

void AddNativeFrameStyles(HWND)
{
}

void ApplyDarkFrame(HWND)
{
}

HWND NativeHandle(QWidget *window)
{
    // winId() creates the native window if needed, so windowHandle() is set afterwards; the window
    // constructors rely on that.
    return reinterpret_cast<HWND>(window->winId());
}

void StartWindowMove(QWidget *window, const QPoint &globalPos)
{
    QWindow *handle = window->windowHandle();
    if (handle && StartServerMove(handle, globalPos))
        return;
    new ManualWindowMove(window, globalPos);
}
