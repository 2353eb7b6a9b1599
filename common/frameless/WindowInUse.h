#pragma once

class QWidget;

// The window the operator works in: the active window when it is an ordinary
// window or dialog on the screen that takes the keyboard (not a busy indicator,
// a tool tip or a menu), else the program's main window on the screen; null
// when there is neither. `except` is never the answer.
QWidget *WindowInUse(const QWidget *except);

// Whether the window is such an ordinary window or dialog, shown and not minimised.
bool IsWorkWindow(const QWidget *window);

// Gives the keyboard to `owner` while it is such a window, else to the window in
// use apart from `leaving`; to none when there is neither.
void GiveKeyboardBack(QWidget *owner, const QWidget *leaving);
