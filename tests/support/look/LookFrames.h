#pragma once

#include <QImage>

#include <windows.h>

#include <functional>

// Waits of the look programs for what the picture needs instead of for a while:
// each frame is rendered and then waited for until the screen shows it.
namespace LookFrames {

constexpr int TimeoutMs = 20000;

// Renders one frame and waits until the window shows it; false when it did not in time.
bool Show(HWND window, const std::function<void()> &render);
// Renders frames until `ready` holds (an upload finished, a page turned); false
// when it did not in time.
bool ShowUntil(HWND window, const std::function<void()> &render, const std::function<bool()> &ready);
// Renders frames until the screen shows the same picture twice in a row (every
// upload landed and nothing moves) and returns it; null when it never settled.
QImage Steady(HWND window, const std::function<void()> &render, const std::function<QImage()> &shown);

} // namespace LookFrames
