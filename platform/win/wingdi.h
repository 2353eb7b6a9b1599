#pragma once

// Device capabilities of the screen (GetDC / GetDeviceCaps / ReleaseDC), as far
// as the program asks: the primary desktop's size in device pixels. The screen's
// device context stands for the primary QScreen.

#include "windows.h"

#include <QGuiApplication>
#include <QScreen>

using HDC = struct HDC__ *;

#define DESKTOPVERTRES 117
#define DESKTOPHORZRES 118

// The screen's device context for a null window; other windows have none here.
inline HDC GetDC(HWND window)
{
    return window ? nullptr : reinterpret_cast<HDC>(QGuiApplication::primaryScreen());
}

inline int ReleaseDC(HWND, HDC dc)
{
    return dc ? 1 : 0;
}

// DESKTOPHORZRES and DESKTOPVERTRES: the primary screen's width and height in
// device pixels; 0 for any other index or without a screen.
inline int GetDeviceCaps(HDC dc, int index)
{
    const auto *screen = reinterpret_cast<const QScreen *>(dc);
    if (!screen || (index != DESKTOPHORZRES && index != DESKTOPVERTRES))
        return 0;
    const QSize size = screen->size() * screen->devicePixelRatio();
    return index == DESKTOPHORZRES ? size.width() : size.height();
}
