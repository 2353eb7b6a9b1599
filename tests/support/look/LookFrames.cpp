/*
 * Renders frames and polls until the screen shows them, with a time limit on each wait. ShowUntil
 * repeats Show until a condition holds, and Steady is ShowUntil with the condition that two
 * successive captures match.
 */
#include "LookFrames.h"

#include <D3D11TestHooks.h>

#include <QDeadlineTimer>
#include <QTest>

#include <cstdio>

namespace LookFrames {

bool Show(HWND window, const std::function<void()> &render)
{
    render();
    if (QTest::qWaitFor([window] { return D3D11Test::WindowShowsLastFrame(window); }, TimeoutMs))
        return true;
    std::printf("the window did not show its frame in time\n");
    return false;
}

bool ShowUntil(HWND window, const std::function<void()> &render, const std::function<bool()> &ready)
{
    const QDeadlineTimer deadline(TimeoutMs);
    while (Show(window, render)) {
        if (ready())
            return true;
        // Checked only between frames: a Show begun just before the 20 s are over may still wait
        // its own 20 s.
        if (deadline.hasExpired())
            break;
    }
    std::printf("the picture was not ready in time\n");
    return false;
}

QImage Steady(HWND window, const std::function<void()> &render, const std::function<QImage()> &shown)
{
    QImage last;
    QImage now;
    const bool settled = ShowUntil(window, render, [&] {
        // On the first pass `last` is a null image, so a real capture needs at least two frames to
        // settle.
        last = now;
        now = shown();
        return now == last;
    });
    return settled ? now : QImage();
}

} // namespace LookFrames
