#pragma once

#include "FramelessDialog.h"

// The frameless dialog frame, with a slot that ends the process.
class StyleDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit StyleDialog(QWidget *parent);

public slots:
    // Ends the process at once with exit code 0, without leaving the event loop.
    void ExitSlot();
};
