#pragma once

#include "HBaseDialog.h"

#include <memory>

namespace Ui {
class HVideoEditDialog;
}

// Whether a video file sets its own decoder and, if so, hardware or software
// decoding. It reads and writes no resource: its callers fill and read it.
class HVideoEditDialog : public HBaseDialog
{
    Q_OBJECT

public:
    explicit HVideoEditDialog(QWidget *parent);
    ~HVideoEditDialog() override;

    void SetEnableVideoDecoder(bool on);
    bool IsEnableVideoDecoder() const;
    void SetHardwareAcceleration(bool hardware);
    bool IsHardwareAcceleration() const;

private slots:
    void on_enableVideoDecoder_clicked(bool checked);
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();

private:
    std::unique_ptr<Ui::HVideoEditDialog> ui;
};
