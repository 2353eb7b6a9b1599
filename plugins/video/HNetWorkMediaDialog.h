#pragma once

#include "HBaseDialog.h"
#include "HMediaAddress.h"

#include <memory>

namespace Ui {
class HNetWorkMediaDialog;
}

// Asks for the address of a network stream. Only a stream URL that the player
// may open is accepted (Lumo::HMediaAddress): it is checked when editing
// finishes and again on OK, so a pre-filled unsafe address is refused too, and
// the label says why an address is refused.
// Results: OK 1, Cancel -1, the title bar's close 0.
class HNetWorkMediaDialog : public HBaseDialog
{
    Q_OBJECT

public:
    explicit HNetWorkMediaDialog(QWidget *parent);
    ~HNetWorkMediaDialog() override;

    void SetMediaAddress(const QString &address);
    QString GetMediaAddress() const;

private slots:
    void on_pushButtonCancel_clicked();
    void on_pushButtonOk_clicked();

private:
    void CheckAddress();
    // The prompt, or in red why the address is refused.
    void ShowRefusal(Lumo::HMediaAddress::Refusal refusal, const QString &address);

    std::unique_ptr<Ui::HNetWorkMediaDialog> ui;
    bool addressValid = true;
};
