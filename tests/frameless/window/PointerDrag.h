#pragma once

#include "StyleWindow.h"

#include <QObject>
#include <QPushButton>
#include <QRect>

class XDesk;

// A main window as the program builds it: the title bar on top, a button
// filling the rest that counts the clicks it takes.
struct MainFrame {
    MainFrame();

    StyleWindow window{nullptr};
    QPushButton *button = new QPushButton("New Project");
    int clicks = 0;
};

// Until the server shows the window where Qt has it.
bool Settled(const XDesk &desk, const QWidget &window, const QRect &where);

// Counts the presses that reach a window.
class PressCount : public QObject
{
public:
    explicit PressCount(QWidget &window);
    int presses = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &window;
};

// Presses on `from`, moves the pointer by `travel` and releases it once the
// server shows the window moved by that travel. Under a window manager the
// pointer moves only once the manager has the window's request to move, as a
// user's hand does not outrun the press.
bool DragFollowed(XDesk &desk, QWidget &window, const QPoint &from, const QPoint &travel);
