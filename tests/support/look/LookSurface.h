#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include <windows.h>

// A native window Qt never paints: a render window presents into it.
class LookSurface : public QWidget
{
public:
    explicit LookSurface(const QSize &size);

    // Shows it at (40, 40) and waits until it is on screen; false (and said on
    // stdout) when it never was.
    bool ShowOnScreen();
    HWND Handle() { return reinterpret_cast<HWND>(winId()); }
    // What the screen shows in it.
    QImage Shown() const;

    QPaintEngine *paintEngine() const override { return nullptr; }
};
