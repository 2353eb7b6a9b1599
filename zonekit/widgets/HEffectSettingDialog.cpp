/*
 * Edits the move effect of one record in working members, so the record stays as it was until a
 * save succeeds. A kind's dialog calls BuildForm, adds its own rows, then calls FinishForm, whose
 * connecting by object name needs the controls in place. Bind loads the members and fills the
 * controls, after which the change handlers keep members and preview in step. OK passes control to
 * SaveEdited, for which WriteBack copies the members out.
 */
#include "HEffectSettingDialog.h"

#include "HEffectPreviewWidget.h"
#include "HUnreadablePictureTips.h"
#include "resources/IHResourceFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMetaMethod>

namespace Lumo {

namespace {

// The stored name of each move effect.
const char *const kEffectKeys[5] = {"default", "MoveLeft", "MoveRight", "MoveUp", "MoveDown"};

} // namespace

// Builds no form yet: inside this constructor metaObject() would still name this class, not the
// kind's dialog.
HEffectSettingDialog::HEffectSettingDialog(Multiple multiple, QWidget *parent)
    : HBaseDialog(parent)
    , multipleKind_(multiple)
{
}

HEffectSettingDialog::~HEffectSettingDialog() = default;

QString HEffectSettingDialog::Tr(const char *text) const
{
    return QCoreApplication::translate(metaObject()->className(), text);
}

void HEffectSettingDialog::BuildForm(HEffectPreviewWidget *preview)
{
    setObjectName(QLatin1String(metaObject()->className()));
    ui.SetupUi(this, metaObject()->className(), preview);
    // The form's own minimum is 0.01; lowering it lets a 0 reach the value handler, which turns it
    // into 1.0, instead of being clamped to 0.01.
    if (multipleKind_ == Multiple::DoubleZeroIsOne)
        ui.doubleSpinBoxSpeedX->setMinimum(0);
}

void HEffectSettingDialog::FinishForm(const QString &title)
{
    SetContent(ui.subCenterFrame);
    SetTitle(title);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui.widgetEffect, &HEffectPreviewWidget::InitImgFailSignal, this, &HEffectSettingDialog::InitImgFailSlot);
    ShowSpeedControls(false);
    ConnectSlotsByName();
}

// As QMetaObject::connectSlotsByName, but only for the slots from this class on:
// the title bar's slots of HBaseDialog are connected by its own form already, and
// a second connection would close the dialog twice.
void HEffectSettingDialog::ConnectSlotsByName()
{
    const QMetaObject *meta = metaObject();
    // Starting at methodOffset() skips inherited methods, while the dynamic metaObject() brings in
    // the slots of the kind's dialog.
    for (int i = staticMetaObject.methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod slot = meta->method(i);
        const QByteArray name = slot.name();
        // The last underscore splits the name: in on_comboBoxEffect_currentIndexChanged it is at
        // 17, giving comboBoxEffect and currentIndexChanged. At 3 or less the object name is empty
        // or missing.
        const int split = name.lastIndexOf('_');
        if (slot.methodType() != QMetaMethod::Slot || !name.startsWith("on_") || split <= 3)
            continue;
        const QString objectName = QString::fromLatin1(name.mid(3, split - 3));
        const QByteArray signalName = name.mid(split + 1);
        QObject *sender = objectName == this->objectName() ? this : findChild<QObject *>(objectName);
        if (!sender)
            continue;
        const QMetaObject *senderMeta = sender->metaObject();
        for (int s = 0; s < senderMeta->methodCount(); ++s) {
            const QMetaMethod signal = senderMeta->method(s);
            if (signal.methodType() == QMetaMethod::Signal && signal.name() == signalName
                && QMetaObject::checkConnectArgs(signal, slot)) {
                connect(sender, signal, this, slot);
                // Overloads share a name, so more than one may fit; stopping at the first keeps
                // the slot from running twice for one event.
                break;
            }
        }
    }
}

void HEffectSettingDialog::ShowSpeedControls(bool show)
{
    ui.labelSpeed->setVisible(show);
    ui.comboBoxSpeed->setVisible(show);
    ui.doubleSpinBoxSpeedX->setVisible(show);
    // The hold and no-clear controls are carried through but never offered.
    ui.labelHold->hide();
    ui.spinBoxHold->hide();
    ui.checkBoxnoClear->hide();
    ui.labelSecond->hide();
}

bool HEffectSettingDialog::Bind(IHResourceFile *record, const IHResourceFileDetailData &detail,
                                const std::function<bool()> &showInPreview)
{
    record_ = record;
    modified_ = false;
    effect_ = detail.effectInt;
    speed_ = detail.moveSpeed < 1 || detail.moveSpeed > 9 ? 5 : detail.moveSpeed;
    multiple_ = detail.moveSpeedMultiple;
    hold_ = detail.property("holdTime").toDouble();
    noClear_ = detail.property("noClearScreen").toBool();
    // Asked before the controls are filled, so a refusal leaves the form untouched although the
    // members already hold the record's values.
    if (!showInPreview()) {
        ShowUnreadablePictureTips(this, metaObject()->className(), detail.file);
        return false;
    }
    // Each control's change signal runs its handler, as an operator's change would;
    // values beyond a control's range come back clamped.
    const int effect = effect_;
    const int speed = speed_;
    const double multiple = multiple_;
    ui.comboBoxEffect->setCurrentIndex(effect);
    // Called directly as well: the box starts at 0, so selecting 0 emits nothing. For an effect
    // outside the list, say 7, the box reports -1 and this call puts 7 back. It also leaves
    // modified_ true.
    on_comboBoxEffect_currentIndexChanged(effect);
    ui.comboBoxSpeed->setCurrentIndex(speed - 1);
    ui.doubleSpinBoxSpeedX->setValue(multiple);
    ui.spinBoxHold->setValue(hold_);
    // setChecked() does not emit clicked, so the handler does not run and noClear_ keeps the value
    // loaded above.
    ui.checkBoxnoClear->setChecked(noClear_);
    // The resource library renames in the file, not in the area's record; OK keeps that name.
    ui.nameLabel->setText(HEditCommit::NameInFile(*record));
    // The preview's size is known now; the style's fonts and padding may need more too.
    resize(size().expandedTo(sizeHint()));
    return true;
}

void HEffectSettingDialog::on_comboBoxEffect_currentIndexChanged(int index)
{
    modified_ = true;
    ShowSpeedControls(index != 0);
    effect_ = index;
    ui.widgetEffect->SetEffect(index);
}

void HEffectSettingDialog::on_comboBoxSpeed_currentIndexChanged(int index)
{
    modified_ = true;
    speed_ = index + 1;
    ui.widgetEffect->SetSpeed(speed_, float(multiple_));
}

void HEffectSettingDialog::on_doubleSpinBoxSpeedX_valueChanged(double value)
{
    if (multipleKind_ == Multiple::DoubleZeroIsOne && value == 0) {
        // This re-enters the handler through valueChanged; the inner call gets 1.0, skips this
        // branch and stores the same result as the outer one.
        ui.doubleSpinBoxSpeedX->setValue(1.0);
        value = 1.0;
    }
    // Rounds to what the record's float can hold: 0.1 becomes about 0.10000000149 already here,
    // not only when written back.
    multiple_ = multipleKind_ == Multiple::Single ? double(float(value)) : value;
    modified_ = true;
    ui.widgetEffect->SetSpeed(speed_, float(multiple_));
}

void HEffectSettingDialog::on_checkBoxnoClear_clicked(bool checked)
{
    modified_ = true;
    noClear_ = checked;
    ui.widgetEffect->SetNoClear(checked);
}

void HEffectSettingDialog::on_spinBoxHold_valueChanged(double value)
{
    modified_ = true;
    hold_ = value;
    ui.widgetEffect->SetHold(value);
}

void HEffectSettingDialog::InitImgFailSlot()
{
    close();
}

void HEffectSettingDialog::WriteBack(IHResourceFileDetailData &detail) const
{
    detail.effectInt = effect_;
    // Effect 2 is stored as MoveRight; for a number outside 0 to 4 the name already in the record
    // stays.
    if (effect_ >= 0 && effect_ < 5)
        detail.effects = QLatin1String(kEffectKeys[effect_]);
    detail.moveSpeed = speed_;
    detail.moveSpeedMultiple = float(multiple_);
    detail.setProperty("holdTime", hold_);
    detail.setProperty("noClearScreen", noClear_);
}

void HEffectSettingDialog::on_pushButtonOk_clicked()
{
    if (record_ && OwnFieldsChanged())
        modified_ = true;
    // The save comes last in the condition, so it runs only for a changed record. Listeners hear
    // of it before accept() ends the dialog; a failed save falls through to close().
    if (record_ && modified_ && SaveEdited(true)) {
        emit RefreshImgEffectSignal(record_);
        accept();
        return;
    }
    close();
}

// Saves the working values with fromOk false, which leaves out the kind's own fields. OK does not
// reset modified_, so this still saves after an accepted dialog.
void HEffectSettingDialog::SaveAgain()
{
    if (record_ && modified_)
        SaveEdited(false);
}

void HEffectSettingDialog::on_pushButtonCancel_clicked()
{
    close();
}

} // namespace Lumo
