// The screen management dialog's write-back: the units of both canvases become
// the project's display ports, sub-screens and screens, and the project is saved.
#include "HScreenManageDialog.h"

#include "HLogger.h"
#include "HScreenItemWidget.h"
#include "UnboundPort.h"
#include "ui_HScreenManageDialog.h"

#include <HFileWriter.h>
#include <HTools.h>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QToolButton>

using namespace Lumo;

namespace {

const char kTempProject[] = "tempProject.lmpp";

HSimulativeStateModel &StateOf(IHD3DAreaUnitBase *unit)
{
    return *static_cast<HSimulativeStateModel *>(unit->GetState());
}

QRect RectOf(const RECT &rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// Ports and sub-screens keep their place, visibility, title and output size alike.
template <typename Record, typename Unit>
void CopyOutputFields(Record &record, Unit *unit)
{
    record.id = unit->GetId();
    record.vertex = HXMFLOAT4X4(unit->GetVertex());
    record.visible = unit->GetVisible();
    record.hideName = unit->GetHideName();
    record.dotByDot = unit->GetDotByDot();
    record.fold = unit->GetFold();
    record.foldUnitHeight = unit->GetFoldUnitHeight();
    record.foldUnitWidth = unit->GetFoldUnitWidth();
    record.width = unit->GetWidth();
    record.height = unit->GetHeight();
}

HSimulativeSubScreen SubScreenRecord(HSimulativeSubScreenUnit *unit)
{
    HSimulativeSubScreen record;
    CopyOutputFields(record, unit);
    // A sub-screen's name lives only in its item name.
    record.name = unit->GetName();
    record.ownerScreenId = unit->GetParentScreenId();
    record.percentRect = RectOf(unit->GetRect());
    record.pixelRect = unit->GetGeometry();
    return record;
}

HSimulativeScreen PortRecord(HSimulativeScreenUnit *unit)
{
    HSimulativeScreen record;
    CopyOutputFields(record, unit);
    record.deviceName = unit->GetDeviceName();
    record.name = StateOf(unit).name;
    record.edid = unit->GetEdid();
    record.primary = unit->GetPrimary();
    return record;
}

} // namespace

void HScreenManageDialog::on_pushButtonOK_clicked()
{
    // A canvas that could not be made shows nothing of the layout: written
    // back, its empty lists would take every port and screen out of the project.
    if (mappingManagement_ && mappingManagement_->mainControlWindow_ && layoutManagement_.mainControlWindow_) {
        project_.screens.clear();
        project_.unboundScreens.clear();
        project_.screenZoomStep = int(mappingManagement_->GetWindowScaleIndex());
        const HD3DScreenWindows::SubScreenUnits subScreens = mappingManagement_->GetSubScreenUnits();
        for (HSimulativeScreenUnit *port : mappingManagement_->GetScreenUnits()) {
            HSimulativeScreen record = PortRecord(port);
            for (HSimulativeSubScreenUnit *sub : subScreens) {
                if (sub->GetParentScreenId() == port->GetId())
                    record.subScreens.append(SubScreenRecord(sub));
            }
            if (UnboundPort::IsUnbound(record.deviceName))
                project_.unboundScreens.append(record);
            else
                project_.screens.append(record);
        }
        WriteScreens(project_.mappingAreas, *mappingManagement_, mappingLeftOut_);
        WriteScreens(project_.areas, layoutManagement_, layoutLeftOut_);
    }
    QString reason;
    saveFailed_ = !SaveProject(&reason);
    if (saveFailed_)
        ShowMessage(tr("The layout has not been saved. The project file could not be written:\n%1 (%2)\nThe layout "
                       "stays in this window until OK or \"Application\" can save it.")
                        .arg(QDir::toNativeSeparators(projectFile_), reason));
}

void HScreenManageDialog::WriteScreens(QList<HSimulativeArea> &records, HD3DDScreenManagement &management,
                                       const QList<HSimulativeArea> &leftOut)
{
    records.clear();
    for (HSimulativeAreaUnit *unit : management.GetAreaUnits()) {
        const HSimulativeStateModel &state = StateOf(unit);
        const QList<int> rows = RowsOf(ui_->listWidget_2, HScreenItem::Screen, state.areaId);
        if (rows.isEmpty())
            continue;
        const auto *row = static_cast<HScreenItemWidget *>(ItemOf(ui_->listWidget_2->item(rows.last())).rowWidget);
        HSimulativeArea record;
        record.id = unit->GetId();
        record.vertex = HXMFLOAT4X4(unit->GetVertex());
        record.hideName = unit->GetHideName();
        record.name = state.name;
        record.visible = !(row && row->GetShowButton()->isChecked());
        record.needsScaling = false;
        record.x = state.offsetX;
        record.y = state.offsetY;
        record.width = state.width;
        record.height = state.height;
        record.rotation = state.angle;
        const DirectX::XMFLOAT4 colour = unit->GetLineColor();
        record.lineColor[0] = colour.x;
        record.lineColor[1] = colour.y;
        record.lineColor[2] = colour.z;
        record.lineColor[3] = colour.w;
        record.index = state.index;
        records.append(record);
    }
    records.append(leftOut);
}

bool HScreenManageDialog::SaveProject(QString *reason)
{
    if (projectFile_.isEmpty()) {
        // Not the working directory: it need not be writable, nor the same
        // from one start to the next.
        const QString folder = HTools::AppConfigLocation();
        QDir().mkpath(folder);
        projectFile_ = folder + "/" + kTempProject;
    }
    // The owner's guard, as for every write of its show: a project file gone
    // with its folder is not made anew, where it would lie hidden under the
    // folder once that is back.
    *reason = writeGuard_ ? writeGuard_(projectFile_) : QString();
    if (!reason->isEmpty()) {
        HLogger::Instance()->log(HLogLevel::Error, "HScreenManageDialog: {} is not written ({}); the layout is not saved",
                                 QDir::toNativeSeparators(projectFile_).toStdString(), reason->toStdString());
        return false;
    }
    // The layout goes into the project as it stands now: a project never saved
    // is written whole by its owner first, and whatever the file holds besides
    // the screens stays as it is.
    if (!QFile::exists(projectFile_))
        emit ProjectFileMissingSignal(projectFile_);
    HD3DProject whole;
    if (QFile::exists(projectFile_) && !whole.Load(projectFile_)) {
        *reason = tr("it cannot be read");
        HLogger::Instance()->log(HLogLevel::Error, "HScreenManageDialog: {} cannot be read; the layout is not saved",
                                 QDir::toNativeSeparators(projectFile_).toStdString());
        return false;
    }
    whole.screenZoomStep = project_.screenZoomStep;
    whole.screens = project_.screens;
    whole.unboundScreens = project_.unboundScreens;
    whole.mappingAreas = project_.mappingAreas;
    whole.areas = project_.areas;
    if (whole.Save(projectFile_))
        return true;
    *reason = HFileWriter::WhyNotWritten(projectFile_);
    return false;
}
