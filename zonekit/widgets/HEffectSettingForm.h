#pragma once

#include "ZonekitGlobal.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace Lumo {

class HEffectPreviewWidget;

// The controls the image and document setting dialogs share, with the object
// names their slots are connected by. Texts are translated in the context the
// dialog names. The kind adds its own rows to `rows` (after the name row) and
// its own controls to `nameRow`.
class ZONEKIT_EXPORT HEffectSettingForm
{
public:
    // Builds the form in `dialog` around the kind's preview, which becomes `widgetEffect`.
    void SetupUi(QWidget *dialog, const char *context, HEffectPreviewWidget *preview);

    // The effect texts of the move effects 0 to 4, as the effect list shows them.
    static const char *const kEffectTexts[5];
    // The speed texts of speeds 1 to 9.
    static const char *const kSpeedTexts[9];

    QFrame *subCenterFrame;
    QVBoxLayout *rows;
    QHBoxLayout *nameRow;
    QLabel *label;
    QLabel *nameLabel;
    QLabel *labelEffectShow;
    QComboBox *comboBoxEffect;
    QLabel *labelSpeed;
    QComboBox *comboBoxSpeed;
    QDoubleSpinBox *doubleSpinBoxSpeedX;
    QLabel *labelHold;
    QDoubleSpinBox *spinBoxHold;
    QLabel *labelSecond;
    QCheckBox *checkBoxnoClear;
    HEffectPreviewWidget *widgetEffect;
    QPushButton *pushButtonOk;
    QPushButton *pushButtonCancel;

private:
    QWidget *EffectRow(const char *context);
    QWidget *ButtonRow(const char *context);
};

} // namespace Lumo
