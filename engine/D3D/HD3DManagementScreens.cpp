// Simulated screens and deputy outputs: an output per display output whose device
// a visible simulated screen names, the screen and area units on the canvas, and
// handing canvas units and their constant blocks to the outputs.
#include "HD3DDeputyWindows.h"
#include "HD3DH264Windows.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HDisplayDiscovery.h"
#include "HLogger.h"
#include "UnboundPort.h"

#include <QDebug>

namespace Lumo {

namespace {

// The canvas keeps this margin above and left of the project's origin.
constexpr float kCanvasMargin = 300.0f;
// Sub-screen unit ids: output id x this + k.
constexpr int kSubScreenIdFactor = 10000;
// Colours are RGBA from 0 to 1, so 66 of 255 becomes about 0.26. Both are opaque, a grey blue for
// the normal line and pure green for the selected one.
const DirectX::XMFLOAT4 kAreaLine{66.0f / 255.0f, 73.0f / 255.0f, 89.0f / 255.0f, 1.0f};
const DirectX::XMFLOAT4 kAreaSelectedLine{0.0f, 1.0f, 0.0f, 1.0f};

// Works on a copy, so the project's own corners stay free of the margin: a corner at (0, 0) is
// drawn at (300, 300). Shifting the stored record instead would add the margin again on each
// rebuild.
DirectX::XMFLOAT4X4 OnCanvas(const HXMFLOAT4X4 &corners)
{
    DirectX::XMFLOAT4X4 moved = corners.matrix;
    for (int row = 0; row < 4; ++row) {
        moved.m[row][0] += kCanvasMargin;
        moved.m[row][1] += kCanvasMargin;
    }
    return moved;
}

QString DeviceNameOf(const DXGI_OUTPUT_DESC &desc)
{
    return QString::fromWCharArray(desc.DeviceName);
}

// The screen an output shows: by identity when a screen's EDID text is that
// identity, else the first one on its device.
const HSimulativeScreen *ScreenFor(const QList<HSimulativeScreen> &screens, const QString &deviceName,
                                   const QString &identity)
{
    // All screens are tried by identity before any is tried by device, so an identity match later
    // in the list beats a device match earlier in it. Screens with an empty EDID text are left to
    // the second pass. The result points into the list passed in and lives no longer than that.
    if (!identity.isEmpty()) {
        for (const HSimulativeScreen &screen : screens) {
            if (!screen.edid.isEmpty() && screen.edid.compare(identity, Qt::CaseInsensitive) == 0)
                return &screen;
        }
    }
    for (const HSimulativeScreen &screen : screens) {
        if (screen.deviceName.compare(deviceName, Qt::CaseInsensitive) == 0)
            return &screen;
    }
    return nullptr;
}

// A template because whole screens and sub-screens are different records with the same layout
// fields. Hiding comes separately, since the caller may override what the record says.
template<typename Record>
void SetLayout(HSimulativeScreenUnit &unit, const Record &record, bool hide)
{
    unit.SetHideName(hide);
    unit.SetDotByDot(record.dotByDot);
    unit.SetFold(record.fold);
    unit.SetFoldUnitHeight(record.foldUnitHeight);
    unit.SetFoldUnitWidth(record.foldUnitWidth);
}

} // namespace

int HD3DManagement::NextWindowId()
{
    // Outputs that are dropped again during binding have used up an id too, so the ids in use can
    // have gaps.
    return nextWindowId++;
}

// The caller owns the new output until it hands it to ShareOutput or deletes it.
HD3DDeputyWindows *HD3DManagement::NewDeputyOutput(int id, bool h264)
{
    if (h264)
        return new HD3DH264Windows(this, id);
    return new HD3DDeputyWindows(this, id);
}

DisplayInfos HD3DManagement::DiscoverDisplays()
{
    DisplayInfos infos;
    HDisplayDiscovery().EnumerateDisplayInfos(infos);
    return infos;
}

// Rebuilds all outputs and the screen units on the canvas. An output is made for every display
// output found, then bound to a simulated screen or deleted; only after that does the new set
// replace the running one.
void HD3DManagement::ResetSimulativeScreen(int resetMode, bool startDeputies, bool overrideHideName, bool hideName)
{
    // Every caller passes 0; an output has no reset mode of its own.
    Q_UNUSED(resetMode);
    if (!mainCanvas)
        return;
    EnumerateAdapters();
    const DisplayInfos displays = DiscoverDisplays();
    // A copy of the list, which keeps the pointers that ScreenFor returns valid throughout the
    // binding.
    const QList<HSimulativeScreen> screens = project.screens;
    const HMONITOR primaryMonitor = DxgiAdapterInfo::PrimaryMonitor();

    std::vector<HD3DDeputyWindows *> made;
    IDXGIAdapter *primaryAdapter = nullptr;
    DXGI_OUTPUT_DESC primaryDesc = {};
    for (const std::unique_ptr<DxgiAdapterInfo> &record : adapters) {
        for (IDXGIOutput *output : record->outputs) {
            DXGI_OUTPUT_DESC desc = {};
            // An output that cannot describe itself has no device name to match a screen with, so
            // it is passed over.
            if (FAILED(output->GetDesc(&desc)))
                continue;
            // Remembered for the h264 output further down, which has no display output of its own
            // and is set up with the primary one's adapter and description.
            if (desc.Monitor == primaryMonitor) {
                primaryAdapter = record->adapter;
                primaryDesc = desc;
            }
            HD3DDeputyWindows *deputy = NewDeputyOutput(NextWindowId(), false);
            deputy->SetProject(&project);
            deputy->Init(record->adapter, &desc);
            const QString deviceName = DeviceNameOf(desc);
            for (const DisplayInfo &display : displays.displays) {
                // Only an output that discovery also reports gets a name here. The name is the
                // identity that ScreenFor tries first.
                if (display.deviceName != deviceName)
                    continue;
                // The screen manager stores this same identity in the screens'
                // EDID field: the device name of an output that drives a monitor.
                deputy->SetName(deviceName);
                HLogger::Instance()->log(HLogLevel::Info,
                                         "HD3DManagement::ResetSimulativeScreen find Edid: {}, DisplayName: {}",
                                         display.edidIdentity.toStdString(), deviceName.toStdString());
            }
            deputy->SetPrimary(desc.Monitor == primaryMonitor);
            made.push_back(deputy);
        }
    }
    // One such output is made however many screens name the device, and even if they are hidden;
    // BindOutput decides whether it stays.
    const bool h264 = std::any_of(screens.begin(), screens.end(), [](const HSimulativeScreen &screen) {
        return screen.deviceName.compare("h264", Qt::CaseInsensitive) == 0;
    });
    if (h264) {
        HD3DDeputyWindows *output = NewDeputyOutput(NextWindowId(), true);
        output->Init(primaryAdapter, &primaryDesc);
        made.push_back(output);
    }

    // Gathered before binding, which deletes unused outputs. Otherwise a connected display whose
    // output fails to start would be reported as missing.
    QStringList outputDevices;
    for (HD3DDeputyWindows *output : made) {
        DXGI_OUTPUT_DESC desc = {};
        output->GetOutputDesc(&desc);
        outputDevices << DeviceNameOf(desc);
    }
    TellMissingDisplays(screens, outputDevices);

    DeputyList bound;
    std::vector<HSimulativeScreenUnit *> screenUnits;
    for (HD3DDeputyWindows *output : made) {
        // An output that does not bind was never shared, so it is deleted right here.
        if (BindOutput(*output, screens, overrideHideName, hideName, screenUnits))
            bound.push_back(ShareOutput(output));
        else
            delete output;
    }
    // The new units exist by now but join the canvas only after the old ones have left it.
    mainCanvas->RemoveSimulativeScreenUnits(-1);
    mainCanvas->AddSimulativeScreenUnits(screenUnits);

    // Only the exchange of the lists runs under the lock. The old outputs stay alive in this local
    // list and are retired after the lock is released.
    DeputyList previous;
    deputyLock.LockRun([&] {
        previous.swap(deputies);
        deputies = bound;
    });
    // Raised after the exchange, so that whoever reacts to them finds the new list in place.
    deputiesChangedForMonitor = true;
    deputiesChangedForTick = true;
    // The new outputs start before the old ones are retired.
    if (startDeputies)
        StartDeputyThreads();
    RetireOutputs(previous);
    emit OutputsMadeSignal(CoveredDisplays(bound));
}

QList<QRect> HD3DManagement::CoveredDisplays(const DeputyList &outputs)
{
    QList<QRect> covered;
    for (const DeputyOutput &output : outputs) {
        const QRect display = output->CoveredDisplay();
        if (!display.isEmpty())
            covered << display;
    }
    return covered;
}

// Returns false if no screen matches, the screen is hidden or the output does not start; the
// caller then deletes the output. A screen unit that cannot be made is no failure: the output
// stays bound without it.
bool HD3DManagement::BindOutput(HD3DDeputyWindows &output, const QList<HSimulativeScreen> &screens,
                                bool overrideHideName, bool hideName, std::vector<HSimulativeScreenUnit *> &units)
{
    DXGI_OUTPUT_DESC desc = {};
    output.GetOutputDesc(&desc);
    const QString deviceName = DeviceNameOf(desc);
    const HSimulativeScreen *screen = ScreenFor(screens, deviceName, output.GetName());
    if (!screen || !screen->visible)
        return false;
    const DirectX::XMFLOAT4X4 corners = OnCanvas(screen->vertex);
    const bool own = desc.Monitor == DxgiAdapterInfo::PrimaryMonitor();
    // Starting comes before the connections and the screen units, so a failed output leaves
    // nothing behind on the canvas.
    if (FAILED(output.Start(nullptr, false, own)))
        return false;
    output.InitSubScreens(screen->subScreens);
    output.SetSimulativeScreen(corners, screen->dotByDot, screen->fold, screen->foldUnitHeight,
                               screen->foldUnitWidth);
    // Queued, so the removal runs later from the event loop of the output's thread and not inside
    // the canvas's emit.
    connect(mainCanvas, &HD3DMainWindows::DeleteUnitItemsSignal, &output, &HD3DDeputyWindows::RemoveUnitItemSlot,
            Qt::QueuedConnection);
    connect(mainCanvas, &HD3DMainWindows::InsertUnitItemsSignal, &output, &HD3DDeputyWindows::InsertUnitItemsSlot);

    const int id = output.GetId();
    if (screen->subScreens.isEmpty()) {
        // An undivided screen gets a single unit that carries the output's own id, EDID name and
        // primary flag.
        DirectX::XMFLOAT4X4 unitCorners = corners;
        if (HSimulativeScreenUnit *unit = mainCanvas->CreateSimulativeScreenUnit(id, &unitCorners)) {
            unit->SetName(screen->name);
            unit->SetDeviceName(deviceName);
            SetLayout(*unit, *screen, overrideHideName ? hideName : screen->hideName);
            unit->SetEdid(output.GetName());
            unit->SetPrimary(output.IsPrimary());
            units.push_back(unit);
        }
        return true;
    }
    // Counts down while the list runs forward: output 3 with two sub-screens gives the ids 30002
    // and 30001. The ids of different outputs stay apart as long as a screen has fewer than 10000
    // sub-screens.
    int k = screen->subScreens.size();
    for (const HSimulativeSubScreen &sub : screen->subScreens) {
        DirectX::XMFLOAT4X4 subCorners = OnCanvas(sub.vertex);
        HSimulativeScreenUnit *unit = mainCanvas->CreateSimulativeScreenUnit(id * kSubScreenIdFactor + k, &subCorners);
        // Lowered before the null check, so a unit that cannot be made leaves its number unused
        // and the others keep theirs.
        --k;
        if (!unit)
            continue;
        unit->SetDeviceName(deviceName);
        // The id of a sub-screen unit is not an output id, so the link to its output is stored
        // separately.
        unit->SetOwnerScreenId(id);
        unit->SetName(sub.name);
        SetLayout(*unit, sub, overrideHideName ? hideName : sub.hideName);
        units.push_back(unit);
    }
    return true;
}

// Reports visible screens whose display is absent, each once per absence, although it runs on
// every rebuild.
void HD3DManagement::TellMissingDisplays(const QList<HSimulativeScreen> &screens, const QStringList &outputDevices)
{
    QStringList missing;
    for (const HSimulativeScreen &screen : screens) {
        // The h264 output has no display behind it, so it counts as present at all times.
        const bool driven = outputDevices.contains(screen.deviceName, Qt::CaseInsensitive)
            || screen.deviceName.compare("h264", Qt::CaseInsensitive) == 0;
        // Screens without a device, or with a placeholder port, are not tied to a display and
        // cannot miss one.
        const bool bound = !screen.deviceName.isEmpty() && !UnboundPort::IsUnbound(screen.deviceName);
        if (screen.visible && bound && !driven)
            missing << QString("%1 (%2)").arg(screen.name, screen.deviceName);
    }
    QStringList untold;
    for (const QString &port : missing) {
        // The comparison uses the whole text, name and device, so a renamed screen is reported
        // again while its display is still missing.
        if (!missingDisplaysTold.contains(port))
            untold << port;
    }
    // A display that has been back is told of again when it goes again.
    missingDisplaysTold = missing;
    if (untold.isEmpty())
        return;
    for (const QString &port : untold)
        HLogger::Instance()->log(HLogLevel::Warning, "HD3DManagement::ResetSimulativeScreen the display of port {} is missing",
                                 port.toStdString());
    emit DisplaysMissingSignal(untold);
}

// Replaces the area units on the canvas with new ones for the project's visible areas.
void HD3DManagement::ResetSimulativeArea()
{
    if (!mainCanvas)
        return;
    qDebug() << "ResetSimulativeArea() begin";
    mainCanvas->RemoveSimulativeAreaUnits(-1);
    HD3DMainWindows::AreaUnitList units;
    int id = 1;
    for (const HSimulativeArea &area : project.areas) {
        // Hidden areas use no id: with the second of three hidden, the others get 1 and 2. A unit
        // that cannot be made does use one up.
        if (!area.visible)
            continue;
        DirectX::XMFLOAT4X4 corners = OnCanvas(area.vertex);
        IHD3DAreaUnit *unit = mainCanvas->CreateSimulativeAreaUnit(id, &corners);
        ++id;
        if (!unit)
            continue;
        // The title comes from the first sub-screen record with the area's id; without a match the
        // unit keeps the title it was made with.
        for (const HSimulativeSubScreen &sub : project.subScreens) {
            if (sub.id == area.id) {
                unit->UpdateAreaTitle(sub.name);
                break;
            }
        }
        unit->ShowAreaTitle(true);
        unit->UpdateLineColor(kAreaLine, kAreaSelectedLine);
        // Uploads the colours where the unit has its line block already.
        unit->setLineColor(kAreaLine);
        units.push_back(unit);
    }
    mainCanvas->AddSimulativeAreaUnits(units);
    qDebug() << "ResetSimulativeArea() end";
}

// Mode 0 replaces what the outputs hold, while 1 and -1 add to it and differ in the last argument
// of the insertion. Any other mode changes nothing.
void HD3DManagement::PushUnitsToDeputies(std::vector<IHD3DAreaUnit *> units, int offsetId, int mode)
{
    // Works on a copy of the list, so an exchange of the outputs in the meantime does not disturb
    // the loop.
    const DeputyList outputs = CopyDeputies();
    if (outputs.empty())
        return;
    // Stays false for the whole push and is set again at the end; an early return added in between
    // would leave it false.
    deputiesIdle = false;
    for (const DeputyOutput &output : outputs) {
        switch (mode) {
        case -1:
            output->InsertUnitItems(units, offsetId, false);
            break;
        case 0:
            output->RemoveUnitItem(-1);
            output->InsertUnitItems(units, offsetId, true);
            break;
        case 1:
            output->InsertUnitItems(units, offsetId, true);
            break;
        default:
            break;
        }
    }
    deputiesIdle = true;
}

std::vector<IHD3DAreaUnit *> HD3DManagement::CanvasAreaUnits()
{
    std::vector<IHD3DAreaUnit *> units;
    if (!mainCanvas)
        return units;
    for (IHD3DAreaUnitBase *unit : mainCanvas->GetUnitItems()) {
        // The cast gives null for canvas units of another kind, and those are left out.
        if (auto *area = qobject_cast<IHD3DAreaUnit *>(unit))
            units.push_back(area);
    }
    return units;
}

// An id of -1 sends the blocks of all canvas units. An id the canvas does not know leaves the list
// empty, so nothing is sent.
void HD3DManagement::SyncDeputyItemFrames(int id)
{
    if (!mainCanvas)
        return;
    HD3DWindows::UnitList units;
    if (id == -1)
        units = mainCanvas->GetUnitItems();
    else if (IHD3DAreaUnitBase *unit = mainCanvas->GetUnitItem(id))
        units.push_back(unit);
    const DeputyList outputs = CopyDeputies();
    for (IHD3DAreaUnitBase *unit : units) {
        // The render thread steps the block under the unit's timing lock.
        CBItemFrame block = unit->BlockCopy();
        // One copy per unit serves all outputs, so they get the same state even if the unit moves
        // on meanwhile.
        for (const DeputyOutput &output : outputs)
            output->SyncCBItemFrame(unit->GetId(), &block);
    }
}

// Starts the outputs whatever the deputy setting says, then fills them with the canvas units,
// which has to wait until the new outputs are in the list.
void HD3DManagement::ScreenOn()
{
    ResetSimulativeScreen(0, true, false, true);
    if (mainCanvas)
        PushUnitsToDeputies(CanvasAreaUnits(), -1, 0);
}

void HD3DManagement::RetireDeputyWindows()
{
    DeputyList previous;
    deputyLock.LockRun([&] {
        previous.swap(deputies);
        deputies = std::move(newDeputies);
        // A moved-from container has no guaranteed content, so it is emptied explicitly.
        newDeputies.clear();
    });
    deputiesChangedForMonitor = true;
    deputiesChangedForTick = true;
    // All old windows are hidden before the first output is retired.
    for (const DeputyOutput &output : previous)
        output->HideOutputWindow();
    RetireOutputs(previous);
}

void HD3DManagement::RefillOrRetireDeputies()
{
    if (!mainCanvas)
        return;
    // Rebuilding the outputs does not put the canvas units on them. With deputies enabled that
    // happens here, otherwise the outputs just made are taken down again.
    if (settings->deputyThreadsEnabled)
        PushUnitsToDeputies(CanvasAreaUnits(), -1, 0);
    else
        RetireDeputyWindows();
}

void HD3DManagement::RebuildOutputsForDesktop()
{
    // The settings are read first, because both following steps depend on whether deputies are
    // enabled.
    settings->Load(settingsPath);
    ResetSimulativeScreen(0, settings->deputyThreadsEnabled, false, true);
    RefillOrRetireDeputies();
}

void HD3DManagement::DesktopResizedSlot(int id)
{
    // Which display changed does not matter, as every output is made anew.
    Q_UNUSED(id);
    RebuildOutputsForDesktop();
}

void HD3DManagement::ScreenCountChanged(int id)
{
    Q_UNUSED(id);
    RebuildOutputsForDesktop();
}

// Nothing to do here: the primary monitor is looked up afresh on each rebuild of the outputs.
void HD3DManagement::PrimaryScreenChanged() {}

void HD3DManagement::ShowScreenTitleSlot(bool showTitle)
{
    if (mainCanvas)
        mainCanvas->ShowScreenTitle(showTitle);
}

} // namespace Lumo
