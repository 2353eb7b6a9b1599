// The screen management dialog's edits: the property panel's fields sent back to
// the units, the geometry boxes of both canvases, renaming, and the screen
// list's order, show and delete buttons.
#include "HScreenManageDialog.h"

#include "HDisplayPortItemWidget.h"
#include "HScreenItemWidget.h"
#include "ui_HScreenManageDialog.h"

#include <QCursor>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

using namespace Lumo;

namespace {

// Step argument passed with each RotationArea call here, so both canvases rotate with the same
// value.
constexpr int kRotateSteps = 4;
// This and kRemove are command codes that RClickedSlot hands to ContextMenuItem, so they must
// agree with the codes handled there.
constexpr int kResetRotation = 13;
constexpr int kRemove = 7;

// Gives a reference into the unit's live state, not a copy. The cast is unchecked, so the unit
// must really hold an HSimulativeStateModel. Setters that resize copy the result first and let
// UpdateAreaState apply the change.
HSimulativeStateModel &StateOf(IHD3DAreaUnitBase *unit)
{
    return *static_cast<HSimulativeStateModel *>(unit->GetState());
}

// Moves the unit so that its position becomes (x, y), whatever the sign: the
// canvas reaches left of and above the outputs' origin.
void MoveTo(IHD3DAreaUnit *unit, int x, int y)
{
    const IHAreaStateModel &state = *unit->GetState();
    // The shift is taken from the current offset, so a unit at offsetX 100 sent to -50 gets dx =
    // -150. Adding the same shift to all four corners keeps size and rotation as they are.
    const float dx = float(x - state.offsetX), dy = float(y - state.offsetY);
    DirectX::XMFLOAT4X4 corners = unit->GetVertex();
    for (int k = 0; k < 4; ++k) {
        corners.m[k][0] += dx;
        corners.m[k][1] += dy;
    }
    unit->AreaChanged(true);
    unit->UpdateAreaSize(&corners, true, false);
}

} // namespace

// Gate for the panel's handlers: true only when the value differs and the user is in the widget.
// On success editState_ is reset to currentState_, so a handler must call this before it writes
// its own field, and leftovers of an earlier refused edit never reach SendEditState.
bool HScreenManageDialog::BeginEdit(QWidget *widget, bool changed)
{
    // Values the program sets are not edits.
    if (!changed || !widget->hasFocus())
        return false;
    *editState_ = *currentState_;
    return true;
}

void HScreenManageDialog::on_spinBoxOffsetX_valueChanged(int)
{
    // Served by SetMappingOffsetX.
}

void HScreenManageDialog::on_spinBoxWidth_valueChanged(int)
{
    // Served by SetMappingWidth.
}

void HScreenManageDialog::on_spinBoxOffsetY_valueChanged(int)
{
    // Served by SetMappingOffsetY.
}

void HScreenManageDialog::on_spinBoxHeight_valueChanged(int)
{
    // Served by SetMappingHeight.
}

void HScreenManageDialog::on_checkBoxHideName_clicked(bool checked)
{
    if (!BeginEdit(ui_->checkBoxHideName, checked != currentState_->hideName))
        return;
    editState_->hideName = checked;
    SendEditState();
}

// Text that does not parse as an integer counts as rotation 0. The focus test is made on
// spinBox_Rotate, and the stored angle is cut to an integer before the comparison.
void HScreenManageDialog::on_lineEditRotate_textChanged(QString arg1)
{
    const int rotation = arg1.toInt();
    if (!BeginEdit(ui_->spinBox_Rotate, rotation != int(currentState_->angle)))
        return;
    editState_->angle = float(rotation);
    SendEditState();
}

void HScreenManageDialog::on_checkBoxDotbydot_clicked(bool checked)
{
    if (!BeginEdit(ui_->checkBoxDotbydot, checked != currentState_->dotByDot))
        return;
    editState_->dotByDot = checked;
    SendEditState();
}

// Folding cuts the picture into strips of foldUnitHeight and lays them side by side, so the area
// becomes wider and lower. Unfolding goes back to the full pixel size but leaves dotByDot as it
// is.
void HScreenManageDialog::on_checkBoxFold_clicked(bool checked)
{
    if (!BeginEdit(ui_->checkBoxFold, checked != currentState_->fold))
        return;
    HSimulativeStateModel &edit = *editState_;
    edit.fold = checked;
    if (checked) {
        edit.dotByDot = true;
        // A stored fold height of 8 or less counts as not set and becomes the full pixel height.
        // With the width defaulted too, the first fold gives one strip, and the area keeps its
        // pixel size until the user changes the fold unit.
        if (edit.foldUnitHeight <= 8)
            edit.foldUnitHeight = edit.pixelHeight;
        if (edit.foldUnitWidth <= 0)
            edit.foldUnitWidth = edit.pixelWidth;
        // A port whose record holds no height has no fold unit to divide by.
        if (edit.foldUnitHeight <= 0) {
            RefuseFoldEdit();
            return;
        }
        // Integer division counts whole strips only. A pixel height of 1080 with fold unit 1920 x
        // 270 gives 4 strips, so the area becomes 7680 x 270.
        edit.width = (edit.pixelHeight / edit.foldUnitHeight) * edit.foldUnitWidth;
        edit.height = edit.foldUnitHeight;
    } else {
        edit.width = edit.pixelWidth;
        edit.height = edit.pixelHeight;
    }
    // Reached only when the edit is accepted, so a refused fold leaves these widgets' enabled
    // state alone.
    for (QWidget *widget : {static_cast<QWidget *>(ui_->spinBoxFoldUnitHeight), static_cast<QWidget *>(ui_->labelFoldUnitHeight),
                            static_cast<QWidget *>(ui_->labelFoldInfo), static_cast<QWidget *>(ui_->spinBoxFoldUnitWidth),
                            static_cast<QWidget *>(ui_->labelFoldUnitWidth), static_cast<QWidget *>(ui_->labelFoldWidthInfo)})
        widget->setEnabled(checked);
    SendEditState();
}

// Puts the three fold widgets back to currentState_ after an edit that cannot be sent. The
// blockers keep these resets from signalling a new edit while the widget still has focus.
void HScreenManageDialog::RefuseFoldEdit()
{
    const QSignalBlocker fold(ui_->checkBoxFold), height(ui_->spinBoxFoldUnitHeight), width(ui_->spinBoxFoldUnitWidth);
    ui_->checkBoxFold->setChecked(currentState_->fold);
    ui_->spinBoxFoldUnitHeight->setValue(currentState_->foldUnitHeight);
    ui_->spinBoxFoldUnitWidth->setValue(currentState_->foldUnitWidth);
}

void HScreenManageDialog::on_spinBoxFoldUnitHeight_valueChanged(int arg1)
{
    if (!BeginEdit(ui_->spinBoxFoldUnitHeight, arg1 != currentState_->foldUnitHeight))
        return;
    // The new height is the divisor below, so zero or less has to be turned away before the
    // division.
    if (arg1 <= 0) {
        RefuseFoldEdit();
        return;
    }
    editState_->width = (editState_->pixelHeight / arg1) * editState_->foldUnitWidth;
    editState_->height = arg1;
    editState_->foldUnitHeight = arg1;
    SendEditState();
}

void HScreenManageDialog::on_spinBoxFoldUnitWidth_valueChanged(int arg1)
{
    if (!BeginEdit(ui_->spinBoxFoldUnitWidth, arg1 != currentState_->foldUnitWidth))
        return;
    // Here the divisor is the stored fold height, not the value being edited, so it needs its own
    // check.
    if (editState_->foldUnitHeight <= 0) {
        RefuseFoldEdit();
        return;
    }
    editState_->width = arg1 * (editState_->pixelHeight / editState_->foldUnitHeight);
    editState_->foldUnitWidth = arg1;
    SendEditState();
}

// Null when there is no mapping management, no canvas or no current unit. A non-null result also
// proves that mappingManagement_ is set, which AfterMappingEdit and RenameCurrent rely on.
IHD3DAreaUnit *HScreenManageDialog::MappingCurrentUnit() const
{
    return mappingManagement_ && mappingManagement_->mainControlWindow_
        ? mappingManagement_->mainControlWindow_->GetCurrentUnit()
        : nullptr;
}

// The equality test stops a value that is already in place from moving the unit again. The other
// axis is passed unchanged, so MoveTo gets a shift of 0 for it.
void HScreenManageDialog::SetMappingOffsetX(int value)
{
    IHD3DAreaUnit *unit = MappingCurrentUnit();
    if (!unit || unit->GetState()->offsetX == value)
        return;
    MoveTo(unit, value, unit->GetState()->offsetY);
    AfterMappingEdit(unit, true);
}

void HScreenManageDialog::SetMappingOffsetY(int value)
{
    IHD3DAreaUnit *unit = MappingCurrentUnit();
    if (!unit || unit->GetState()->offsetY == value)
        return;
    MoveTo(unit, unit->GetState()->offsetX, value);
    AfterMappingEdit(unit, true);
}

void HScreenManageDialog::SetMappingWidth(int value)
{
    IHD3DAreaUnit *unit = MappingCurrentUnit();
    if (!unit || unit->GetState()->width == value)
        return;
    // The edit is made on a copy, so the unit's own state still holds the old width when
    // UpdateAreaState receives the new one.
    HSimulativeStateModel copy = StateOf(unit);
    copy.width = value;
    unit->UpdateAreaState(&copy, nullptr);
    AfterMappingEdit(unit, true);
}

void HScreenManageDialog::SetMappingHeight(int value)
{
    IHD3DAreaUnit *unit = MappingCurrentUnit();
    if (!unit || unit->GetState()->height == value)
        return;
    HSimulativeStateModel copy = StateOf(unit);
    copy.height = value;
    unit->UpdateAreaState(&copy, nullptr);
    AfterMappingEdit(unit, true);
}

void HScreenManageDialog::SetMappingRotation(int value)
{
    IHD3DAreaUnit *unit = MappingCurrentUnit();
    // The angle is compared as an integer, so 90.4 counts as 90 and entering 90 then does nothing.
    if (!unit || int(unit->GetState()->angle) == value)
        return;
    unit->RotationArea(float(value), true, kRotateSteps);
    AfterMappingEdit(unit, false);
}

// Common tail of the mapping setters. It dereferences mappingManagement_ unchecked, so call it
// only with a unit obtained from MappingCurrentUnit.
void HScreenManageDialog::AfterMappingEdit(IHD3DAreaUnit *unit, bool placeStrip)
{
    // Comparing pointers, not just finding the id, tells a port from a screen area that carries
    // the same id. A port keeps its title whatever the title button says.
    const bool port = mappingManagement_->FindScreenUnit(unit->GetId()) == unit;
    unit->ShowAreaTitle(port || ui_->toolButton_ShowTitle->isChecked());
    if (placeStrip)
        mappingManagement_->PlaceSplitStrip();
    if (ui_->toolButton_screen_association_gray->isChecked())
        FollowOnLayout(unit);
}

// Gives the layout canvas's current unit the four corners of the mapping unit, so position, size
// and rotation follow together. The target is whichever unit is current there; ids are not
// compared.
void HScreenManageDialog::FollowOnLayout(IHD3DAreaUnit *mappingUnit)
{
    HD3DScreenWindows *layout = layoutManagement_.mainControlWindow_;
    IHD3DAreaUnit *current = layout ? layout->GetCurrentUnit() : nullptr;
    if (!current)
        return;
    DirectX::XMFLOAT4X4 corners = mappingUnit->GetVertex();
    current->UpdateAreaSize(&corners, true, false);
    FillLayoutFields(current->GetState());
}

// Applies one kind of difference per call, tested in the order X, Y, size, rotation; width and
// height go together. For a unit at (0, 0), a call with offsets (10, 0) only moves it, and a call
// where nothing differs returns before the title is touched.
void HScreenManageDialog::SetLayoutGeometry(int offsetX, int offsetY, int width, int height, int rotation)
{
    HD3DScreenWindows *layout = layoutManagement_.mainControlWindow_;
    IHD3DAreaUnit *unit = layout ? layout->GetCurrentUnit() : nullptr;
    if (!unit)
        return;
    const IHAreaStateModel &state = *unit->GetState();
    if (offsetX != state.offsetX)
        MoveTo(unit, offsetX, state.offsetY);
    else if (offsetY != state.offsetY)
        MoveTo(unit, state.offsetX, offsetY);
    else if (width != state.width || height != state.height) {
        HSimulativeStateModel copy = StateOf(unit);
        copy.width = width;
        copy.height = height;
        unit->UpdateAreaState(&copy, nullptr);
    } else if (rotation != int(state.angle))
        unit->RotationArea(float(rotation), true, kRotateSteps);
    else
        return;
    unit->ShowAreaTitle(ui_->toolButton_ShowTitle->isChecked());
}

// Shows a state without editing it. Without the blockers each setValue could signal a change and
// come back as an edit while the other boxes still show the previous unit.
void HScreenManageDialog::FillMappingFields(IHAreaStateModel *state)
{
    if (!state)
        return;
    const QSignalBlocker x(ui_->spinBoxOffsetX), y(ui_->spinBoxOffsetY), w(ui_->spinBoxWidth), h(ui_->spinBoxHeight),
        r(ui_->spinBox_Rotate);
    ui_->lineEditName->setText(state->name);
    ui_->spinBoxOffsetX->setValue(state->offsetX);
    ui_->spinBoxOffsetY->setValue(state->offsetY);
    ui_->spinBoxWidth->setValue(state->width);
    ui_->spinBoxHeight->setValue(state->height);
    ui_->spinBox_Rotate->setValue(int(state->angle));
    if (mappingManagement_)
        mappingManagement_->PlaceSplitStrip();
}

void HScreenManageDialog::FillLayoutFields(IHAreaStateModel *state)
{
    if (!state)
        return;
    const QSignalBlocker x(ui_->spinBoxOffsetX_2), y(ui_->spinBoxOffsetY_2), w(ui_->spinBoxWidth_2),
        h(ui_->spinBoxHeight_2), r(ui_->spinBox_Rotate_2);
    ui_->spinBoxOffsetX_2->setValue(state->offsetX);
    ui_->spinBoxOffsetY_2->setValue(state->offsetY);
    ui_->spinBoxWidth_2->setValue(state->width);
    ui_->spinBoxHeight_2->setValue(state->height);
    ui_->spinBox_Rotate_2->setValue(int(state->angle));
}

void HScreenManageDialog::RenameCurrent()
{
    IHD3DAreaUnit *unit = MappingCurrentUnit();
    const QString name = ui_->lineEditName->text();
    if (!unit || StateOf(unit).name == name)
        return;
    // Ports and screen areas are checked against their own kind only, so a port and an area may
    // share a name. The choice also decides which list is updated below.
    const bool port = mappingManagement_->FindScreenUnit(unit->GetId()) == unit;
    QString problem = port ? ValidateName(name, mappingManagement_->GetScreenUnits())
                           : ValidateName(name, mappingManagement_->GetAreaUnits());
    // Names still waiting are checked for areas only, and only once the ordinary validation has
    // passed.
    if (problem.isEmpty() && !port && NameWaiting(name))
        problem = tr("The name already exists.");
    if (!problem.isEmpty()) {
        ShowMessage(problem);
        return;
    }
    const auto rename = [&](IHD3DAreaUnit *target, QListWidget *list) {
        // The state takes the name first because AreaStateChangedSlot reads it from there to
        // update the port list and the panel.
        StateOf(target).name = name;
        static_cast<HSimulativeUnit *>(target)->SetName(name);
        target->UpdateAreaTitle(name);
        AreaStateChangedSlot(target->GetId(), target->GetState());
        // A null list, as passed for the layout unit, skips the row search.
        for (int row = 0; list && row < list->count(); ++row) {
            const HScreenItem item = ItemOf(list->item(row));
            if (item.id != target->GetId())
                continue;
            if (auto *portRow = qobject_cast<HDisplayPortItemWidget *>(item.rowWidget))
                portRow->UpdateItem(name, static_cast<HSimulativeUnit *>(target)->GetVisible());
            else if (auto *screenRow = qobject_cast<HScreenItemWidget *>(item.rowWidget))
                screenRow->UpdateName(name);
        }
    };
    rename(unit, port ? ui_->listWidget : ui_->listWidget_2);
    IHD3DAreaUnit *mirror = layoutManagement_.mainControlWindow_ ? layoutManagement_.mainControlWindow_->GetCurrentUnit()
                                                                  : nullptr;
    // The layout canvas's current unit takes the name too; the comparison avoids repeating the
    // work when it already has it.
    if (mirror && StateOf(mirror).name != name)
        rename(mirror, nullptr);
}

// Brings the first row of listWidget with this id, and the panel, in line with a changed state. A
// null state is passed on to ShowItemProperties as null, and a unit that is not currentSelected
// updates its row only.
void HScreenManageDialog::AreaStateChangedSlot(int id, IHAreaStateModel *stateModel)
{
    if (!stateModel) {
        ShowItemProperties(id, nullptr);
        return;
    }
    auto *state = static_cast<HSimulativeStateModel *>(stateModel);
    for (int row = 0; row < ui_->listWidget->count(); ++row) {
        QListWidgetItem *item = ui_->listWidget->item(row);
        const HScreenItem record = ItemOf(item);
        if (record.id != id)
            continue;
        if (auto *portRow = qobject_cast<HDisplayPortItemWidget *>(record.rowWidget))
            portRow->UpdateItem(state->name, state->visible);
        else if (auto *screenRow = qobject_cast<HScreenItemWidget *>(record.rowWidget))
            screenRow->UpdateName(state->name);
        if (state->currentSelected) {
            item->setSelected(state->selected);
            ShowItemProperties(id, state);
        }
        return;
    }
}

void HScreenManageDialog::RClickedSlot(int id)
{
    // Port rows come first in the joined list, so rows.first() below is a port whenever one has
    // this id. An id of zero or less, or one without a row, gets the standing menu.
    const QList<int> rows = id > 0 ? RowsOf(ui_->listWidget, HScreenItem::Port, id) + RowsOf(ui_->listWidget, HScreenItem::SubScreen, id)
                                         + RowsOf(ui_->listWidget, HScreenItem::Screen, id)
                                   : QList<int>();
    if (rows.isEmpty()) {
        standingMenu_->popup(QCursor::pos());
        return;
    }
    auto *menu = new QMenu(this);
    HD3DDScreenManagement *mapping = mappingManagement_;
    // popup returns at once, so the lambdas capture the pointer and the id by value; references to
    // locals would dangle by the time an entry is chosen.
    menu->addAction(tr("Rotary Reset"), menu, [mapping, id] { mapping->ContextMenuItem(id, kResetRotation); });
    if (ItemOf(ui_->listWidget->item(rows.first())).kind != HScreenItem::SubScreen)
        menu->addAction(tr("Delete"), menu, [mapping, id] { mapping->ContextMenuItem(id, kRemove); });
    // The menu is built anew for each click and frees itself. deleteLater waits for the event
    // loop, so the chosen action can still run after the menu hides.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(QCursor::pos());
}

void HScreenManageDialog::MoveScreenRowUp()
{
    MoveScreenRow(-1);
}

void HScreenManageDialog::MoveScreenRowDown()
{
    MoveScreenRow(1);
}

// Moves the current row by delta. Row 1 cannot go up, since its target 0 is the head row, and with
// no current row the index is -1 and nothing happens.
void HScreenManageDialog::MoveScreenRow(int delta)
{
    QListWidget *list = ui_->listWidget_2;
    const int row = list->currentRow();
    const int target = row + delta;
    // The head row stays first.
    if (row < 1 || target < 1 || target >= list->count())
        return;
    QListWidgetItem *item = list->item(row);
    HScreenItem record = ItemOf(item);
    auto *old = qobject_cast<HScreenItemWidget *>(record.rowWidget);
    if (!old)
        return;
    // Read before takeItem, because the list drops the row's widget with the row and old must not
    // be used after that.
    const bool hidden = old->GetShowButton()->isChecked();
    const QString name = old->GetName();
    const int index = StateOf(record.mappingUnit).index;
    list->takeItem(row);
    // The target holds in the shortened list as well: moving row 2 down in a list of 4 leaves 3
    // rows, and inserting at 3 puts it last.
    list->insertItem(target, item);
    auto *widget = static_cast<HScreenItemWidget *>(CreateScreenRowWidget(record.id, name));
    widget->SetIndex(index);
    widget->GetShowButton()->setChecked(hidden);
    // The record must point to the new widget before it is stored, or later ItemOf calls would
    // return the old one.
    record.rowWidget = widget;
    item->setData(Qt::UserRole, QVariant::fromValue(record));
    list->setItemWidget(item, widget);
    list->setCurrentItem(item);
}

void HScreenManageDialog::ShowScreen(int id, bool hidden)
{
    // The same id is looked up on both canvases, and a canvas without that unit is skipped. The
    // flag is set before updataLine so that the call sees the new value.
    for (HD3DDScreenManagement *management : {&layoutManagement_, mappingManagement_}) {
        HSimulativeAreaUnit *unit = management ? management->FindAreaUnit(id) : nullptr;
        if (!unit)
            continue;
        unit->GetState()->renderSuppressed = hidden;
        unit->updataLine();
    }
}

// An id of -1 stands for all screens: the row lookup then gets 0 in its place and the loop does
// not stop after the first row.
void HScreenManageDialog::DeleteScreen(int id)
{
    for (int row : RowsOf(ui_->listWidget_2, HScreenItem::Screen, id == -1 ? 0 : id)) {
        // takeItem hands ownership to the caller, so the item has to be deleted here.
        delete ui_->listWidget_2->takeItem(row);
        if (id != -1)
            break;
    }
    for (HD3DDScreenManagement *management : {&layoutManagement_, mappingManagement_}) {
        HD3DScreenWindows *canvas = management ? management->mainControlWindow_ : nullptr;
        // The canvas lets go of the current unit before RemoveAreaUnits runs, so it does not keep
        // pointing at a unit that has been removed.
        if (canvas && id != -1 && canvas->GetCurrentUnit() && canvas->GetCurrentUnit()->GetId() == id)
            canvas->SetCurrentUnit(nullptr);
        if (management)
            management->RemoveAreaUnits(id);
    }
}

void HScreenManageDialog::SelectScreenFromList(QListWidgetItem *row)
{
    const HScreenItem item = ItemOf(row);
    // Relies on the order of the kind enum: ScreenHead and the kinds before it are not selectable
    // here, so a new kind must be placed with this test in mind.
    if (item.kind <= HScreenItem::ScreenHead)
        return;
    if (mappingManagement_)
        mappingManagement_->SelectUnit(item.id, true);
    layoutManagement_.SelectUnit(item.id, true);
}
