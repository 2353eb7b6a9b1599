/*
 * Gives the text dialog direct access to its widgets through plain public pointers. The dialog
 * reads the text from one of them, and sends the rendered picture and its warnings to others. The
 * pointers have no initialisers, so SetupUi has to run before any of them is used.
 */
#pragma once

#include <QList>

class CustomFontComboBox;
class HCustomerTextEdit;
class HMosaicWidget;
class HTextEffectWidget;
class ImageUnderlineButton;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

// The widgets of the text dialog, built on the dialog with the object names its
// slots are connected by.
class HEditTextDialogForm
{
public:
    void SetupUi(QWidget *dialog);

    QFrame *subCenterFrame;
    QLabel *label_8;
    QLineEdit *nameLineEdit;
    // Cleared by GenerateTextImgSlot once a text refused as too large fits again.
    QLabel *labelWarn;
    CustomFontComboBox *fontComboBox;
    QComboBox *comboBoxFontSize;
    ImageUnderlineButton *toolButtonSelectColor;
    ImageUnderlineButton *toolButtonBGColor;
    QToolButton *toolButtonClearBG;
    QToolButton *toolButtonAntialias;
    QToolButton *toolButtonBold;
    QToolButton *toolButtonItalics;
    QToolButton *toolButtonUnderline;
    QToolButton *toolButtonLeftAlign;
    QToolButton *toolButtonCenterAlign;
    QToolButton *toolButtonRightAlign;
    QToolButton *toolButtonTopAlign;
    QToolButton *toolButtonMiddleAlign;
    QToolButton *toolButtonBottonAlign;
    QLabel *label;
    QComboBox *comboBoxMoveEffect;
    QLabel *labelSpeed;
    QComboBox *comboBoxSpeed;
    QDoubleSpinBox *doubleSpinBoxSpeedX;
    QLabel *labelHoldTime;
    QComboBox *comboBoxHoldTime;
    QLabel *labelSecond;
    // Rendering works on a clone of this editor's document, so the padding spaces and bold strokes
    // added for the picture never reach the text being edited.
    HCustomerTextEdit *textEdit;
    QScrollArea *scrollArea;
    HMosaicWidget *scrollAreaWidgetContents;
    HTextEffectWidget *labelShowArea_;
    QLabel *labelTips;
    QWidget *widget_4;
    // Shown while a side exceeds the maximum, hidden by the next render that fits.
    QLabel *labelExceedWarn;
    QPushButton *pushButtonOk;
    QPushButton *pushButtonCancel;

private:
    QWidget *NameRow();
    QWidget *ToolRow();
    void ShowToolPictures();
    QWidget *EffectRow();
    QWidget *PreviewArea();
    QWidget *TipsRow();
    QWidget *ButtonRow();
    QToolButton *ToolButton(const char *name, const char *tip, bool checkable);
    QWidget *Row(const QList<QWidget *> &widgets);
};
