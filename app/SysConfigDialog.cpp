/*
 * Moves system settings between a struct and a form. The constructor installs the form, connects
 * the slots, fills the widgets from the dialog's own copy and hides those not offered. From then
 * on the user changes widgets only: OK reads them back into the copy, updates the start-up entry
 * and accepts, while Cancel leaves the copy as loaded. GetSysConfigInfo hands out that copy, so
 * edits show there only after OK.
 */
#include "SysConfigDialog.h"

#include "HAutostartEntry.h"
#include "HDialogForm.h"
#include "ui_SysConfigDialog.h"

#include <QCoreApplication>

namespace {

constexpr int antiAliasingChoices = 6;

} // namespace

SysConfigDialog::SysConfigDialog(Lumo::HSysConfigInfo settings, QWidget *parent)
    : HBaseDialog(parent)
    , ui(std::make_unique<Ui::SysConfigDialog>())
    , info(std::move(settings))
{
    // The widgets must exist before the steps below use them through ui.
    InstallForm(this, *ui);
    SetTitle(tr("System Settings"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ConnectSlots();
    LoadWidgets();
    HideUnusedWidgets();
}

SysConfigDialog::~SysConfigDialog() = default;

Lumo::HSysConfigInfo SysConfigDialog::GetSysConfigInfo() const
{
    return info;
}

void SysConfigDialog::RetranslateUi()
{
    // The generated retranslateUi also sets texts of the top-level widget it is given. A throwaway
    // widget takes those, and the dialog's title is set through SetTitle alone.
    QWidget top;
    ui->retranslateUi(&top);
    SetTitle(tr("System Settings"));
}

// The check boxes are connected by clicked, which setChecked does not emit, so LoadWidgets runs
// none of these slots.
void SysConfigDialog::ConnectSlots()
{
    connect(ui->chkFade, &QCheckBox::clicked, this, &SysConfigDialog::on_chkFade_clicked);
    connect(ui->chkFrameRate, &QCheckBox::clicked, this, &SysConfigDialog::on_chkFrameRate_clicked);
    connect(ui->generalSetToolBtn, &QToolButton::clicked, this, &SysConfigDialog::on_generalSetToolBtn_clicked);
    connect(ui->decodingSetToolBtn, &QToolButton::clicked, this, &SysConfigDialog::on_decodingSetToolBtn_clicked);
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &SysConfigDialog::on_pushButtonOk_clicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &SysConfigDialog::on_pushButtonCancel_clicked);
}

void SysConfigDialog::LoadWidgets()
{
    ui->chkFade->setChecked(info.fadeEnabled != 0);
    ui->doubleSpinBox->setValue(info.fadeTime);
    // No click slot runs during loading, so the state that depends on the fade box is set here as
    // well.
    ui->doubleSpinBox->setEnabled(info.fadeEnabled != 0);
    ui->labSecond->setEnabled(info.fadeEnabled != 0);
    ui->desynchronyWhenEdit->setChecked(info.noSyncWhileEditing);
    ui->chkMuteBlackScreen->setChecked(info.muteWhenBlackScreen);
    ui->chkNotEditBlackScreen->setChecked(info.uneditableWhenBlackScreen);
    ui->chkAutoStartup->setChecked(info.autoStartup);
    ui->chkAutoOpenPro->setChecked(info.autoOpenProject);
    ui->Promptfordeletion->setChecked(info.promptForDeletion);
    ui->chkEngineeringEditorGuide->setChecked(info.editorGuide);
    ui->chkAutoUpdate->setChecked(info.autoUpdate);
    ui->chkUseHardCodec->setChecked(info.hardwareDecoding);
    // An index outside 0 to 5 shows as no selection: 6 becomes -1, and StoreWidgets then stores
    // that -1.
    const bool knownAntiAliasing = info.antiAliasingIndex >= 0 && info.antiAliasingIndex < antiAliasingChoices;
    ui->cmbAntiAliasing->setCurrentIndex(knownAntiAliasing ? info.antiAliasingIndex : -1);
    ui->chkEnabledSplitScreen->setChecked(info.splitScreenEnabled);
    ui->chkFrameRate->setChecked(!info.frameRateUnset);
    ui->spinBoxFrameRate->setVisible(!info.frameRateUnset);
    const quint32 maxRate = quint32(ui->spinBoxFrameRate->maximum());
    // Compared as unsigned before the cast: 4294967295 would turn into -1 as an int and end at the
    // box's minimum instead of its maximum.
    ui->spinBoxFrameRate->setValue(info.frameRate <= maxRate ? int(info.frameRate) : int(maxRate));
    ui->chkEnabledInheritAttribute->setChecked(info.inheritAreaAttribute);
    ui->spinBox->setValue(info.maxScreenCount);
}

// Overwrites the copy with what the widgets hold. Spin boxes limit values to their range, so a
// loaded number outside it comes back changed.
void SysConfigDialog::StoreWidgets()
{
    info.fadeEnabled = ui->chkFade->isChecked() ? 1 : 0;
    info.fadeTime = float(ui->doubleSpinBox->value());
    info.noSyncWhileEditing = ui->desynchronyWhenEdit->isChecked();
    info.muteWhenBlackScreen = ui->chkMuteBlackScreen->isChecked();
    info.uneditableWhenBlackScreen = ui->chkNotEditBlackScreen->isChecked();
    info.autoStartup = ui->chkAutoStartup->isChecked();
    info.autoOpenProject = ui->chkAutoOpenPro->isChecked();
    info.promptForDeletion = ui->Promptfordeletion->isChecked();
    info.editorGuide = ui->chkEngineeringEditorGuide->isChecked();
    info.autoUpdate = ui->chkAutoUpdate->isChecked();
    info.hardwareDecoding = ui->chkUseHardCodec->isChecked();
    info.antiAliasingIndex = ui->cmbAntiAliasing->currentIndex();
    // These two are switched on whatever was loaded; the split-screen box is filled by LoadWidgets
    // but not read here.
    info.mainWindowsEnabled = true;
    info.splitScreenEnabled = true;
    info.frameRateUnset = !ui->chkFrameRate->isChecked();
    // Stored even when the rate is marked unset, so the number is still there when the box is
    // ticked again.
    info.frameRate = quint32(ui->spinBoxFrameRate->value());
    info.inheritAreaAttribute = ui->chkEnabledInheritAttribute->isChecked();
    info.maxScreenCount = ui->spinBox->value();
}

void SysConfigDialog::HideUnusedWidgets()
{
    // Hidden widgets still carry their values: noSyncWhileEditing and editorGuide pass through
    // them from loading to storing. The casts give the braced list one element type, which the
    // loop needs to deduce it.
    for (QWidget *widget : {static_cast<QWidget *>(ui->desynchronyWhenEdit), static_cast<QWidget *>(ui->cmbAntiAliasing),
                            static_cast<QWidget *>(ui->labelAntiAliasing), static_cast<QWidget *>(ui->chkEnabledMainWindows),
                            static_cast<QWidget *>(ui->chkEnabledSplitScreen), ui->styleWidget,
                            static_cast<QWidget *>(ui->chkEngineeringEditorGuide)})
        widget->hide();
}

void SysConfigDialog::on_chkFade_clicked()
{
    ui->doubleSpinBox->setEnabled(ui->chkFade->isChecked());
    ui->labSecond->setEnabled(ui->chkFade->isChecked());
}

void SysConfigDialog::on_chkFrameRate_clicked(bool checked)
{
    if (ui->chkFrameRate->hasFocus())
        ui->spinBoxFrameRate->setVisible(checked);
}

void SysConfigDialog::on_generalSetToolBtn_clicked()
{
    // A click on a checkable button that is already down would release it; setting it again keeps
    // the button of the page in view pressed.
    ui->generalSetToolBtn->setChecked(true);
    ui->decodingSetToolBtn->setChecked(false);
    ui->stackedWidget->setCurrentIndex(0);
}

void SysConfigDialog::on_decodingSetToolBtn_clicked()
{
    ui->decodingSetToolBtn->setChecked(true);
    ui->generalSetToolBtn->setChecked(false);
    ui->stackedWidget->setCurrentIndex(1);
}

// A start-up entry that cannot be written is reported nowhere: the settings
// are accepted all the same.
void SysConfigDialog::on_pushButtonOk_clicked()
{
    // Must come first: the branch below reads the autoStartup stored here.
    StoreWidgets();
    const QString name = QCoreApplication::applicationName();
    if (info.autoStartup)
        HAutostartEntry::Write(name, QCoreApplication::applicationFilePath());
    else
        HAutostartEntry::Remove(name);
    // Accept before close: QDialog treats closing a dialog that is still visible as a rejection.
    accept();
    close();
}

void SysConfigDialog::on_pushButtonCancel_clicked()
{
    reject();
    close();
}
