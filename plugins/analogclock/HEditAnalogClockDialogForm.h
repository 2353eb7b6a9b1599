/*
 * Declares the set of widgets that the analog clock dialog reads and writes directly, which is why
 * they are public. SetupUi must run before any of them is used, as the pointers have no value
 * until then. The form deletes nothing: the widgets belong to their Qt parents and go with the
 * dialog.
 */
#pragma once

class ImageUnderlineButton;
class QCheckBox;
class QFontComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QWidget;

// The widgets of the analog clock dialog, built on the dialog under the object
// names its slots are connected by.
class HEditAnalogClockDialogForm
{
public:
    // Meant for one call per form, since it builds a new set of widgets and overwrites the
    // pointers.
    void SetupUi(QWidget *dialog);
    // The form's texts in the current language.
    void RetranslateUi(QWidget *dialog);

    QFrame *frame;
    QLabel *labelName;
    QLineEdit *lineEditName;
    QLabel *labelWarn;
    QLabel *labelFont;
    QFontComboBox *fontComboBox;
    QSpinBox *spinBoxFontSize;
    ImageUnderlineButton *toolButtonBGColor;
    QToolButton *toolButtonBGTransparent;
    ImageUnderlineButton *toolButtonFontColor;
    QToolButton *toolButtonBold;
    QToolButton *toolButtonItalics;
    QToolButton *toolButtonUnderline;
    QLabel *labelFixtext;
    QLineEdit *lineEditFixtext;
    QLabel *labelDiameter;
    QSpinBox *spinBoxDiameter;
    QLabel *labelPixel;
    QCheckBox *checkBox;
    QLabel *labelDisplay;
    QCheckBox *checkBoxFixtext;
    QCheckBox *checkBoxDate;
    QCheckBox *checkBoxWeek;
    QCheckBox *checkBoxCalendar;
    QCheckBox *checkBoxMultiline;
    QLabel *labelHourScale;
    QToolButton *toolButtonHourScaleColor;
    QLabel *labelMinuteScale;
    QToolButton *toolButtonMinuteScaleColor;
    QLabel *labelHourHand;
    QToolButton *toolButtonHourHandColor;
    QLabel *labelMinuteHand;
    QToolButton *toolButtonMinuteHandColor;
    QLabel *labelSecondHand;
    QToolButton *toolButtonSecondHandColor;
    QScrollArea *scrollArea;
    QLabel *labelImg;
    QPushButton *pushButtonOK;
    QPushButton *pushButtonCancel;

private:
    // These create their row's widgets under frame, so frame must be set first.
    QWidget *NameRow();
    QWidget *FontRow();
    QWidget *FaceRow();
    QWidget *DisplayRow();
    QWidget *HandColourRow();
    QWidget *ButtonRow();
};
