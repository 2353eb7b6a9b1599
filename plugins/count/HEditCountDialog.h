#pragma once

#include "HBaseDialog.h"
#include "HEditCountDialogForm.h"
#include "resources/HCountResourceFile.h"

#include <QPixmap>
#include <QStringList>

class HCreateImgCountDialog;
class QAbstractButton;
class QButtonGroup;
class QTimer;

// The settings dialog of a count resource: counting up from a reference moment
// or down to a target, the tip, the units, layout, font and colours. A count
// generator of its own paints the working copy once a second. OK checks the
// name and writes the kind, the file names, twice the measured text size and
// the moment into the copy. Results: 1 after OK, -1 after Cancel, 0 from the
// title bar.
class HEditCountDialog : public HBaseDialog
{
    Q_OBJECT

public:
    explicit HEditCountDialog(QWidget *parent = nullptr);
    ~HEditCountDialog() override;

    // Copies the record (a null one leaves the default copy), fills the
    // controls and starts the preview. `edit` is false for a new resource,
    // which takes the default tip and the shown moment.
    void LoadResource(Lumo::HCountResourceFile *record, bool edit);
    Lumo::HCountResourceFile *GetResourceFile();

protected:
    // A press, a double click, the wheel or the context menu on the date edit
    // first limits it to the side of now that the direction allows; a step
    // key too, once now has left the limit behind.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_comboBoxFontSize_currentIndexChanged(const QString &text);
    void on_multiLineCheckBox_clicked(bool checked);
    void on_fontComboBox_currentIndexChanged(const QString &family);
    void on_toolButtonSelectColor_clicked();
    void on_toolButtonBold_clicked();
    void on_toolButtonItalics_clicked();
    void on_toolButtonUnderline_clicked();
    void on_toolButtonClearBG_clicked();
    void on_toolButtonBGColor_clicked();
    void on_dayCheckBox_clicked(bool checked);
    void on_hourCheckBox_clicked(bool checked);
    void on_miniteCheckBox_clicked(bool checked);
    void on_secondCheckBox_clicked(bool checked);
    void on_formatComboBox_currentIndexChanged(int index);
    void SelectCountSlot();
    void SelectCountdownSlot();
    void UpdateImageDataSlot(const QPixmap &pixmap);
    void TimeTicked();
    void on_startFontLineEdit_textChanged(const QString &text);
    void on_dateTimeEdit_dateTimeChanged(const QDateTime &moment);
    void on_lineEditName_textChanged(const QString &name);

private:
    void InitControls();
    // The limits cleared and the title of the direction.
    void ShowDirection(bool isCount);
    // Count up: the moment cannot lie after now; count down: not before it.
    void LimitMomentToItsSide();
    bool PastItsSide(const QDateTime &moment) const;
    bool MayStartAStep(QEvent *event) const;
    bool LimitLagsBehindNow() const;
    bool RepeatRunning() const;
    void RefreshPreview();
    void SetUnit(bool &flag, bool checked);
    void ToggleStyle(QAbstractButton *button, bool &flag, void (QFont::*apply)(bool));
    void PickColor(QAbstractButton *button, QColor &field);
    QDateTime ShownMoment() const;
    bool IsUnset(const QDateTime &moment) const;
    // Twice the size of the count text at this moment, with the day and time parts kept.
    QSize MeasuredSize();

    HEditCountDialogForm ui;
    Lumo::HCountResourceFile copy;
    QString dayPart;
    QString timePart;
    bool editMode = false;
    bool loaded = false;
    QTimer *previewTimer;
    HCreateImgCountDialog *generator = nullptr;
    QButtonGroup *directionGroup;
};
