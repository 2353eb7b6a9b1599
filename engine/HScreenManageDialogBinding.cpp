// The screen management dialog's display ports: adding one through the add
// dialog, binding the selected one to a display through the combo box, and the
// port list's selection and eye buttons.
#include "HScreenManageDialog.h"

#include "FloatingWidget.h"
#include "HScreenAddDialog.h"
#include "UnboundPort.h"
#include "ui_HScreenManageDialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>

#include <cmath>

using namespace Lumo;

namespace {

constexpr int kMaxPorts = 2;
// Distance between the left edges of ports added from neighbouring table rows: row 1 starts at x =
// 1920, row 2 at 3840, so ports up to 1920 wide start out side by side.
constexpr int kTableStride = 1920;
// In milliseconds, as QTimer::start takes it.
constexpr int kTipInterval = 50;

// Row k of the matrix is corner k, going round from the one at (x, 0). Only the first two columns
// are replaced; the other two keep what `from` held. With x = 1920, width 1280 and height 720 the
// corners are (1920, 0), (3200, 0), (3200, 720) and (1920, 720).
HXMFLOAT4X4 Corners(const HXMFLOAT4X4 &from, float x, float width, float height)
{
    DirectX::XMFLOAT4X4 corners = from.matrix;
    const float xs[4] = {x, x + width, x + width, x}, ys[4] = {0, 0, height, height};
    for (int k = 0; k < 4; ++k) {
        corners.m[k][0] = xs[k];
        corners.m[k][1] = ys[k];
    }
    return HXMFLOAT4X4(corners);
}

} // namespace

int HScreenManageDialog::RunAddDialog()
{
    RaiseOnceShown(*screenAddDialog_);
    return screenAddDialog_->exec();
}

// Looks for the first free number from 0 to n, where n is the number of ports. n ports can occupy
// at most n numbers, so when 0 to n - 1 are all taken, n itself is free. Ports "Display0" and
// "Display1" give "Display2"; a single port with another name gives "Display0". The word is
// translated, so names made in another language do not count as taken.
QString HScreenManageDialog::ProposePortName()
{
    const HD3DScreenWindows::ScreenUnits ports = mappingManagement_->GetScreenUnits();
    const QString word = tr("Display");
    const int n = int(ports.size());
    std::vector<bool> taken(std::size_t(n), false);
    for (HSimulativeScreenUnit *port : ports) {
        const QString name = static_cast<HSimulativeStateModel *>(port->GetState())->name;
        const int digits = name.size() - word.size();
        // Skips names whose tail has more digits than any number below n could have, and names
        // that do not start with the word. For n = 2 the limit is about 1.3, so "Display10" is
        // passed over before its tail is converted.
        if (std::log10(double(n)) + 1 < double(digits) || !name.startsWith(word))
            continue;
        bool number = false;
        const int k = name.mid(word.size()).toInt(&number);
        // Numbers of n and above need no slot: they cannot collide with a proposal below n, and n
        // is proposed only when the ports have used up all the lower ones.
        if (number && k >= 0 && k < n)
            taken[std::size_t(k)] = true;
    }
    return word + QString::number(int(std::find(taken.begin(), taken.end(), false) - taken.begin()));
}

// Works the status column out afresh from the ports, so it must run before the add dialog opens.
// Row 0 is left alone, as it names no display.
void HScreenManageDialog::RefreshBindStatus()
{
    // Without ports every display is free again.
    QTableWidget *table = screenAddDialog_->GetTableWidget();
    for (int row = 1; row < table->rowCount(); ++row) {
        const bool bound = DisplayBound(table->item(row, HScreenAddDialog::DeviceColumn)->text());
        table->item(row, HScreenAddDialog::StatusColumn)->setText(bound ? tr("Bind") : tr("no bind"));
    }
}

bool HScreenManageDialog::DisplayBound(const QString &deviceName) const
{
    const HD3DScreenWindows::ScreenUnits ports = mappingManagement_->GetScreenUnits();
    return std::any_of(ports.begin(), ports.end(),
                       [&](HSimulativeScreenUnit *port) { return port->GetDeviceName() == deviceName; });
}

// Fills in the add dialog, runs it, and checks the answer before anything is created. A cancelled
// dialog, a row out of range, a refused name or a display already in use each end the call with no
// new port.
void HScreenManageDialog::AddDisplayPort()
{
    if (!mappingManagement_)
        return;
    const HD3DScreenWindows::ScreenUnits ports = mappingManagement_->GetScreenUnits();
    // A project may come with more ports than the dialog makes.
    if (ports.size() >= kMaxPorts) {
        ShowMessage(tr("The maximum number of display ports that can be created is 2. The limit for the number of "
                       "display ports has been reached."));
        return;
    }
    screenAddDialog_->GetNameEdit()->setText(ProposePortName());
    RefreshBindStatus();
    QTableWidget *table = screenAddDialog_->GetTableWidget();
    table->setCurrentCell(0, 0);
    // The timer stays stopped while the add dialog is up, and the labels are shown and raised once
    // by hand instead. Afterwards it either starts again or the labels are hidden, depending on
    // the screen tip button.
    tipTimer_.stop();
    for (FloatingWidget *label : floatingLabels_) {
        label->setAttribute(Qt::WA_NativeWindow);
        label->show();
        label->raise();
    }
    // Set just for the modal run and cleared right after it, so that the pointer does not outlast
    // the time the dialog is on top.
    raisedDialog_ = screenAddDialog_;
    const int result = RunAddDialog();
    if (ui_->toolButton_ScreenTip->isChecked())
        tipTimer_.start(kTipInterval);
    else
        ShowFloatingLabels(false);
    raisedDialog_ = nullptr;
    const int row = screenAddDialog_->selectedRow;
    // 1 is QDialog::Accepted. The row is checked against the table because it indexes both the
    // device lookup and the position of the new port.
    if (result != 1 || row < 0 || row >= table->rowCount())
        return;
    const QString name = screenAddDialog_->GetNameEdit()->text();
    const QString problem = ValidateName(name, ports);
    if (!problem.isEmpty()) {
        ShowMessage(problem);
        return;
    }
    const int w = screenAddDialog_->GetWidthSpinBox()->value(), h = screenAddDialog_->GetHeightSpinBox()->value();
    // The size is stored back in the add dialog before the binding check, so it is kept even when
    // the chosen display turns out to be taken.
    screenAddDialog_->portWidth = w;
    screenAddDialog_->portHeight = h;
    // Row 0 stands for no display.
    const bool none = row == 0;
    if (!none && DisplayBound(table->item(row, HScreenAddDialog::DeviceColumn)->text())) {
        ShowMessage(tr("The display port is already bound"));
        return;
    }
    HSimulativeScreen record;
    if (none) {
        record.deviceName = UnboundPort::DeviceName();
        record.hideName = true;
        record.visible = true;
        record.width = w;
        record.height = h;
        record.vertex = Corners(record.vertex, 0, float(w), float(h));
        record.primary = false;
    } else {
        const QString device = table->item(row, HScreenAddDialog::DeviceColumn)->text();
        const QList<HSimulativeScreen> &displays = mappingManagement_->portList_;
        // The table holds just the device name; the other properties come from the listed display
        // with that name. If it is no longer listed, no port is made.
        const auto found = std::find_if(displays.begin(), displays.end(),
                                        [&](const HSimulativeScreen &display) { return display.deviceName == device; });
        if (found == displays.end())
            return;
        record = *found;
        record.hideName = false;
        record.vertex = Corners(record.vertex, float(row * kTableStride), float(w), float(h));
    }
    record.name = name;
    CreatePort(record, name);
}

// A null unit means the canvas took no port, and then there is nothing to name.
void HScreenManageDialog::CreatePort(HSimulativeScreen &record, const QString &name)
{
    IHD3DAreaUnitBase *unit = mappingManagement_->AddScreenUnitFromRecord(record);
    if (!unit)
        return;
    unit->ShowAreaTitle(true);
    static_cast<HSimulativeStateModel *>(unit->GetState())->name = name;
}

// Runs on the combo's activated signal, which Qt sends for a user's choice but not for
// setCurrentIndex, so ShowPortBinding can set the combo without coming back here. Index 0 means no
// display and index k means portList_[k - 1]; a larger index is the entry for a missing display
// and changes nothing.
void HScreenManageDialog::BindSelectedPort(int index)
{
    if (!mappingManagement_ || !mappingManagement_->mainControlWindow_)
        return;
    IHD3DAreaUnit *current = mappingManagement_->mainControlWindow_->GetCurrentUnit();
    HSimulativeScreenUnit *port = current ? mappingManagement_->FindScreenUnit(current->GetId()) : nullptr;
    // The lookup goes by id, so the pointers are compared as well: a selected screen must not be
    // bound as if it were a port.
    if (!port || port != current)
        return;
    const QList<HSimulativeScreen> &displays = mappingManagement_->portList_;
    if (index == 0) {
        // Unbinding replaces the device name alone; the port keeps its size and its other
        // properties.
        port->SetDeviceName(UnboundPort::DeviceName());
    } else if (index <= displays.size()) {
        const HSimulativeScreen &display = displays[index - 1];
        if (DisplayBound(display.deviceName))
            ShowMessage(tr("The display port is already bound"));
        else
            BindPort(*port, display);
    }
    // A refused choice, or the missing display chosen again, leaves the port as it was.
    RefreshDisplayPortCombo();
    // The combo already shows what the user picked, so it is set back from the port, which may
    // have refused that choice.
    ShowPortBinding(*port);
}

// Takes over the display's properties along with its device name, but not its name: the port keeps
// the one the operator gave it. The caller has to check first that no port holds the display.
void HScreenManageDialog::BindPort(HSimulativeScreenUnit &port, const HSimulativeScreen &display)
{
    port.SetDeviceName(display.deviceName);
    port.SetHideName(display.hideName);
    port.SetDotByDot(display.dotByDot);
    port.SetFold(display.fold);
    port.SetFoldUnitHeight(display.foldUnitHeight);
    port.SetFoldUnitWidth(display.foldUnitWidth);
    port.SetWidth(display.width);
    port.SetHeight(display.height);
    port.SetEdid(display.edid);
    port.SetPrimary(display.primary);
    port.ShowAreaTitle(true);
}

// A port bound to a display that is not there keeps that binding: the combo
// names it as missing, past the displays, rather than showing it unbound.
void HScreenManageDialog::ShowPortBinding(HSimulativeScreenUnit &port)
{
    auto *model = qobject_cast<QStandardItemModel *>(ui_->comboBox_Display->model());
    if (!model)
        return;
    const int listed = displayComboItems_.size();
    // Removes the "display missing" row an earlier call may have added, so that at most one such
    // row stands after the displays.
    if (model->rowCount() > listed)
        model->removeRows(listed, model->rowCount() - listed);
    const QString device = port.GetDeviceName();
    int index = 0;
    if (!UnboundPort::IsUnbound(device)) {
        const QList<HSimulativeScreen> &displays = mappingManagement_->portList_;
        const auto found = std::find_if(displays.begin(), displays.end(),
                                        [&](const HSimulativeScreen &display) { return display.deviceName == device; });
        // The + 1 allows for row 0, no display. With two displays and three listed rows, the
        // second display gets index 2, which is below 3. A display that has no row in the combo
        // yet is handled like a missing one.
        if (found != displays.end() && int(found - displays.begin()) + 1 < listed) {
            index = int(found - displays.begin()) + 1;
        } else {
            // The model takes ownership of the new item. It becomes the row at index `listed`,
            // since any older extra row was removed above.
            model->appendRow(new QStandardItem(tr("%1 (display missing)").arg(device)));
            index = listed;
        }
    }
    ui_->comboBox_Display->setCurrentIndex(index);
}

void HScreenManageDialog::SelectPortFromList(QListWidgetItem *row)
{
    if (mappingManagement_)
        mappingManagement_->SelectUnit(ItemOf(row).id, true);
}

// `checked` means hidden, hence the negation. The unit's visibility and the renderSuppressed flag
// in its state have to change together.
void HScreenManageDialog::TogglePortVisible(int id, bool checked)
{
    HSimulativeScreenUnit *port = mappingManagement_ ? mappingManagement_->FindScreenUnit(id) : nullptr;
    if (!port)
        return;
    port->SetVisible(!checked);
    port->GetState()->renderSuppressed = checked;
    port->updataLine();
}
