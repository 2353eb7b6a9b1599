#pragma once

#include "DisplayInfo.h"
#include "DxgiAdapterInfo.h"
#include "HD3DProject.h"
#include "HD3DScreenWindows.h"
#include "HSimulativeArea.h"
#include "HSimulativeScreen.h"
#include "HSysConfigInfo.h"
#include "StagecoreGlobal.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class HD3DMainScrollArea;
class HD3dWidget;
class HScalButtonWin;
class HScreenSplitWidget;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// The controller behind one preview of the screen management dialog: it owns
// the preview canvas and a working copy of the project, turns the canvas
// widget's events into canvas operations in canvas coordinates, keeps the zoom,
// sizes the scrollable canvas, places the zoom and split strips, finds the
// display ports and makes the simulated units of the project's records.
//
// Threads: everything runs on the GUI thread except RenderLoop, which draws the
// canvas every 15 ms while renderEnabled_ is set. renderMutex_ serialises its
// passes with the waits on the flag; the owner writes renderEnabled_ and
// notifies renderCondition_. currentState_ is written by the render thread's
// selection scan and by SelectUnit, and read by the dialog: atomic. The canvas
// guards its own unit lists.
class STAGECORE_EXPORT HD3DDScreenManagement : public QObject
{
    Q_OBJECT

public:
    using Predicate = std::function<bool(const Lumo::HSimulativeScreen &)>;

    explicit HD3DDScreenManagement(QObject *parent);
    HD3DDScreenManagement(QObject *parent, QString projectFile);
    // The canvas reads its effect and background from applicationFolder.
    HD3DDScreenManagement(QObject *parent, QString projectFile, QString applicationFolder);
    ~HD3DDScreenManagement() override;

    // Set-up.
    // The 20-step zoom table, back at index 3 (0.25).
    void InitScaleTable();
    // Makes the canvas on the scroll area's viewport, the strips and the
    // connections. Throws std::runtime_error when the canvas cannot be made or
    // initialised; the controller then has no canvas. Returns 0.
    int InitPreview(HD3DMainScrollArea *scrollArea, HD3dWidget *canvasWidget, int desktopCount);
    // Every call adds a thread running RenderLoop.
    void StartRenderThread();
    // Ends the render loop, also one waiting for the render flag.
    virtual void Stop();
    // Raises or lowers the render flag and wakes the render threads.
    void SetRenderEnabled(bool enabled);

    // Zoom and layout.
    // Moves the zoom index by delta within the table (0 re-applies it).
    void ZoomStep(int delta);
    // The canvas's window size; (0, 0) without a canvas.
    QSize GetCanvasWindowSize();
    void UpdateCanvasSize();
    void PlaceZoomStrip();
    // Under the current screen unit, shown only for an enabled one.
    void PlaceSplitStrip();
    float DevicePixelRatio() const;
    // The split strip under the current screen; null before InitPreview.
    HScreenSplitWidget *GetSplitStrip() const { return splitStrip_; }

    // Display ports.
    // Finds the displays and appends them to portList_ as ports, then makes the
    // project's screen units. all removes every screen unit first.
    void ResetSimulativeScreen(bool all);
    HRESULT EnumerateAdapters();
    HRESULT EnumerateOutputs(Lumo::DxgiAdapterInfo &adapter);
    // The record's identity text equals key, ignoring case, and is not empty.
    static Predicate MatchScreenByKey(const QString &key);
    static Predicate MatchScreenByDeviceName(const QString &deviceName);
    // Where the display of that device name lies on the desktop, in device
    // pixels, as its output reported at the last listing; empty when unknown.
    QRect DesktopRect(const QString &deviceName) const;
    // By the display number: the device names from their twelfth character on.
    static bool ScreenDeviceNameLess(const Lumo::HSimulativeScreen &a, const Lumo::HSimulativeScreen &b);

    // Units from the project's records.
    void LoadProject(QString projectFile, QString sysConfigFile);
    // The project path, the project's saved zoom and the settings, without units.
    void ApplyProjectSettings(QString projectFile, QString sysConfigFile);
    void CreateSubScreenUnits(bool all);
    void CreateAreaUnits(bool all);
    // The project's mapping screens past the settings' maximum number of
    // screens, which the load leaves off the canvas.
    QList<Lumo::HSimulativeArea> AreasLeftOut() const;
    void SelectUnit(int id, bool clearOthers);
    Lumo::IHD3DAreaUnitBase *AddScreenUnitFromRecord(const Lumo::HSimulativeScreen &record);
    Lumo::IHD3DAreaUnitBase *AddSubScreenUnitFromRecord(const Lumo::HSimulativeSubScreen &record);
    Lumo::IHD3DAreaUnitBase *AddAreaUnitFromRecord(const Lumo::HSimulativeArea &record);
    // Made with a new id on the canvas, not listed.
    Lumo::HSimulativeScreenUnit *MakeScreenUnit(const Lumo::HSimulativeScreen &record);
    Lumo::HSimulativeSubScreenUnit *MakeSubScreenUnit(const Lumo::HSimulativeSubScreen &record);
    Lumo::HSimulativeAreaUnit *MakeAreaUnit(const Lumo::HSimulativeArea &record);
    void AddScreenUnits(const Lumo::HD3DScreenWindows::ScreenUnits &units);
    void AddSubScreenUnits(const Lumo::HD3DScreenWindows::SubScreenUnits &units);
    void AddAreaUnits(const Lumo::HD3DScreenWindows::AreaUnits &units);
    Lumo::HD3DScreenWindows::ScreenUnits GetScreenUnits();
    Lumo::HD3DScreenWindows::SubScreenUnits GetSubScreenUnits();
    Lumo::HD3DScreenWindows::AreaUnits GetAreaUnits();
    Lumo::HSimulativeScreenUnit *FindScreenUnit(int id);
    Lumo::HSimulativeSubScreenUnit *FindSubScreenUnit(int id);
    Lumo::HSimulativeAreaUnit *FindAreaUnit(int id);
    void RemoveScreenUnits(int id);
    void RemoveSubScreenUnits(int id);
    void RemoveAreaUnits(int id);
    void HideScreenUnits(int id, bool hide);
    // Whether a unit other than exceptId carries exactly this name.
    bool NameInUse(QString name, int exceptId);

    // What the dialog reads and writes directly.
    Lumo::HD3DProject project_;
    Lumo::HSysConfigInfo sysConfig_;
    std::mutex renderMutex_;
    std::condition_variable renderCondition_;
    std::atomic<bool> renderEnabled_{true};
    // Owned; null until InitPreview and after a failed one.
    Lumo::HD3DScreenWindows *mainControlWindow_ = nullptr;
    std::atomic<Lumo::IHAreaStateModel *> currentState_{nullptr};
    QList<Lumo::HSimulativeScreen> portList_;
    QString primaryPortKey_;

public slots:
    // Clamp the index into the table.
    float GetScaleByIndex(int &index);
    float GetWindowScaleIndex();
    float GetWindowScale();
    void ScalValueChangeSlot(int value);
    void ResetScalValueChangeSlot();

    void MousePress(std::shared_ptr<QMouseEvent> event);
    void MouseRelease(std::shared_ptr<QMouseEvent> event);
    void MouseMove(std::shared_ptr<QMouseEvent> event);
    void KeyPress(std::shared_ptr<QKeyEvent> event);
    void KeyRelease(std::shared_ptr<QKeyEvent> event);
    void WheelEvent(std::shared_ptr<QWheelEvent> event);
    void ScrollEvent(int dx, int dy);
    void UpdateGlobalLock(bool lock);
    void UpdateAreaStateSlot(int id, Lumo::IHAreaStateModel *stateModel, Lumo::IHAreaStateModel *restoreStateModel);
    // 7 asks for removal, 12 scrolls back to the origin, 13 resets rotations
    // (-1 for every unit), 15 resets the zoom; others do nothing.
    void ContextMenuItem(int id, int cmdType);

signals:
    void AddAreaStateSignal(int id, Lumo::IHAreaStateModel *stateModel);
    void AddSignal_SimulativeAreaUnit(Lumo::HSimulativeAreaUnit &Area);
    void AddSignal_SimulativeScreenUnit(Lumo::HSimulativeScreenUnit &Area);
    void RemoveAreaStateSignal(int id);
    void RemoveScreenState(int id);
    void RemoveSubScreenState(int id);
    void AreaStateChangedSignal(int id, Lumo::IHAreaStateModel *stateModel);
    void RClickedSignal(int id);
    void UpdatedScaleStatusSignal(float scale);
    void MouseRelease();

protected:
    // The canvas a preview draws on; tests hand in one whose device fails.
    virtual Lumo::HD3DScreenWindows *NewCanvas();
    // The monitors the display discovery lists.
    virtual Lumo::DisplayInfos DiscoverDisplays();

    void RenderLoop();
    // Emits the three removal requests for id.
    void RequestRemoval(int id);
    // Widget position to canvas coordinates.
    POINTF CanvasPoint(std::shared_ptr<QMouseEvent> event) const;
    // The canvas's current unit changed by a press or release: it says so.
    void ReportCurrentChange(Lumo::IHD3DAreaUnit *before);
    void ResetRotation(int id);
    // How many of the project's mapping screens a load puts on the canvas.
    int LoadedAreaCount() const;
    void ConnectPreview();
    int NextUnitId() { return ++nextUnitId_; }

    std::vector<std::unique_ptr<std::thread>> renderThreads_;
    Microsoft::WRL::ComPtr<IDXGIFactory> dxgiFactory_;
    std::vector<std::unique_ptr<Lumo::DxgiAdapterInfo>> adapters_;
    HD3DMainScrollArea *d3dMainScrollArea_ = nullptr;
    HD3dWidget *canvasWidget_ = nullptr;
    // Owned.
    HScalButtonWin *zoomStrip_ = nullptr;
    // A child of the scroll area.
    HScreenSplitWidget *splitStrip_ = nullptr;
    POINTF lastPoint_{0.0f, 0.0f};
    std::vector<float> scaleTable_;
    float scale_ = 0.25f;
    int scaleIndex_ = 3;
    int maxScaleIndex_ = -1;
    int desktopCount_ = 1;
    // Written under renderMutex_ by Stop, read by the render loop.
    bool stop_ = false;
    // The render loop's rest between frames, without the render lock; set
    // before the render thread starts.
    std::function<void(std::chrono::milliseconds)> restBetweenFrames_ = [](std::chrono::milliseconds rest) {
        std::this_thread::sleep_for(rest);
    };
    QString projectFile_;
    QString applicationFolder_;
    int nextUnitId_ = 10000;
    // The screen unit made for each screen record of the last load, in order:
    // the owners of the records' sub-screens.
    std::vector<int> screenUnitIds_;
    // Each listed display's desktop rectangle, by device name.
    QMap<QString, QRect> desktopRects_;
    bool ctrlHeld_ = false;
    bool shiftHeld_ = false;
};
