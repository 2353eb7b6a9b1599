#pragma once

#include "HBaseDialog.h"

namespace Ui {
class HMessageDialog;
}

// A one-button message on the frameless dialog base; OK accepts it.
class HMessageDialog : public HBaseDialog
{
    Q_OBJECT

public:
    HMessageDialog(QWidget *parent, const QString &title, const QString &message, const QString &buttonText);
    ~HMessageDialog() override;

private:
    Ui::HMessageDialog *ui_;
};
