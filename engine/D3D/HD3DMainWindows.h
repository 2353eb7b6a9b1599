#pragma once

#include "HAtomicPoint.h"
#include "HD3DWindows.h"
#include "HCanvasCursor.h"
#include "HSnapDrag.h"
#include "HSnapGeometry.h"
#include "HSimulativeScreenUnit.h"
#include "area/IHD3DAreaUnit.h"

#include <QStringList>

#include <DirectXMath.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class IStagelinkPlugin;

namespace Lumo {

class IHResourceFile;

// The editing canvas of the playout engine: the render window that draws the
// program's areas into the canvas widget's native window, with what only
// editing needs: the rubber band, two snap guides, the two origin axes and the
// canvas-bounds unit, the units standing for the simulated screens and areas,
// the pointer and snapping state, and the canvas's frame rate.
//
// The engine drives it: its render thread calls WaitFrame and UpdateFrame, its
// tick thread SetFrameDue, its GUI thread everything else. Area units are not
// the canvas's to delete; the base hands them to their deletion.
class STAGECORE_EXPORT HD3DMainWindows : public HD3DWindows
{
    Q_OBJECT

public:
    using AreaUnitList = std::vector<IHD3DAreaUnit *>;

    // Set-up and view.
    // Loads the cursor images and the plug-ins of the application folder.
    HD3DMainWindows(QObject *parent, float scale);
    // The cursor images, the effect and the plug-ins are read from applicationFolder
    // (tests and look programs give a folder of their own).
    HD3DMainWindows(QObject *parent, float scale, const QString &applicationFolder);
    ~HD3DMainWindows() override;

    // Takes the output's description and desktop size as the back buffer, then
    // creates the device and the auxiliary units on a pool thread while this
    // thread keeps handling events. The result is InitDevice's; a negative one
    // leaves the canvas without device and without auxiliary units.
    HRESULT Init(HWND window, IDXGIAdapter *adapter, const DXGI_OUTPUT_DESC *output, bool fullScreen);
    void UpdateMaxDesktopCount(int count);

    // View: the scroll offset in window pixels and the zoom factor.
    void ScrollEvent(int x, int y);
    // Nothing when the factor is the current one; otherwise every area and
    // simulated-area unit lays itself out for it.
    void SetScale(float newScale);

    // Settings every area unit gets.
    void UpdateGlobalLock(bool locked);
    bool IsGlobalLocked() const { return globalLock; }
    void UpdateGlobalVolume(int volume);

    // Pointer input.
    // Selection: select or deselect the area id, with exclusive the others
    // deselected; some area stays current while areas exist.
    void SelectArea(int id, bool exclusive, bool select);
    // Pointer presses and releases in canvas pixels; button 1 left, 2 right.
    // The press fixes what a drag does: resize or rotate the only selected area,
    // move the selection, draw a rubber band, or with ctrl toggle one area.
    void MousePress(float x, float y, int button, bool ctrl);
    // The id of an area to copy (a ctrl drag of more than 50 canvas pixels), or 0.
    int MouseRelease(float x, float y, int button, bool ctrl);
    // A pointer move to (x, y), (dx, dy) from the last one, in canvas pixels;
    // buttons 1 is the left one alone. It draws the rubber band, shows hover
    // cursors, or rotates, resizes or moves the selection with snapping to other
    // areas, simulated areas and the origin lines. changedIds gets the areas it
    // changed; true when the program changed.
    bool MouseMove(float x, float y, float dx, float dy, int buttons, bool ctrl, std::vector<int> *changedIds);
    POINTF GetPressPoint() const { return pressPoint; }
    POINTF GetRightPressPoint() const { return rightPressPoint; }
    // The key operations on the selected areas: nothing while globally locked; a
    // locked one among them refuses the whole action with ProhibitSignal.
    void DeleteSelected();
    void PlayPauseSelected();
    void PreviousPageSelected();
    void NextPageSelected();

    // The pointer cursor for a mode (1 move, 2 resize, 3 rotate, else the arrow)
    // turned to angle; always true. It goes to the cursor setter.
    bool SetAreaCursor(int mode, float angle);
    // Where every cursor of the canvas goes; the canvas holds no widget.
    void SetCursorSetter(std::function<void(const QCursor &)> setter);

    // Units and plug-ins.
    // Plug-ins: every library of the plug-in folder, loaded once by the constructor.
    void LoadAreaPlugins();
    // The plug-in a resource file names; null without opening the file while no
    // plug-in is loaded.
    IStagelinkPlugin *FindPluginForFile(QString lmprFile);
    // By the resource's plug-in key, then by its plug-in type.
    IStagelinkPlugin *FindPlugin(IHResourceFile *resource);

    // A unit of the plug-in the file names, initialised on this canvas's device;
    // without such a plug-in the base's own loading from the plug-in folder. A
    // unit that cannot be initialised is deleted and counted (GetUnitInitFailures).
    IHD3DAreaUnitBase *CreateUnitForResource(std::shared_ptr<HSysConfigInfo> config, int id, QString lmprFile,
                                             int fadeMs) override;
    // A new area with the next id, laid out on corners, or at (x, y) in canvas
    // pixels with its texture's size, and set up with this canvas's settings; not
    // yet inserted. Null when no unit could be made.
    IHD3DAreaUnit *CreateAreaUnit(std::shared_ptr<HSysConfigInfo> config, QString lmprFile, float x, float y,
                                  int fadeMs, DirectX::XMFLOAT4X4 *corners);
    // Inserts right after (after) or right before the unit offsetId; without it at
    // the top (after) or the bottom. The units' selection changes reach
    // AreaSelectedStateChangedSignal queued; InsertUnitItemsSignal announces them.
    void InsertUnits(AreaUnitList *items, int offsetId, bool after);
    // With a delay, the area (-1: every area) fades out and is deleted by its own
    // state machine: the frame emits ImmediatelyDeleteSignal when it is done. At
    // once, it goes to the next frame's deletion; a source area still mirrored
    // stays, flagged deleted, until its last mirror goes.
    void DeleteArea(int id, int delayMs);
    // Keeps a unit from being freed while something outside the canvas runs
    // inside it (its edit dialog): removed meanwhile, it leaves the canvas as any
    // other, but goes to its deletion only once its last hold has ended. Holds
    // count; GUI thread.
    void HoldUnit(IHD3DAreaUnitBase *unit);
    void LetGoUnit(IHD3DAreaUnitBase *unit);

    // Simulated screens (-1 for every one in removals); owned by the canvas, never
    // drawn by it.
    HSimulativeScreenUnit *CreateSimulativeScreenUnit(int id, DirectX::XMFLOAT4X4 *corners);
    void AddSimulativeScreenUnits(std::vector<HSimulativeScreenUnit *> items);
    // Also the units whose owner screen id is id.
    void RemoveSimulativeScreenUnits(int id);
    std::vector<HSimulativeScreenUnit *> GetSimulativeScreenUnits();
    HSimulativeScreenUnit *FindSimulativeScreenUnit(int id);
    // Simulated areas: red outlines with their names in the middle, drawn above
    // the areas.
    IHD3DAreaUnit *CreateSimulativeAreaUnit(int id, DirectX::XMFLOAT4X4 *corners);
    void AddSimulativeAreaUnits(AreaUnitList items);
    void RemoveSimulativeAreaUnits(int id);
    AreaUnitList GetSimulativeAreaUnits();
    IHD3DAreaUnit *FindSimulativeAreaUnit(int id);
    void ShowScreenTitle(bool show);

    // Reloads the areas showing the resource.
    void ReloadResource(QString resourceId, bool keepPosition);
    // Hands a source area's textures to its mirrors.
    void SyncTextureResourceViews(int sourceId, int format, int width, int height, ID3D11ShaderResourceView **views,
                                  int viewCount, int textureMode, int pageWidth, int pageHeight);
    // Consecutive failed unit initialisations, read from the engine's threads.
    int GetUnitInitFailures() const { return unitInitFailures; }

    // Frames.
    // One frame at the engine's frame time: timing and finished delayed
    // deletions, drawing unless a texture upload holds the device, units leaving.
    void UpdateFrame(qint64 now, bool waitForVerticalBlank) override;
    // The operable areas fitted into the back buffer, without selection frames;
    // with none, a black 240 x 240 picture is written and the result is false.
    bool SaveScreenshot(QString path) override;

    // Render-loop hooks.
    void SetExitRequested(bool exit);
    bool IsExitRequested() const { return exitRequested; }
    void SetFrameDue();
    // Free-running, returns at once and leaves the frame-due flag. Otherwise
    // waits on tick until the frame is due or the loop is to end, at most
    // frameWaitLimit (500 ms), and clears the frame-due flag. Returns the exit flag. The tick
    // may be shared by several windows waiting with mutexes of their own, so it
    // is a condition_variable_any.
    bool WaitFrame(std::condition_variable_any *tick, bool freeRun);

    // Read from the engine's monitor thread.
    int GetRenderFPS() const { return renderFrameRate; }

signals:
    void RClickedSignal(int id);
    void DoubleClickSignal(int id);
    void UpdatedScaleStatusSignal(float scale);
    void DeleteSignal(int id);
    void DeleteSignal(QStringList ids);
    void BackSpaceSignal(int id);
    void LeftSignal(int id);
    void RightSignal(int id);
    void ProhibitSignal(int id);
    void ImmediatelyDeleteSignal(int id);
    void InsertUnitItemsSignal(std::shared_ptr<std::vector<IHD3DAreaUnit *>> items, int offsetId, bool after);
    void DeleteUnitItemsSignal(int id);
    void SelectedAreaChangedSignal(int id);

protected:
    // Set-up and view.
    // The rubber band, the snap guides (hidden) and the canvas-bounds unit.
    void InitGuideUnits();
    // The horizontal and the vertical origin axis.
    void InitAxisUnits();

    // Frames.
    // Draws and presents one frame; the caller holds the device lock.
    void RenderFrame(const UnitList &areas, const AreaUnitList &simulated, qint64 now, bool waitForVerticalBlank);
    // Units that left the canvas: their texture threads end now, the units go
    // after a grace; the canvas's destruction joins what is still waiting.
    void DeleteUnitsLater(UnitList leaving);
    // Frames per second over windows of about a second of frame time.
    void CountFrame(qint64 now);

    // Field order and initial values are the canvas's own; the groups are
    // used as their comments say.
    bool globalLock = false;
    int maxDesktopCount = 1;
    int globalVolume = 100;
    std::atomic<bool> exitRequested{false};
    // Set by the tick thread under frameMutex, cleared by WaitFrame.
    std::atomic<bool> frameDue{false};
    std::mutex frameMutex;
    // The longest paced wait; a test lengthens it beyond its own time-out, so
    // that only a wake can end the wait in time. Set before the waits begin.
    std::chrono::milliseconds frameWaitLimit{500};
    // Pointer state of press, release and drag; the GUI thread writes it. What
    // the render thread reads to draw the rubber band is atomic.
    bool ctrlToggleHandled = false;
    std::atomic<bool> movedSincePress{false};
    std::atomic<bool> rubberBandArmed{false};
    bool doubleClick = false;
    int lastClickId = 0;
    qint64 lastClickTimeUs = 0;
    qint64 doubleClickIntervalUs = 400000;
    HAtomicPoint<POINTF> pressPoint{POINTF{0.0f, 0.0f}};
    HAtomicPoint<POINTF> currentPoint{POINTF{0.0f, 0.0f}};
    POINTF rightPressPoint{0.0f, 0.0f};
    bool rotating = false;
    int borderIndex = 0;
    int resizeTargetId = 0;
    std::atomic<bool> rubberBandShown{false};
    // Owned.
    IHD3DAreaUnit *rubberBand = nullptr;
    // The horizontal (0) and the vertical (1) origin line.
    std::shared_ptr<IHD3DAreaUnit> axisUnits[2];
    // Guards the four lists below; never held together with unitLock.
    HRWLock listsLock;
    // Owned.
    std::vector<HSimulativeScreenUnit *> simulativeScreenUnits;
    std::vector<IHD3DAreaUnit *> simulativeAreaUnits;
    // Taken out of the lists above; the next frame deletes them.
    std::vector<IHD3DAreaUnit *> screenUnitsToDelete;
    std::vector<IHD3DAreaUnit *> areaFramesToDelete;
    HCanvasCursor areaCursor{applicationFolder};
    std::atomic<int> nextAreaId{10000};
    // Consecutive failed unit initialisations.
    std::atomic<int> unitInitFailures{0};
    std::atomic<int> renderFrameRate{60};
    // Snapping of dragged areas.
    IHD3DAreaUnit snapGuides[2];
    HSnapDrag snapDrag{snapGuides, scale};
    // Offers the canvas origin lines to snapping; never drawn.
    IHD3DAreaUnit canvasBounds;
    // The current frame-rate window.
    bool frameWindowStarted = false;
    qint64 frameWindowStart = 0;
    qint64 framesInWindow = 0;
    HDelayedUnitDeletion leavingUnits{std::chrono::milliseconds(500)};
    // Under unitLock: one entry per hold; the held units that left the canvas;
    // those of them whose last hold ended, for the next frame to free.
    UnitList heldUnits;
    UnitList leftWhileHeld;
    UnitList letGo;

private:
    // Set-up and view.
    // A unit made on the set-up thread, handed to this canvas's thread.
    std::unique_ptr<IHD3DAreaUnit> NewAuxiliary();

    // Pointer input.
    // The operable area units, in drawing order.
    UnitList OperableUnits();
    // The id of the top-most unit of snapshot containing the point, or 0.
    static IHD3DAreaUnitBase *TopmostAt(const UnitList &snapshot, POINTF point);
    // For the only selected area: resize or rotate by a handle near the point.
    bool PressHandle(IHD3DAreaUnitBase *selected, POINTF point);
    void PressLeft(POINTF point, bool ctrl);
    void PressRight(POINTF point, bool ctrl);
    int ReleaseLeft(POINTF point, bool ctrl);
    // The selected, operable, unlocked areas, or none after ProhibitSignal for
    // a locked one; none while globally locked.
    std::vector<int> KeyTargets();

    // Pointer moves: each step with the operable units.
    bool MoveRubberBand(const UnitList &snapshot, POINTF point);
    bool Hover(IHD3DAreaUnitBase *selected, POINTF point);
    bool Rotate(IHD3DAreaUnitBase *selected, POINTF point, std::vector<int> &changed);
    bool Resize(IHD3DAreaUnitBase *selected, POINTF point, std::vector<int> &changed);
    bool MoveSelection(const UnitList &snapshot, POINTF point, float dx, float dy, std::vector<int> &changed);
    // Snap targets for a dragged area: the simulated areas, the areas (or the
    // areas first), then the origin lines.
    std::vector<HSnapGeometry::Target> SnapTargets(int draggedId, bool areasFirst);

    // Units and plug-ins.
    void DeleteSimulativeUnits();
    // The immediate deletion, under unitLock.
    void DeleteAreaNow(int id);
    // Of the units leaving now, those no hold keeps, with the held ones let go
    // since the last frame; the held ones wait, and go into held. Under unitLock.
    UnitList TakeFreeable(const UnitList &leaving, UnitList &held);
    bool HasMirror(int sourceId) const;

    // Frames.
    bool PipelineReady() const;
    // The screenshot's view: the bounding box of corners fitted into the back
    // buffer and centred across.
    DirectX::XMFLOAT4X4 FitMatrix(const UnitList &drawn) const;
    bool DrawScreenshot(const UnitList &drawn, const QString &path);
};

} // namespace Lumo

Q_DECLARE_METATYPE(std::shared_ptr<std::vector<Lumo::IHD3DAreaUnit *>>)
