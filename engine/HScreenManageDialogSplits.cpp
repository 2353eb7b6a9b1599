// The screen management dialog's splits: the selected display port cut into
// screens by the split strip's presets or by the custom split dialog.
#include "HScreenManageDialog.h"

#include "FloatingWidget.h"
#include "ui_HScreenManageDialog.h"

#include <QToolButton>

using namespace Lumo;

namespace {

// In milliseconds; CustomSplit restarts tipTimer_ with it once the dialog has closed.
constexpr int kTipInterval = 50;

} // namespace

// The raise is queued first because exec blocks until the dialog closes; the queued call then runs
// inside exec's own event loop.
int HScreenManageDialog::RunSplitDialog()
{
    RaiseOnceShown(screenSplitDialog_);
    return screenSplitDialog_.exec();
}

// Returns the first port for which both selection checks hold, or null when there is none or no
// canvas.
HSimulativeScreenUnit *HScreenManageDialog::SplitPort()
{
    if (!mappingManagement_)
        return nullptr;
    for (HSimulativeScreenUnit *port : mappingManagement_->GetScreenUnits()) {
        if (port->CurrentSelected() && port->GetSelected())
            return port;
    }
    return nullptr;
}

// Cells are made line by line from the top left. Cell sizes are cut to whole pixels: 1920 in 7
// columns gives 274 each, or 1918 in all, so 2 pixels at the right stay uncovered. A cell that
// fails ends the split, and those made before it remain.
void HScreenManageDialog::SplitIntoGrid(int width, int height, int x, int y, int columns, int lines)
{
    // A count of 0 would make the divisions below infinite, which cannot be converted to int.
    if (columns == 0 || lines == 0)
        return;
    // A split is made whole or not at all: the limit is checked before any cell.
    if (!RoomForScreens(qint64(columns) * lines))
        return;
    const int cellWidth = int(float(width) / float(columns)), cellHeight = int(float(height) / float(lines));
    for (int i = 0; i < lines; ++i) {
        for (int j = 0; j < columns; ++j) {
            if (!CreateScreenInCell(cellWidth, cellHeight, x + j * cellWidth, y + i * cellHeight))
                return;
        }
    }
}

bool HScreenManageDialog::CreateScreenInCell(int width, int height, int x, int y)
{
    HSimulativeArea record;
    const float l = float(x), t = float(y), r = float(x + width), b = float(y + height);
    // One corner per row, clockwise from the top left. A 960 by 540 cell at (960, 0) gives (960,
    // 0), (1920, 0), (1920, 540) and (960, 540).
    record.vertex = HXMFLOAT4X4(DirectX::XMFLOAT4X4(l, t, 0, 1, r, t, 0, 1, r, b, 0, 1, l, b, 0, 1));
    record.index = FreeScreenIndex();
    return AddScreen(record, true);
}

// The limit itself may be reached: with 8 screens present and a limit of 10, two more fit and
// three are refused with a message. Without a canvas both figures are 0, so any positive count is
// refused.
bool HScreenManageDialog::RoomForScreens(qint64 count)
{
    const qint64 present = mappingManagement_ ? qint64(mappingManagement_->GetAreaUnits().size()) : 0;
    const qint64 limit = mappingManagement_ ? qint64(unsigned(mappingManagement_->sysConfig_.maxScreenCount)) : 0;
    if (present + count <= limit)
        return true;
    ShowMessage(tr("The number of screens must not exceed the maximum limit."));
    return false;
}

void HScreenManageDialog::SplitPreset(int columns, int lines)
{
    if (HSimulativeScreenUnit *port = SplitPort()) {
        const IHAreaStateModel &state = *port->GetState();
        SplitIntoGrid(state.width, state.height, state.offsetX, state.offsetY, columns, lines);
    }
}

void HScreenManageDialog::CustomSplit()
{
    tipTimer_.stop();
    const bool tips = ui_->toolButton_ScreenTip->isChecked();
    if (tips) {
        for (FloatingWidget *label : floatingLabels_) {
            label->setAttribute(Qt::WA_NativeWindow);
            label->show();
            label->raise();
        }
    }
    // The port is looked up only after the dialog returns 1, its accepted result; a cancelled
    // dialog splits nothing but still reaches the tip handling below.
    HSimulativeScreenUnit *port = RunSplitDialog() == 1 ? SplitPort() : nullptr;
    if (port) {
        const IHAreaStateModel &state = *port->GetState();
        const HScreenSplitDialog &split = screenSplitDialog_;
        if (split.equalDivision) {
            SplitIntoGrid(state.width, state.height, state.offsetX, state.offsetY, split.columnCount, split.rowCount);
        } else if (RoomForScreens(split.batchNumber)) {
            int column = 0, line = 0;
            for (int k = 0; k < split.batchNumber; ++k) {
                if (!CreateScreenInCell(split.batchWidth, split.batchHeight, state.offsetX + column * split.batchWidth,
                                        state.offsetY + line * split.batchHeight))
                    break;
                // Starts a new line when another cell would not fit whole. In a width of 1920 with
                // cells of 500, column 2 gives 1920 < 2000, so each line holds three.
                if (state.width < (column + 2) * split.batchWidth) {
                    ++line;
                    column = 0;
                } else {
                    ++column;
                }
            }
        }
    }
    // Uses the choice read before the dialog opened, so the labels raised above are either kept up
    // by the timer or hidden.
    if (tips)
        tipTimer_.start(kTipInterval);
    else
        ShowFloatingLabels(false);
}
