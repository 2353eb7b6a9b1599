// The screen management dialog's property panel: which groups show for an item,
// the fields filled from its state record, and the display combo's texts.
#include "HScreenManageDialog.h"

#include "HScreenAddDialog.h"
#include "ui_HScreenManageDialog.h"

#include <QStandardItem>
#include <QTableWidget>

using namespace Lumo;

namespace {

// Writes the widget only when the user is not typing into it.
template<typename Widget, typename Value>
void Show(Widget *widget, Value value, bool changed)
{
    // The value is written only if it changed and the widget lacks keyboard focus, so a state
    // update arriving while the user types does not overwrite the half-typed number.
    if (changed && !widget->hasFocus())
        widget->setValue(value);
}

// The same guard as Show, apart because a button is written through setChecked and not setValue.
void ShowChecked(QAbstractButton *box, bool value, bool changed)
{
    if (changed && !box->hasFocus())
        box->setChecked(value);
}

bool IsPortOrSubScreen(int kind)
{
    return kind == HScreenItem::Port || kind == HScreenItem::SubScreen;
}

} // namespace

// Compares the incoming record with the copy kept from the last call and rewrites only the widgets
// whose field differs; another area id rewrites them all. Limits come before values: ShowFoldInfo
// sets the spin box maxima that the later writes depend on. The record itself is changed too, as
// sizes and the fold unit are clamped in place. A null record hides both groups, clears the
// selected flag and leaves the other fields as they were.
void HScreenManageDialog::ShowItemProperties(int id, IHAreaStateModel *record)
{
    // A copy and not a reference: currentState_ is overwritten below, while the comparisons still
    // need the former values.
    const HSimulativeStateModel old = *currentState_;
    auto *state = static_cast<HSimulativeStateModel *>(record);
    if (!state || state->areaId != old.areaId || state->selected != old.selected) {
        const bool shown = state && state->selected;
        ui_->verticalGroupBox->setVisible(shown);
        ui_->groupBox->setVisible(shown);
        if (!state) {
            currentState_->selected = false;
            return;
        }
    }
    *currentState_ = *state;
    const bool other = state->areaId != old.areaId;
    if ((other || state->name != old.name) && !ui_->lineEditName->hasFocus())
        ui_->lineEditName->setText(state->name);
    // Set here only when the item changes, so a new name arriving for the same item leaves
    // lastName_ as it was.
    if (other)
        lastName_ = state->name;
    Show(ui_->spinBoxOffsetX, state->offsetX, other || state->offsetX != old.offsetX);
    Show(ui_->spinBoxOffsetY, state->offsetY, other || state->offsetY != old.offsetY);
    // Compared as whole numbers because the box holds only those: a change from 30.2 to 30.7
    // writes nothing.
    Show(ui_->spinBox_Rotate, int(state->angle), other || int(state->angle) != int(old.angle));
    ShowChecked(ui_->checkBoxHideName, state->hideName, other || state->hideName != old.hideName);
    ShowChecked(ui_->checkBoxDotbydot, state->dotByDot, other || state->dotByDot != old.dotByDot);
    ShowChecked(ui_->checkBoxFold, state->fold, other || state->fold != old.fold);
    if (other || state->kind != old.kind) {
        ui_->groupBox->setVisible(IsPortOrSubScreen(state->kind));
        ui_->checkBoxDotbydot->setVisible(IsPortOrSubScreen(state->kind));
    }
    // Becomes true when the fold unit or a size had to be clamped, which decides at the end
    // whether editState_ is brought into line.
    bool corrected = false;
    if (other || state->dotByDot != old.dotByDot || state->fold != old.fold
        || state->foldUnitWidth != old.foldUnitWidth || state->foldUnitHeight != old.foldUnitHeight)
        corrected = ShowFoldInfo(*state);
    Show(ui_->spinBoxFoldUnitHeight, state->foldUnitHeight, other || state->foldUnitHeight != old.foldUnitHeight);
    Show(ui_->spinBoxFoldUnitWidth, state->foldUnitWidth, other || state->foldUnitWidth != old.foldUnitWidth);
    // Clamps a size to its box's range and puts the result back into the record. With a box
    // maximum of 1920 a width of 2500 becomes 1920 and counts as corrected. The record is clamped
    // even when the box has focus and its text is left alone. It must run after ShowFoldInfo,
    // which sets these maxima.
    const auto showSize = [&](QSpinBox *box, int &value, int oldValue) {
        if (!other && value == oldValue)
            return;
        const int clamped = std::max(box->minimum(), std::min(value, box->maximum()));
        corrected = corrected || clamped != value;
        value = clamped;
        Show(box, value, true);
    };
    showSize(ui_->spinBoxWidth, state->width, old.width);
    showSize(ui_->spinBoxHeight, state->height, old.height);
    if (other)
        LockHiddenPortEdits(*state);
    ui_->widget_2->hide();
    *currentState_ = *state;
    // The record is stored a second time just above because the clamping changed it. editState_
    // follows only for a correction to the item that was already shown and was asked for by id;
    // otherwise it keeps its contents.
    if (corrected && state->areaId == id && id == old.areaId)
        *editState_ = *state;
}

void HScreenManageDialog::LockHiddenPortEdits(const HSimulativeStateModel &state)
{
    // A hidden port cannot be seen on the canvas, so its panel only shows it.
    HSimulativeScreenUnit *port = state.kind == HScreenItem::Port && mappingManagement_
        ? mappingManagement_->FindScreenUnit(state.areaId)
        : nullptr;
    // False for other kinds, for a port that is not found and when there is no canvas, so moving
    // on to such an item unlocks the panel again.
    const bool locked = port && port->GetHide();
    // The number boxes become read-only and are not disabled: ShowFoldInfo sets the enabled state
    // of the two fold unit boxes, and the lock has to hold whatever it chose.
    for (QSpinBox *box : {ui_->spinBoxOffsetX, ui_->spinBoxOffsetY, ui_->spinBoxWidth, ui_->spinBoxHeight,
                          ui_->spinBox_Rotate, ui_->spinBoxFoldUnitHeight, ui_->spinBoxFoldUnitWidth})
        box->setReadOnly(locked);
    for (QCheckBox *box : {ui_->checkBoxHideName, ui_->checkBoxDotbydot, ui_->checkBoxFold})
        box->setEnabled(!locked);
}

// Clamps the fold unit height, shows the fold arithmetic and derives the largest allowed width and
// height, which go to both the spin boxes and the record. Returns true only if the unit height was
// changed.
bool HScreenManageDialog::ShowFoldInfo(HSimulativeStateModel &state)
{
    // The casts give the list one element type; labels and spin boxes mixed would not compile
    // here.
    for (QWidget *widget : {static_cast<QWidget *>(ui_->labelFoldUnitHeight), static_cast<QWidget *>(ui_->spinBoxFoldUnitHeight),
                            static_cast<QWidget *>(ui_->labelFoldInfo), static_cast<QWidget *>(ui_->labelFoldUnitWidth),
                            static_cast<QWidget *>(ui_->spinBoxFoldUnitWidth), static_cast<QWidget *>(ui_->labelFoldWidthInfo)})
        widget->setEnabled(state.fold);
    int unit = state.foldUnitHeight;
    bool moved = false;
    if (IsPortOrSubScreen(state.kind)) {
        // A pixel size of 0 falls back to the maximum already in the record, which an earlier pass
        // may have written there.
        ui_->spinBoxFoldUnitHeight->setMaximum(state.pixelHeight != 0 ? state.pixelHeight : state.maxHeight);
        ui_->spinBoxFoldUnitWidth->setMaximum(state.pixelWidth != 0 ? state.pixelWidth : state.maxWidth);
        const int low = ui_->spinBoxFoldUnitHeight->minimum(), high = ui_->spinBoxFoldUnitHeight->maximum();
        // A bound of 0 or less is replaced by the unit itself. With a range of 1 to 1080, a unit
        // of 2000 becomes 1080 and moved is true.
        const int clamped = std::max(low > 0 ? low : unit, std::min(unit, high > 0 ? high : unit));
        moved = clamped != unit;
        unit = clamped;
    }
    // Other kinds are never clamped and so may carry a unit height of 0.
    const int columns = unit > 0 ? state.pixelHeight / unit : 0;
    // For a pixel height of 1080 and units of 480 by 270 the texts read "480 x 4 = 1920" and "1080
    // / 270 = 4". With folding off or a unit of 0 the labels keep their last text.
    if (state.fold && unit > 0) {
        ui_->labelFoldWidthInfo->setText(
            QString::asprintf("%d x %d = %d", state.foldUnitWidth, columns, state.foldUnitWidth * columns));
        ui_->labelFoldInfo->setText(QString::asprintf("%d / %d = %d", state.pixelHeight, unit, columns));
    }
    int maxWidth = 61440, maxHeight = 35640;
    // With dotByDot and fold both on, the width limit is the folded one: 4 columns of 480 give
    // 1920. With dotByDot off the fixed limits stay, folded or not.
    if (state.dotByDot && state.fold) {
        maxHeight = state.pixelHeight;
        maxWidth = columns * state.foldUnitWidth;
    } else if (state.dotByDot) {
        maxHeight = state.pixelHeight;
        maxWidth = state.pixelWidth;
    }
    ui_->spinBoxHeight->setMaximum(maxHeight);
    ui_->spinBoxWidth->setMaximum(maxWidth);
    if (moved)
        state.foldUnitHeight = unit;
    state.sizeLimited = true;
    state.maxHeight = maxHeight;
    state.maxWidth = maxWidth;
    return moved;
}

void HScreenManageDialog::ShowPanelTitles()
{
    ui_->label_11->setText(panelShowsPort_ ? tr("type") : tr("Screen mapping"));
    ui_->label_12->setText(panelShowsPort_ ? tr("Local screen") : QString());
}

void HScreenManageDialog::SendEditState()
{
    emit UpdateAreaStateSignal(editState_->areaId, editState_, nullptr);
}

// A test with a side effect: when there is no current unit it also hides widget_6 and shows
// widget_4 and widget_5. A caller that wants these hidden has to do so afterwards, as
// ShowPortProperties does.
bool HScreenManageDialog::HasCurrentUnit()
{
    if (mappingManagement_ && mappingManagement_->mainControlWindow_
        && mappingManagement_->mainControlWindow_->GetCurrentUnit())
        return true;
    ui_->widget_6->hide();
    ui_->widget_4->show();
    ui_->widget_5->show();
    return false;
}

void HScreenManageDialog::HidePropertyPanel()
{
    for (QWidget *widget : {ui_->widget, ui_->widget_2, ui_->widget_3, ui_->widget_4, ui_->widget_5, ui_->widget_6,
                            ui_->widget_7, ui_->widget_8})
        widget->hide();
    // Row -1 leaves each list without a current item.
    ui_->listWidget->setCurrentRow(-1);
    ui_->listWidget_2->setCurrentRow(-1);
}

void HScreenManageDialog::ShowPortProperties()
{
    if (!HasCurrentUnit()) {
        ui_->widget_4->hide();
        ui_->widget_5->hide();
        return;
    }
    ui_->label_12->show();
    // Set before ShowPanelTitles, which picks its texts by this flag.
    panelShowsPort_ = true;
    ShowPanelTitles();
    for (QWidget *widget : {ui_->widget, ui_->widget_3, ui_->widget_7, ui_->widget_8, ui_->widget_4, ui_->widget_6})
        widget->show();
    ui_->widget_2->hide();
    ui_->widget_5->hide();
    for (QWidget *widget : {ui_->widget_9, ui_->widget_10, ui_->widget_11, ui_->widget_12})
        widget->hide();
    RefreshDisplayPortCombo();
    ui_->listWidget_2->setCurrentRow(-1);
    // The chain of pointers can be followed without checks because HasCurrentUnit has tested each
    // link above.
    const int current = mappingManagement_->mainControlWindow_->GetCurrentUnit()->GetId();
    for (int row = 0; row < ui_->listWidget->count(); ++row) {
        if (ItemOf(ui_->listWidget->item(row)).id == current)
            ui_->listWidget->setCurrentRow(row);
    }
}

void HScreenManageDialog::RefreshDisplayPortCombo()
{
    if (!mappingManagement_)
        return;
    const QList<HSimulativeScreen> &displays = mappingManagement_->portList_;
    // Combo item 0 belongs to no display, so item i shows display i - 1. The shorter list ends the
    // loop: three displays and three items fill items 1 and 2 only.
    for (int i = 1; i <= displays.size() && i < displayComboItems_.size(); ++i) {
        const HSimulativeScreen &display = displays[i - 1];
        // The text is built anew each time, such as "Wall,1920*1080", so the bind suffix goes away
        // once the display is no longer bound.
        QString text = display.name + "," + QString::asprintf("%d*%d", display.width, display.height);
        if (DisplayBound(display.deviceName))
            text += "-" + tr("Bind");
        displayComboItems_[i]->setText(text);
    }
}

void HScreenManageDialog::MarkDisplayUnbound(const QString &deviceName)
{
    QTableWidget *table = screenAddDialog_->GetTableWidget();
    // Every row with this device name is marked. A table cell that was never set has a null item,
    // hence the checks on both columns.
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem *device = table->item(row, HScreenAddDialog::DeviceColumn);
        if (device && device->text() == deviceName && table->item(row, HScreenAddDialog::StatusColumn))
            table->item(row, HScreenAddDialog::StatusColumn)->setText(tr("no bind"));
    }
}
