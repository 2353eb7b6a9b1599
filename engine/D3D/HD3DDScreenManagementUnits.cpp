// The controller's simulated units: the project's screen, sub-screen and area
// records made into canvas units with ids of their own, and the canvas's unit
// lists offered to the dialog.
#include "HD3DDScreenManagement.h"

#include "HLogger.h"

using namespace Lumo;

namespace {

// The owner ids the state records of screens and areas carry.
constexpr int kScreenOwner = -1;
constexpr int kAreaOwner = -2;
// Handed to each loaded area as the second colour of UpdateLineColor, so areas differ in their own
// line colour but share this opaque green.
const DirectX::XMFLOAT4 kSelectedLine{0.0f, 1.0f, 0.0f, 1.0f};

// The cast is unchecked and the result is dereferenced, so the unit must already have a state and
// that state must be an HSimulativeStateModel.
HSimulativeStateModel &StateOf(IHD3DAreaUnitBase *unit)
{
    return *static_cast<HSimulativeStateModel *>(unit->GetState());
}

RECT RectOf(const QRect &rect)
{
    // QRect's right() and bottom() name the last pixel inside, while a RECT ends one past it.
    // QRect(0, 0, 100, 50) has right() 99 and bottom() 49 and becomes {0, 0, 100, 50}.
    return RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

// With the name shown, the title carries it.
void Title(HSimulativeUnit *unit, const QString &name, bool hideName)
{
    // A hidden name leaves the title text as it was; only its display is switched off below.
    if (!hideName)
        unit->UpdateAreaTitle(name);
    unit->ShowAreaTitle(!hideName);
}

} // namespace

// An empty path or a failed load is logged but does not stop the sequence: the units are then
// built from whatever project_ holds. The order matters. The settings come first because the
// system configuration limits the number of areas, and the screens come before the sub-screens,
// which look up their owners in screenUnitIds_.
void HD3DDScreenManagement::LoadProject(QString projectFile, QString sysConfigFile)
{
    if (projectFile.isEmpty())
        HLogger::Instance()->log(HLogLevel::Info, "LoadProgram(QString filePath) is empty !");
    else if (!project_.Load(projectFile))
        HLogger::Instance()->log(HLogLevel::Error, "LoadProject(QString filePath = {}) failed.",
                                 projectFile.toLocal8Bit().toStdString());
    ApplyProjectSettings(projectFile, sysConfigFile);
    ResetSimulativeScreen(false);
    CreateSubScreenUnits(false);
    CreateAreaUnits(false);
    SelectUnit(0, true);
}

void HD3DDScreenManagement::ApplyProjectSettings(QString projectFile, QString sysConfigFile)
{
    projectFile_ = projectFile;
    scaleIndex_ = project_.screenZoomStep;
    sysConfig_.Load(sysConfigFile);
    // Called with a step of 0 once scaleIndex_ holds the project's zoom, so it has to stay behind
    // that assignment.
    ZoomStep(0);
}

// The flag only chooses the id given to the removal, -1 or 0. The records of every screen are
// turned into units in both cases.
void HD3DDScreenManagement::CreateSubScreenUnits(bool all)
{
    RemoveSubScreenUnits(all ? -1 : 0);
    for (int k = 0; k < project_.screens.size(); ++k) {
        // A sub-screen belongs to the screen it is stored under, whose unit
        // has an id of this load, not the one the record was saved with.
        const int owner = std::size_t(k) < screenUnitIds_.size() ? screenUnitIds_[std::size_t(k)] : 0;
        // The loop variable is a copy on purpose: the new owner id goes into the unit, and the
        // project keeps the id it was saved with. With screenUnitIds_ {4, 5}, the sub-screens of
        // project_.screens[1] get owner 5. If the screen has no unit id above 0, the saved owner
        // stays.
        for (HSimulativeSubScreen record : project_.screens[k].subScreens) {
            if (owner > 0)
                record.ownerScreenId = owner;
            AddSubScreenUnitFromRecord(record);
        }
    }
}

void HD3DDScreenManagement::CreateAreaUnits(bool all)
{
    // As with the sub-screens, the flag affects the removal alone; LoadedAreaCount decides how
    // many areas are made.
    RemoveAreaUnits(all ? -1 : 0);
    // The areas as placed on the display ports; the project's plain areas are
    // where they lie in the content.
    for (int k = 0; k < LoadedAreaCount(); ++k)
        AddAreaUnitFromRecord(project_.mappingAreas[k]);
}

int HD3DDScreenManagement::LoadedAreaCount() const
{
    // A negative maximum counts as 0, so the result can serve as a loop limit and as a list
    // position. Six areas with a maximum of 4 give 4; with a maximum of -1 they give 0.
    return std::min(project_.mappingAreas.size(), std::max(0, sysConfig_.maxScreenCount));
}

QList<HSimulativeArea> HD3DDScreenManagement::AreasLeftOut() const
{
    // Together with the areas CreateAreaUnits places, this covers the whole list: with six areas
    // and four loaded it returns the last two, and with all of them loaded it is empty.
    return project_.mappingAreas.mid(LoadedAreaCount());
}

// currentState_ follows the result, so an id the canvas returns no unit for clears it. Without a
// canvas it keeps its earlier value.
void HD3DDScreenManagement::SelectUnit(int id, bool clearOthers)
{
    if (!mainControlWindow_)
        return;
    IHD3DAreaUnit *unit = mainControlWindow_->SelectUnit(id, clearOthers, true);
    currentState_ = unit ? unit->GetState() : nullptr;
}

// Returns null without a canvas or when the canvas makes no unit, and then emits nothing. The
// signals come last, so that their receivers find a unit whose properties, title and state are
// already filled in.
IHD3DAreaUnitBase *HD3DDScreenManagement::AddScreenUnitFromRecord(const HSimulativeScreen &record)
{
    if (!mainControlWindow_)
        return nullptr;
    // A local copy, because the canvas takes a pointer to non-const corners and the record is
    // const.
    DirectX::XMFLOAT4X4 corners = record.vertex.matrix;
    HSimulativeScreenUnit *unit = mainControlWindow_->AddScreenUnit(NextUnitId(), &corners);
    if (!unit)
        return nullptr;
    unit->SetDeviceName(record.deviceName);
    unit->SetName(record.name);
    unit->SetHideName(record.hideName);
    unit->SetVisible(record.visible);
    unit->SetDotByDot(record.dotByDot);
    unit->SetFold(record.fold);
    unit->SetFoldUnitHeight(record.foldUnitHeight);
    unit->SetFoldUnitWidth(record.foldUnitWidth);
    unit->SetWidth(record.width);
    unit->SetHeight(record.height);
    unit->SetEdid(record.edid);
    unit->SetPrimary(record.primary);
    // A port always shows its name.
    unit->UpdateAreaTitle(record.name);
    unit->ShowAreaTitle(true);
    // The negative owner marks the state as a screen's; a sub-screen's state carries the id of its
    // screen in the same field.
    StateOf(unit).ownerId = kScreenOwner;
    StateOf(unit).name = record.name;
    emit AddAreaStateSignal(unit->GetId(), unit->GetState());
    emit AddSignal_SimulativeScreenUnit(*unit);
    return unit;
}

// Here ownerScreenId must already be an id of this load, as CreateSubScreenUnits arranges, since
// it goes unchanged into both the unit and its state. Unlike screens and areas, a sub-screen is
// announced by the state signal alone.
IHD3DAreaUnitBase *HD3DDScreenManagement::AddSubScreenUnitFromRecord(const HSimulativeSubScreen &record)
{
    if (!mainControlWindow_)
        return nullptr;
    DirectX::XMFLOAT4X4 corners = record.vertex.matrix;
    HSimulativeSubScreenUnit *unit = mainControlWindow_->AddSubScreenUnit(NextUnitId(), &corners);
    if (!unit)
        return nullptr;
    unit->SetName(record.name);
    unit->SetHideName(record.hideName);
    unit->SetVisible(record.visible);
    unit->SetParentScreenId(record.ownerScreenId);
    unit->SetRect(RectOf(record.percentRect));
    unit->SetGeometry(record.pixelRect);
    unit->SetDotByDot(record.dotByDot);
    unit->SetFold(record.fold);
    unit->SetFoldUnitHeight(record.foldUnitHeight);
    unit->SetFoldUnitWidth(record.foldUnitWidth);
    // The size comes from the pixel rectangle, not from the percentage one set above.
    unit->SetWidth(record.pixelRect.width());
    unit->SetHeight(record.pixelRect.height());
    Title(unit, record.name, record.hideName);
    StateOf(unit).ownerId = record.ownerScreenId;
    emit AddAreaStateSignal(unit->GetId(), unit->GetState());
    return unit;
}

IHD3DAreaUnitBase *HD3DDScreenManagement::AddAreaUnitFromRecord(const HSimulativeArea &record)
{
    if (!mainControlWindow_)
        return nullptr;
    DirectX::XMFLOAT4X4 corners = record.vertex.matrix;
    HSimulativeAreaUnit *unit = mainControlWindow_->AddAreaUnit(NextUnitId(), &corners);
    if (!unit)
        return nullptr;
    const DirectX::XMFLOAT4 line(record.lineColor[0], record.lineColor[1], record.lineColor[2], record.lineColor[3]);
    unit->UpdateLineColor(line, kSelectedLine);
    // The canvas gave the unit its own colour, already uploaded.
    unit->setLineColor(line);
    StateOf(unit).index = record.index;
    unit->SetName(record.name);
    unit->SetHideName(record.hideName);
    unit->SetVisible(record.visible);
    Title(unit, record.name, record.hideName);
    HSimulativeStateModel &state = StateOf(unit);
    state.ownerId = kAreaOwner;
    state.name = record.name;
    // An invisible area takes no part in drawing, selection and dragging.
    state.renderSuppressed = !record.visible;
    emit AddAreaStateSignal(unit->GetId(), unit->GetState());
    emit AddSignal_SimulativeAreaUnit(*unit);
    return unit;
}

// Uses the canvas's CreateScreenUnit instead of AddScreenUnit, copies only the identity and
// visibility settings, and emits no signal. A caller that needs the fold, size or EDID values must
// set them itself.
HSimulativeScreenUnit *HD3DDScreenManagement::MakeScreenUnit(const HSimulativeScreen &record)
{
    if (!mainControlWindow_)
        return nullptr;
    DirectX::XMFLOAT4X4 corners = record.vertex.matrix;
    HSimulativeScreenUnit *unit = mainControlWindow_->CreateScreenUnit(NextUnitId(), &corners);
    if (unit) {
        unit->SetDeviceName(record.deviceName);
        unit->SetName(record.name);
        unit->SetHideName(record.hideName);
        unit->SetVisible(record.visible);
    }
    return unit;
}

// Carries over the same properties as AddSubScreenUnitFromRecord, but leaves the title and the
// state's owner alone and emits no signal.
HSimulativeSubScreenUnit *HD3DDScreenManagement::MakeSubScreenUnit(const HSimulativeSubScreen &record)
{
    if (!mainControlWindow_)
        return nullptr;
    DirectX::XMFLOAT4X4 corners = record.vertex.matrix;
    HSimulativeSubScreenUnit *unit = mainControlWindow_->CreateSubScreenUnit(NextUnitId(), &corners);
    if (unit) {
        unit->SetName(record.name);
        unit->SetHideName(record.hideName);
        unit->SetVisible(record.visible);
        unit->SetParentScreenId(record.ownerScreenId);
        unit->SetDotByDot(record.dotByDot);
        unit->SetFold(record.fold);
        unit->SetFoldUnitWidth(record.foldUnitWidth);
        unit->SetFoldUnitHeight(record.foldUnitHeight);
        unit->SetRect(RectOf(record.percentRect));
        unit->SetGeometry(record.pixelRect);
        unit->SetWidth(record.pixelRect.width());
        unit->SetHeight(record.pixelRect.height());
    }
    return unit;
}

// Besides the corners, only the name and its hide flag are taken from the record; line colour,
// index and visibility are left to the caller.
HSimulativeAreaUnit *HD3DDScreenManagement::MakeAreaUnit(const HSimulativeArea &record)
{
    if (!mainControlWindow_)
        return nullptr;
    DirectX::XMFLOAT4X4 corners = record.vertex.matrix;
    HSimulativeAreaUnit *unit = mainControlWindow_->CreateAreaUnit(NextUnitId(), &corners);
    if (unit) {
        unit->SetName(record.name);
        unit->SetHideName(record.hideName);
    }
    return unit;
}

// This and the other forwarding calls below do nothing without a canvas, so they can be made
// before it exists.
void HD3DDScreenManagement::AddScreenUnits(const HD3DScreenWindows::ScreenUnits &units)
{
    if (mainControlWindow_)
        mainControlWindow_->AddScreenUnits(units);
}

void HD3DDScreenManagement::AddSubScreenUnits(const HD3DScreenWindows::SubScreenUnits &units)
{
    if (mainControlWindow_)
        mainControlWindow_->AddSubScreenUnits(units);
}

void HD3DDScreenManagement::AddAreaUnits(const HD3DScreenWindows::AreaUnits &units)
{
    if (mainControlWindow_)
        mainControlWindow_->AddAreaUnits(units);
}

// Without a canvas the three list getters return an empty list, so callers can iterate without a
// check of their own.
HD3DScreenWindows::ScreenUnits HD3DDScreenManagement::GetScreenUnits()
{
    return mainControlWindow_ ? mainControlWindow_->GetScreenUnits() : HD3DScreenWindows::ScreenUnits();
}

HD3DScreenWindows::SubScreenUnits HD3DDScreenManagement::GetSubScreenUnits()
{
    return mainControlWindow_ ? mainControlWindow_->GetSubScreenUnits() : HD3DScreenWindows::SubScreenUnits();
}

HD3DScreenWindows::AreaUnits HD3DDScreenManagement::GetAreaUnits()
{
    return mainControlWindow_ ? mainControlWindow_->GetAreaUnits() : HD3DScreenWindows::AreaUnits();
}

// The three finders return null without a canvas, so the result needs a check before use.
HSimulativeScreenUnit *HD3DDScreenManagement::FindScreenUnit(int id)
{
    return mainControlWindow_ ? mainControlWindow_->FindScreenUnit(id) : nullptr;
}

HSimulativeSubScreenUnit *HD3DDScreenManagement::FindSubScreenUnit(int id)
{
    return mainControlWindow_ ? mainControlWindow_->FindSubScreenUnit(id) : nullptr;
}

HSimulativeAreaUnit *HD3DDScreenManagement::FindAreaUnit(int id)
{
    return mainControlWindow_ ? mainControlWindow_->FindAreaUnit(id) : nullptr;
}

void HD3DDScreenManagement::RemoveScreenUnits(int id)
{
    if (mainControlWindow_)
        mainControlWindow_->RemoveScreenUnits(id);
}

void HD3DDScreenManagement::RemoveSubScreenUnits(int id)
{
    if (mainControlWindow_)
        mainControlWindow_->RemoveSubScreenUnits(id);
}

void HD3DDScreenManagement::RemoveAreaUnits(int id)
{
    if (mainControlWindow_)
        mainControlWindow_->RemoveAreaUnits(id);
}

void HD3DDScreenManagement::HideScreenUnits(int id, bool hide)
{
    if (mainControlWindow_)
        mainControlWindow_->SetScreenHidden(id, hide);
}

// Screens, sub-screens and areas share one set of names, compared with case. exceptId lets a unit
// keep its own name: if only unit 7 is called "Left", asking for "Left" with exceptId 7 gives
// false, and with any other id true.
bool HD3DDScreenManagement::NameInUse(QString name, int exceptId)
{
    // Generic because the three lists hold different unit types; each converts to HSimulativeUnit
    // in the inner test.
    const auto taken = [&](const auto &units) {
        return std::any_of(units.begin(), units.end(),
                           [&](HSimulativeUnit *unit) { return unit->GetId() != exceptId && unit->GetName() == name; });
    };
    return taken(GetScreenUnits()) || taken(GetSubScreenUnits()) || taken(GetAreaUnits());
}
