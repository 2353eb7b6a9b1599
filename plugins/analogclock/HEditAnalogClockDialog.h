#pragma once

#include "HBaseDialog.h"
#include "HEditAnalogClockDialogForm.h"
#include "resources/HAnalogClockResourceFile.h"

#include <QStringList>

class QAbstractButton;
class QTimer;

// The settings dialog of an analog clock resource. Every control writes into a
// working copy at once; the preview paints the copy every second, sized to the
// preview's viewport. OK checks the name and stores the trimmed name and the
// preview's size. Results: 1 after OK, -1 after Cancel, 0 from the title bar.
class HEditAnalogClockDialog : public HBaseDialog
{
    Q_OBJECT

public:
    explicit HEditAnalogClockDialog(QWidget *parent = nullptr);
    ~HEditAnalogClockDialog() override;

    // Copies the record (a null one leaves the default copy) and fills the
    // controls; the flag has no effect.
    void LoadResource(Lumo::HAnalogClockResourceFile *record, bool);
    Lumo::HAnalogClockResourceFile *GetResourceFile();

private slots:
    void TimeTicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonOK_clicked();
    void on_lineEditName_textChanged(const QString &name);
    void on_toolButtonBold_clicked();
    void on_toolButtonItalics_clicked();
    void on_toolButtonUnderline_clicked();
    void on_toolButtonFontColor_clicked();
    void on_toolButtonBGColor_clicked();
    void on_toolButtonBGTransparent_clicked();
    void on_lineEditFixtext_textChanged(const QString &text);
    void on_checkBoxFixtext_clicked(bool checked);
    void on_checkBoxDate_clicked(bool checked);
    void on_checkBoxWeek_clicked(bool checked);
    void on_checkBoxCalendar_clicked(bool checked);
    void on_checkBoxMultiline_clicked(bool checked);
    void on_fontComboBox_currentIndexChanged(const QString &family);
    void on_toolButtonHourScaleColor_clicked();
    void on_toolButtonMinuteScaleColor_clicked();
    void on_toolButtonHourHandColor_clicked();
    void on_toolButtonMinuteHandColor_clicked();
    void on_toolButtonSecondHandColor_clicked();
    void AutoPixelChanged(int state);
    void DiameterEdited();
    void FontSizeEdited();

private:
    void FillControls();
    void ShowSizes();
    void Preview();
    // Flips a style button's kept state into `flag` and shows it in the border.
    void ToggleStyle(QAbstractButton *button, bool &flag);
    void SetDisplayFlag(bool &flag, bool checked);
    void PickHandColor(QAbstractButton *button, QColor &field);
    QColor PickColor();

    HEditAnalogClockDialogForm ui;
    Lumo::HAnalogClockResourceFile copy;
    bool loaded = false;
    QTimer *refreshTimer;
    QString borderStyle;
};
