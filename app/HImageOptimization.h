#pragma once

#include "HBaseDialog.h"

#include <memory>

namespace Ui {
class HImageOptimization;
}

// Asks for the size of an image resource's optimised copy: a width from 20 and
// a height from 10, each up to the source's own, chosen independently. OK ends
// exec with 1, Cancel with -1.
class HImageOptimization : public HBaseDialog
{
    Q_OBJECT

public:
    HImageOptimization(int width, int height, QWidget *parent);
    ~HImageOptimization() override;

    // The source's size: the largest size offered and the initial choice.
    void SetSize(int width, int height);
    int GetWidth() const;
    int GetHeight() const;
    void RetranslateUi();

private slots:
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();

private:
    std::unique_ptr<Ui::HImageOptimization> ui;
};
