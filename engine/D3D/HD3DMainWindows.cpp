#include "HD3DMainWindows.h"

#include "HAreaCursor.h"
#include "HD3DDeviceSetup.h"
#include "plugin/IStagelinkPlugin.h"

#include <d3dx11.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMetaObject>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>
#include <wrl/client.h>

#include <algorithm>
#include <chrono>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

using namespace DirectX;
using Microsoft::WRL::ComPtr;

namespace Lumo {

namespace {

constexpr auto kFrameWait = std::chrono::milliseconds(500);
const XMFLOAT4 kCyan{0.0f, 1.0f, 1.0f, 1.0f};
const XMFLOAT4 kGuideLine{240.0f / 255.0f, 134.0f / 255.0f, 80.0f / 255.0f, 1.0f};
const XMFLOAT4 kGuideSelectedLine{0.0f, 1.0f, 0.0f, 1.0f};
// The canvas origin (300, 300) and a square of 65535 canvas pixels from it.
constexpr float kCanvasOrigin = 300.0f;
constexpr float kCanvasEnd = 65835.0f;
// Finish mode 2 with the played flag set: a unit that draws nothing.
constexpr int kHiddenFinishMode = 2;
const XMFLOAT4 kScreenLine{0.843f, 0.843f, 0.843f, 1.0f};
const XMFLOAT4 kAreaLine{1.0f, 0.0f, 0.0f, 1.0f};
const XMFLOAT4 kSelectedLine{0.0f, 1.0f, 0.0f, 1.0f};
const FLOAT kCanvasClear[4] = {0.0549f, 0.0627f, 0.0745f, 1.0f};
const FLOAT kScreenshotClear[4] = {0.0f, 0.0f, 0.0f, 1.0f};
const FLOAT kBlendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
// CheckDelayDeleteState's answer once a delayed deletion has run its course.
constexpr int kDelayedDeletionDone = 4;
// Shorter delays fade the area out.
constexpr int kFadeOutBelowMs = 500;
constexpr int kEmptyScreenshotSide = 240;
constexpr qint64 kNsPerSecond = 1'000'000'000;
// Screen pixels around a selected area's border that resize it, and around its
// corners that rotate it.
constexpr float kBorderTolerance = 3.0f;
constexpr float kCornerTolerance = 10.0f;
constexpr qint64 kDoubleClickUs = 400000;
// A ctrl drag shorter than this (canvas pixels) is no copy.
constexpr double kCopyDistance = 50.0;
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

struct CursorImage {
    int key;
    const char *file;
};
const CursorImage kCursorImages[] = {{1, "/images/Cursor/move_arrows.png"},
                                     {2, "/images/Cursor/size_arrows.png"},
                                     {3, "/images/Cursor/rotate_arrows.png"}};

// Corners top-left, top-right, bottom-right, bottom-left of an upright rectangle.
XMFLOAT4X4 Rectangle(float left, float top, float right, float bottom)
{
    return XMFLOAT4X4(left, top, 0.0f, 0.0f, right, top, 0.0f, 0.0f, right, bottom, 0.0f, 0.0f, left, bottom, 0.0f,
                      0.0f);
}

void LayOut(IHD3DAreaUnit &unit, XMFLOAT4X4 corners)
{
    unit.UpdateAreaSize(&corners, true, false);
}

// A framed unit lays its frame out again as well.
void Rescale(IHD3DAreaUnitBase *unit, float scale)
{
    if (auto *framed = qobject_cast<IHD3DAreaUnit *>(unit))
        framed->updataScale(scale);
    else
        unit->updataScale(scale);
}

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
        XMFLOAT4X4 corners = GetVertex();
        const float centreX = (corners.m[0][0] + corners.m[1][0] + corners.m[2][0] + corners.m[3][0]) / 4.0f;
        const float centreY = (corners.m[0][1] + corners.m[1][1] + corners.m[2][1] + corners.m[3][1]) / 4.0f;
        const float dx = centreX - corners.m[0][0] - kInset - float(width) / (scale * kShrink);
        const float dy = centreY - corners.m[0][1] - kInset - float(height) / (scale * kShrink);
        for (auto &corner : corners.m) {
            corner[0] += dx;
            corner[1] += dy;
        }
        UpdateAreaTitleSize_(width, height, corners);
    }
};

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
    const auto firstMoved = std::stable_partition(list.begin(), list.end(), [&](Unit *unit) { return !pick(unit); });
    out.insert(out.end(), firstMoved, list.end());
    list.erase(firstMoved, list.end());
}

bool SamePoint(const POINTF &a, const POINTF &b)
{
    return std::memcmp(&a, &b, sizeof(POINTF)) == 0;
}

POINTF CornerOf(const XMFLOAT4X4 &corners, int index)
{
    return POINTF{corners.m[index % 4][0], corners.m[index % 4][1]};
}

float Degrees(POINTF from, POINTF to)
{
    return float(HD3DAreaBase::VertorDegrees(from, to));
}

// The direction a handle faces: an edge's normal, a corner's outer bisector.
// Corners run TL, TR, BR, BL; handles 1 left, 3 top, 5 right, 7 bottom and
// 2 TL, 4 TR, 6 BR, 8 BL.
float HandleAngle(const XMFLOAT4X4 &corners, int handle)
{
    if (handle % 2 == 1) {
        const int first = (handle / 2 + 3) % 4;
        return Degrees(CornerOf(corners, first), CornerOf(corners, first + 1)) + 90.0f;
    }
    const int corner = handle / 2 - 1;
    float a1 = Degrees(CornerOf(corners, corner + 3), CornerOf(corners, corner));
    const float a2 = Degrees(CornerOf(corners, corner), CornerOf(corners, corner + 1));
    if (a2 > a1)
        a1 += 360.0f;
    return (a1 + a2) / 2.0f + 90.0f;
}

bool IsCorner(int handle)
{
    return handle >= 2 && handle <= 8 && handle % 2 == 0;
}

// The handle of a selected area near point: a border within 3 screen pixels
// resizes (mode 2), a corner within 10 outside them rotates (mode 3); -1 else.
int HandleMode(IHD3DAreaUnitBase *unit, POINTF point, float scale, int &handle, float &angle)
{
    handle = unit->InVertexBorder(point, kBorderTolerance / scale);
    if (handle == IHD3DAreaUnitBase::Outside) {
        handle = unit->InVertexBorder(point, kCornerTolerance / scale);
        if (!IsCorner(handle))
            return -1;
        angle = HandleAngle(unit->GetVertex(), handle);
        return HAreaCursor::Rotate;
    }
    if (handle < IHD3DAreaUnitBase::Left || handle > IHD3DAreaUnitBase::BottomLeft)
        return -1;
    angle = HandleAngle(unit->GetVertex(), handle);
    return HAreaCursor::Resize;
}

const XMFLOAT4 kGuideYellow{1.0f, 1.0f, 0.0f, 1.0f};

XMFLOAT2 Float2(POINTF p)
{
    return XMFLOAT2(p.x, p.y);
}

XMFLOAT2 Minus(XMFLOAT2 a, XMFLOAT2 b)
{
    return XMFLOAT2(a.x - b.x, a.y - b.y);
}

float Length(XMFLOAT2 v)
{
    return std::hypot(v.x, v.y);
}

void Translate(IHD3DAreaUnitBase *unit, XMFLOAT2 by)
{
    unit->AdjustAreaSize(POINTF{by.x, by.y}, IHD3DAreaUnitBase::Inside, false);
}

void DragHandle(IHD3DAreaUnitBase *unit, int handle, XMFLOAT2 to)
{
    unit->AdjustAreaSize(POINTF{to.x, to.y}, IHD3DAreaUnitBase::HBorderIndex(handle), false);
}

// A corner candidate: its line is one point, whole pixels compared.
bool IsCornerCandidate(const SnapCandidate &c)
{
    return int(c.lineStart.x) == int(c.lineEnd.x) && int(c.lineStart.y) == int(c.lineEnd.y);
}

HSnapGeometry::Segment SegmentOf(const SnapCandidate &c)
{
    return HSnapGeometry::Segment{c.lineStart, c.lineEnd};
}

// The corners a resize handle moves: one for a corner, both ends of an edge.
const int kHandlePoints[9][2] = {{0, 0}, {0, 3}, {0, -1}, {0, 1}, {1, -1}, {1, 2}, {2, -1}, {2, 3}, {3, -1}};

} // namespace

HD3DMainWindows::HD3DMainWindows(QObject *parent, float scale)
    : HD3DMainWindows(parent, scale, QCoreApplication::applicationDirPath())
{
}

HD3DMainWindows::HD3DMainWindows(QObject *parent, float scale, const QString &applicationFolder)
    : HD3DWindows(parent, scale, applicationFolder)
{
    LoadCursorImages();
    LoadAreaPlugins();
}

HD3DMainWindows::~HD3DMainWindows()
{
    delete rubberBand;
    rubberBand = nullptr;
    DeleteSimulativeUnits();
    customCursor.reset();
    cursorImages.clear();
    // The bounds unit, then the snap guides, go with the members; the area
    // units with the base.
}

void HD3DMainWindows::LoadCursorImages()
{
    for (const CursorImage &image : kCursorImages) {
        QImage loaded(applicationFolder + image.file);
        if (!loaded.isNull())
            cursorImages[image.key] = loaded;
    }
}

HRESULT HD3DMainWindows::Init(HWND window, IDXGIAdapter *adapter, const DXGI_OUTPUT_DESC *output, bool fullScreen)
{
    if (output) {
        outputDesc = *output;
        width = output->DesktopCoordinates.right - output->DesktopCoordinates.left;
        height = output->DesktopCoordinates.bottom - output->DesktopCoordinates.top;
    }
    nativeWindow = window;

    HRESULT result = E_FAIL;
    QEventLoop waiting;
    std::atomic<bool> finished{false};
    QFuture<void> setUp = QtConcurrent::run([&] {
        result = InitDevice(adapter, fullScreen);
        if (SUCCEEDED(result)) {
            InitGuideUnits();
            InitAxisUnits();
        }
        finished = true;
        // Queued: a quit that comes before the loop runs waits for it.
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (!finished)
        waiting.exec();
    setUp.waitForFinished();
    return result;
}

bool HD3DMainWindows::InitAuxiliary(IHD3DAreaUnitBase &unit)
{
    return unit.Init(nullptr, width, height, d3d.device, d3d.context, deviceLock, 0);
}

std::unique_ptr<IHD3DAreaUnit> HD3DMainWindows::NewAuxiliary()
{
    auto unit = std::make_unique<IHD3DAreaUnit>(0, "", nullptr);
    unit->moveToThread(thread());
    return unit;
}

void HD3DMainWindows::InitGuideUnits()
{
    const float w = float(width), h = float(height);
    std::unique_ptr<IHD3DAreaUnit> band = NewAuxiliary();
    if (!InitAuxiliary(*band))
        return;
    LayOut(*band, Rectangle(0.0f, 0.0f, w, h));
    band->UpdateBackColor(kCyan);
    band->EnabledDrawLine(true);
    delete rubberBand;
    rubberBand = band.release();

    for (IHD3DAreaUnit &guide : snapGuides) {
        if (!InitAuxiliary(guide))
            continue;
        guide.UpdateMaxDesktopCount(maxDesktopCount);
        guide.UpdateLineColor(kGuideLine, kGuideSelectedLine);
        guide.EnabledDrawLine(true);
        LayOut(guide, Rectangle(100.0f, 0.0f, w + 100.0f, h + 100.0f));
        guide.SetPlayFinishMode(kHiddenFinishMode);
        guide.SetPlayFinished(true);
    }

    if (InitAuxiliary(canvasBounds)) {
        canvasBounds.UpdateMaxDesktopCount(maxDesktopCount);
        LayOut(canvasBounds, Rectangle(kCanvasOrigin, kCanvasOrigin, kCanvasEnd, kCanvasEnd));
    }
}

void HD3DMainWindows::InitAxisUnits()
{
    for (std::shared_ptr<IHD3DAreaUnit> &slot : axisUnits) {
        std::shared_ptr<IHD3DAreaUnit> axis = NewAuxiliary();
        if (!InitAuxiliary(*axis))
            return; // a failed first axis leaves neither, a failed second only the first
        axis->EnabledBackgrounp(true);
        LayOut(*axis, Rectangle(0.0f, 0.0f, float(width), float(height)));
        axis->UpdateBackColor(kCyan);
        axis->EnabledDrawLine(true);
        slot = std::move(axis);
    }
}

void HD3DMainWindows::UpdateMaxDesktopCount(int count)
{
    maxDesktopCount = count;
    for (IHD3DAreaUnitBase *unit : GetUnitItems())
        unit->UpdateMaxDesktopCount(count);
}

void HD3DMainWindows::ScrollEvent(int x, int y)
{
    origin = XMFLOAT2(float(x), float(y));
    RebuildView();
}

void HD3DMainWindows::SetScale(float newScale)
{
    if (newScale == scale)
        return;
    scale = newScale;
    RebuildView();
    for (IHD3DAreaUnitBase *unit : GetUnitItems())
        Rescale(unit, newScale);
    for (IHD3DAreaUnit *unit : GetSimulativeAreaUnits())
        unit->updataScale(newScale);
}

// The render thread uploads the block under the device lock, so it is never
// read half rebuilt.
void HD3DMainWindows::RebuildView()
{
    const auto rebuild = [this] {
        ComputeFrameConstants();
        frameConstantsDirty = true;
    };
    if (deviceLock)
        deviceLock->LockRun(rebuild);
    else
        rebuild();
}

void HD3DMainWindows::UpdateGlobalLock(bool locked)
{
    globalLock = locked;
    for (IHD3DAreaUnitBase *unit : GetUnitItems())
        unit->SetGlobalLocked(locked);
}

void HD3DMainWindows::UpdateGlobalVolume(int volume)
{
    globalVolume = volume;
    for (IHD3DAreaUnitBase *unit : GetUnitItems())
        unit->UpdateGlobalVolume(volume);
}

HD3DWindows::UnitList HD3DMainWindows::OperableUnits()
{
    UnitList snapshot;
    unitLock.LockRun([&] {
        std::copy_if(units.begin(), units.end(), std::back_inserter(snapshot),
                     [](IHD3DAreaUnitBase *unit) { return unit->Operability(); });
    });
    return snapshot;
}

IHD3DAreaUnitBase *HD3DMainWindows::TopmostAt(const UnitList &snapshot, POINTF point)
{
    const auto found = std::find_if(snapshot.rbegin(), snapshot.rend(),
                                    [&](IHD3DAreaUnitBase *unit) { return unit->InVertex(point); });
    return found == snapshot.rend() ? nullptr : *found;
}

void HD3DMainWindows::SelectArea(int id, bool exclusive, bool select)
{
    const UnitList snapshot = OperableUnits();
    if (snapshot.empty())
        return;
    IHD3DAreaUnitBase *candidate = nullptr;
    bool currentFound = false;
    const auto target = std::find_if(snapshot.begin(), snapshot.end(),
                                     [id](IHD3DAreaUnitBase *unit) { return unit->GetId() == id; });
    if (target != snapshot.end()) {
        // One area is current at a time: it leads every drag of the selection.
        if (select) {
            for (IHD3DAreaUnitBase *unit : snapshot)
                unit->SetCurrentSelected(false);
        }
        (*target)->SetSelected(select);
        (*target)->SetCurrentSelected(select);
        if (!select)
            candidate = *target;
        currentFound = select;
    }
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        IHD3DAreaUnitBase *unit = *it;
        if (!candidate && unit->CurrentSelected())
            candidate = unit;
        if (exclusive && select && unit->GetId() != id) {
            unit->SetSelected(false);
            unit->SetCurrentSelected(false);
        }
        if (!currentFound && unit->CurrentSelected())
            currentFound = true;
    }
    if (!candidate)
        candidate = snapshot.back();
    if (!currentFound)
        candidate->SetCurrentSelected(true);
    emit SelectedAreaChangedSignal(id);
}

void HD3DMainWindows::MousePress(float x, float y, int button, bool ctrl)
{
    rubberBandShown = false;
    rubberBandArmed = false;
    if (button == kLeftButton)
        PressLeft(POINTF{x, y}, ctrl);
    else if (button == kRightButton)
        PressRight(POINTF{x, y}, ctrl);
}

void HD3DMainWindows::PressLeft(POINTF point, bool ctrl)
{
    const UnitList snapshot = OperableUnits();
    movedSincePress = false;
    pressPoint = currentPoint = point;
    UnitList selected;
    std::copy_if(snapshot.begin(), snapshot.end(), std::back_inserter(selected),
                 [](IHD3DAreaUnitBase *unit) { return unit->GetSelected(); });
    if (ctrl) {
        IHD3DAreaUnitBase *hit = TopmostAt(snapshot, point);
        if (!hit)
            return;
        if (selected.size() == 1 && hit->GetSelected()) {
            ctrlToggleHandled = false; // the release decides
        } else {
            SelectArea(hit->GetId(), false, !hit->GetSelected());
            ctrlToggleHandled = true;
        }
        return;
    }
    if (selected.size() == 1 && PressHandle(selected.front(), point))
        return;
    if (!selected.empty()
        && std::any_of(selected.begin(), selected.end(), [&](IHD3DAreaUnitBase *unit) { return unit->InVertex(point); }))
        return;
    IHD3DAreaUnitBase *hit = TopmostAt(snapshot, point);
    SelectArea(hit ? hit->GetId() : 0, true, true);
    if (!hit)
        rubberBandArmed = true;
}

bool HD3DMainWindows::PressHandle(IHD3DAreaUnitBase *selected, POINTF point)
{
    int handle = 0;
    float angle = 0.0f;
    const int mode = HandleMode(selected, point, scale, handle, angle);
    if (mode != -1) {
        rotating = mode == HAreaCursor::Rotate;
        borderIndex = handle;
    }
    SetAreaCursor(mode, angle);
    return mode != -1;
}

void HD3DMainWindows::PressRight(POINTF point, bool ctrl)
{
    rightPressPoint = point;
    const UnitList snapshot = OperableUnits();
    IHD3DAreaUnitBase *hit = TopmostAt(snapshot, point);
    if (ctrl) {
        if (hit)
            SelectArea(hit->GetId(), true, !hit->GetSelected());
        return;
    }
    SelectArea(hit ? hit->GetId() : 0, true, true);
}

int HD3DMainWindows::MouseRelease(float x, float y, int button, bool ctrl)
{
    rubberBandShown = false;
    rubberBandArmed = false;
    snapEngaged = false;
    HideSnapGuides();
    if (button == kLeftButton)
        return ReleaseLeft(POINTF{x, y}, ctrl);
    if (button == kRightButton) {
        IHD3DAreaUnitBase *hit = TopmostAt(OperableUnits(), POINTF{x, y});
        emit RClickedSignal(hit ? hit->GetId() : 0);
    }
    return 0;
}

int HD3DMainWindows::ReleaseLeft(POINTF point, bool ctrl)
{
    rotating = false;
    borderIndex = 0;
    ApplyCursor(QCursor(Qt::ArrowCursor));
    const UnitList snapshot = OperableUnits();
    if (movedSincePress && resizeTargetId > 0) {
        const auto resized = std::find_if(snapshot.begin(), snapshot.end(),
                                          [this](IHD3DAreaUnitBase *unit) { return unit->GetId() == resizeTargetId; });
        if (resized != snapshot.end()) {
            (*resized)->DisableAreaSizeChanged(false);
            (*resized)->NotificationAreaSizeChanged();
        }
    }
    resizeTargetId = 0;
    if (movedSincePress || ctrl) {
        int result = 0;
        UnitList selected;
        for (IHD3DAreaUnitBase *unit : snapshot) {
            if (unit->GetSelected() && selected.size() < 2)
                selected.push_back(unit);
        }
        if (selected.size() == 1 && !ctrlToggleHandled && ctrl && movedSincePress) {
            IHD3DAreaUnitBase *single = selected.front();
            if (single->InVertex(pressPoint) && HD3DAreaBase::PointDistance(pressPoint, point) > kCopyDistance)
                result = single->GetId();
            if (result == 0) {
                SelectArea(single->GetId(), false, false);
                ctrlToggleHandled = true;
            }
        }
        return result;
    }
    IHD3DAreaUnitBase *hit = TopmostAt(snapshot, point);
    const int id = hit ? hit->GetId() : 0;
    const qint64 now = HD3DAreaBase::GetSysTimeMicros();
    if (SamePoint(pressPoint, point) && id == lastClickId) {
        const qint64 dt = now - lastClickTimeUs;
        if (dt > 0 && dt < kDoubleClickUs)
            doubleClick = true;
    }
    if (doubleClick && id > 0)
        emit DoubleClickSignal(id);
    else
        SelectArea(id, true, true);
    doubleClick = false;
    lastClickId = id;
    lastClickTimeUs = now;
    return 0;
}

bool HD3DMainWindows::MouseMove(float x, float y, float dx, float dy, int buttons, bool ctrl,
                                std::vector<int> *changedIds)
{
    movedSincePress = true;
    if (globalLock || (ctrl && buttons != kLeftButton))
        return false;
    const UnitList snapshot = OperableUnits();
    UnitList selected;
    std::copy_if(snapshot.begin(), snapshot.end(), std::back_inserter(selected),
                 [](IHD3DAreaUnitBase *unit) { return unit->GetSelected(); });
    std::vector<int> unused;
    std::vector<int> &changed = changedIds ? *changedIds : unused;
    changed.clear();
    const POINTF point{x, y};
    if (buttons == 0)
        return selected.size() == 1 && Hover(selected.front(), point);
    if (buttons != kLeftButton)
        return false;
    if (rubberBandArmed)
        return MoveRubberBand(snapshot, point);
    if (selected.size() == 1 && borderIndex >= IHD3DAreaUnitBase::Left && borderIndex <= IHD3DAreaUnitBase::BottomLeft)
        return rotating ? Rotate(selected.front(), point, changed) : Resize(selected.front(), point, changed);
    if (!selected.empty() && !ctrl)
        return MoveSelection(snapshot, point, dx, dy, changed);
    return false;
}

bool HD3DMainWindows::MoveRubberBand(const UnitList &snapshot, POINTF point)
{
    currentPoint = point;
    if (!rubberBand)
        return false;
    const POINTF press = pressPoint;
    XMFLOAT4X4 corners = Rectangle(press.x, press.y, point.x, point.y);
    if (!rubberBand->UpdateAreaSize(&corners, true, false))
        return false;
    rubberBandShown = true;
    const XMFLOAT4X4 band = rubberBand->GetVertex();
    IHD3DAreaUnitBase *lastChanged = nullptr;
    bool lastChange = false;
    for (IHD3DAreaUnitBase *unit : snapshot) {
        const bool hit = unit->IntersectVertex(band);
        if (hit != unit->GetSelected()) {
            unit->SetSelected(hit);
            lastChanged = unit;
            lastChange = hit;
        }
    }
    if (!lastChanged)
        return false;
    IHD3DAreaUnitBase *lastSelected = nullptr;
    for (IHD3DAreaUnitBase *unit : snapshot) {
        unit->SetCurrentSelected(false);
        if (!lastChange && unit->GetSelected())
            lastSelected = unit;
    }
    (lastChange || !lastSelected ? lastChanged : lastSelected)->SetCurrentSelected(true);
    return false;
}

bool HD3DMainWindows::Hover(IHD3DAreaUnitBase *selected, POINTF point)
{
    int handle = 0;
    float angle = 0.0f;
    const int mode = selected->GetLocked() ? -1 : HandleMode(selected, point, scale, handle, angle);
    SetAreaCursor(mode, angle);
    return false;
}

bool HD3DMainWindows::Rotate(IHD3DAreaUnitBase *selected, POINTF point, std::vector<int> &changed)
{
    if (selected->GetLocked()) {
        emit ProhibitSignal(selected->GetId());
        return false;
    }
    if (!IsCorner(borderIndex))
        return false;
    const XMFLOAT4X4 unrotated = selected->GetOrgVertex();
    const XMFLOAT4 middle = HD3DAreaBase::VertexCentralPoint(unrotated);
    const POINTF centre{middle.x, middle.y};
    const POINTF handle = CornerOf(unrotated, borderIndex / 2 - 1);
    selected->RotationArea(Degrees(centre, point) - Degrees(centre, handle), true, 4);
    SetAreaCursor(HAreaCursor::Rotate, HandleAngle(selected->GetVertex(), borderIndex));
    changed.push_back(selected->GetId());
    return true;
}

bool HD3DMainWindows::Resize(IHD3DAreaUnitBase *selected, POINTF point, std::vector<int> &changed)
{
    if (selected->GetLocked()) {
        emit ProhibitSignal(selected->GetId());
        return false;
    }
    selected->DisableAreaSizeChanged(true);
    resizeTargetId = selected->GetId();
    const int handle = borderIndex;
    const bool edge = handle % 2 == 1;
    const int draggedId = selected->GetState()->areaId;
    XMFLOAT2 points[2];
    XMFLOAT2 *moving[2] = {&points[0], &points[1]};
    const int count = kHandlePoints[handle][1] < 0 ? 1 : 2;
    const auto refresh = [&] {
        const XMFLOAT4X4 corners = selected->GetVertex();
        for (int k = 0; k < count; ++k)
            points[k] = Float2(CornerOf(corners, kHandlePoints[handle][k]));
    };
    const auto drag = [&](XMFLOAT2 to) {
        DragHandle(selected, handle, to);
        refresh();
    };
    const float v = SnapThreshold();
    // Snaps the handle to the nearest target and across it; false when an edge
    // snapped and edgeEnds ends the move there.
    const auto snapNear = [&](bool engage, bool anchorOnSecond, bool edgeEnds) {
        const HSnapGeometry::Candidates nearList = Collect(draggedId, v, moving, count);
        if (nearList.empty())
            return true;
        if (engage)
            EngageSnap(point);
        const SnapCandidate first = *HSnapGeometry::Nearest(nearList);
        drag(first.target);
        PlaceSnapGuide(0, first);
        snapGuides[1].SetPlayFinished(true);
        if (edge && edgeEnds)
            return false;
        const HSnapGeometry::Candidates cross = CollectCross(draggedId, first, moving, count);
        if (const SnapCandidate *second = HSnapGeometry::NearestBelow(cross, v)) {
            const SnapCandidate chosen = *second;
            drag(chosen.target);
            PlaceSnapGuide(1, chosen);
            if (anchorOnSecond)
                snapAnchor = point;
        }
        return true;
    };
    refresh();
    const HSnapGeometry::Candidates touching = HSnapGeometry::TouchingSet(Collect(draggedId, 0.0f, moving, count));
    const XMFLOAT2 pointer = Float2(point), anchor = Float2(snapAnchor);
    if (touching.empty()) {
        snapEngaged = false;
        HideSnapGuides();
        drag(pointer);
        if (!snapNear(true, false, true))
            return false;
    } else if (!snapEngaged) {
        EngageSnap(point);
    } else if (touching.size() == 1) {
        if (HSnapGeometry::OutsideLineBand(anchor, pointer, SegmentOf(touching[0]), ReleaseBand())) {
            snapEngaged = false;
            drag(pointer);
        } else {
            drag(pointer);
            snapNear(false, true, false);
        }
    } else {
        const bool stays = edge ? !HSnapGeometry::OutsideLineBand(anchor, pointer, SegmentOf(touching[0]), ReleaseBand())
                && !HSnapGeometry::OutsideLineBand(anchor, pointer, SegmentOf(touching[1]), ReleaseBand())
                                : !HSnapGeometry::OutsidePointBand(anchor, pointer, touching[0].target, ReleaseBand());
        if (!stays) {
            drag(pointer);
            snapNear(true, false, false);
        }
    }
    changed.push_back(selected->GetId());
    return true;
}

bool HD3DMainWindows::MoveSelection(const UnitList &snapshot, POINTF point, float dx, float dy,
                                    std::vector<int> &changed)
{
    snapTranslation = POINTF{0.0f, 0.0f};
    IHD3DAreaUnitBase *lead = nullptr;
    for (IHD3DAreaUnitBase *unit : snapshot) {
        if (!unit->GetSelected())
            continue;
        if (unit->CurrentSelected())
            lead = unit;
        if (unit->GetLocked()) {
            emit ProhibitSignal(unit->GetId());
            return false;
        }
    }
    // Selected areas of which none is current have no lead to follow.
    if (!lead)
        return false;
    const bool upright = HSnapGeometry::IsUpright(lead->GetState()->angle);
    bool result = false;
    if (upright)
        result = MoveUpright(lead, point, dx, dy);
    else if (!MoveTurned(lead, point, dx, dy))
        return false;
    const XMFLOAT2 by = Float2(snapTranslation);
    for (IHD3DAreaUnitBase *unit : snapshot) {
        if (!unit->GetSelected() || unit->GetLocked() || unit == lead)
            continue;
        if (!upright) {
            unit->AreaOutBorder();
            changed.push_back(unit->GetId());
        }
        Translate(unit, by);
    }
    ApplyCursor(QCursor(Qt::SizeAllCursor));
    return result;
}

bool HD3DMainWindows::MoveUpright(IHD3DAreaUnitBase *lead, POINTF point, float dx, float dy)
{
    const int draggedId = lead->GetState()->areaId;
    XMFLOAT2 points[8];
    XMFLOAT2 *moving[8];
    for (int k = 0; k < 8; ++k)
        moving[k] = &points[k];
    const auto refresh = [&] {
        const XMFLOAT4X4 corners = lead->GetVertex();
        for (int k = 0; k < 4; ++k) {
            const POINTF a = CornerOf(corners, k), b = CornerOf(corners, k + 1);
            points[k] = Float2(a);
            points[4 + k] = XMFLOAT2((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f);
        }
    };
    const auto move = [&](XMFLOAT2 by, bool add) {
        Translate(lead, by);
        refresh();
        snapTranslation = add ? POINTF{snapTranslation.x + by.x, snapTranslation.y + by.y} : POINTF{by.x, by.y};
    };
    const float v = SnapThreshold();
    const auto snapNear = [&](bool engage, bool anchorOnSecond) {
        const HSnapGeometry::Candidates nearList = Collect(draggedId, v, moving, 8);
        if (nearList.empty())
            return false;
        if (engage)
            EngageSnap(point);
        const SnapCandidate first = *HSnapGeometry::ByReach(nearList, v, nullptr);
        move(first.offset, true);
        PlaceSnapGuide(0, first);
        snapGuides[1].SetPlayFinished(true);
        const HSnapGeometry::Candidates cross = CollectCross(draggedId, first, moving, 8);
        if (const SnapCandidate *second = HSnapGeometry::ByReach(cross, v, &first)) {
            const SnapCandidate chosen = *second;
            move(chosen.offset, true);
            if (anchorOnSecond)
                snapAnchor = point;
            PlaceSnapGuide(1, chosen);
        }
        return true;
    };
    refresh();
    const HSnapGeometry::Candidates touching =
        HSnapGeometry::TouchingSet(Collect(draggedId, 0.0f, moving, 8, true));
    const XMFLOAT2 pointer = Float2(point), anchor = Float2(snapAnchor);
    if (touching.empty()) {
        HideSnapGuides();
        snapEngaged = false;
        move(XMFLOAT2(dx, dy), false);
        return snapNear(true, false);
    }
    if (!snapEngaged) {
        EngageSnap(point);
        if (touching.size() == 2) {
            PlaceSnapGuide(0, touching[0]);
            PlaceSnapGuide(1, touching[1]);
        }
        return false;
    }
    if (touching.size() == 2) {
        if (HSnapGeometry::OutsidePointBand(anchor, pointer, touching[0].target, ReleaseBand())) {
            move(Minus(pointer, anchor), false);
            snapNear(true, false);
        }
        return false;
    }
    const SnapCandidate &line = touching[0];
    if (HSnapGeometry::OutsideLineBand(anchor, pointer, SegmentOf(line), ReleaseBand())) {
        // The area jumps off the line by the release band rather than following the pointer.
        const XMFLOAT2 onLine = HSnapGeometry::ProjectPointOnLine(line.lineStart, line.lineEnd, pointer, false);
        const XMFLOAT2 onLineAnchor = HSnapGeometry::ProjectPointOnLine(line.lineStart, line.lineEnd, anchor, false);
        const XMFLOAT2 away = Minus(pointer, onLine);
        const float length = Length(away);
        const float jump = Length(away) > Length(Minus(anchor, onLineAnchor)) ? ReleaseBand() : -ReleaseBand();
        const XMFLOAT2 by = length > 0.0f ? XMFLOAT2(away.x / length * jump, away.y / length * jump) : XMFLOAT2(0, 0);
        snapEngaged = false;
        move(by, false);
    } else if (!IsCornerCandidate(line)) {
        move(XMFLOAT2(dx, dy), false);
        snapNear(false, true);
    }
    return false;
}

bool HD3DMainWindows::MoveTurned(IHD3DAreaUnitBase *lead, POINTF point, float dx, float dy)
{
    const int draggedId = lead->GetState()->areaId;
    const std::vector<HSnapGeometry::Target> targets = SnapTargets(draggedId, false);
    const auto leadCorners = [&] {
        const XMFLOAT4X4 corners = lead->GetVertex();
        std::array<XMFLOAT2, 4> points;
        for (int k = 0; k < 4; ++k)
            points[std::size_t(k)] = Float2(CornerOf(corners, k));
        return points;
    };
    const auto move = [&](XMFLOAT2 by) {
        Translate(lead, by);
        snapTranslation = POINTF{by.x, by.y};
    };
    bool touch = false;
    XMFLOAT2 touched;
    for (const XMFLOAT2 &c : leadCorners()) {
        for (const HSnapGeometry::Target &target : targets) {
            for (int k = 0; k < 4; ++k) {
                const XMFLOAT2 corner = Float2(CornerOf(target.corners, k));
                if (Length(Minus(c, corner)) <= 0.0f) {
                    touch = true;
                    touched = corner;
                }
            }
        }
    }
    const XMFLOAT2 pointer = Float2(point);
    if (!touch) {
        HideSnapGuides();
        snapEngaged = false;
        move(XMFLOAT2(dx, dy));
    } else if (!snapEngaged) {
        EngageSnap(point);
        return false;
    } else if (!HSnapGeometry::OutsidePointBand(Float2(snapAnchor), pointer, touched, ReleaseBand())) {
        return false;
    } else {
        move(Minus(pointer, Float2(snapAnchor)));
    }
    float bound = SnapThreshold();
    bool found = false;
    XMFLOAT2 source, target;
    for (const XMFLOAT2 &c : leadCorners()) {
        for (const HSnapGeometry::Target &candidate : targets) {
            for (int k = 0; k < 4; ++k) {
                const XMFLOAT2 corner = Float2(CornerOf(candidate.corners, k));
                const float d = Length(Minus(c, corner));
                if (d < bound) {
                    bound = d;
                    found = true;
                    source = c;
                    target = corner;
                }
            }
        }
    }
    if (found) {
        EngageSnap(point);
        const XMFLOAT2 by = Minus(target, source);
        snapTranslation = POINTF{snapTranslation.x + by.x, snapTranslation.y + by.y};
        Translate(lead, by);
    }
    return true;
}

std::vector<HSnapGeometry::Target> HD3DMainWindows::SnapTargets(int draggedId, bool areasFirst)
{
    const auto targetsOf = [draggedId](const auto &list) {
        std::vector<HSnapGeometry::Target> targets;
        for (IHD3DAreaUnitBase *unit : list) {
            if (unit->GetState()->areaId != draggedId && !unit->GetSelected())
                targets.push_back({unit->GetVertex(), HSnapGeometry::IsUpright(unit->GetState()->angle)});
        }
        return targets;
    };
    std::vector<HSnapGeometry::Target> simulated = targetsOf(GetSimulativeAreaUnits());
    std::vector<HSnapGeometry::Target> areas = targetsOf(GetUnitItems());
    std::vector<HSnapGeometry::Target> targets = areasFirst ? areas : simulated;
    const std::vector<HSnapGeometry::Target> &then = areasFirst ? simulated : areas;
    targets.insert(targets.end(), then.begin(), then.end());
    targets.push_back({canvasBounds.GetVertex(), true});
    return targets;
}

HSnapGeometry::Candidates HD3DMainWindows::Collect(int draggedId, float threshold, XMFLOAT2 *points[], int count,
                                                   bool areasFirst)
{
    HSnapGeometry::Candidates found;
    for (const HSnapGeometry::Target &target : SnapTargets(draggedId, areasFirst))
        HSnapGeometry::CollectSnapCandidates(target, threshold, points, count, found);
    return found;
}

HSnapGeometry::Candidates HD3DMainWindows::CollectCross(int draggedId, const SnapCandidate &first, XMFLOAT2 *points[],
                                                        int count)
{
    HSnapGeometry::Candidates found;
    for (const HSnapGeometry::Target &target : SnapTargets(draggedId, false))
        HSnapGeometry::CollectCrossSnapCandidates(SegmentOf(first), target, SnapThreshold(), points, count, found);
    return found;
}

void HD3DMainWindows::PlaceSnapGuide(int guide, const SnapCandidate &candidate)
{
    IHD3DAreaUnit &unit = snapGuides[guide];
    XMFLOAT4X4 corners = HSnapGeometry::GuideCorners(candidate, scale);
    unit.UpdateAreaSize(&corners, true, false);
    unit.UpdateBackColor(kGuideYellow);
    unit.EnabledBackgrounp(true);
    unit.setLineColor(kGuideYellow);
    unit.SetPlayFinished(false);
}

void HD3DMainWindows::HideSnapGuides()
{
    for (IHD3DAreaUnit &guide : snapGuides)
        guide.SetPlayFinished(true);
}

void HD3DMainWindows::EngageSnap(POINTF point)
{
    snapEngaged = true;
    snapAnchor = point;
}

float HD3DMainWindows::SnapThreshold() const
{
    return snapDistance / scale;
}

float HD3DMainWindows::ReleaseBand() const
{
    return snapReleaseFactor * SnapThreshold();
}

std::vector<int> HD3DMainWindows::KeyTargets()
{
    if (globalLock)
        return {};
    std::vector<int> targets;
    for (IHD3DAreaUnitBase *unit : GetUnitItems()) {
        if (!unit->GetSelected() || !unit->Operability())
            continue;
        if (unit->GetLocked()) {
            emit ProhibitSignal(unit->GetId());
            return {};
        }
        targets.push_back(unit->GetId());
    }
    return targets;
}

void HD3DMainWindows::DeleteSelected()
{
    QStringList ids;
    for (int id : KeyTargets())
        ids << QString::number(id);
    if (!ids.isEmpty())
        emit DeleteSignal(ids);
}

void HD3DMainWindows::PlayPauseSelected()
{
    for (int id : KeyTargets())
        emit BackSpaceSignal(id);
}

void HD3DMainWindows::PreviousPageSelected()
{
    for (int id : KeyTargets())
        emit LeftSignal(id);
}

void HD3DMainWindows::NextPageSelected()
{
    for (int id : KeyTargets())
        emit RightSignal(id);
}

bool HD3DMainWindows::SetAreaCursor(int mode, float angle)
{
    const float a = HAreaCursor::NormalisedAngle(angle);
    customCursor.reset();
    const auto image = cursorImages.find(mode);
    if (mode >= HAreaCursor::Move && mode <= HAreaCursor::Rotate && image != cursorImages.end()) {
        customCursor = std::make_unique<QCursor>(HAreaCursor::BuildRotatedCursor(image->second, a));
        ApplyCursor(*customCursor);
    } else {
        ApplyCursor(QCursor(HAreaCursor::SystemShape(mode, a)));
    }
    return true;
}

void HD3DMainWindows::SetCursorSetter(std::function<void(const QCursor &)> setter)
{
    cursorSetter = std::move(setter);
}

void HD3DMainWindows::ApplyCursor(const QCursor &cursor)
{
    if (cursorSetter)
        cursorSetter(cursor);
}

void HD3DMainWindows::SetExitRequested(bool exit)
{
    std::lock_guard<std::mutex> guard(frameMutex);
    exitRequested = exit;
}

// Under frameMutex, so a waiter that has just found the flag clear is already
// waiting when the tick notifies.
void HD3DMainWindows::SetFrameDue()
{
    std::lock_guard<std::mutex> guard(frameMutex);
    frameDue = true;
}

bool HD3DMainWindows::WaitFrame(std::condition_variable_any *tick, bool freeRun)
{
    if (freeRun)
        return exitRequested;
    std::condition_variable_any unnotified;
    std::unique_lock<std::mutex> lock(frameMutex);
    (tick ? *tick : unnotified).wait_for(lock, kFrameWait, [this] { return exitRequested || frameDue; });
    frameDue = false;
    return exitRequested;
}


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

IHD3DAreaUnitBase *HD3DMainWindows::CreateUnitForResource(std::shared_ptr<HSysConfigInfo> config, int id,
                                                          QString lmprFile, int fadeMs)
{
    IStagelinkPlugin *plugin = FindPluginForFile(lmprFile);
    if (!plugin)
        return HD3DWindows::CreateUnitForResource(config, id, lmprFile, fadeMs);
    IHD3DAreaUnit *unit = plugin->CreateIHD3DAreaUnit(id, lmprFile.toLocal8Bit().constData());
    if (!unit)
        return nullptr;
    if (!unit->Init(config, width, height, d3d.device, d3d.context, deviceLock, fadeMs)) {
        ++unitInitFailures;
        delete unit;
        return nullptr;
    }
    unitInitFailures = 0;
    return unit;
}

IHD3DAreaUnit *HD3DMainWindows::CreateAreaUnit(std::shared_ptr<HSysConfigInfo> config, QString lmprFile, float x,
                                               float y, int fadeMs, XMFLOAT4X4 *corners)
{
    const int id = nextAreaId++;
    IHD3DAreaUnitBase *made = CreateUnitForResource(config, id, lmprFile, fadeMs);
    auto *unit = qobject_cast<IHD3DAreaUnit *>(made);
    if (!unit) {
        delete made;
        return nullptr;
    }
    XMFLOAT4X4 quad;
    if (corners) {
        quad = *corners;
    } else {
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

void HD3DMainWindows::InsertUnits(AreaUnitList *items, int offsetId, bool after)
{
    if (!items)
        return;
    for (IHD3DAreaUnit *unit : *items)
        connect(unit, &IHD3DAreaUnitBase::SelectedStateChangedSignal, this,
                &HD3DWindows::AreaSelectedStateChangedSignal, Qt::QueuedConnection);
    unitLock.LockRun([&] {
        const auto offset = std::find_if(units.begin(), units.end(),
                                         [offsetId](IHD3DAreaUnitBase *unit) { return unit->GetId() == offsetId; });
        auto at = offset == units.end() ? (after ? units.end() : units.begin()) : (after ? offset + 1 : offset);
        units.insert(at, items->begin(), items->end());
    });
    emit InsertUnitItemsSignal(std::make_shared<AreaUnitList>(*items), offsetId, after);
}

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
        unit->SetSelected(false);
        unit->SetCurrentSelected(false);
        if (delayMs < kFadeOutBelowMs)
            unit->SetImmediatelyFadeEffect(-1);
    }
}

void HD3DMainWindows::DeleteAreaNow(int id)
{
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
    units.swap(kept);
    if (sourceToDelete != 0)
        DeleteAreaNow(sourceToDelete);
}

bool HD3DMainWindows::HasMirror(int sourceId) const
{
    return std::any_of(units.begin(), units.end(),
                       [sourceId](IHD3DAreaUnitBase *unit) { return unit->GetRelateId() == sourceId; });
}

HSimulativeScreenUnit *HD3DMainWindows::CreateSimulativeScreenUnit(int id, XMFLOAT4X4 *corners)
{
    auto *unit = new HSimulativeScreenUnit(id, "");
    if (!InitAuxiliary(*unit)) {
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
        std::copy_if(items.begin(), items.end(), std::back_inserter(simulativeScreenUnits),
                     [](HSimulativeScreenUnit *unit) { return unit != nullptr; });
    });
}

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
    if (!InitAuxiliary(*unit)) {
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

void HD3DMainWindows::RemoveSimulativeAreaUnits(int id)
{
    listsLock.LockRun([&] {
        MoveOut(simulativeAreaUnits, areaFramesToDelete,
                [id](IHD3DAreaUnit *unit) { return id == -1 || unit->GetId() == id; });
    });
}

HD3DMainWindows::AreaUnitList HD3DMainWindows::GetSimulativeAreaUnits()
{
    return listsLock.LockRun([&] { return simulativeAreaUnits; });
}

IHD3DAreaUnit *HD3DMainWindows::FindSimulativeAreaUnit(int id)
{
    return listsLock.LockRun([&] { return LastWithId(simulativeAreaUnits, id); });
}

void HD3DMainWindows::ShowScreenTitle(bool show)
{
    listsLock.LockRun([&] {
        for (IHD3DAreaUnit *unit : simulativeAreaUnits)
            unit->ShowAreaTitle(show);
    });
}

void HD3DMainWindows::ReloadResource(QString resourceId, bool keepPosition)
{
    for (IHD3DAreaUnitBase *unit : GetUnitItems()) {
        if (unit->ResourceId() == resourceId)
            unit->Reload(keepPosition, paused);
    }
}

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

bool HD3DMainWindows::PipelineReady() const
{
    return d3d.vertexShader && d3d.pixelShader && d3d.inputLayout && d3d.sampler;
}

void HD3DMainWindows::UpdateFrame(qint64 now, bool waitForVerticalBlank)
{
    const UnitList areas = GetUnitItems();
    const AreaUnitList simulated = GetSimulativeAreaUnits();
    for (IHD3DAreaUnitBase *unit : areas) {
        unit->UpdateFrameTime(now);
        if (unit->CheckDelayDeleteState(now) == kDelayedDeletionDone)
            emit ImmediatelyDeleteSignal(unit->GetId());
    }
    // Without a pipeline nothing leaves either: what is pending stays for a frame
    // that can hand it on.
    if (!PipelineReady())
        return;
    UnitList leaving;
    unitLock.LockRun([&] { leaving.swap(pendingDeletion); });
    AreaUnitList framesToDelete, screensToDelete;
    listsLock.LockRun([&] {
        framesToDelete.swap(areaFramesToDelete);
        screensToDelete.swap(screenUnitsToDelete);
    });
    deviceLock->TryLockRun([&] { RenderFrame(areas, simulated, now, waitForVerticalBlank); });
    if (!leaving.empty()) {
        for (IHD3DAreaUnitBase *unit : leaving)
            emit DeleteUnitItemsSignal(unit->GetId());
        DeleteUnitsLater(std::move(leaving));
    }
    for (AreaUnitList *list : {&framesToDelete, &screensToDelete}) {
        for (IHD3DAreaUnit *unit : *list)
            delete unit;
    }
    CountFrame(now);
}

void HD3DMainWindows::RenderFrame(const UnitList &areas, const AreaUnitList &simulated, qint64 now,
                                  bool waitForVerticalBlank)
{
    ID3D11DeviceContext *context = d3d.context;
    if (frameConstantsDirty) {
        frameConstantsDirty = false;
        context->UpdateSubresource(d3d.frameConstantBuffer, 0, nullptr, &frameConstants, 0, 0);
    }
    context->OMSetRenderTargets(1, &d3d.renderTargetView, nullptr);
    context->ClearRenderTargetView(d3d.renderTargetView, kCanvasClear);
    context->VSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
    context->PSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
    timeConstants.time = IHD3DAreaUnitBase::WeekMilliseconds(now);
    context->UpdateSubresource(d3d.timeConstantBuffer, 0, nullptr, &timeConstants, 0, 0);
    ID3D11Buffer **indexBuffers = d3d.indexBuffers;
    if (!screenOff) {
        if (axisUnits[0] && axisUnits[1]) {
            axisUnits[0]->RenderCrossLine(indexBuffers, false);
            axisUnits[1]->RenderCrossLine(indexBuffers, true);
        }
        if (d3d.blendState)
            context->OMSetBlendState(d3d.blendState, kBlendFactor, 0xFFFFFFFF);
        for (IHD3DAreaUnitBase *unit : areas) {
            if (!unit->DeletedFlag())
                unit->Render(indexBuffers, false);
        }
        for (IHD3DAreaUnit *unit : simulated)
            unit->Render(indexBuffers, false);
        for (IHD3DAreaUnitBase *unit : areas) {
            if (unit->Operability())
                unit->RenderLine(indexBuffers);
        }
        for (IHD3DAreaUnit &guide : snapGuides)
            guide.Render(indexBuffers, false);
        if (d3d.blendState)
            context->OMSetBlendState(nullptr, kBlendFactor, 0xFFFFFFFF);
    }
    if (movedSincePress && rubberBandArmed && rubberBandShown && !SamePoint(pressPoint, currentPoint) && rubberBand)
        rubberBand->Render(indexBuffers, false);
    d3d.swapChain->Present(waitForVerticalBlank ? 1 : 0, 0);
}

void HD3DMainWindows::DeleteUnitsLater(UnitList leaving)
{
    leavingUnits.Delete(std::move(leaving));
}

void HD3DMainWindows::CountFrame(qint64 now)
{
    if (!frameWindowStarted) {
        frameWindowStarted = true;
        frameWindowStart = now;
    }
    ++framesInWindow;
    const qint64 elapsed = now - frameWindowStart;
    const bool complete = (framesInWindow > 10 && elapsed > kNsPerSecond)
        || (framesInWindow >= 120 && elapsed > 1'000'000);
    if (!complete)
        return;
    const int fps = int(double(framesInWindow) / (double(elapsed) / double(kNsPerSecond)) + 0.5);
    if (fps != renderFrameRate)
        renderFrameRate = fps;
    frameWindowStart = now;
    framesInWindow = 0;
}

bool HD3DMainWindows::SaveScreenshot(QString path)
{
    UnitList drawn, deselected;
    unitLock.LockRun([&] {
        for (IHD3DAreaUnitBase *unit : units) {
            if (!unit->Operability())
                continue;
            if (unit->GetSelected()) {
                unit->SetSelected(false);
                deselected.push_back(unit);
            }
            drawn.push_back(unit);
        }
    });
    bool saved = false;
    if (drawn.empty()) {
        QImage empty(kEmptyScreenshotSide, kEmptyScreenshotSide, QImage::Format_RGBA8888);
        empty.fill(Qt::black);
        empty.save(path);
    } else if (deviceLock) {
        saved = DrawScreenshot(drawn, path);
    }
    unitLock.LockRun([&] {
        for (IHD3DAreaUnitBase *unit : deselected) {
            if (unit->Operability())
                unit->SetSelected(true);
        }
    });
    return saved;
}

XMFLOAT4X4 HD3DMainWindows::FitMatrix(const UnitList &drawn) const
{
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (IHD3DAreaUnitBase *unit : drawn) {
        const XMFLOAT4X4 corners = unit->GetVertex();
        for (const auto &corner : corners.m) {
            minX = std::min(minX, corner[0]);
            maxX = std::max(maxX, corner[0]);
            minY = std::min(minY, corner[1]);
            maxY = std::max(maxY, corner[1]);
        }
    }
    const float w = float(width), h = float(height);
    const float sx = w / (maxX - minX), sy = h / (maxY - minY);
    const float k = std::min(sx, sy);
    const float cx = sy < sx ? 1.0f - (maxX - minX) * k / w : 0.0f;
    const float cy = sy > sx ? 1.0f - (maxY - minY) * k / h : 0.0f;
    XMFLOAT4X4 fit;
    XMStoreFloat4x4(&fit, XMMatrixTranslation(-minX, -minY, 0.0f) * XMMatrixScaling(2.0f * k / w, -2.0f * k / h, 1.0f)
                              * XMMatrixTranslation(-1.0f + cx, 1.0f - cy, 0.0f));
    return fit;
}

bool HD3DMainWindows::DrawScreenshot(const UnitList &drawn, const QString &path)
{
    const D3D11_TEXTURE2D_DESC desc = HD3DDeviceSetup::RenderTextureDesc(UINT(width), UINT(height));
    ComPtr<ID3D11Texture2D> texture;
    ComPtr<ID3D11RenderTargetView> target;
    if (FAILED(d3d.device->CreateTexture2D(&desc, nullptr, texture.GetAddressOf()))
        || FAILED(d3d.device->CreateRenderTargetView(texture.Get(), nullptr, target.GetAddressOf())))
        return false;
    const XMFLOAT4X4 fit = FitMatrix(drawn);
    return deviceLock->LockRun([&] {
        ID3D11DeviceContext *context = d3d.context;
        const XMFLOAT4X4 kept = frameConstants.projection;
        frameConstants.projection = fit;
        context->UpdateSubresource(d3d.frameConstantBuffer, 0, nullptr, &frameConstants, 0, 0);
        context->OMSetRenderTargets(1, target.GetAddressOf(), nullptr);
        context->ClearRenderTargetView(target.Get(), kScreenshotClear);
        context->VSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
        context->PSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
        if (d3d.blendState)
            context->OMSetBlendState(d3d.blendState, kBlendFactor, 0xFFFFFFFF);
        for (IHD3DAreaUnitBase *unit : drawn)
            unit->Render(d3d.indexBuffers, false);
        if (d3d.blendState)
            context->OMSetBlendState(nullptr, kBlendFactor, 0xFFFFFFFF);
        bool saved = SUCCEEDED(d3d.swapChain->Present(1, 0))
            && SUCCEEDED(D3DX11SaveTextureToFileW(context, texture.Get(), D3DX11_IFF_PNG, path.toStdWString().c_str()));
        context->OMSetRenderTargets(1, &d3d.renderTargetView, nullptr);
        frameConstants.projection = kept;
        frameConstantsDirty = true;
        return saved;
    });
}

} // namespace Lumo
