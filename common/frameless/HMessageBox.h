#pragma once

#include "HBaseDialog.h"

class QLabel;
class QPushButton;

// A modal message with up to three buttons; a button with an empty text is not shown.
// `exec()` returns 1, 2 or 3 for the button pressed, 0 when the dialog is closed.
class HMessageBox : public HBaseDialog
{
    Q_OBJECT

public:
    HMessageBox(QWidget *parent, const QString &title, const QString &text,
                const QString &yes, const QString &no, const QString &third);

private:
    // The message, or a scroll area holding it when it is longer than the box may grow.
    static QWidget *FittedMessage(QLabel *message);
    QPushButton *AddButton(QLayout *row, const QString &text, int result);
};
