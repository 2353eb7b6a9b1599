#pragma once

#include "HBaseDialog.h"
#include "HEditDigitalClockDialogForm.h"
#include "resources/HDigitalClockResourceFile.h"

#include <QStringList>

class QAbstractButton;
class QTimer;

// The settings dialog of a digital clock resource. Every control writes into a
// working copy at once and the preview paints that copy every second; OK checks
// the name and stores the trimmed name and the preview's size. The caller takes
// the copy after an accepted run (result 1); Cancel and a close event end with
// -1, the title bar's close button with 0.
class HEditDigitalClockDialog : public HBaseDialog
{
    Q_OBJECT

public:
    explicit HEditDigitalClockDialog(QWidget *parent = nullptr);
    ~HEditDigitalClockDialog() override;

    // Copies the record (a null one leaves the default copy) and fills the controls.
    void LoadResource(Lumo::HDigitalClockResourceFile *record);
    Lumo::HDigitalClockResourceFile *GetResourceFile();

public slots:
    void Translate();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void TimeTicked();
    void on_checkBoxMultiSigle_clicked(bool checked);
    void on_comboBoxFontSize_currentIndexChanged(const QString &text);
    void on_fontComboBox_currentIndexChanged(const QString &family);
    void on_EnTitle_clicked(bool checked);
    void on_EnDate_clicked(bool checked);
    void on_EnTime_clicked(bool checked);
    void on_EnWeek_clicked(bool checked);
    void on_EnLuna_clicked(bool checked);
    void on_Title_textChanged(const QString &text);
    void on_DateFormat_currentIndexChanged(int index);
    void on_WeekFormat_currentIndexChanged(int index);
    void on_TimeFormat_currentIndexChanged(int index);
    void on_TimeFormat_editTextChanged(const QString &text);
    // Picking the item already current after typing: Qt writes the item's text
    // into the field without an index change, and the item must win.
    void on_TimeFormat_activated(int index);
    void on_Space_valueChanged(int value);
    void on_Use12H_clicked(bool checked);
    void on_DispAMPM_clicked(bool checked);
    void on_EnDateWeekSwap_clicked(bool checked);
    void on_boldToolBtn_clicked(bool checked);
    void on_italicToolBtn_clicked(bool checked);
    void on_underlineToolBtn_clicked(bool checked);
    void on_TitleColor_clicked();
    void on_DateColor_clicked();
    void on_TimeColor_clicked();
    void on_WeekColor_clicked();
    void on_LunaColor_clicked();
    void on_fontColorToolBtn_clicked();
    void on_bgToolBtn_released();
    void on_toolButtonClearBG_clicked();
    void on_lineEditName_textChanged(const QString &name);
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();

private:
    void FillDateFormats();
    void FillElementRows();
    void FillStyleControls();
    // Dialog size, font and line mode from the copy, then a preview. The name
    // line is filled on loading only: the copy takes the name on OK, so a
    // refill would wipe what the operator typed.
    void RefreshForm();
    // The form refresh, once the controls are filled.
    void ItemChanged();
    void Preview();
    void PickElementColor(QAbstractButton *button, QColor &field, const QColor &initial);
    void ShowElementColor(QAbstractButton *button, const QColor &color);

    HEditDigitalClockDialogForm ui;
    Lumo::HDigitalClockResourceFile copy;
    QTimer *refreshTimer;
    bool loaded = false;
    QString borderStyle;
};
