#pragma once

#include <windows.h>

class QPoint;
class QWidget;

// Window-style bits and Desktop Window Manager attributes of a frameless window.
// X11 windows have neither: the window manager draws no frame around a frameless
// window and sizing goes through the window system's move/resize requests.
void AddNativeFrameStyles(HWND hwnd);
void ApplyDarkFrame(HWND hwnd);
HWND NativeHandle(QWidget *window);

// Moves a top-level window with the pointer from the press at `globalPos`: through
// the window manager when one answers, else by following the pointer until release.
void StartWindowMove(QWidget *window, const QPoint &globalPos);
