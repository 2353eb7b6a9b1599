// The main canvas's units and plug-ins: plug-in lookup, making, inserting and
// deleting areas, the simulated screen and area units, resource changes.
#include "HD3DMainWindows.h"

#include "plugin/IStagelinkPlugin.h"

#include <QUuid>

#include <algorithm>
#include <iterator>

using namespace DirectX;

namespace Lumo {

namespace {

// RGBA from 0 to 1: 0.843 is 215 of 255, a light grey; the next two are pure red and pure green.
const XMFLOAT4 kScreenLine{0.843f, 0.843f, 0.843f, 1.0f};
const XMFLOAT4 kAreaLine{1.0f, 0.0f, 0.0f, 1.0f};
const XMFLOAT4 kSelectedLine{0.0f, 1.0f, 0.0f, 1.0f};
// Shorter delays fade the area out.
constexpr int kFadeOutBelowMs = 500;

// A simulated area's name stands in the middle of its outline, however it is
// scaled or moved.
class CentredTitleUnit : public IHD3DAreaUnit
{
public:
    using IHD3DAreaUnit::IHD3DAreaUnit;

    // The overlay is placed an inset plus half its size from the first corner:
    // the corners are moved so that this lands on their centre.
    void UpdateAreaTitleSize(int width, int height) override
    {
        constexpr float kInset = 10.0f, kShrink = 70.0f;
        // A copy: the shifted corners only place the title, and the area's own outline stays where
        // it is.
        XMFLOAT4X4 corners = GetVertex();
        // The mean of the four corners is the centre of a turned rectangle too.
        const float centreX = (corners.m[0][0] + corners.m[1][0] + corners.m[2][0] + corners.m[3][0]) / 4.0f;
        const float centreY = (corners.m[0][1] + corners.m[1][1] + corners.m[2][1] + corners.m[3][1]) / 4.0f;
        // For corners (0, 0) to (400, 200), a title 700 wide and scale 1, half the size is 700 /
        // 70 = 10 and dx = 200 - 0 - 10 - 10 = 180. The title then starts from 180 and its middle
        // lands at 180 + 10 + 10 = 200. The scale must not be zero.
        const float dx = centreX - corners.m[0][0] - kInset - float(width) / (scale * kShrink);
        const float dy = centreY - corners.m[0][1] - kInset - float(height) / (scale * kShrink);
        for (auto &corner : corners.m) {
            corner[0] += dx;
            corner[1] += dy;
        }
        UpdateAreaTitleSize_(width, height, corners);
    }
};

// With duplicate ids the last in the list wins; null if there is none. The caller holds the lock
// that guards the list.
template<typename Unit>
Unit *LastWithId(const std::vector<Unit *> &list, int id)
{
    const auto found = std::find_if(list.rbegin(), list.rend(), [id](Unit *unit) { return unit->GetId() == id; });
    return found == list.rend() ? nullptr : *found;
}

// Moves the units pick chooses from list to the end of out, in list order.
template<typename Unit, typename Pick>
void MoveOut(std::vector<Unit *> &list, std::vector<IHD3DAreaUnit *> &out, Pick pick)
{
    // The partition is stable and puts the units that stay first. From 1, 2, 3, 2 with a pick of
    // 2, list keeps 1, 3 and out gains both 2s.
    const auto firstMoved = std::stable_partition(list.begin(), list.end(), [&](Unit *unit) { return !pick(unit); });
    out.insert(out.end(), firstMoved, list.end());
    list.erase(firstMoved, list.end());
}

} // namespace

// Deletes the simulated units at once, including those still waiting for a frame to free them.
// UpdateFrame draws from a copy of the list, so this must not run while frames are being drawn;
// during operation the Remove methods are the way.
void HD3DMainWindows::DeleteSimulativeUnits()
{
    listsLock.LockRun([&] {
        for (HSimulativeScreenUnit *unit : simulativeScreenUnits)
            delete unit;
        for (std::vector<IHD3DAreaUnit *> *list : {&simulativeAreaUnits, &screenUnitsToDelete, &areaFramesToDelete}) {
            for (IHD3DAreaUnit *unit : *list)
                delete unit;
            list->clear();
        }
        simulativeScreenUnits.clear();
    });
}

void HD3DMainWindows::LoadAreaPlugins()
{
    pluginRegistry.Load();
}

IStagelinkPlugin *HD3DMainWindows::FindPluginForFile(QString lmprFile)
{
    return pluginRegistry.IsEmpty() ? nullptr : pluginRegistry.FindPluginOfFile(lmprFile);
}

IStagelinkPlugin *HD3DMainWindows::FindPlugin(IHResourceFile *resource)
{
    return resource ? pluginRegistry.FindPlugin(*resource) : nullptr;
}

// Lets the plug-in that claims the file make the area and falls back to the base class only if
// none does. A plug-in that returns nothing or fails to initialise its unit yields null, without a
// second try by the base class. The caller owns the result.
IHD3DAreaUnitBase *HD3DMainWindows::CreateUnitForResource(std::shared_ptr<HSysConfigInfo> config, int id,
                                                          QString lmprFile, int fadeMs)
{
    IStagelinkPlugin *plugin = FindPluginForFile(lmprFile);
    if (!plugin)
        return HD3DWindows::CreateUnitForResource(config, id, lmprFile, fadeMs);
    // The converted path lives only until the end of this statement, so a plug-in that needs it
    // later must copy it.
    IHD3DAreaUnit *unit = plugin->CreateIHD3DAreaUnit(id, lmprFile.toLocal8Bit().constData());
    if (!unit)
        return nullptr;
    if (!unit->Init(config, width, height, d3d.device, d3d.context, deviceLock, fadeMs)) {
        ++unitInitFailures;
        delete unit;
        return nullptr;
    }
    // A success resets the count, so it tells the failures in a row, not the total.
    unitInitFailures = 0;
    return unit;
}

// Makes an area and brings it to the canvas's present state: lock, volume, zoom and desktop count.
// It is not on the canvas until it is passed to InsertUnits. Given corners take precedence over x
// and y.
IHD3DAreaUnit *HD3DMainWindows::CreateAreaUnit(std::shared_ptr<HSysConfigInfo> config, QString lmprFile, float x,
                                               float y, int fadeMs, XMFLOAT4X4 *corners)
{
    // The id is used up even if the creation fails, so ids may have gaps.
    const int id = nextAreaId++;
    IHD3DAreaUnitBase *made = CreateUnitForResource(config, id, lmprFile, fadeMs);
    // Yields null both for a failed creation and for a unit of another class. Deleting a null
    // pointer does nothing, so one branch serves both.
    auto *unit = qobject_cast<IHD3DAreaUnit *>(made);
    if (!unit) {
        delete made;
        return nullptr;
    }
    XMFLOAT4X4 quad;
    if (corners) {
        quad = *corners;
    } else {
        // Without corners the area takes its texture's size. At (100, 50) a 640 x 360 texture
        // reaches to (740, 410). The rows run clockwise from the top left.
        const SIZE size = unit->GetTextureSize();
        const float right = x + float(size.cx), bottom = y + float(size.cy);
        quad = XMFLOAT4X4(x, y, 0.0f, 1.0f, right, y, 0.0f, 1.0f, right, bottom, 0.0f, 1.0f, x, bottom, 0.0f, 1.0f);
    }
    unit->UpdateAreaSize(&quad, true, false);
    unit->UpdateMaxDesktopCount(maxDesktopCount);
    unit->SetGlobalLocked(globalLock);
    unit->UpdateGlobalVolume(globalVolume);
    // Prepares the border line and leaves it off; selection turns it on.
    unit->EnabledDrawLine(true);
    unit->EnabledDrawLine(false);
    unit->EnabledBackgrounp(false);
    if (unit->GetSpecifiedBgColor())
        unit->EnabledBackgrounp(true);
    unit->SetUniqUuid(QUuid::createUuid().toString(QUuid::WithBraces));
    if (fadeMs > 0)
        unit->SetImmediatelyFadeEffect(1);
    unit->updataScale(scale);
    return unit;
}

// Puts areas into the drawing order next to the one with offsetId. The list given is only read,
// and the signal carries its own copy.
void HD3DMainWindows::InsertUnits(AreaUnitList *items, int offsetId, bool after)
{
    if (!items)
        return;
    // Queued, so the signal is passed on from the event loop of this window's thread and not from
    // within the code that changes the selection.
    for (IHD3DAreaUnit *unit : *items)
        connect(unit, &IHD3DAreaUnitBase::SelectedStateChangedSignal, this,
                &HD3DWindows::AreaSelectedStateChangedSignal, Qt::QueuedConnection);
    unitLock.LockRun([&] {
        const auto offset = std::find_if(units.begin(), units.end(),
                                         [offsetId](IHD3DAreaUnitBase *unit) { return unit->GetId() == offsetId; });
        // With areas 1, 2, 3 and new ones 8, 9 at offset 2, after gives 1, 2, 8, 9, 3 and before
        // gives 1, 8, 9, 2, 3. An unknown id puts them at the very top or the very bottom.
        auto at = offset == units.end() ? (after ? units.end() : units.begin()) : (after ? offset + 1 : offset);
        units.insert(at, items->begin(), items->end());
    });
    // Emitted after unitLock is released, so a receiver called directly may use the unit list.
    emit InsertUnitItemsSignal(std::make_shared<AreaUnitList>(*items), offsetId, after);
}

// Deletes one area, or all for -1. With a delay the area stays in the list and is only marked.
// Once CheckDelayDeleteState reports the end, UpdateFrame emits ImmediatelyDeleteSignal for it.
void HD3DMainWindows::DeleteArea(int id, int delayMs)
{
    if (delayMs <= 0) {
        unitLock.LockRun([&] { DeleteAreaNow(id); });
        return;
    }
    UnitList chosen;
    if (id == -1)
        chosen = GetUnitItems();
    else if (IHD3DAreaUnitBase *unit = GetUnitItem(id))
        chosen.push_back(unit);
    for (IHD3DAreaUnitBase *unit : chosen) {
        if (unit->DelayDeletedState() != 0)
            continue; // a deletion under way is not restarted
        unit->SetDelayDeleteMilliSecond(delayMs);
        unit->DelayDeletedState(1);
        // Deselected at once, so drags and key operations no longer reach an area that is about to
        // go.
        unit->SetSelected(false);
        unit->SetCurrentSelected(false);
        if (delayMs < kFadeOutBelowMs)
            unit->SetImmediatelyFadeEffect(-1);
    }
}

// Moves areas from units to pendingDeletion, from where the next frame takes them; the caller
// holds unitLock. A source that still has mirrors is only flagged. With 5 mirroring 1, deleting 1
// hides it but keeps both, and deleting 5 then removes 5 and, through the second call, 1 as well.
void HD3DMainWindows::DeleteAreaNow(int id)
{
    // Everything leaves together, so no source has to wait for its mirrors.
    if (id == -1) {
        pendingDeletion.insert(pendingDeletion.end(), units.begin(), units.end());
        units.clear();
        return;
    }
    int sourceToDelete = 0;
    UnitList kept;
    for (IHD3DAreaUnitBase *unit : units) {
        if (unit->GetId() != id) {
            kept.push_back(unit);
        } else if (unit->GetRelateId() < 1 && HasMirror(unit->GetId())) {
            unit->DeletedFlag(true);
            kept.push_back(unit);
        } else {
            pendingDeletion.push_back(unit);
            if (unit->GetRelateId() >= 1) {
                IHD3DAreaUnitBase *source = LastWithId(units, unit->GetRelateId());
                if (source && source->DeletedFlag())
                    sourceToDelete = source->GetId();
            }
        }
    }
    // Must come before the second call: HasMirror looks in units and would still find the mirror
    // just removed. If the source has another mirror left, that call merely leaves it flagged.
    units.swap(kept);
    if (sourceToDelete != 0)
        DeleteAreaNow(sourceToDelete);
}

// Keeps an area's object alive after it leaves the canvas. Holds add up: each one is a separate
// entry and needs its own LetGoUnit.
void HD3DMainWindows::HoldUnit(IHD3DAreaUnitBase *unit)
{
    unitLock.LockRun([&] { heldUnits.push_back(unit); });
}

// Ends one hold. The area is passed on for freeing only if this was the last hold and it has left
// the canvas meanwhile. The next frame picks it up from letGo.
void HD3DMainWindows::LetGoUnit(IHD3DAreaUnitBase *unit)
{
    unitLock.LockRun([&] {
        const auto hold = std::find(heldUnits.begin(), heldUnits.end(), unit);
        if (hold == heldUnits.end())
            return;
        heldUnits.erase(hold);
        if (std::find(heldUnits.begin(), heldUnits.end(), unit) != heldUnits.end())
            return;
        const auto left = std::find(leftWhileHeld.begin(), leftWhileHeld.end(), unit);
        if (left == leftWhileHeld.end())
            return;
        leftWhileHeld.erase(left);
        letGo.push_back(unit);
    });
}

// Sorts the leaving areas: those not held may be freed, the held ones move to leftWhileHeld until
// their last hold ends. Areas let go since the last frame are added to the freeable ones. The
// caller holds unitLock.
HD3DWindows::UnitList HD3DMainWindows::TakeFreeable(const UnitList &leaving, UnitList &held)
{
    UnitList freeable;
    freeable.swap(letGo);
    for (IHD3DAreaUnitBase *unit : leaving) {
        if (std::find(heldUnits.begin(), heldUnits.end(), unit) != heldUnits.end()) {
            leftWhileHeld.push_back(unit);
            held.push_back(unit);
        } else {
            freeable.push_back(unit);
        }
    }
    return freeable;
}

// A mirror carries its source's id as its relate id; values below 1 mean that it has no source.
// Reads units, so unitLock must be held.
bool HD3DMainWindows::HasMirror(int sourceId) const
{
    return std::any_of(units.begin(), units.end(),
                       [sourceId](IHD3DAreaUnitBase *unit) { return unit->GetRelateId() == sourceId; });
}

// Returns a unit that belongs to the caller until AddSimulativeScreenUnits takes it, or null if it
// cannot be set up.
HSimulativeScreenUnit *HD3DMainWindows::CreateSimulativeScreenUnit(int id, XMFLOAT4X4 *corners)
{
    auto *unit = new HSimulativeScreenUnit(id, "");
    if (!InitCanvasUnit(*unit)) {
        delete unit;
        return nullptr;
    }
    unit->UpdateAreaSize(corners, true, false);
    unit->UpdateLineColor(kScreenLine, kSelectedLine);
    unit->EnabledDrawLine(true);
    unit->EnabledBackgrounp(true);
    return unit;
}

void HD3DMainWindows::AddSimulativeScreenUnits(std::vector<HSimulativeScreenUnit *> items)
{
    listsLock.LockRun([&] {
        // Skips the nulls that a failed creation leaves, so the loops over this list need not test
        // for them.
        std::copy_if(items.begin(), items.end(), std::back_inserter(simulativeScreenUnits),
                     [](HSimulativeScreenUnit *unit) { return unit != nullptr; });
    });
}

// Takes out the unit with this id as well as those whose owner screen has it; -1 takes all. They
// are not deleted here but handed to UpdateFrame, which frees them after its drawing.
void HD3DMainWindows::RemoveSimulativeScreenUnits(int id)
{
    listsLock.LockRun([&] {
        MoveOut(simulativeScreenUnits, screenUnitsToDelete, [id](HSimulativeScreenUnit *unit) {
            return id == -1 || unit->GetId() == id || unit->GetOwnerScreenId() == id;
        });
    });
}

std::vector<HSimulativeScreenUnit *> HD3DMainWindows::GetSimulativeScreenUnits()
{
    return listsLock.LockRun([&] { return simulativeScreenUnits; });
}

HSimulativeScreenUnit *HD3DMainWindows::FindSimulativeScreenUnit(int id)
{
    return listsLock.LockRun([&] { return LastWithId(simulativeScreenUnits, id); });
}

IHD3DAreaUnit *HD3DMainWindows::CreateSimulativeAreaUnit(int id, XMFLOAT4X4 *corners)
{
    auto *unit = new CentredTitleUnit(id, "");
    if (!InitCanvasUnit(*unit)) {
        delete unit;
        return nullptr;
    }
    unit->UpdateAreaSize(corners, true, false);
    unit->UpdateLineColor(kAreaLine, kSelectedLine);
    unit->EnabledDrawLine(true);
    // Its title is sized for the current zoom, not the unit's own initial one.
    unit->updataScale(scale);
    return unit;
}

void HD3DMainWindows::AddSimulativeAreaUnits(AreaUnitList items)
{
    listsLock.LockRun([&] {
        std::copy_if(items.begin(), items.end(), std::back_inserter(simulativeAreaUnits),
                     [](IHD3DAreaUnit *unit) { return unit != nullptr; });
    });
}

// The units only change lists: a frame may be drawing from a copy that still contains them, so
// UpdateFrame deletes them after it has drawn.
void HD3DMainWindows::RemoveSimulativeAreaUnits(int id)
{
    listsLock.LockRun([&] {
        MoveOut(simulativeAreaUnits, areaFramesToDelete,
                [id](IHD3DAreaUnit *unit) { return id == -1 || unit->GetId() == id; });
    });
}

// Copies the pointers, not the units, which still belong to the canvas.
HD3DMainWindows::AreaUnitList HD3DMainWindows::GetSimulativeAreaUnits()
{
    return listsLock.LockRun([&] { return simulativeAreaUnits; });
}

IHD3DAreaUnit *HD3DMainWindows::FindSimulativeAreaUnit(int id)
{
    return listsLock.LockRun([&] { return LastWithId(simulativeAreaUnits, id); });
}

// Acts on the simulated areas; the simulated screen units are not touched.
void HD3DMainWindows::ShowScreenTitle(bool show)
{
    listsLock.LockRun([&] {
        for (IHD3DAreaUnit *unit : simulativeAreaUnits)
            unit->ShowAreaTitle(show);
    });
}

// Several areas may show the same resource, and each of them is reloaded. The canvas's pause state
// goes along with the call.
void HD3DMainWindows::ReloadResource(QString resourceId, bool keepPosition)
{
    for (IHD3DAreaUnitBase *unit : GetUnitItems()) {
        if (unit->ResourceId() == resourceId)
            unit->Reload(keepPosition, paused);
    }
}

// Passes a source's texture views on to each area that mirrors it. This is why DeleteAreaNow keeps
// a deleted source while mirrors remain. Here width and height are the arguments, not the canvas
// size they hide.
void HD3DMainWindows::SyncTextureResourceViews(int sourceId, int format, int width, int height,
                                               ID3D11ShaderResourceView **views, int viewCount, int textureMode,
                                               int pageWidth, int pageHeight)
{
    for (IHD3DAreaUnitBase *unit : GetUnitItems()) {
        if (unit->GetRelateId() == sourceId)
            unit->SyncTextureResourceViews(format, width, height, views, viewCount, textureMode, pageWidth,
                                           pageHeight);
    }
}

} // namespace Lumo
