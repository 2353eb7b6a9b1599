/*
 * Shows the properties of one area and turns the operator's entries into update signals.
 * RefreshInfo copies the area's state into m_currentState and writes it to the controls. An edit
 * handler checks its entry, changes a fresh copy from GetTranscriptState and sends it with
 * UpdateDataToArea; apart from the play modes, the panel's own record changes only with the next
 * refresh. Since refreshing also fires the controls' change signals, the value handlers act only
 * on a control that has the focus or is just being confirmed. The first refresh also takes the
 * snapshot that the revert buttons go back to.
 */
#include "IHAreaAttribute.h"

#include "HStringHelper.h"
#include "LumoOverlay.h"
#include "ui_IHAreaAttribute.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QScopedValueRollback>
#include <QtDebug>

using Lumo::HStringHelper;
using Lumo::IHAreaStateModel;

namespace {

// Stored positions carry this offset; the panel shows and takes them without it.
constexpr int kPositionOffset = 300;
// Widths handed to GetElidedText together with the field's font; the tooltips carry the full text.
constexpr int kNameWidth = 260;
constexpr int kAliasWidth = 100;

// These numbers leave the panel in UpdateAreaLayerSignal, so a receiver has to agree with them.
enum LayerAction { LayerToTop = 3, LayerToBottom = 4, LayerUp = 5, LayerDown = 6 };
// Sent in the transcript's pageCommand. The next GetTranscriptState overwrites it from the current
// state, so a command belongs to a single edit.
enum PageCommand { NextPage = 1, PreviousPage = 2 };
// This and the next enum double as combo box indexes, so the order of the items in the form has to
// match. Both have looping at 0, which NonLoopMode relies on.
enum FinishMode { FinishLoop = 0, FinishHoldLastFrame = 1 };
enum PlayMode { PlayLoop = 0, PlayForDuration = 1, PlayRepeatCount = 2 };

constexpr char kContext[] = "IHAreaAttribute";

// Every control that edits the area; a lock of either kind disables them all.
QList<QWidget *> EditingControls(Ui::IHAreaAttribute &ui)
{
    // A control that is not listed, such as the alias field, the page number box or the revert
    // buttons, stays enabled under a lock.
    return {ui.playModeComBox,
            ui.upZOrderBtn,
            ui.downZOrderBtn,
            ui.topZOrderBtn,
            ui.bottomZOrderBtn,
            ui.prePageButton,
            ui.nextPageButton,
            ui.skipPageEdit,
            ui.offsetX,
            ui.offsetY,
            ui.width,
            ui.height,
            ui.spinBoxRotate,
            ui.dateTimeEdit,
            ui.spinBoxVolume,
            ui.horizontalSliderAttrVolume,
            ui.finishPlayModeCombox,
            ui.spinBoxTailorUp,
            ui.spinBoxTailorDown,
            ui.spinBoxTailorLeft,
            ui.spinBoxTailorRight,
            ui.horizontalSliderLuminance,
            ui.spinBoxLuminance,
            ui.horizontalSliderSaturation,
            ui.spinBoxSaturation,
            ui.horizontalSliderContrast,
            ui.spinBoxContrast,
            ui.horizontalSliderAlpha,
            ui.spinBoxAlpha,
            ui.horizontalSliderFeather,
            ui.spinBoxFeather,
            ui.checkBoxColorReverse};
}

// The area's own lock leaves the lock button enabled, so that it can be taken off again; a global
// lock disables the button too. With locked set and globalLocked clear, the editing controls are
// off, the button is on and shows the closed lock.
void ApplyLocks(Ui::IHAreaAttribute &ui, const IHAreaStateModel &state)
{
    const bool anyLock = state.locked || state.globalLocked;
    for (QWidget *control : EditingControls(ui))
        control->setEnabled(!anyLock);
    ui.toolButtonLockSize->setEnabled(!state.globalLocked);
    ui.toolButtonLockSize->setIcon(QIcon(state.locked ? QStringLiteral(":/images/lock.png")
                                                      : QStringLiteral(":/images/unlock.png")));
}

// Keeps a refresh from overwriting what the operator is entering. setValue also fires the edit
// handler, which ignores a control without the focus, so a refreshed value is not sent back as an
// edit.
void SetUnlessFocused(QSpinBox *box, int value)
{
    if (!box->hasFocus())
        box->setValue(value);
}

void SetUnlessFocused(QSlider *slider, int value)
{
    if (!slider->hasFocus())
        slider->setValue(value);
}

// A slider and spin box pair showing one value.
void ShowPair(QSlider *slider, QSpinBox *box, int value)
{
    // Each half is checked by itself: while the slider is being dragged it is left alone and the
    // spin box follows.
    SetUnlessFocused(slider, value);
    SetUnlessFocused(box, value);
}

// The snapshot's mode when it has one beyond looping, else the first one beyond it.
int NonLoopMode(int snapshotMode)
{
    // Serves play modes and finish modes alike: a snapshot mode of 2 stays 2, and 0 becomes 1.
    return snapshotMode > 0 ? snapshotMode : 1;
}

// A shown position that leaves none of the area on the canvas: at or before
// the lower bound (which counts the area's size, in shown values), or at or
// beyond the canvas's far edge (the upper bound, in stored values).
bool PositionRefused(int shown, int lower, int upper)
{
    // With a lower bound of -200 and an upper bound of 1920, shown values from -199 to 1619 pass:
    // 1619 is stored as 1919, while 1620 would be stored as 1920 and is refused.
    return shown <= lower || shown + kPositionOffset >= upper;
}

} // namespace

IHAreaAttribute::IHAreaAttribute(QWidget *parent)
    : QWidget(parent)
{
    // The form comes first because Init works on its controls. The state records have to exist
    // before Init as well, since setupUi connects the on_ slots by name and a range that moves a
    // value would run a handler that reads them.
    BuildSharedForm();
    m_currentState = std::make_unique<IHAreaStateModel>();
    // So that the first refresh writes these three even at their default values.
    m_currentState->offsetX -= 1;
    m_currentState->width -= 1;
    m_currentState->angle -= 1.0f;
    m_transcriptState = std::make_unique<IHAreaStateModel>();
    m_restoreState = std::make_unique<IHAreaStateModel>();
    Init();
    m_ui->volumeWidget->hide();
    m_ui->toolButtonLockSize->hide();
    // What the page field falls back to until a valid page has been entered.
    m_lastPage = 1;
}

// Builds no form and makes no state records; both have to exist before Init or a handler runs.
IHAreaAttribute::IHAreaAttribute(Lumo::LumoOverlay &, QWidget *parent)
    : QWidget(parent)
{
}

// Defaulted here, where the form class is a complete type, as unique_ptr needs in order to delete
// it.
IHAreaAttribute::~IHAreaAttribute() = default;

void IHAreaAttribute::BuildSharedForm()
{
    m_ui = std::make_unique<Ui::IHAreaAttribute>();
    m_ui->setupUi(this);
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
}

void IHAreaAttribute::Init()
{
    m_ui->spinBoxRotate->setRange(0, 360);
    m_ui->spinBoxLuminance->setRange(-100, 100);
    m_ui->spinBoxSaturation->setRange(-100, 100);
    m_ui->spinBoxContrast->setRange(-100, 100);
    m_ui->spinBoxAlpha->setRange(0, 100);
    m_ui->spinBoxFeather->setRange(0, 100);
    // A spin box clamps to its range, which is 0 to 99 by default, so a width of 1920 would show
    // as 99. The real limits depend on the area and are checked in EditSize.
    for (QSpinBox *size : {m_ui->width, m_ui->height})
        size->setRange(0, 16777215);
    // Negative values are needed here: a position may lie before the shown origin, and a crop may
    // go below zero, as EditCrop allows.
    for (QSpinBox *signedField : {m_ui->offsetX, m_ui->offsetY, m_ui->spinBoxTailorUp, m_ui->spinBoxTailorDown,
                                  m_ui->spinBoxTailorLeft, m_ui->spinBoxTailorRight})
        signedField->setRange(-16777215, 16777215);
    ConfirmGeometryEntries();

    // The expand icon marks an open section and the fold icon a closed one, as in ToggleSection;
    // all three sections start open.
    m_foldIcon = QIcon(QStringLiteral(":/images/new/resources_fold.svg"));
    m_expandIcon = QIcon(QStringLiteral(":/images/new/resources_expand.svg"));
    m_basicSectionOpen = m_playSectionOpen = m_colorSectionOpen = true;
    for (QToolButton *header : {m_ui->playModeToolBtn, m_ui->basicParamToolBtn, m_ui->colorAdjustToolBtn}) {
        header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        header->setIcon(m_expandIcon);
    }
    ApplySectionTexts(kContext);

    // The repeat count and the duration appear only once one of the two mode handlers finds their
    // play mode selected.
    m_ui->timesSelectFrame->hide();
    m_ui->PlayDurationWidget->hide();
    m_ui->AliasNameLabel->hide();
}

// Each call overwrites the transcript with the current state, so an edit that has not been sent is
// lost. A handler therefore calls this once, changes the result and sends it. The record stays the
// panel's own and must not be deleted by the caller.
IHAreaStateModel *IHAreaAttribute::GetTranscriptState()
{
    if (m_currentState)
        *m_transcriptState = *m_currentState;
    return m_transcriptState.get();
}

void IHAreaAttribute::RefreshInfo(QString name, IHAreaStateModel *state, IHAreaStateModel *restoreState)
{
    // Only the first call with a state takes the snapshot; a null state leaves it open for a later
    // call. The play settings in it come from the state itself, while place, size, crop and
    // colours come from the restore state if there is one.
    if (!m_snapshotTaken && state) {
        m_revertSnapshot = *state;
        if (restoreState) {
            // The restore state says what the area looked like before any edit.
            IHAreaStateModel &s = m_revertSnapshot;
            s.offsetX = restoreState->offsetX;
            s.offsetY = restoreState->offsetY;
            s.width = restoreState->width;
            s.height = restoreState->height;
            s.angle = restoreState->angle;
            s.alpha = restoreState->alpha;
            s.clip = restoreState->clip;
            s.luminance = restoreState->luminance;
            s.saturation = restoreState->saturation;
            s.contrast = restoreState->contrast;
            s.feather = restoreState->feather;
            s.colorReverse = restoreState->colorReverse;
            *m_restoreState = m_revertSnapshot;
        }
        m_snapshotTaken = true;
    }
    OnRefreshInfo(name, state);
}

void IHAreaAttribute::UpdateUILang()
{
    OnUpdateUILang();
}

void IHAreaAttribute::UpdateAliasName()
{
    const QString alias = m_ui->AliasNameLabel->text();
    qDebug().noquote() << "[IHAreaAttribute::UpdateAliasName]" << alias;
    GetTranscriptState()->aliasName = alias;
    UpdateDataToArea();
    // OnRefreshInfo leaves a focused alias field alone, so giving up the focus lets later
    // refreshes write it again.
    m_ui->AliasNameLabel->clearFocus();
    emit sigAliasNameChanged(alias);
}

bool IHAreaAttribute::eventFilter(QObject *watched, QEvent *event)
{
    // Matched by object name, so renaming the field in the form would switch this off without a
    // compile error.
    if (watched->objectName() == QLatin1String("AliasNameLabel") && event->type() == QEvent::FocusOut)
        UpdateAliasName();
    // The focus has moved on by the time the field reads its entry: the entry
    // is taken here, while the panel still knows it comes from the operator.
    auto *field = qobject_cast<QAbstractSpinBox *>(watched);
    // Keyboard tracking is off only for the fields set up by ConfirmGeometryEntries, so other spin
    // boxes pass by here.
    if (field && event->type() == QEvent::FocusOut && !field->keyboardTracking()) {
        // interpretText fires valueChanged before it returns, and the mark is taken back
        // afterwards. For 500 typed into the width field, EditSize runs inside this call and
        // FromOperator accepts the field by the mark, although hasFocus() is already false.
        const QScopedValueRollback<const QObject *> confirming(m_confirmingField, field);
        field->interpretText();
    }
    // The event is only watched: the field still gets its own focus handling.
    return QWidget::eventFilter(watched, event);
}

void IHAreaAttribute::OnUpdateUILang()
{
    // retranslateUi sets the form's texts anew, so the name and the section texts have to be
    // written after it. The name is shortened from m_shownName, which keeps it in full.
    m_ui->retranslateUi(this);
    if (!m_shownName.isEmpty())
        m_ui->lineEditResourceName->setText(
            HStringHelper::GetElidedText(m_shownName, m_ui->lineEditResourceName->font(), kNameWidth));
    ApplySectionTexts(kContext);
}

void IHAreaAttribute::ApplySectionTexts(const char *context)
{
    // The texts below are lookup keys: a changed string no longer finds its translation, and
    // translate() then returns the string itself.
    const auto translate = [context](const char *text) { return QCoreApplication::translate(context, text); };
    m_ui->playModeToolBtn->setText(translate("Play Setting"));
    m_ui->basicParamToolBtn->setText(translate("Basic Properties"));
    m_ui->colorAdjustToolBtn->setText(translate("Color Properties"));
    m_ui->basicAttrResetToolBtn->setToolTip(translate("Revert"));
    m_ui->colorAttrResetToolBtn->setToolTip(translate("Revert"));
    m_ui->upZOrderBtn->setToolTip(translate("Move Up"));
    m_ui->downZOrderBtn->setToolTip(translate("Move Down"));
    m_ui->topZOrderBtn->setToolTip(translate("Move To Top"));
    m_ui->bottomZOrderBtn->setToolTip(translate("Move To Bottom"));
}

// Passes pointers to the panel's own records. The transcript holds this edit only until the next
// GetTranscriptState, so a receiver has to take what it needs during the call.
void IHAreaAttribute::UpdateDataToArea()
{
    emit UpdateAreaStateSignal(m_transcriptState->areaId, m_transcriptState.get(), m_restoreState.get());
}

void IHAreaAttribute::OnRefreshInfo(QString name, IHAreaStateModel *state)
{
    if (!state)
        return;
    Ui::IHAreaAttribute &ui = *m_ui;
    // A copy, because the record is overwritten next and the comparisons below need the previous
    // values; the other name refers to the record itself.
    const IHAreaStateModel old = *m_currentState;
    *m_currentState = *state;
    const IHAreaStateModel &cur = *m_currentState;

    // Compared with the stored full name, since the field may hold a shortened one.
    if (name != m_shownName) {
        ui.lineEditResourceName->setText(HStringHelper::GetElidedText(name, ui.lineEditResourceName->font(), kNameWidth));
        ui.lineEditResourceName->setToolTip(name);
        m_shownName = name;
    }
    if (!ui.AliasNameLabel->hasFocus() && cur.aliasName != old.aliasName) {
        ui.AliasNameLabel->setText(HStringHelper::GetElidedText(cur.aliasName, ui.AliasNameLabel->font(), kAliasWidth));
        ui.AliasNameLabel->setToolTip(cur.aliasName);
    }
    // Place and size show what the area has, also after an entry it did not take.
    SetUnlessFocused(ui.offsetX, cur.offsetX - kPositionOffset);
    SetUnlessFocused(ui.offsetY, cur.offsetY - kPositionOffset);
    SetUnlessFocused(ui.width, cur.width);
    SetUnlessFocused(ui.height, cur.height);
    // From here on a control is written only if its value differs from the previous refresh. The
    // box takes whole degrees, so an angle of 44.6 shows as 45.
    if (cur.angle != old.angle)
        SetUnlessFocused(ui.spinBoxRotate, qRound(cur.angle));
    if (cur.showPageNum != old.showPageNum && !ui.pageNumCheckBox->hasFocus())
        ui.pageNumCheckBox->setChecked(cur.showPageNum);
    if (cur.locked != old.locked || cur.globalLocked != old.globalLocked)
        ApplyLocks(ui, cur);
    if (cur.clip.top != old.clip.top)
        SetUnlessFocused(ui.spinBoxTailorUp, cur.clip.top);
    if (cur.clip.bottom != old.clip.bottom)
        SetUnlessFocused(ui.spinBoxTailorDown, cur.clip.bottom);
    if (cur.clip.left != old.clip.left)
        SetUnlessFocused(ui.spinBoxTailorLeft, cur.clip.left);
    if (cur.clip.right != old.clip.right)
        SetUnlessFocused(ui.spinBoxTailorRight, cur.clip.right);
    if (cur.luminance != old.luminance)
        ShowPair(ui.horizontalSliderLuminance, ui.spinBoxLuminance, cur.luminance);
    if (cur.saturation != old.saturation)
        ShowPair(ui.horizontalSliderSaturation, ui.spinBoxSaturation, cur.saturation);
    if (cur.contrast != old.contrast)
        ShowPair(ui.horizontalSliderContrast, ui.spinBoxContrast, cur.contrast);
    if (cur.feather != old.feather)
        ShowPair(ui.horizontalSliderFeather, ui.spinBoxFeather, cur.feather);
    // The second test catches a slider that shows something else although alpha did not change, as
    // can happen on the first refresh when the area has the default alpha.
    if (cur.alpha != old.alpha || ui.horizontalSliderAlpha->value() != cur.GetReverseAlpha())
        ShowPair(ui.horizontalSliderAlpha, ui.spinBoxAlpha, cur.GetReverseAlpha());
    RefreshPlaySetting(cur, old);
    if (cur.colorReverse != old.colorReverse && !ui.checkBoxColorReverse->hasFocus())
        ui.checkBoxColorReverse->setChecked(cur.colorReverse);
    // A panel belongs to one area, so what the area lacks stays hidden.
    if (!cur.pageSwitchEnabled)
        ui.widgetSwitchPage->hide();
    if (!cur.pageNumEnabled) {
        ui.showPageNumWidget->hide();
        ui.SkipNumberWidget->hide();
    }
}

void IHAreaAttribute::RefreshPlaySetting(const IHAreaStateModel &cur, const IHAreaStateModel &old)
{
    Ui::IHAreaAttribute &ui = *m_ui;
    // The field counts whole seconds, so a duration of 400 ms shows as 00:00:01 and not as zero;
    // 90000 ms shows as 00:01:30.
    if (cur.duration != old.duration && !ui.dateTimeEdit->hasFocus())
        ui.dateTimeEdit->setTime(cur.duration < 1000 ? QTime(0, 0, 1)
                                                     : HStringHelper::MillisecondToQTime(qint64(cur.duration)));
    // The combo box handler has no focus check and sends an update whenever the index changes. The
    // flag lets a refresh cause that once in the panel's life, so that refreshes and updates do
    // not keep answering each other.
    if (!ui.finishPlayModeCombox->hasFocus() && cur.playFinishMode != old.playFinishMode && !m_finishModeSynced) {
        // Queued like an operator's choice, so its handler sends one update; the
        // mode travels by value because the state record may be gone by then.
        const int finishMode = cur.playFinishMode;
        QMetaObject::invokeMethod(
            this, [this, finishMode] { m_ui->finishPlayModeCombox->setCurrentIndex(finishMode); },
            Qt::QueuedConnection);
        m_finishModeSynced = true;
    }
}

void IHAreaAttribute::ShowVolume(int volume)
{
    ShowPair(m_ui->horizontalSliderAttrVolume, m_ui->spinBoxVolume, volume);
}

// Goes to neutral colour values and full opacity, not to the snapshot, and leaves place, size and
// crop alone. The revert buttons are the ones that use the snapshot.
void IHAreaAttribute::RestoreState()
{
    if (!m_currentState || !m_snapshotTaken)
        return;
    IHAreaStateModel *transcript = GetTranscriptState();
    transcript->SetReverseAlpha(100); // fully opaque
    transcript->luminance = 0;
    transcript->saturation = 0;
    transcript->contrast = 0;
    transcript->feather = 0;
    transcript->colorReverse = false;
    UpdateDataToArea();
}

void IHAreaAttribute::on_toolButtonLockSize_clicked()
{
    IHAreaStateModel *transcript = GetTranscriptState();
    // Flips the copy only. The icon and the enabled controls change when a refresh brings the new
    // lock state to ApplyLocks.
    transcript->locked = !transcript->locked;
    UpdateDataToArea();
}

void IHAreaAttribute::on_spinBoxRotate_valueChanged(int value)
{
    if (!m_ui->spinBoxRotate->hasFocus() || float(value) == m_currentState->angle)
        return;
    IHAreaStateModel *transcript = GetTranscriptState();
    transcript->angle = float(value);
    // Holds for this edit alone: the next transcript takes the flag from the current state again.
    transcript->geometryFrozen = true;
    UpdateDataToArea();
}

void IHAreaAttribute::on_offsetX_valueChanged(int value)
{
    const IHAreaStateModel &cur = *m_currentState;
    // The bounds go in as the state has them, the lower one in shown values and the upper one in
    // stored values; PositionRefused expects this mix.
    EditPosition(m_ui->offsetX, &IHAreaStateModel::offsetX, value, cur.minOffsetX, cur.maxOffsetX);
}

void IHAreaAttribute::on_offsetY_valueChanged(int value)
{
    const IHAreaStateModel &cur = *m_currentState;
    EditPosition(m_ui->offsetY, &IHAreaStateModel::offsetY, value, cur.minOffsetY, cur.maxOffsetY);
}

void IHAreaAttribute::on_width_valueChanged(int value)
{
    const IHAreaStateModel &cur = *m_currentState;
    // The stored offset goes along because EditSize also refuses a size that ends at or before
    // stored position 0.
    EditSize(m_ui->width, &IHAreaStateModel::width, value, cur.maxWidth, cur.offsetX);
}

void IHAreaAttribute::on_height_valueChanged(int value)
{
    const IHAreaStateModel &cur = *m_currentState;
    EditSize(m_ui->height, &IHAreaStateModel::height, value, cur.maxHeight, cur.offsetY);
}

void IHAreaAttribute::on_dateTimeEdit_dateTimeChanged(const QDateTime &dateTime)
{
    if (!m_ui->dateTimeEdit->hasFocus() || !dateTime.time().isValid())
        return;
    int ms = DurationMs(dateTime.time());
    // An entry of zero becomes one second, in the field and in the transcript. Setting the field
    // runs this handler again, and that call arrives at the same 1000 ms.
    if (ms == 0) {
        ms = 1000;
        m_ui->dateTimeEdit->setTime(HStringHelper::MillisecondToQTime(ms));
    }
    IHAreaStateModel *transcript = GetTranscriptState();
    transcript->duration = ms;
    transcript->playingTime = ms;
    UpdateDataToArea();
}

void IHAreaAttribute::on_spinBoxTailorUp_valueChanged(int value)
{
    // Crops limit each other in pairs: up and down share the source height, left and right the
    // source width.
    EditCrop(m_ui->spinBoxTailorUp, value, m_ui->spinBoxTailorDown, m_currentState->sourceHeight, &RECT::top);
}

void IHAreaAttribute::on_spinBoxTailorDown_valueChanged(int value)
{
    EditCrop(m_ui->spinBoxTailorDown, value, m_ui->spinBoxTailorUp, m_currentState->sourceHeight, &RECT::bottom);
}

void IHAreaAttribute::on_spinBoxTailorLeft_valueChanged(int value)
{
    EditCrop(m_ui->spinBoxTailorLeft, value, m_ui->spinBoxTailorRight, m_currentState->sourceWidth, &RECT::left);
}

void IHAreaAttribute::on_spinBoxTailorRight_valueChanged(int value)
{
    EditCrop(m_ui->spinBoxTailorRight, value, m_ui->spinBoxTailorLeft, m_currentState->sourceWidth, &RECT::right);
}

void IHAreaAttribute::on_horizontalSliderLuminance_valueChanged(int value)
{
    // The slider and the spin box of a pair edit the same field. Only the focused one gets through
    // EditField; the other follows when the new state comes back and ShowPair writes it.
    EditField(m_ui->horizontalSliderLuminance, &IHAreaStateModel::luminance, value);
}

void IHAreaAttribute::on_horizontalSliderSaturation_valueChanged(int value)
{
    EditField(m_ui->horizontalSliderSaturation, &IHAreaStateModel::saturation, value);
}

void IHAreaAttribute::on_horizontalSliderContrast_valueChanged(int value)
{
    EditField(m_ui->horizontalSliderContrast, &IHAreaStateModel::contrast, value);
}

void IHAreaAttribute::on_horizontalSliderAlpha_valueChanged(int value)
{
    EditAlpha(m_ui->horizontalSliderAlpha, value);
}

void IHAreaAttribute::on_horizontalSliderFeather_valueChanged(int value)
{
    EditField(m_ui->horizontalSliderFeather, &IHAreaStateModel::feather, value);
}

void IHAreaAttribute::on_spinBoxLuminance_valueChanged(int value)
{
    EditField(m_ui->spinBoxLuminance, &IHAreaStateModel::luminance, value);
}

void IHAreaAttribute::on_spinBoxSaturation_valueChanged(int value)
{
    EditField(m_ui->spinBoxSaturation, &IHAreaStateModel::saturation, value);
}

void IHAreaAttribute::on_spinBoxContrast_valueChanged(int value)
{
    EditField(m_ui->spinBoxContrast, &IHAreaStateModel::contrast, value);
}

void IHAreaAttribute::on_spinBoxAlpha_valueChanged(int value)
{
    EditAlpha(m_ui->spinBoxAlpha, value);
}

void IHAreaAttribute::on_spinBoxFeather_valueChanged(int value)
{
    EditField(m_ui->spinBoxFeather, &IHAreaStateModel::feather, value);
}

void IHAreaAttribute::on_checkBoxColorReverse_clicked(bool checked)
{
    // The clicked signal does not come from setChecked, so a refresh does not get here.
    if (!m_ui->checkBoxColorReverse->hasFocus() || checked == m_currentState->colorReverse)
        return;
    GetTranscriptState()->colorReverse = checked;
    UpdateDataToArea();
}

void IHAreaAttribute::on_nextPageButton_clicked()
{
    // The page fields are not touched here; the command goes out with an otherwise unchanged copy
    // of the state.
    GetTranscriptState()->pageCommand = NextPage;
    UpdateDataToArea();
}

void IHAreaAttribute::on_prePageButton_clicked()
{
    GetTranscriptState()->pageCommand = PreviousPage;
    UpdateDataToArea();
}

void IHAreaAttribute::on_playModeToolBtn_clicked()
{
    ToggleSection(m_playSectionOpen, m_ui->playModeToolBtn, m_ui->playAttrWidget);
}

void IHAreaAttribute::on_basicParamToolBtn_clicked()
{
    ToggleSection(m_basicSectionOpen, m_ui->basicParamToolBtn, m_ui->basicAttrWidget);
}

void IHAreaAttribute::on_colorAdjustToolBtn_clicked()
{
    ToggleSection(m_colorSectionOpen, m_ui->colorAdjustToolBtn, m_ui->colorAttrWidget);
}

void IHAreaAttribute::on_upZOrderBtn_released()
{
    // The transcript serves only for the area's id. The order travels in its own signal, and no
    // state update is sent with it.
    emit UpdateAreaLayerSignal(GetTranscriptState()->areaId, LayerUp);
}

void IHAreaAttribute::on_downZOrderBtn_released()
{
    emit UpdateAreaLayerSignal(GetTranscriptState()->areaId, LayerDown);
}

void IHAreaAttribute::on_topZOrderBtn_released()
{
    emit UpdateAreaLayerSignal(GetTranscriptState()->areaId, LayerToTop);
}

void IHAreaAttribute::on_bottomZOrderBtn_released()
{
    emit UpdateAreaLayerSignal(GetTranscriptState()->areaId, LayerToBottom);
}

void IHAreaAttribute::on_basicAttrResetToolBtn_released()
{
    // Before the first refresh there is no snapshot, and reverting would send default values.
    if (!m_currentState || !m_snapshotTaken)
        return;
    IHAreaStateModel *transcript = GetTranscriptState();
    const IHAreaStateModel &snapshot = m_revertSnapshot;
    transcript->offsetX = snapshot.offsetX;
    transcript->offsetY = snapshot.offsetY;
    transcript->width = snapshot.width;
    transcript->height = snapshot.height;
    transcript->angle = snapshot.angle;
    // Alpha goes back with place, size and crop, not with the colour values of the other revert
    // button.
    transcript->alpha = snapshot.alpha;
    transcript->clip = snapshot.clip;
    UpdateDataToArea();
}

void IHAreaAttribute::on_colorAttrResetToolBtn_released()
{
    if (!m_currentState || !m_snapshotTaken)
        return;
    IHAreaStateModel *transcript = GetTranscriptState();
    const IHAreaStateModel &snapshot = m_revertSnapshot;
    transcript->luminance = snapshot.luminance;
    transcript->saturation = snapshot.saturation;
    transcript->contrast = snapshot.contrast;
    transcript->feather = snapshot.feather;
    transcript->colorReverse = snapshot.colorReverse;
    UpdateDataToArea();
}

void IHAreaAttribute::on_pageNumCheckBox_clicked(bool checked)
{
    if (!m_currentState)
        return;
    GetTranscriptState()->showPageNum = checked;
    UpdateDataToArea();
}

void IHAreaAttribute::on_skipPageEdit_textChanged(const QString &text)
{
    // An empty field is left alone so that the operator can clear it before typing a new number.
    if (text.isEmpty())
        return;
    const int page = text.toInt(); // 0 when it is no number
    // Runs at every keystroke: typing 12 in an area of 20 pages goes to page 1 and then to page
    // 12.
    if (page >= 1 && page <= m_currentState->pageCount) {
        m_lastPage = page;
        IHAreaStateModel *transcript = GetTranscriptState();
        UpdateDataToArea();
        emit UpdateAreaPageIndexSignal(transcript->areaId, page);
    } else if (m_ui) {
        // With 5 pages and page 3 accepted last, an entry of 9 turns back into 3.
        m_ui->skipPageEdit->setText(QString::number(m_lastPage));
    }
}

// Keeps the two mode boxes in agreement, since looping in one means looping in the other. If the
// area loops, the snapshot's play mode is 0 and the operator picks holding the last frame,
// NonLoopMode gives 1, so the area now plays for a duration.
void IHAreaAttribute::on_finishPlayModeCombox_currentIndexChanged(int index)
{
    IHAreaStateModel *transcript = GetTranscriptState();
    qDebug() << "[on_finishPlayModeCombox_currentIndexChanged]" << index << transcript->playMode
             << m_ui->playModeComBox->currentIndex();
    // Read once at the start, because the play mode box is changed further down and the same
    // answer is needed there.
    const bool playLooping = m_ui->playModeComBox->currentIndex() == PlayLoop;
    if (index == FinishLoop)
        transcript->playMode = PlayLoop;
    else if (playLooping)
        transcript->playMode = NonLoopMode(m_revertSnapshot.playMode);
    transcript->playFinishMode = index;
    // Both modes also go into the current state, so that a further edit made before the next
    // refresh does not copy the old ones back.
    m_currentState->playFinishMode = index;
    m_currentState->playMode = transcript->playMode;
    if (transcript->playMode == PlayForDuration)
        ApplyDurationField(*transcript);
    UpdateDataToArea();

    {
        // Without the blocker the play mode handler would run and send a second update.
        const QSignalBlocker blocker(m_ui->playModeComBox);
        if (index == FinishLoop)
            m_ui->playModeComBox->setCurrentIndex(PlayLoop);
        else if (playLooping)
            m_ui->playModeComBox->setCurrentIndex(NonLoopMode(m_revertSnapshot.playMode));
    }
    // That handler is what normally shows or hides these two, so with its signal blocked it has to
    // be done here.
    m_ui->timesSelectFrame->setVisible(m_ui->playModeComBox->currentIndex() == PlayRepeatCount);
    m_ui->PlayDurationWidget->setVisible(m_ui->playModeComBox->currentIndex() == PlayForDuration);
}

void IHAreaAttribute::on_playModeComBox_currentIndexChanged(int index)
{
    m_ui->timesSelectFrame->setVisible(index == PlayRepeatCount);
    m_ui->PlayDurationWidget->setVisible(index == PlayForDuration);
    IHAreaStateModel *transcript = GetTranscriptState();
    // The counterpart of the finish mode handler: choosing a repeat count when the snapshot's
    // finish mode is 0 sends finish mode 1.
    transcript->playMode = index;
    // Looping plays without end; every other mode ends as the area first did.
    transcript->playFinishMode = index == PlayLoop ? FinishLoop : NonLoopMode(m_revertSnapshot.playFinishMode);
    if (index == PlayForDuration)
        ApplyDurationField(*transcript);
    m_currentState->playMode = index;
    m_currentState->playFinishMode = transcript->playFinishMode;
    SendPlayModeChange();

    // Blocks the finish mode handler, which would send again. The finish box is changed only where
    // it contradicts the play mode, so a finish mode other than looping stays.
    const QSignalBlocker blocker(m_ui->finishPlayModeCombox);
    if (index == PlayLoop)
        m_ui->finishPlayModeCombox->setCurrentIndex(FinishLoop);
    else if (m_ui->finishPlayModeCombox->currentIndex() == FinishLoop)
        m_ui->finishPlayModeCombox->setCurrentIndex(NonLoopMode(m_revertSnapshot.playFinishMode));
}

void IHAreaAttribute::SendPlayModeChange()
{
    UpdateDataToArea();
}

// In milliseconds, from the time of the first refresh; ApplyDurationField shows it in place of a
// zero entry.
double IHAreaAttribute::DurationFallback() const
{
    return m_revertSnapshot.duration;
}

int IHAreaAttribute::DurationMs(const QTime &time)
{
    // Whole seconds only: 00:01:30 gives 90000. The largest time, 23:59:59, gives 86399000, which
    // fits an int.
    return (time.hour() * 3600 + time.minute() * 60 + time.second()) * 1000;
}

// The member pointer names the field to compare and to change, so one check serves all the plain
// number fields. A value equal to the current one is not sent.
void IHAreaAttribute::EditField(const QWidget *control, qint32 IHAreaStateModel::*field, int value)
{
    if (!control->hasFocus() || value == (*m_currentState).*field)
        return;
    GetTranscriptState()->*field = value;
    UpdateDataToArea();
}

void IHAreaAttribute::EditSize(QSpinBox *control, qint32 IHAreaStateModel::*field, int value, int largest,
                               int offset)
{
    const int current = (*m_currentState).*field;
    // Stops the inner call that setValue causes below when it puts the current value back.
    if (!FromOperator(control) || value == current)
        return;
    // Too large an entry is cut, not refused: with a largest size of 1920, 5000 becomes 1920. The
    // control still counts as the operator's during the inner call, which makes the remaining
    // checks and sends the value.
    if (value > largest) {
        control->setValue(largest); // handled again as the entry
        return;
    }
    // With a stored offset of -400, a size of 400 is refused and 401 passes.
    if (value == 0 || offset + value <= 0) {
        control->setValue(current);
        return;
    }
    GetTranscriptState()->*field = value;
    UpdateDataToArea();
}

void IHAreaAttribute::EditPosition(QSpinBox *control, qint32 IHAreaStateModel::*field, int value, int lower,
                                   int upper)
{
    if (!FromOperator(control))
        return;
    const int current = (*m_currentState).*field - kPositionOffset;
    // Unlike a size, a refused position is not cut to the bound but goes back to the current one.
    // If that one would be refused too, this still ends, because setValue emits nothing for an
    // unchanged value.
    if (PositionRefused(value, lower, upper)) {
        control->setValue(current);
        return;
    }
    if (value != current) {
        // Back to the stored scale: a shown 40 is stored as 340.
        GetTranscriptState()->*field = value + kPositionOffset;
        UpdateDataToArea();
    }
}

bool IHAreaAttribute::FromOperator(const QWidget *control) const
{
    // The first test covers Enter and the arrow keys, the second an entry confirmed by leaving the
    // field, when the focus is already gone.
    return control->hasFocus() || control == m_confirmingField;
}

void IHAreaAttribute::ConfirmGeometryEntries()
{
    for (QSpinBox *field : {m_ui->offsetX, m_ui->offsetY, m_ui->width, m_ui->height}) {
        // With tracking on, typing 1920 would send 1, 19 and 192 on the way, and a passing value
        // could be refused or cut in the middle of typing. Now valueChanged waits for Enter, a
        // step or the loss of focus.
        field->setKeyboardTracking(false);
        field->installEventFilter(this);
    }
}

// The bound is the source's size along the axis. A crop may be negative, down to minus the bound,
// and whatever is put into the control here comes back through this method as a new entry.
void IHAreaAttribute::EditCrop(QSpinBox *control, int value, const QSpinBox *opposite, int bound, LONG RECT::*edge)
{
    if (!control->hasFocus())
        return;
    const int current = m_currentState->clip.*edge;
    const int other = opposite->value();
    if (value + other > bound) {
        // The two crops of an axis may not cut away more than the content.
        int corrected = current;
        // With a bound of 1080, an opposite crop of 300 and a current 100, an entry of 900 goes
        // back to 100. With an opposite crop of 1000 even 100 is too much, so 80 is set and sent
        // by the inner call.
        if (corrected + other > bound)
            corrected = bound - other;
        // An opposite crop beyond the bound would make the rest negative; zero is the least that
        // is set here.
        control->setValue(qMax(corrected, 0));
    } else if (value < -bound) {
        control->setValue(-bound);
    } else if (value != current) {
        GetTranscriptState()->clip.*edge = value;
        UpdateDataToArea();
    }
}

// Separate from EditField because the controls show the reverse of the stored alpha: the
// comparison uses the shown scale and the setter converts.
void IHAreaAttribute::EditAlpha(const QWidget *control, int value)
{
    if (!control->hasFocus() || value == m_currentState->GetReverseAlpha())
        return;
    GetTranscriptState()->SetReverseAlpha(value);
    UpdateDataToArea();
}

// Fills in the duration but does not send it; the mode handlers do that right after. A time that
// is invalid or equal to the current duration leaves the transcript as it is.
void IHAreaAttribute::ApplyDurationField(IHAreaStateModel &transcript)
{
    const QTime time = m_ui->dateTimeEdit->time();
    if (!time.isValid())
        return;
    const int ms = DurationMs(time);
    if (ms == m_currentState->duration)
        return;
    // A zero changes only the field, which gets the fallback, and the transcript keeps the current
    // duration. The field's own handler ignores this, since the focus is not on it.
    if (ms == 0)
        m_ui->dateTimeEdit->setTime(HStringHelper::MillisecondToQTime(qint64(DurationFallback())));
    else
        transcript.duration = ms;
}

// The flag is passed by reference, so each header keeps its own. It is needed because isVisible()
// is also false while the whole panel is hidden.
void IHAreaAttribute::ToggleSection(bool &open, QToolButton *header, QWidget *section)
{
    open = !open;
    header->setIcon(open ? m_expandIcon : m_foldIcon);
    section->setVisible(open);
}
