/*
 * Holds plain pointers to the dialog's widgets, which are set by SetupUi and have no value before
 * it. SetupUi runs the private row builders and then RetranslateUi, so it has to come before any
 * other use of the form.
 */
#pragma once

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFontComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QWidget;

// The widgets of the count dialog, built on the dialog under the object names
// its slots are connected by.
class HEditCountDialogForm
{
public:
    void SetupUi(QWidget *dialog);
    // The form's texts in the current language.
    void RetranslateUi(QWidget *dialog);

    // Public, so that the dialog can read and fill the controls directly. A renamed object name in
    // SetupUi also needs the matching slot renamed.
    QFrame *centerFrame;
    QLabel *label;
    QLineEdit *lineEditName;
    QRadioButton *countRadioButton;
    QRadioButton *countdownRadioButton;
    QLabel *labelWarn;
    QFontComboBox *fontComboBox;
    QComboBox *comboBoxFontSize;
    QToolButton *toolButtonBGColor;
    QToolButton *toolButtonClearBG;
    QToolButton *toolButtonSelectColor;
    QToolButton *toolButtonBold;
    QToolButton *toolButtonItalics;
    QToolButton *toolButtonUnderline;
    QLabel *formatLabel;
    QComboBox *formatComboBox;
    QLabel *startTimeLabel;
    QDateTimeEdit *dateTimeEdit;
    QCheckBox *dayCheckBox;
    QCheckBox *hourCheckBox;
    QCheckBox *miniteCheckBox;
    QCheckBox *secondCheckBox;
    QLabel *fixFontLabel;
    QLineEdit *startFontLineEdit;
    QCheckBox *multiLineCheckBox;
    QScrollArea *scrollArea;
    QLabel *labelImg;
    QPushButton *pushButtonOk;
    QPushButton *pushButtonCancel;

private:
    // Each builder fills its own fields and returns the row, which SetupUi still has to add to the
    // column.
    QWidget *NameRow();
    QWidget *FontRow();
    QWidget *CountRow();
    QWidget *TipRow();
    QWidget *ButtonRow();
};
