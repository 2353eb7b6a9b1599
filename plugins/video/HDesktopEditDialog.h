#pragma once

#include "HBaseDialog.h"

#include <memory>

namespace Ui {
class HDesktopEditDialog;
}

// How a desktop area captures the screen: "GDI" through the player's screen
// grab input, "D3D" through the desktop duplication capture. Results: OK 1,
// Cancel and the title bar's close 0.
class HDesktopEditDialog : public HBaseDialog
{
    Q_OBJECT

public:
    explicit HDesktopEditDialog(QWidget *parent);
    ~HDesktopEditDialog() override;

    void SetD3D(bool useD3D);
    bool IsD3D() const;

private slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();

private:
    std::unique_ptr<Ui::HDesktopEditDialog> ui;
};
