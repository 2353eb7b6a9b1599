/*
 * Sets up the preview canvas's device, background and fixed units, and manages the lists of
 * screens, sub-screens and areas. Init has to come first, because units are initialised on the
 * device it creates. A unit then follows one path: Create makes and dresses it, Append lists it
 * under canvasLock, and Remove takes it off under the same lock and hands it to delayed deletion.
 * The public methods for each kind are thin wrappers round these templates, so a rule changed in a
 * template changes for all three kinds.
 */
#include "HD3DScreenWindows.h"

#include "HD3DFailureLog.h"
#include "HFrameConstants.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>
#include <type_traits>

using namespace DirectX;

namespace Lumo {

namespace {

const char kBackgroundFile[] = "/Textures/background.bmp";
const XMFLOAT4 kBackgroundColour{0.11f, 0.11f, 0.11f, 1.0f};
const XMFLOAT4 kTransparent{0.0f, 0.0f, 0.0f, 0.0f};
const XMFLOAT4 kGuideLine{240.0f / 255.0f, 134.0f / 255.0f, 80.0f / 255.0f, 1.0f};
const XMFLOAT4 kSelectedLine{0.0f, 1.0f, 0.0f, 1.0f};
const XMFLOAT4 kScreenLine{0.843f, 0.843f, 0.843f, 1.0f};
const XMFLOAT4 kAreaLine{1.0f, 0.0f, 0.0f, 1.0f};
// The background's texture is drawn as it is, without the area effects.
constexpr int kBackgroundRenderMode = -1;
// Finish mode 2 with the played flag set: a unit that draws nothing.
constexpr int kHiddenFinishMode = 2;
constexpr float kCanvasFrameSide = 65535.0f;

// The matrix serves as a container, not a transform: each row is one corner as (x, y, 0, 1),
// running left-top, right-top, right-bottom, left-bottom. Rectangle(0, 0, 1920, 1080) holds (0,
// 0), (1920, 0), (1920, 1080) and (0, 1080). UpdateAreaSize takes its corners in this form.
XMFLOAT4X4 Rectangle(float left, float top, float right, float bottom)
{
    return XMFLOAT4X4(left, top, 0.0f, 1.0f, right, top, 0.0f, 1.0f, right, bottom, 0.0f, 1.0f, left, bottom, 0.0f,
                      1.0f);
}

// The background's block: canvas size and the fixed window projection.
HFrameConstants BackgroundBlock(int width, int height)
{
    HFrameConstants block;
    block.width = width;
    block.height = height;
    // Maps window pixels to clip space with y turned upwards. For 1920 x 1080 the pixel (0, 0)
    // goes to (-1, 1) and (1920, 1080) to (1, -1). Neither scroll offset nor zoom enters, which
    // keeps the picture still while the units move.
    const XMMATRIX projection = XMMatrixTranslation(0.0f, 0.0f, 0.0f)
        * XMMatrixScaling(2.0f / float(width), -2.0f / float(height), 1.0f) * XMMatrixTranslation(-1.0f, 1.0f, 0.0f);
    XMStoreFloat4x4(&block.projection, projection);
    return block;
}

// Declared without a body, so Create does not link for a unit type that has no specialisation
// below.
template<typename Unit>
void Dress(Unit &unit, float scale);

template<>
void Dress(HSimulativeScreenUnit &unit, float scale)
{
    unit.UpdateLineColor(kScreenLine, kSelectedLine);
    unit.EnabledDrawLine(true);
    unit.EnabledBackgrounp(true);
    unit.updataScale(scale);
}

// The scale is left unused: sub-screens do not follow the canvas's zoom factor, here or in
// SetScale.
template<>
void Dress(HSimulativeSubScreenUnit &unit, float)
{
    unit.UpdateLineColor(kScreenLine, kSelectedLine);
    unit.EnabledDrawLine(true);
    unit.EnabledBackgrounp(true);
}

template<>
void Dress(HSimulativeAreaUnit &unit, float scale)
{
    unit.UpdateLineColor(kAreaLine, kSelectedLine);
    unit.EnabledDrawLine(true);
    unit.updataScale(scale);
}

} // namespace

// The folder is the executable's, which Qt knows only once the QCoreApplication exists.
HD3DScreenWindows::HD3DScreenWindows(QObject *parent, float scale)
    : HD3DScreenWindows(parent, scale, QCoreApplication::applicationDirPath())
{
}

HD3DScreenWindows::HD3DScreenWindows(QObject *parent, float scale, const QString &applicationFolder)
    : HD3DWindows(parent, scale, applicationFolder)
{
}

// Listed units are deleted at once, without the delay Remove gives them, so the render thread must
// have stopped drawing this canvas before it is destroyed.
HD3DScreenWindows::~HD3DScreenWindows()
{
    delete selectionBox;
    selectionBox = nullptr;
    delete background;
    background = nullptr;
    backgroundConstants.Reset();
    DeleteListedUnits();
    // The reference units are the dialog's; the guide and frame units go with the
    // members, after the removal worker has been joined.
}

HRESULT HD3DScreenWindows::Init(HWND window)
{
    nativeWindow = window;
    const HRESULT result = InitDevice(nullptr, false);
    if (FAILED(result))
        return result;
    // Both need the device made above. Their results are not passed on: a canvas without a
    // background still counts as initialised.
    InitiBackGround();
    InitGuideUnits();
    return result;
}

// The new unit is built aside and replaces the old background only at the end. If InitCanvasUnit
// fails, the old one stays; if the picture or the buffer fails, the background becomes null and
// the result is still true.
bool HD3DScreenWindows::InitiBackGround()
{
    auto *unit = new IHD3DAreaUnit(0, "", nullptr);
    if (!InitCanvasUnit(*unit)) {
        delete unit;
        return false;
    }
    const std::wstring picture = (applicationFolder + kBackgroundFile).toStdWString();
    if (!unit->UpdateTexture(picture.c_str())) {
        delete unit;
        unit = nullptr;
    } else {
        unit->RenderMode(kBackgroundRenderMode);
        unit->UpdateBackColor(kBackgroundColour);
        XMFLOAT4X4 corners = Rectangle(0.0f, 0.0f, float(width), float(height));
        unit->UpdateAreaSize(&corners, true, true);

        const HFrameConstants block = BackgroundBlock(width, height);
        D3D11_BUFFER_DESC desc = {};
        // Direct3D 11 accepts a constant buffer only when its size is a multiple of 16 bytes, so
        // HFrameConstants must keep to that when fields are added.
        desc.ByteWidth = sizeof(block);
        desc.Usage = D3D11_USAGE_DEFAULT;
        desc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
        D3D11_SUBRESOURCE_DATA data = {};
        data.pSysMem = &block;
        // GetAddressOf does not release what the pointer holds, so without this reset a second
        // call would leak the earlier buffer.
        backgroundConstants.Reset();
        const HRESULT hr = d3d.device->CreateBuffer(&desc, &data, backgroundConstants.GetAddressOf());
        if (FAILED(hr)) {
            LUMO_LOG_FAILED(HLogLevel::Error, "d3dDevice->CreateBuffer failed({}); [{}:{}:{}]", hr);
            delete unit;
            unit = nullptr;
        }
    }
    delete background;
    background = unit;
    return true;
}

// The selection box is built before the old one is deleted, so a failed initialisation leaves the
// old box in place. The guide lines and the frame are members and are only set up again.
bool HD3DScreenWindows::InitGuideUnits()
{
    auto *box = new IHD3DAreaUnit(0, "", nullptr);
    if (!InitCanvasUnit(*box)) {
        delete box;
        return false;
    }
    box->UpdateBackColor(kTransparent);
    XMFLOAT4X4 boxCorners = Rectangle(0.0f, 0.0f, float(width), float(height));
    box->UpdateAreaSize(&boxCorners, true, false);
    box->EnabledDrawLine(true);
    delete selectionBox;
    selectionBox = box;

    for (IHD3DAreaUnit &guide : guideLines) {
        InitCanvasUnit(guide);
        guide.UpdateMaxDesktopCount(desktopCount);
        guide.UpdateLineColor(kGuideLine, kSelectedLine);
        guide.EnabledDrawLine(true);
        XMFLOAT4X4 corners = Rectangle(100.0f, 100.0f, float(width) + 100.0f, float(height) + 100.0f);
        guide.UpdateAreaSize(&corners, true, false);
        // Mode and flag together keep the guide line out of sight until PlaceGuideLine shows it.
        guide.SetPlayFinishMode(kHiddenFinishMode);
        guide.SetPlayFinished(true);
    }

    InitCanvasUnit(canvasFrame);
    canvasFrame.UpdateMaxDesktopCount(desktopCount);
    // The frame is a fixed square from the origin, independent of the window's size.
    XMFLOAT4X4 frameCorners = Rectangle(0.0f, 0.0f, kCanvasFrameSide, kCanvasFrameSide);
    canvasFrame.UpdateAreaSize(&frameCorners, true, false);
    return true;
}

// Only stores the number. The guide lines and the canvas frame take it when InitGuideUnits runs,
// so it must be set before Init to reach them.
void HD3DScreenWindows::SetMaxDesktopCount(int count)
{
    desktopCount = count;
}

void HD3DScreenWindows::SetGlobalLock(bool locked)
{
    globalLock = locked;
}

void HD3DScreenWindows::SetRotationEnabled(bool enabled)
{
    rotationEnabled = enabled;
}

// The unit is in no list yet, so it belongs to the caller until one of the Add methods takes it.
// Null means that its initialisation failed and it was already deleted.
template<typename Unit>
Unit *HD3DScreenWindows::Create(int id, XMFLOAT4X4 *corners)
{
    auto *unit = new Unit(id, "");
    if (!InitCanvasUnit(*unit)) {
        delete unit;
        return nullptr;
    }
    unit->UpdateMaxDesktopCount(desktopCount);
    unit->UpdateAreaSize(corners, true, false);
    Dress(*unit, scale);
    return unit;
}

HSimulativeScreenUnit *HD3DScreenWindows::CreateScreenUnit(int id, XMFLOAT4X4 *corners)
{
    return Create<HSimulativeScreenUnit>(id, corners);
}

HSimulativeSubScreenUnit *HD3DScreenWindows::CreateSubScreenUnit(int id, XMFLOAT4X4 *corners)
{
    return Create<HSimulativeSubScreenUnit>(id, corners);
}

HSimulativeAreaUnit *HD3DScreenWindows::CreateAreaUnit(int id, XMFLOAT4X4 *corners)
{
    return Create<HSimulativeAreaUnit>(id, corners);
}

HSimulativeScreenUnit *HD3DScreenWindows::AddScreenUnit(int id, XMFLOAT4X4 *corners)
{
    HSimulativeScreenUnit *unit = CreateScreenUnit(id, corners);
    // A failed creation needs no test here, because Append drops null pointers.
    AddScreenUnits({unit});
    return unit;
}

HSimulativeSubScreenUnit *HD3DScreenWindows::AddSubScreenUnit(int id, XMFLOAT4X4 *corners)
{
    HSimulativeSubScreenUnit *unit = CreateSubScreenUnit(id, corners);
    AddSubScreenUnits({unit});
    return unit;
}

HSimulativeAreaUnit *HD3DScreenWindows::AddAreaUnit(int id, XMFLOAT4X4 *corners)
{
    HSimulativeAreaUnit *unit = CreateAreaUnit(id, corners);
    // The anchor is set before the unit is listed, so no frame draws it with another one. Areas
    // made with CreateAreaUnit alone do not get this setting.
    if (unit)
        unit->titleAnchor = HSimulativeAreaUnit::kCentredTitle;
    AddAreaUnits({unit});
    return unit;
}

// Duplicates are not looked for: a unit must be added once, or it would be drawn from two entries
// and deleted twice.
template<typename Unit>
void HD3DScreenWindows::Append(std::vector<Unit *> &list, const std::vector<Unit *> &units)
{
    canvasLock.LockRun([&] {
        std::copy_if(units.begin(), units.end(), std::back_inserter(list), [](Unit *unit) { return unit; });
    });
}

void HD3DScreenWindows::AddScreenUnits(const ScreenUnits &units)
{
    Append(screenUnits, units);
}

void HD3DScreenWindows::AddSubScreenUnits(const SubScreenUnits &units)
{
    Append(subScreenUnits, units);
}

void HD3DScreenWindows::AddAreaUnits(const AreaUnits &units)
{
    Append(areaUnits, units);
}

// Takes the matching units off the list under the lock and deletes them later. An id of -1 matches
// every unit, so it cannot serve as the id of a single one.
template<typename Unit>
void HD3DScreenWindows::Remove(std::vector<Unit *> &list, UnitKind kind, int id)
{
    std::vector<IHD3DAreaUnitBase *> removed;
    canvasLock.LockRun([&] {
        const auto leaving = [id](Unit *unit) { return id == -1 || unit->GetId() == id; };
        // The partition keeps the drawing order of the units that stay and gathers the leaving
        // ones intact at the end, which std::remove_if would not promise. With ids 3, 5, 3, 7 and
        // id 3, the list keeps 5, 7 and both 3s are removed.
        const auto kept = std::stable_partition(list.begin(), list.end(), [&](Unit *unit) { return !leaving(unit); });
        removed.assign(kept, list.end());
        list.erase(kept, list.end());
        const bool currentLeft = id == -1
            ? currentKind == kind
            : std::find(removed.begin(), removed.end(), static_cast<IHD3DAreaUnitBase *>(currentUnit)) != removed.end();
        // Done while the unit still exists, so currentUnit never points at one that has been
        // deleted.
        if (currentUnit && currentLeft)
            SetCurrentUnit(nullptr);
    });
    // A frame may still be drawing from a copy of the list taken before the removal, which is why
    // the units are not deleted here.
    if (!removed.empty())
        removedUnits.Delete(std::move(removed));
}

void HD3DScreenWindows::RemoveScreenUnits(int id)
{
    Remove(screenUnits, UnitKind::Screen, id);
}

void HD3DScreenWindows::RemoveSubScreenUnits(int id)
{
    Remove(subScreenUnits, UnitKind::SubScreen, id);
}

void HD3DScreenWindows::RemoveAreaUnits(int id)
{
    Remove(areaUnits, UnitKind::Area, id);
}

// The lambda returns by value, so the copy is complete before the lock is released. Only the
// pointers are copied: the units stay the canvas's and go some time after their removal.
template<typename Unit>
std::vector<Unit *> HD3DScreenWindows::Copy(const std::vector<Unit *> &list)
{
    return canvasLock.LockRun([&] { return list; });
}

HD3DScreenWindows::ScreenUnits HD3DScreenWindows::GetScreenUnits()
{
    return Copy(screenUnits);
}

HD3DScreenWindows::SubScreenUnits HD3DScreenWindows::GetSubScreenUnits()
{
    return Copy(subScreenUnits);
}

HD3DScreenWindows::AreaUnits HD3DScreenWindows::GetAreaUnits()
{
    return Copy(areaUnits);
}

// The lock covers the search, not the use of the result, so the pointer is good only as long as
// the unit is not removed.
template<typename Unit>
Unit *HD3DScreenWindows::Find(const std::vector<Unit *> &list, int id)
{
    return canvasLock.LockRun([&]() -> Unit * {
        const auto found = std::find_if(list.begin(), list.end(), [id](Unit *unit) { return unit->GetId() == id; });
        return found == list.end() ? nullptr : *found;
    });
}

HSimulativeScreenUnit *HD3DScreenWindows::FindScreenUnit(int id)
{
    return Find(screenUnits, id);
}

HSimulativeSubScreenUnit *HD3DScreenWindows::FindSubScreenUnit(int id)
{
    return Find(subScreenUnits, id);
}

HSimulativeAreaUnit *HD3DScreenWindows::FindAreaUnit(int id)
{
    return Find(areaUnits, id);
}

void HD3DScreenWindows::SetScreenHidden(int id, bool hidden)
{
    canvasLock.LockRun([&] {
        // Every screen of the id is changed, not just the first one as in UpdateAreaState.
        for (HSimulativeScreenUnit *unit : screenUnits) {
            if (id == -1 || unit->GetId() == id)
                unit->SetHide(hidden);
        }
    });
}

// All three lists are copied under one lock, so the snapshot cannot mix states from before and
// after an edit. Its order decides which unit is found first when kinds share an id.
std::vector<IHD3DAreaUnit *> HD3DScreenWindows::AllUnits()
{
    return canvasLock.LockRun([&] {
        std::vector<IHD3DAreaUnit *> all(screenUnits.begin(), screenUnits.end());
        all.insert(all.end(), subScreenUnits.begin(), subScreenUnits.end());
        all.insert(all.end(), areaUnits.begin(), areaUnits.end());
        return all;
    });
}

// An id is looked up across all kinds and the first match ends the search: if a screen and an area
// both have id 4, only the screen is updated. An unknown id changes nothing. The units are updated
// from a snapshot, without holding canvasLock.
void HD3DScreenWindows::UpdateAreaState(int id, IHAreaStateModel *newState, IHAreaStateModel *restoreState)
{
    for (IHD3DAreaUnitBase *unit : AllUnits()) {
        if (id == -1) {
            unit->UpdateAreaState(newState, restoreState);
        } else if (unit->GetId() == id) {
            unit->UpdateAreaState(newState, restoreState);
            return;
        }
    }
}

// Meant for the destructor: between the deletions and the clearing the lists still hold pointers
// to deleted units, so no frame or lookup may run meanwhile.
void HD3DScreenWindows::DeleteListedUnits()
{
    for (IHD3DAreaUnitBase *unit : AllUnits())
        delete unit;
    canvasLock.LockRun([&] {
        screenUnits.clear();
        subScreenUnits.clear();
        areaUnits.clear();
    });
}

} // namespace Lumo
