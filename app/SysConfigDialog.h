#pragma once

#include "HBaseDialog.h"
#include "HSysConfigInfo.h"

#include <memory>

namespace Ui {
class SysConfigDialog;
}

// The modal "System Settings" dialog: edits a copy of the system settings on
// two pages. On OK it writes the widgets back into its copy and sets or removes
// the program's start-up entry; it saves no file and tells the engine nothing.
class SysConfigDialog : public HBaseDialog
{
    Q_OBJECT

public:
    SysConfigDialog(Lumo::HSysConfigInfo info, QWidget *parent);
    ~SysConfigDialog() override;

    Lumo::HSysConfigInfo GetSysConfigInfo() const;
    void RetranslateUi();

private slots:
    void on_chkFade_clicked();
    void on_chkFrameRate_clicked(bool checked);
    void on_generalSetToolBtn_clicked();
    void on_decodingSetToolBtn_clicked();
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();

private:
    void ConnectSlots();
    void LoadWidgets();
    void StoreWidgets();
    void HideUnusedWidgets();

    std::unique_ptr<Ui::SysConfigDialog> ui;
    Lumo::HSysConfigInfo info;
};
