#pragma once

#include "CefTypes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

// The browser layer's input as the Qt events a web view takes.
namespace WebViewEvents {

Qt::MouseButtons ButtonsOf(std::uint32_t modifiers);
Qt::KeyboardModifiers KeyboardModifiersOf(std::uint32_t modifiers);
// The flags of the buttons and keyboard modifiers, as a mouse event carries them.
std::uint32_t FlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

QMouseEvent MouseClick(const CefMouseEvent &event, cef_mouse_button_type_t type, bool mouseUp, int clickCount);
QMouseEvent MouseMove(const CefMouseEvent &event);
QWheelEvent Wheel(const CefMouseEvent &event, int deltaX, int deltaY);
// A key by its Windows virtual key code.
QKeyEvent Key(const CefKeyEvent &event);
// The Windows virtual key code of a Qt key; 0 for keys without one here.
int WindowsKeyCodeOf(int qtKey);

} // namespace WebViewEvents
