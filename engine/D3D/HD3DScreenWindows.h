#pragma once

#include "HAtomicPoint.h"
#include "HCanvasCursor.h"
#include "HD3DWindows.h"
#include "HSimulativeAreaUnit.h"
#include "HSimulativeScreenUnit.h"
#include "HSimulativeSubScreenUnit.h"
#include "HSnapDrag.h"
#include "SnapCandidate.h"
#include "area/IHD3DAreaUnit.h"

#include <DirectXMath.h>
#include <wrl/client.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

namespace Lumo {

// The screen manager's preview canvas: display ports ("screens"), the sub-screens
// laid on them and the simulated areas, drawn over a background picture that
// stays put while the units scroll and zoom. It keeps no layout of its own; the
// geometry lives in the units.
//
// Threads: the GUI thread adds, removes and edits units; the controller's render
// thread only calls RenderFrame. canvasLock guards the three unit lists: every
// edit and every copy of them holds it, and the frame draws from copies taken
// under it. Walks only the GUI thread makes (selection, current unit) read the
// lists directly. The units themselves are shared with the frame through the
// device lock. Removed units are deleted 500 ms after their removal on a worker
// that the canvas joins when it goes.
class STAGECORE_EXPORT HD3DScreenWindows : public HD3DWindows
{
    Q_OBJECT

public:
    using ScreenUnits = std::vector<HSimulativeScreenUnit *>;
    using SubScreenUnits = std::vector<HSimulativeSubScreenUnit *>;
    using AreaUnits = std::vector<HSimulativeAreaUnit *>;

    HD3DScreenWindows(QObject *parent, float scale);
    // The background picture and the effect are read from applicationFolder.
    HD3DScreenWindows(QObject *parent, float scale, const QString &applicationFolder);
    ~HD3DScreenWindows() override;

    // Creates the device for the window, then the background and the fixed units;
    // returns the device's result, and on failure creates nothing else.
    HRESULT Init(HWND window);
    // False only when the background unit cannot be initialised; a missing picture
    // or constant buffer leaves the canvas without background.
    bool InitiBackGround();
    // The selection box, the two guide lines (hidden) and the canvas frame.
    bool InitGuideUnits();
    // For units created from now on.
    void SetMaxDesktopCount(int count);

    // Nothing for the present scale; otherwise the view and the screen and area
    // units follow it (sub-screens keep theirs).
    void SetScale(float newScale);
    // The scroll bars' offset in window pixels.
    void SetScrollOffset(int dx, int dy);
    void SetGlobalLock(bool locked);
    void SetRotationEnabled(bool enabled);

    // Made and initialised on this canvas's device, not listed; null when the
    // unit cannot be initialised.
    HSimulativeScreenUnit *CreateScreenUnit(int id, DirectX::XMFLOAT4X4 *corners);
    HSimulativeSubScreenUnit *CreateSubScreenUnit(int id, DirectX::XMFLOAT4X4 *corners);
    HSimulativeAreaUnit *CreateAreaUnit(int id, DirectX::XMFLOAT4X4 *corners);
    // Created and appended; null when creation failed.
    HSimulativeScreenUnit *AddScreenUnit(int id, DirectX::XMFLOAT4X4 *corners);
    HSimulativeSubScreenUnit *AddSubScreenUnit(int id, DirectX::XMFLOAT4X4 *corners);
    HSimulativeAreaUnit *AddAreaUnit(int id, DirectX::XMFLOAT4X4 *corners);
    // Appends every non-null unit; the canvas owns them from then on.
    void AddScreenUnits(const ScreenUnits &units);
    void AddSubScreenUnits(const SubScreenUnits &units);
    void AddAreaUnits(const AreaUnits &units);
    // Takes the units of the id (every unit for -1) off the canvas; the current
    // unit among them stops being current.
    void RemoveScreenUnits(int id);
    void RemoveSubScreenUnits(int id);
    void RemoveAreaUnits(int id);
    ScreenUnits GetScreenUnits();
    SubScreenUnits GetSubScreenUnits();
    AreaUnits GetAreaUnits();
    // The first unit of the id, or null.
    HSimulativeScreenUnit *FindScreenUnit(int id);
    HSimulativeSubScreenUnit *FindSubScreenUnit(int id);
    HSimulativeAreaUnit *FindAreaUnit(int id);
    // Hidden screens are neither drawn nor hit; -1 for every screen.
    void SetScreenHidden(int id, bool hidden);

    // Draws and presents one frame; on the render thread.
    void RenderFrame();

    // Selects the first screen, area or sub-screen of the id and makes it current
    // where it can be; with clearOthers every other unit is deselected first, and
    // without select the current unit goes. Returns the unit, or null.
    IHD3DAreaUnit *SelectUnit(int id, bool clearOthers, bool select);
    // Only a listed screen or area becomes current; null clears the current unit.
    void SetCurrentUnit(IHD3DAreaUnit *unit);
    IHD3DAreaUnit *GetCurrentUnit() const { return currentUnit; }
    // Screens, sub-screens, then areas.
    std::vector<int> GetSelectedIds();
    void UpdateAreaState(int id, IHAreaStateModel *newState, IHAreaStateModel *restoreState) override;

    // Shows guide line index (0 or 1) along the candidate's line.
    void PlaceGuideLine(int index, const SnapCandidate &candidate);

    // Pointer input in canvas coordinates (the controller divides by the zoom):
    // button 1 left, 2 right; buttons of a move 0 for none, 1 the left alone.
    // A left press picks the drag (selection box, a handle of the only selected
    // unit, or a move of the selection), the moves apply it with snapping, the
    // release ends it; a right release asks for the menu with RClickedSignal.
    void OnMousePress(float x, float y, int button, bool ctrl);
    void OnMouseRelease(float x, float y, int button, bool ctrl);
    // True after a drag step was applied.
    bool OnMouseMove(float x, float y, float dx, float dy, int buttons, bool ctrl);
    // Mode 1 move, 2 resize, 3 rotate, anything else the arrow, turned to
    // angle; always true.
    bool UpdateCursor(int mode, float angle);
    // Where the cursor goes: the canvas surface's setCursor.
    void SetCursorSetter(std::function<void(const QCursor &)> setter);

    // Area units the screen management dialog makes with CreateAreaUnit and owns,
    // drawn under the regular units and offered as snap targets while shown. The
    // dialog fills the list before it raises the count.
    std::atomic<int> referenceUnitCount{0};
    std::atomic<bool> referenceUnitsShown{false};
    std::vector<IHD3DAreaUnit *> referenceUnits;

signals:
    void RClickedSignal(int id);
    void mousePressMove(IHD3DAreaUnit &unit, POINTF vectorf);
    void RotationArea(IHD3DAreaUnit &unit, float angle);
    void AdjustAreaSize(IHD3DAreaUnit &unit, POINTF vectorf, IHD3DAreaUnit::HBorderIndex borderIndex,
                        DirectX::XMFLOAT4X4 vertex, IHAreaStateModel OLD_STATE);
    void changeCurrentSelected(IHD3DAreaUnit *unit);

protected:
    enum class UnitKind { None, Screen, SubScreen, Area };

    // Steps of a frame, under the device lock.
    void DrawFrame(const ScreenUnits &screens, const SubScreenUnits &subScreens, const AreaUnits &areas);
    // The sub-screens and screens, selected or not.
    void DrawPass(const SubScreenUnits &subScreens, const AreaUnits &areas, bool selected);
    void DrawSelectedPortOutlines(const ScreenUnits &screens);
    void DrawReferenceUnits();
    bool SelectionBoxDue() const;

    // Field order follows the canvas's description; the groups say who writes
    // them. The pointer state is the GUI thread's; what the frame reads to draw
    // the selection box is atomic.
    bool globalLock = false;
    std::atomic<bool> movedSincePress{false};
    std::atomic<bool> pressedOnEmpty{false};
    HAtomicPoint<DirectX::XMFLOAT2> pressPoint{DirectX::XMFLOAT2{0.0f, 0.0f}};
    HAtomicPoint<DirectX::XMFLOAT2> boxPoint{DirectX::XMFLOAT2{0.0f, 0.0f}};
    int desktopCount = 1;
    // The drag the last left press chose: a corner's rotation, or a handle
    // (an HBorderIndex; 0 for a move or none).
    bool rotating = false;
    int dragHandle = 0;
    std::atomic<bool> selectionBoxShown{false};
    // Owned; null until Init, and the background also when its picture is missing.
    IHD3DAreaUnit *selectionBox = nullptr;
    IHD3DAreaUnit *background = nullptr;
    Microsoft::WRL::ComPtr<ID3D11Buffer> backgroundConstants;
    HRWLock canvasLock;
    // Owned, in drawing and hit-testing order; guarded by canvasLock.
    ScreenUnits screenUnits;
    SubScreenUnits subScreenUnits;
    AreaUnits areaUnits;
    // Not owned: a listed screen or area.
    IHD3DAreaUnit *currentUnit = nullptr;
    UnitKind currentKind = UnitKind::None;
    HCanvasCursor areaCursor{applicationFolder};
    IHD3DAreaUnit guideLines[2];
    // The snap anchor, the drag delta and the hold of an engaged snap.
    HSnapDrag snapDrag{guideLines, scale};
    // Never drawn: its edges and corners are snap targets.
    IHD3DAreaUnit canvasFrame;
    bool rotationEnabled = true;
    // Last, so that it is joined before anything else of the canvas goes.
    HDelayedUnitDeletion removedUnits{std::chrono::milliseconds(500)};

private:
    template<typename Unit>
    Unit *Create(int id, DirectX::XMFLOAT4X4 *corners);
    template<typename Unit>
    void Append(std::vector<Unit *> &list, const std::vector<Unit *> &units);
    template<typename Unit>
    void Remove(std::vector<Unit *> &list, UnitKind kind, int id);
    template<typename Unit>
    std::vector<Unit *> Copy(const std::vector<Unit *> &list);
    template<typename Unit>
    Unit *Find(const std::vector<Unit *> &list, int id);
    void DeleteListedUnits();
    // Screens, sub-screens, then areas, copied under canvasLock: the snapshot
    // each pointer handler works on.
    std::vector<IHD3DAreaUnit *> AllUnits();

    // Pointer input, on the snapshot.
    using Snapshot = std::vector<IHD3DAreaUnit *>;
    // The top-most shown unit at point; with skipDisabled an enabled one.
    static IHD3DAreaUnit *TopmostAt(const Snapshot &snapshot, POINTF point, bool skipDisabled);
    void PressLeft(POINTF point, bool ctrl);
    // For the only selected unit: a handle chooses the drag. True when the
    // press ends there.
    bool PressHandle(IHD3DAreaUnit *unit, POINTF point);
    // The handle under point and its cursor mode (-1 for none); false when
    // the unit takes no resizing there, which ends the handler.
    bool HandleTest(IHD3DAreaUnit *unit, POINTF point, int &mode, int &handle, float &angle) const;
    void ReleaseLeft(POINTF point, bool ctrl);
    void DragSelectionBox(POINTF point);
    void Hover(IHD3DAreaUnit *unit, POINTF point);
    bool RotateByHandle(IHD3DAreaUnit *unit, POINTF point);
    bool ResizeByHandle(IHD3DAreaUnit *unit, POINTF point);
    bool MoveSelection(const Snapshot &snapshot, POINTF point, float dx, float dy);
    // Reference units in use (last first), the enabled areas and screens other
    // than the dragged one and not selected, then the canvas frame.
    HSnapDrag::Targets SnapTargets(int draggedAreaId);
};

} // namespace Lumo
