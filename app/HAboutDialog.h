#pragma once

#include "HRetranslatableDialog.h"

#include <memory>

namespace Ui {
class HAboutDialog;
}

// The product's name, version and build, a link to the maker's site and the
// maker's notice.
class HAboutDialog : public HRetranslatableDialog
{
    Q_OBJECT

public:
    explicit HAboutDialog(QWidget *parent);
    ~HAboutDialog() override;

    void RetranslateUi() override;

    static QString VersionText();

private slots:
    void on_pushButtonOk_clicked();

private:
    void FillFixedTexts();

    std::unique_ptr<Ui::HAboutDialog> ui;
};
