// The screen management dialog's two lists: the head rows, the rows of ports,
// sub-screens and screens, adding ports and screens, the item properties and
// the name check.
#include "HScreenManageDialog.h"

#include "HDisplayPortHeadWidget.h"
#include "HDisplayPortItemWidget.h"
#include "HMessageDialog.h"
#include "HScreenHeadWidget.h"
#include "HScreenItemWidget.h"
#include "ui_HScreenManageDialog.h"

#include <algorithm>
#include <QListWidget>
#include <QStandardItem>
#include <QToolButton>

#include <limits>

using namespace Lumo;

namespace {

// Each row's HScreenItem is stored under this role. ItemOf reads it back, and the row searches
// below depend on it, so a row added without it would be found by none of them.
constexpr int kItemRole = Qt::UserRole;
// Counted in UTF-16 units: 45 pass, 46 do not. The message in ValidateNameText spells the number
// out, so the two have to change together.
constexpr int kNameLimit = 45;
constexpr int kPortCascade = 60;
const DirectX::XMFLOAT4 kSelectedLine{0.0f, 1.0f, 0.0f, 1.0f};
// Components run from 0 to 255 and are scaled by PaletteColour. The count of eight is repeated as
// a plain number in ChooseScreenColour and AddScreen.
constexpr float kPalette[8][3] = {{250, 81, 81},  {255, 143, 31}, {255, 195, 0},  {0, 181, 48},
                                  {27, 225, 255}, {54, 98, 236},  {138, 56, 245}, {235, 47, 150}};

// Turns entry k, which must lie in 0 to 7, into an opaque colour: entry 0 becomes about (0.98,
// 0.32, 0.32, 1). The same division gives the same floats every time, which the exact comparison
// in ChooseScreenColour relies on.
DirectX::XMFLOAT4 PaletteColour(int k)
{
    return DirectX::XMFLOAT4(kPalette[k][0] / 255.0f, kPalette[k][1] / 255.0f, kPalette[k][2] / 255.0f, 1.0f);
}

// The cast is unchecked: the unit must not be null and its state must really be an
// HSimulativeStateModel.
HSimulativeStateModel &StateOf(IHD3DAreaUnitBase *unit)
{
    return *static_cast<HSimulativeStateModel *>(unit->GetState());
}

// Each matrix row is one corner as (x, y, 0, 1), going round the rectangle: (x, y), (x + width,
// y), (x + width, y + height), (x, y + height). DisplayPortAddSlot reads x and y back from row 0.
HXMFLOAT4X4 Corners(float x, float y, float width, float height)
{
    return HXMFLOAT4X4(DirectX::XMFLOAT4X4(x, y, 0, 1, x + width, y, 0, 1, x + width, y + height, 0, 1, x,
                                           y + height, 0, 1));
}

// The refused characters are tested first because the accepted list contains them as well: '*'
// stands in both strings and is refused only through this order.
bool LegalCharacter(QChar c)
{
    static const QString illegal = QStringLiteral("\\/:*?<>|");
    static const QString listed = QStringLiteral("+-*/=<>!@#$%^&|~`'\"\\:;?.,{}[]()_ ") + QChar(0xA3A4);
    if (illegal.contains(c))
        return false;
    if (c.isLetterOrNumber() || (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5))
        return true;
    return listed.contains(c);
}

} // namespace

// Returns an empty string for an acceptable name, otherwise the message of the first rule broken.
// The length is tested first, so an overlong name with illegal characters is reported as too long.
QString HScreenManageDialog::ValidateNameText(const QString &name)
{
    if (name.size() > kNameLimit)
        return tr("The name cannot exceed the maximum length of 45 characters.");
    if (name.isEmpty())
        return tr("The name cannot be left blank.");
    for (QChar c : name) {
        if (!LegalCharacter(c))
            return tr("The name cannot contain the following illegal characters.");
    }
    return QString();
}

// A null row yields a default HScreenItem, so callers can pass on the result of a list lookup
// without testing it.
HScreenItem HScreenManageDialog::ItemOf(QListWidgetItem *row)
{
    return row ? row->data(kItemRole).value<HScreenItem>() : HScreenItem();
}

// Collects the rows from the bottom up, so callers can take them out in the returned order without
// shifting those still to come: matches in rows 2 and 5 give {5, 2}, and removing 5 leaves 2 where
// it was. An id of 0 matches each row of the kind. The last entry is the topmost match.
QList<int> HScreenManageDialog::RowsOf(QListWidget *list, int kind, int id)
{
    QList<int> rows;
    for (int row = list->count() - 1; row >= 0; --row) {
        const HScreenItem item = ItemOf(list->item(row));
        if (item.kind == kind && (id == 0 || item.id == id))
            rows << row;
    }
    return rows;
}

void HScreenManageDialog::BuildListHeads()
{
    portHeadItem_ = new QListWidgetItem;
    auto *portHead = new HDisplayPortHeadWidget;
    // The head's id, -1, is the owner id that port rows carry; the screen head's -2 plays the same
    // part for screen rows.
    portHeadItem_->setData(kItemRole, QVariant::fromValue(HScreenItem(-1, HScreenItem::PortHead, 0)));
    portHeadItem_->setSizeHint(QSize(0, rowHeight_));
    ui_->listWidget->addItem(portHeadItem_);
    ui_->listWidget->setItemWidget(portHeadItem_, portHead);
    connect(portHead, SIGNAL(DisplayPortAddSignal()), this, SLOT(DisplayPortAddSlot()));
    connect(portHead, SIGNAL(DisplayPortExpandSignal()), this, SLOT(DisplayPortExpandSlot()));
    // One screen head row: the list keeps its rows over a reload.
    if (screenHeadItem_)
        delete ui_->listWidget_2->takeItem(ui_->listWidget_2->row(screenHeadItem_));
    screenHeadItem_ = new QListWidgetItem;
    screenHeadItem_->setData(kItemRole, QVariant::fromValue(HScreenItem(-2, HScreenItem::ScreenHead, 0)));
    screenHeadItem_->setSizeHint(QSize(0, rowHeight_));
    // Without these flags the head cannot be selected like a screen's row.
    screenHeadItem_->setFlags(screenHeadItem_->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    // Inserted at row 0 because screen rows may still be in the list, and the head has to stand
    // above them.
    ui_->listWidget_2->insertItem(0, screenHeadItem_);
    ui_->listWidget_2->setItemWidget(screenHeadItem_, new HScreenHeadWidget);
}

// Only the sign of the value counts: 120 and 1 both become one step of 1, and anything not above
// zero becomes -1. The scale is read back afterwards because DisplayPortAddSlot divides by it to
// undo the canvas scaling.
void HScreenManageDialog::ScalValueChangeSlot(int value)
{
    if (!mappingManagement_)
        return;
    mappingManagement_->ScalValueChangeSlot(value > 0 ? 1 : -1);
    mappingScale_ = mappingManagement_->GetWindowScale();
}

// Places the new port where neither its x nor its y equals that of an existing port. Each clash
// moves one coordinate by 60 and restarts the scan, since the new value may clash with a port
// already passed. With one port at (0, 0), x goes to 60 first, then y, and the port lands at (60,
// 60). The coordinates only grow, so the loop ends once they have passed the existing ports.
void HScreenManageDialog::DisplayPortAddSlot()
{
    HSimulativeScreen record;
    int x0 = 0, y0 = 0;
    bool moved = mappingManagement_ != nullptr;
    while (moved) {
        moved = false;
        for (HSimulativeScreenUnit *port : mappingManagement_->GetScreenUnits()) {
            // Canvas corners include the window scale; dividing by it brings them back to the
            // units of x0 and y0, with the fraction cut off.
            const DirectX::XMFLOAT4X4 corners = port->GetOrgVertex();
            if (int(corners.m[0][0] / mappingScale_) == x0) {
                x0 += kPortCascade;
                moved = true;
                break;
            }
            if (int(corners.m[0][1] / mappingScale_) == y0) {
                y0 += kPortCascade;
                moved = true;
                break;
            }
        }
    }
    // No name is set in the record here; AddDisplayPortUnit picks one when it is empty.
    record.vertex = Corners(float(x0), float(y0), float(desktopSize_.width()), float(desktopSize_.height()));
    record.hideName = true;
    record.visible = true;
    AddDisplayPortUnit(record, true);
}

// Counts up from 1 to the first number that neither the canvas nor a left-out record uses: with
// "Screen1" and "Screen3" taken, "Screen" gives "Screen2".
QString HScreenManageDialog::FreeName(const QString &word)
{
    int n = 1;
    while ((mappingManagement_ && mappingManagement_->NameInUse(word + QString::number(n), -1))
           || NameWaiting(word + QString::number(n)))
        ++n;
    return word + QString::number(n);
}

// Screens past the maximum stay in the file under their names.
bool HScreenManageDialog::NameWaiting(const QString &name) const
{
    const auto named = [&](const HSimulativeArea &record) { return record.name == name; };
    return std::any_of(mappingLeftOut_.begin(), mappingLeftOut_.end(), named)
        || std::any_of(layoutLeftOut_.begin(), layoutLeftOut_.end(), named);
}

// Adds the port's unit to the canvas and, if the record has no name, gives it a free one. Without
// a canvas, or if the unit cannot be made, nothing happens.
void HScreenManageDialog::AddDisplayPortUnit(HSimulativeScreen &record, bool select)
{
    if (!mappingManagement_)
        return;
    IHD3DAreaUnitBase *unit = mappingManagement_->AddScreenUnitFromRecord(record);
    if (!unit)
        return;
    if (record.name.isEmpty()) {
        const QString name = FreeName(tr("New Monitor"));
        // The name is held by both the unit and its state, so both are set. AppendPlayListItem
        // fills the port's row from the unit's copy.
        static_cast<HSimulativeScreenUnit *>(unit)->SetName(name);
        StateOf(unit).name = name;
    }
    mappingManagement_->SelectUnit(unit->GetId(), select);
}

// The flag is flipped first, then applied to each port's row and, through ExpandItemSlot, to the
// sub-screen rows the port owns, so that none stays visible under a hidden port.
void HScreenManageDialog::DisplayPortExpandSlot()
{
    portsExpanded_ = !portsExpanded_;
    for (int row = 0; row < ui_->listWidget->count(); ++row) {
        QListWidgetItem *item = ui_->listWidget->item(row);
        const HScreenItem record = ItemOf(item);
        if (record.kind != HScreenItem::Port)
            continue;
        item->setHidden(!portsExpanded_);
        ExpandItemSlot(record.id, portsExpanded_);
    }
}

void HScreenManageDialog::ScreenExpandSlot()
{
    for (int row = 0; row < ui_->listWidget->count(); ++row) {
        QListWidgetItem *item = ui_->listWidget->item(row);
        if (ItemOf(item).kind == HScreenItem::Screen)
            item->setHidden(screensExpanded_);
    }
    screensExpanded_ = !screensExpanded_;
}

// Shows or hides the rows whose ownerId is the given id, in both lists. Hiding goes on down
// through the rows those own; showing opens one level only, so deeper rows stay as they were.
void HScreenManageDialog::ExpandItemSlot(int id, bool exp)
{
    for (QListWidget *list : {ui_->listWidget, ui_->listWidget_2}) {
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem *item = list->item(row);
            const HScreenItem record = ItemOf(item);
            if (record.ownerId != id)
                continue;
            item->setHidden(!exp);
            if (!exp)
                ExpandItemSlot(record.id, false);
        }
    }
}

void HScreenManageDialog::DeleteScreenItemSlot(int id)
{
    RemoveScreenItem(id);
}

void HScreenManageDialog::DeleteAreaItemSlot(int id)
{
    // A sub-screen's row sends its delete here too; as a screen's removal it
    // would find nothing to remove.
    if (mappingManagement_ && mappingManagement_->FindSubScreenUnit(id))
        RemoveSubScreenItem(id);
    else
        RemoveAreaItem(id);
}

// Visibility is kept twice, as the unit's flag and as the inverse renderSuppressed in its state.
// The two have to change together.
void HScreenManageDialog::ScreenItemVisibleSlot(int id, bool visble)
{
    HSimulativeScreenUnit *port = mappingManagement_ ? mappingManagement_->FindScreenUnit(id) : nullptr;
    if (!port)
        return;
    port->SetVisible(visble);
    port->GetState()->renderSuppressed = !visble;
}

void HScreenManageDialog::AreaAddSlot()
{
    HSimulativeArea record;
    record.vertex = Corners(0, 0, float(desktopSize_.width()), float(desktopSize_.height()));
    record.hideName = true;
    record.visible = true;
    // Chosen before AddScreen, which passes the index on to the units of both canvases.
    record.index = FreeScreenIndex();
    AddScreen(record, true);
}

// Finds the lowest index that no screen holds, whether on the canvas or left out. The table has
// one slot per screen, which is enough: n screens either leave a gap below n or fill 0 to n - 1,
// and then the search runs to the end and yields n. Indices 0, 1 and 3 give 2; 0, 1 and 2 give 3.
int HScreenManageDialog::FreeScreenIndex()
{
    const HD3DScreenWindows::AreaUnits screens =
        mappingManagement_ ? mappingManagement_->GetAreaUnits() : HD3DScreenWindows::AreaUnits();
    std::vector<bool> used(screens.size() + std::size_t(mappingLeftOut_.size()), false);
    const auto markUsed = [&used](int index) {
        // An index outside the table, such as 3 among three screens, cannot affect the result and
        // is ignored.
        if (index >= 0 && std::size_t(index) < used.size())
            used[std::size_t(index)] = true;
    };
    for (HSimulativeAreaUnit *screen : screens)
        markUsed(StateOf(screen).index);
    // Left-out screens keep their index, so a new screen must not be given the same one.
    for (const HSimulativeArea &record : mappingLeftOut_)
        markUsed(record.index);
    return int(std::find(used.begin(), used.end(), false) - used.begin());
}

// Picks the palette entry the fewest screens use; a tie goes to the lower entry. With entries 0
// and 1 in use the answer is 2, and once all eight are used equally it is 0 again. The mapping
// canvas must exist.
int HScreenManageDialog::ChooseScreenColour()
{
    paletteUse_.fill(0);
    for (HSimulativeAreaUnit *screen : mappingManagement_->GetAreaUnits()) {
        const DirectX::XMFLOAT4 colour = screen->GetLineColor();
        for (int k = 0; k < 8; ++k) {
            const DirectX::XMFLOAT4 entry = PaletteColour(k);
            // Exact float equality works because palette colours come out of PaletteColour on both
            // sides. A screen in another colour counts towards no entry.
            if (colour.x == entry.x && colour.y == entry.y && colour.z == entry.z && colour.w == entry.w)
                ++paletteUse_[std::size_t(k)];
        }
    }
    paletteChoice_ = int(std::min_element(paletteUse_.begin(), paletteUse_.end()) - paletteUse_.begin());
    return paletteChoice_;
}

// Creates the screen on the mapping canvas and a mirror of it on the layout canvas. Both units
// carry the same id, which is how a later selection or removal reaches the two of them. False
// means only that there was no room for another screen; a canvas that is absent or yields no unit
// still gives true.
bool HScreenManageDialog::AddScreen(HSimulativeArea &record, bool select)
{
    if (!RoomForScreens(1))
        return false;
    record.hideName = false;
    const bool titles = ui_->toolButton_ShowTitle->isChecked();
    record.name = FreeName(tr("Screen"));
    record.visible = true;
    int id = -1;
    // Used for the mirror when there is no mapping canvas to count colours on.
    DirectX::XMFLOAT4 colour = PaletteColour(0);
    if (mappingManagement_) {
        colour = PaletteColour(ChooseScreenColour() % 8);
        record.lineColor[0] = colour.x;
        record.lineColor[1] = colour.y;
        record.lineColor[2] = colour.z;
        record.lineColor[3] = colour.w;
        if (IHD3DAreaUnitBase *unit = mappingManagement_->AddAreaUnitFromRecord(record)) {
            id = unit->GetId();
            mappingManagement_->SelectUnit(id, select);
            unit->ShowAreaTitle(titles);
            StateOf(unit).name = record.name;
        }
    }
    HD3DScreenWindows *layout = layoutManagement_.mainControlWindow_;
    if (!layout)
        return true;
    // A copy, so that the record keeps its corners whatever CreateAreaUnit does with these.
    DirectX::XMFLOAT4X4 corners = record.vertex.matrix;
    HSimulativeAreaUnit *mirror = layout->CreateAreaUnit(id, &corners);
    if (!mirror)
        return true;
    mirror->SetName(record.name);
    mirror->SetHideName(record.hideName);
    mirror->SetVisible(record.visible);
    mirror->UpdateAreaTitle(record.name);
    // The id of the screen head row, as in the owner field of the rows AddScreenRow makes.
    StateOf(mirror).ownerId = -2;
    StateOf(mirror).index = record.index;
    mirror->index = record.index;
    mirror->UpdateLineColor(colour, kSelectedLine);
    mirror->setLineColor(colour);
    // The mirror joins the manager before SelectUnit, which is given only the id to find it by.
    layoutManagement_.AddAreaUnits({mirror});
    layoutManagement_.SelectUnit(id, select);
    mirror->ShowAreaTitle(titles);
    StateOf(mirror).name = record.name;
    return true;
}

// Selects the pressed row's unit on the mapping canvas, shows its properties and drops the
// selection on the layout canvas. Head rows are passed over because their negative ids belong to
// no unit.
void HScreenManageDialog::on_listWidget_itemPressed(QListWidgetItem *item)
{
    const HScreenItem record = ItemOf(item);
    if (record.kind == HScreenItem::PortHead || record.kind == HScreenItem::ScreenHead)
        return;
    if (mappingManagement_) {
        mappingManagement_->SelectUnit(record.id, true);
        // A sub-screen never becomes the canvas's current unit: the unit current
        // before would take the panel's writes of the sub-screen's values.
        HD3DScreenWindows *canvas = mappingManagement_->mainControlWindow_;
        if (canvas && canvas->GetCurrentUnit() && canvas->GetCurrentUnit()->GetId() != record.id)
            canvas->SetCurrentUnit(nullptr);
        // Read after SelectUnit, so that the panel shows the state that is current once the
        // selection has changed.
        if (IHAreaStateModel *state = mappingManagement_->currentState_)
            ShowItemProperties(state->areaId, state);
    }
    DeselectLayout();
    ShowPortProperties();
}

// Finds the lowest row that is the given item or belongs to it, so a new sub-screen can go right
// below its siblings: with the port in row 1 and its sub-screens in rows 2 and 3 the result is 3.
// If nothing matches it is the list's last row, and inserting after that appends.
int HScreenManageDialog::LastRowOf(int id)
{
    for (int row = ui_->listWidget->count() - 1; row >= 0; --row) {
        const HScreenItem item = ItemOf(ui_->listWidget->item(row));
        if (item.id == id || item.ownerId == id)
            return row;
    }
    return ui_->listWidget->count() - 1;
}

// Builds the row for a unit already on the canvas. The id is looked up among the ports first, then
// among the sub-screens; if neither has it, no row is made. A port's row goes to the end of the
// list, a sub-screen's below the last row of its port.
void HScreenManageDialog::AppendPlayListItem(int id, IHAreaStateModel *)
{
    // Queued: by now the unit may be gone, and with it the record.
    if (!mappingManagement_)
        return;
    if (HSimulativeScreenUnit *port = mappingManagement_->FindScreenUnit(id)) {
        auto *row = new QListWidgetItem;
        auto *widget = new HDisplayPortItemWidget;
        HSimulativeScreen record;
        record.id = id;
        record.name = port->GetName();
        record.hideName = port->GetHideName();
        record.visible = port->GetVisible();
        widget->SetData(record, 0, false);
        HScreenItem item(id, HScreenItem::Port, -1);
        item.mappingUnit = port;
        item.rowWidget = widget;
        row->setData(kItemRole, QVariant::fromValue(item));
        row->setSizeHint(QSize(0, rowHeight_));
        connect(widget, &HDisplayPortItemWidget::DeleteScreenItemSignal, this,
                &HScreenManageDialog::DeleteScreenItemSlot);
        connect(widget, &HDisplayPortItemWidget::ExpandSignal, this, &HScreenManageDialog::ExpandItemSlot);
        // The handler keeps the id rather than the unit's pointer, so it holds nothing that
        // dangles when the unit is removed.
        connect(widget->GetShowButton(), &QToolButton::clicked, this,
                [this, id](bool checked) { TogglePortVisible(id, checked); });
        // A checked button stands for a hidden port. setChecked does not emit clicked, so the
        // handler connected above stays quiet here.
        widget->GetShowButton()->setChecked(!record.visible);
        port->GetState()->renderSuppressed = !record.visible;
        ui_->listWidget->addItem(row);
        ui_->listWidget->setItemWidget(row, widget);
        return;
    }
    HSimulativeSubScreenUnit *sub = mappingManagement_->FindSubScreenUnit(id);
    if (!sub)
        return;
    const int owner = sub->GetParentScreenId();
    auto *row = new QListWidgetItem;
    auto *widget = new HScreenItemWidget;
    HSimulativeArea record;
    record.id = id;
    record.name = sub->GetName();
    widget->SetData(record, 1, false);
    connect(widget->GetDeleteButton(), &QToolButton::clicked, this, [this, id] { DeleteAreaItemSlot(id); });
    HScreenItem item(id, HScreenItem::SubScreen, owner);
    item.mappingUnit = sub;
    item.rowWidget = widget;
    row->setData(kItemRole, QVariant::fromValue(item));
    row->setSizeHint(QSize(0, rowHeight_));
    ui_->listWidget->insertItem(LastRowOf(owner) + 1, row);
    ui_->listWidget->setItemWidget(row, widget);
    // Opens the port's rows, so the new sub-screen is visible even if the port was collapsed
    // before.
    ExpandItemSlot(owner, true);
}

// Adds the second list's row for a screen that already exists, reading name, index and visibility
// from its state. These have to be set before the call, as the row copies them.
void HScreenManageDialog::AddScreenRow(HSimulativeAreaUnit &unit)
{
    const HSimulativeStateModel &state = StateOf(&unit);
    auto *widget = static_cast<HScreenItemWidget *>(CreateScreenRowWidget(unit.GetId(), state.name));
    HScreenItem item(unit.GetId(), HScreenItem::Screen, -2);
    item.mappingUnit = &unit;
    item.rowWidget = widget;
    widget->SetIndex(state.index);
    // Checked means not rendered. Setting it from code does not emit clicked, so ShowScreen is not
    // called.
    widget->GetShowButton()->setChecked(state.renderSuppressed);
    auto *row = new QListWidgetItem;
    row->setData(kItemRole, QVariant::fromValue(item));
    row->setSizeHint(QSize(0, rowHeight_));
    ui_->listWidget_2->addItem(row);
    ui_->listWidget_2->setItemWidget(row, widget);
    unit.ShowAreaTitle(ui_->toolButton_ShowTitle->isChecked());
}

// Must go on returning an HScreenItemWidget: AddScreenRow casts the result back without a check.
QWidget *HScreenManageDialog::CreateScreenRowWidget(int id, const QString &name)
{
    auto *widget = new HScreenItemWidget(ui_->listWidget_2);
    connect(widget->GetShowButton(), &QToolButton::clicked, this, [this, id](bool checked) { ShowScreen(id, checked); });
    connect(widget->GetDeleteButton(), &QToolButton::clicked, this, [this, id] { DeleteScreen(id); });
    HSimulativeArea record;
    record.id = id;
    record.name = name;
    widget->SetData(record, 0, false);
    return widget;
}

// Takes the screen's row out and removes its units from both canvases. An id of -1 means all
// screens, but then only the first list's rows go; DeleteAll clears those of the second list
// itself. takeItem hands the row over to the caller, hence the delete.
void HScreenManageDialog::RemoveAreaItem(int id)
{
    if (id == -1) {
        for (int row : RowsOf(ui_->listWidget, HScreenItem::Screen, 0))
            delete ui_->listWidget->takeItem(row);
    } else {
        for (QListWidget *list : {ui_->listWidget, ui_->listWidget_2}) {
            const QList<int> rows = RowsOf(list, HScreenItem::Screen, id);
            if (!rows.isEmpty())
                delete list->takeItem(rows.last());
        }
    }
    if (mappingManagement_)
        mappingManagement_->RemoveAreaUnits(id);
    layoutManagement_.RemoveAreaUnits(id);
}

// Removes a port together with its sub-screens. With -1 all ports and sub-screen units go, while
// the sub-screen rows are left to RemoveSubScreenItem(-1), which DeleteAll calls next.
void HScreenManageDialog::RemoveScreenItem(int id)
{
    if (id == -1) {
        for (int row : RowsOf(ui_->listWidget, HScreenItem::Port, 0))
            delete ui_->listWidget->takeItem(row);
        if (mappingManagement_) {
            mappingManagement_->RemoveScreenUnits(-1);
            mappingManagement_->RemoveSubScreenUnits(-1);
        }
        RefreshDisplayPortCombo();
        return;
    }
    for (int row : RowsOf(ui_->listWidget, HScreenItem::Port, id))
        delete ui_->listWidget->takeItem(row);
    if (mappingManagement_) {
        // The device name has to be read before RemoveScreenUnits, while the unit can still be
        // found.
        if (HSimulativeScreenUnit *port = mappingManagement_->FindScreenUnit(id))
            MarkDisplayUnbound(port->GetDeviceName());
        mappingManagement_->RemoveScreenUnits(id);
        for (HSimulativeSubScreenUnit *sub : mappingManagement_->GetSubScreenUnits()) {
            if (sub->GetParentScreenId() == id)
                RemoveSubScreenItem(sub->GetId());
        }
    }
    // Refreshed last, when the port is already gone from the canvas and its display marked
    // unbound.
    RefreshDisplayPortCombo();
}

// Removes one sub-screen's row and unit, or all of them for -1. The row goes first, since it keeps
// a pointer to the unit.
void HScreenManageDialog::RemoveSubScreenItem(int id)
{
    if (id == -1) {
        for (int row : RowsOf(ui_->listWidget, HScreenItem::SubScreen, 0))
            delete ui_->listWidget->takeItem(row);
    } else {
        const QList<int> rows = RowsOf(ui_->listWidget, HScreenItem::SubScreen, id);
        if (!rows.isEmpty())
            delete ui_->listWidget->takeItem(rows.last());
    }
    if (mappingManagement_)
        mappingManagement_->RemoveSubScreenUnits(id);
}

void HScreenManageDialog::HideScreenItem(int id, bool hide)
{
    if (mappingManagement_)
        mappingManagement_->HideScreenUnits(id, hide);
}

void HScreenManageDialog::DeleteAll()
{
    RemoveAreaItem(-1);
    RemoveScreenItem(-1);
    RemoveSubScreenItem(-1);
    // RemoveAreaItem(-1) leaves these rows in place. Asking for the Screen kind spares the head
    // row.
    for (int row : RowsOf(ui_->listWidget_2, HScreenItem::Screen, 0))
        delete ui_->listWidget_2->takeItem(row);
    if (mappingManagement_)
        mappingManagement_->RemoveAreaUnits(-1);
    layoutManagement_.RemoveAreaUnits(-1);
    // All means the screens past the maximum too, which the canvases never showed.
    mappingLeftOut_.clear();
    layoutLeftOut_.clear();
}

// exec returns only once the dialog is closed, so the caller waits for the user.
void HScreenManageDialog::ShowMessage(const QString &text)
{
    HMessageDialog(this, tr("tips"), text, tr("OK")).exec();
}
