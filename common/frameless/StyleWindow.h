#pragma once

#include "FramelessWindow.h"

// The frameless frame that holds the main window, with a slot that ends the process.
class StyleWindow : public FramelessWindow
{
    Q_OBJECT

public:
    explicit StyleWindow(QWidget *parent);

public slots:
    // Ends the process at once with exit code 0, without leaving the event loop.
    void ExitSlot();
};
