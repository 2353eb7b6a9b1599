/*
 * Holds pointers to the controls of the digital clock dialog, so that the dialog can reach them
 * directly. SetupUi assigns them, and RetranslateUi and the dialog's own code rely on that having
 * happened.
 */
#pragma once

// Pointers need no full types, so the widget headers are left to the source files that use them.
class ImageUnderlineButton;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QWidget;

// The widgets of the digital clock dialog, built on the dialog under the object
// names its slots are connected by.
class HEditDigitalClockDialogForm
{
public:
    // Call it once, before anything else touches the form: the members below have no initial value
    // until then.
    void SetupUi(QWidget *dialog);
    // The form's texts in the current language.
    void RetranslateUi(QWidget *dialog);

    QFrame *subCenterFrame;
    QLabel *label;
    QLineEdit *lineEditName;
    QCheckBox *DispAMPM;
    QCheckBox *Use12H;
    QCheckBox *checkBoxMultiSigle;
    QLabel *labelWarn;
    QFontComboBox *fontComboBox;
    QComboBox *comboBoxFontSize;
    ImageUnderlineButton *bgToolBtn;
    QToolButton *toolButtonClearBG;
    ImageUnderlineButton *fontColorToolBtn;
    QToolButton *boldToolBtn;
    QToolButton *italicToolBtn;
    QToolButton *underlineToolBtn;
    QCheckBox *EnTitle;
    QCheckBox *EnDate;
    QCheckBox *EnTime;
    QCheckBox *EnWeek;
    QCheckBox *EnLuna;
    QLineEdit *Title;
    QToolButton *TitleColor;
    QToolButton *DateColor;
    QToolButton *TimeColor;
    QToolButton *WeekColor;
    QToolButton *LunaColor;
    QLabel *label_5;
    QComboBox *DateFormat;
    QLabel *label_7;
    QComboBox *TimeFormat;
    QLabel *label_6;
    QComboBox *WeekFormat;
    QCheckBox *EnDateWeekSwap;
    QLabel *label_13;
    QSpinBox *Space;
    QLabel *label_3;
    QScrollArea *scrollArea;
    QLabel *labelImg;
    QPushButton *pushButtonOK;
    QPushButton *pushButtonCancel;

private:
    // Each builder returns a new row parented to subCenterFrame, which SetupUi then places in the
    // column.
    QWidget *NameRow();
    QWidget *FontRow();
    QWidget *ElementGrid();
    QWidget *ButtonRow();
};
