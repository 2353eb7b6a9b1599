#pragma once

#include "DisplayInfo.h"
#include "DxgiAdapterInfo.h"
#include "HArea.h"
#include "HD3DProgram.h"
#include "HPlanPicture.h"
#include "StagecoreGlobal.h"

#include <HD3DProject.h>
#include <HRWLock.h>
#include <HSysConfigInfo.h>
#include <HXMFLOAT4X4.h>
#include <IHAreaStateModel.h>
#include <areapanels/MouseRightMenuHandleState.h>

#include <QJsonArray>
#include <QMetaObject>
#include <QObject>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <d3d11.h>
#include <dxgi.h>
#include <windows.h>
#include <wrl/client.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

class HD3DMainScrollArea;
class HD3dWidget;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class HScalButtonWin;
class QDesktopWidget;

namespace Lumo {

class HD3DDeputyWindows;
class HSimulativeScreenUnit;
class HD3DMainWindows;
class IHD3DAreaUnit;
class IHD3DAreaUnitBase;
class HUpdateTextureHandle;
class HBaseCmdType;

// The controller of the playout engine. The playout window makes one per canvas:
// it owns the main canvas and the display adapters it was found on, the current
// program and project, the shared system settings, the canvas zoom and the zoom
// strip, and the engine's threads: the tick thread that paces frames, the canvas
// render loop and the monitor thread that reports state to the GUI thread twice a
// second.
//
// Everything but the threads and the texture callbacks runs on the GUI thread.
// The threads read the pacing state and the change flags below without a lock,
// so those are atomic. Without a main canvas (no output on the primary monitor)
// every operation that needs it does nothing.
class STAGECORE_EXPORT HD3DManagement : public QObject
{
    Q_OBJECT

public:
    explicit HD3DManagement(QObject *parent);
    ~HD3DManagement() override;
    HD3DManagement(const HD3DManagement &) = delete;
    HD3DManagement &operator=(const HD3DManagement &) = delete;

    // Creates the canvas on the output that shows the primary monitor, inside the
    // scroll area's viewport, and connects the widgets, the canvas and the desktop.
    // Negative: adapters or the canvas failed (no canvas is kept). Zero without an
    // output on the primary monitor: the controller then runs without a canvas.
    int InitMainCanvas(HD3DMainScrollArea *scrollArea, HD3dWidget *canvasWidget, int maxDesktopCount);
    // The monitor thread, the tick thread and the canvas render loop, then the
    // outputs' render threads when the settings say so.
    void StartRenderThreads();
    // A render thread for every deputy output that has none yet.
    void StartDeputyThreads();
    // Asks every loop to end and retires the deputy outputs; the destructor
    // joins the engine threads.
    virtual void StopRenderThreads();
    // Stops the loops and joins the engine threads; a second call finds nothing
    // left. The threads call virtual operations on the controller, so a subclass
    // calls this first in its destructor, before its own parts and its virtual
    // table go; the destructor here calls it for a controller of this class.
    void JoinRenderThreads();

    // Program and project files.
    // Refused (false) while an edit holds a program load and the path is not the
    // current program's: the canvas still shows that program.
    bool SaveProgram(QString filePath = QString());
    // With `content`, the program shown is that one, changed from what the file
    // at filePath holds, whose place it takes; or, `contentSaved`, what the
    // file held when its sender read it.
    void LoadProgram(QString filePath, QString id, QString name, QString content = QString(),
                     bool contentSaved = false);
    // The canvas, just saved as the program `id`, goes on as that program: the
    // operation log ends the play of the one it showed and begins this one's.
    // An empty id or the current one changes no play.
    void PlayAsProgram(QString id, QString name);
    // The program `id` has a new name: its play, running or held, ends under it.
    void FollowProgramName(const QString &id, const QString &name);
    void LoadProject(QString filePath, QString settingsPath, int resetMode);
    void ReloadProject(int resetMode);
    void ApplySystemSettings(QString settingsPath);
    // Corners of files written at a zoom are brought back to canvas pixels.
    void NormalizeLegacyVertices();
    // The file of the program last loaded when it is a file that could not be
    // read as a program; empty otherwise.
    QString UnreadProgramFile() const { return unreadProgramFile; }
    // Where the last failed save left an unreadable program file it had kept
    // beside and could not put back; empty otherwise.
    QString UnreadableLeftAt() const { return unreadableLeftAt; }
    // An edit holds a program load: saves under another program's file are refused.
    bool HoldsProgramLoad() const { return heldLoad.has_value(); }
    // The program record as the last load or save left it: after a failed save,
    // what the save would have written.
    const HD3DProgram &Program() const { return program; }
    // What a save would write of the canvas now, as the program file's text,
    // with nothing written: the edits of a program whose file takes none.
    QString CanvasProgramText() const;
    // The loaded program's areas whose units could not be made, their resource
    // file damaged or missing, in program order; they are saved as they were read.
    QList<HArea> UnmadeAreas() const;
    // The operator gives those areas up: the program shown from `filePath` is
    // changed and its next save leaves them out. Another program shown keeps its own.
    void RemoveUnmadeAreas(const QString &filePath);
    // Whether the drag under way has changed the program since its press. The
    // program counts as changed from then on, and the drag's later change is
    // counted from here: a switch saves what the drag did so far.
    bool TakeDragChange();

    // Zoom.
    void ApplyZoomStep(int delta);
    // Jumps to the step of exactly this factor; any other factor changes nothing.
    void SetZoomValue(float factor);
    float GetZoomValue() const { return scale; }
    int GetZoomIndex() const;
    // Clamps index to the table and returns its factor.
    float ZoomValueAt(int &index) const;
    void LayoutCanvas();

    // Areas that show a resource.
    void ReloadResourceAreas(QString resourceId, bool flag);
    void RefreshResourceAreaStates(QString resourceId);
    // The resource file was renamed outside an edit (the library's rename): its
    // areas take the name as after an edit's rename.
    void FollowStoredResourceName(QString resourceId);
    // Runs the edit of the first live area that shows the resource. A program
    // load asked for meanwhile (a timed or automatic plan switch, run by the
    // dialog's or a probe's event loop) waits for the edit's end, since it would
    // free the unit the edit commits to; the last one asked for is then carried out.
    int EditResourceArea(QString resourceId);

    // Null while the controller runs without a canvas.
    HD3DMainWindows *GetMainCanvas() const { return mainCanvas; }

    void UpdateUILang();
    void SetDeputyBlackScreen(int areaId, bool on);
    // A unit saved its resource file on its own: the main window's library shows the file anew.
    void FollowRewrittenResource(const QString &resourceId);

    // Area units from resource files. A stored area's unit, not yet on the canvas.
    IHD3DAreaUnit *CreateItem(const HArea &area);
    // Replaces the canvas's units by the current program's areas.
    void LoadProgramItems();
    // -1 removes every area.
    void RemoveItem(int id, int delayMs, bool markModified);
    void UpdatePlayListOrder();
    // The new area's id, 0 when none was made. An area under the point that is
    // not locked is replaced (the selected one before the topmost).
    int AddItem(QString filePath, POINTF point, bool disabledFade);
    // A linked copy moved by (dx, dy), or on the given corners; 0 on failure.
    int CloneItem(int id, float dx, float dy);
    int CloneItemAt(int id, const DirectX::XMFLOAT4X4 *corners);
    // Remakes the copies of the old master from the new master's resource.
    bool RebindRelatedItems(int oldMasterId, int newMasterId);
    // Id 0 matches no area and so clears the selection.
    void SelectItem(int id, bool exclusive);

    // Simulated screens and deputy outputs. Output ids count up from 10000.
    int NextWindowId();
    // Rebuilds the outputs and the screen units from the project's screens; the
    // previous outputs are retired. resetMode is not used (every caller passes 0).
    void ResetSimulativeScreen(int resetMode, bool startDeputies, bool overrideHideName, bool hideName);
    void ResetSimulativeArea();
    // Mode -1 inserts below offsetId, 1 above it, 0 replaces every mirror; any
    // other mode does nothing.
    void PushUnitsToDeputies(std::vector<IHD3DAreaUnit *> units, int offsetId, int mode);
    // The constant block of the area (-1: every area) to every output.
    void SyncDeputyItemFrames(int id);
    void ScreenOn();
    void RetireDeputyWindows();

    // The texture callbacks of the canvas's area units; user is the controller.
    static void OnSyncTextureSharedHandle(void *user, int areaId, const HUpdateTextureHandle *handles, int width,
                                          int height, int pages, int pageWidth, int pageHeight);
    static void OnSyncTextureSharedData(void *user, int areaId, int format, int width, int height, void **planes,
                                        int *pitches, int pageWidth, int pageHeight);
    static void OnSyncTextureResourceView(void *user, int areaId, int format, int width, int height,
                                          ID3D11ShaderResourceView **views, int viewCount, int textureMode,
                                          int pageWidth, int pageHeight);

    // Context actions and shortcuts.
    // A shortcut's key text ("Ctrl+C", "Del", ...); other texts do nothing.
    void HandleShortcutKey(QString key);
    // Keeps the groups of properties of the mode (0 all, 1 basic, 2 colour).
    void CopyAreaProperties(int mode, IHAreaStateModel *state);
    // Whether the clipboard's program is the current one, and what it holds.
    MouseRightMenuHandleState GetClipboardState() const;
    bool GetCursorLocked() const { return cursorConfined; }
    // -1: every area.
    void ResetItemSize(int id);
    void ResetItemRotation(int id);

    // A frame rate f (0 read as 1000) paces at its frame time in whole microseconds
    // less 1 ms, in nanoseconds.
    static qint64 FramePeriodNs(int fps);

    // Commands, events and play control
    // Events travel to the main window as the JSON text of a Corelib event.
    void SendEvent(const HBaseCmdType &event);
    void ReportSaveResult(QString file, bool result);
    // The current program's areas, else any of the listed program files.
    bool CheckResourceInuse(QStringList programFiles, QString resourceFile);
    bool IsResourceInProgram(QString resourceFile);
    bool IsResourceInPrograms(QStringList programFiles, QString resourceFile);
    QString GetProjectFile() const { return projectPath; }
    void SetProjectFile(QString filePath) { projectPath = filePath; }
    // (0, 0) without a canvas.
    QSize GetCanvasSize();
    // 1.0 without a scroll area.
    float GetDevicePixelRatio() const;

signals:
    void AddAreaStateSignal(int id, QString uniqId, QString filePath);
    void UpdateAreaStateSignal(int id, QString uniqId, QString filePath);
    void RemoveAreaStateSignal(int id);
    // Twice a second per area, from the controller's thread. The records are
    // copies that live only while the signal is delivered: connect directly.
    void AreaStateChangedSignal(int id, IHAreaStateModel *stateModel, IHAreaStateModel *restoreStateModel);
    void AreaSelectedStateChangedSignal(int id, bool selected, bool currentSelected);
    void SwitchProgramSignal(QString id);
    void UpdatePlayListItemIndexSignal(std::shared_ptr<QList<int>> listIds);
    void RClickedSignal(int id);
    void UpdatedScaleStatusSignal(float scale);
    void DeleteSignal(int id);
    void DeleteSignal(QStringList ids);
    void BackSpaceSignal(int id);
    void LeftSignal(int id);
    void RightSignal(int id);
    void ProhibitSignal(int id);
    void ImmediatelyDeleteSignal(int id);
    void GeneralCommandSignal(QString content);
    void TimerOutSecondSignal();
    void RenderFPSSignal(int id, int fps);
    // Bound ports whose display is not there, each "name (device name)", told
    // once until the display has been back.
    void DisplaysMissingSignal(QStringList ports);
    // After each making of the outputs: the places of the displays whose output
    // stays on top of every window there.
    void OutputsMadeSignal(QList<QRect> coveredDisplays);

public slots:
    void DropFile(std::shared_ptr<QDropEvent> event);
    void DropFileEx(std::shared_ptr<QDropEvent> event, bool disabledFade = false);
    void DesktopResizedSlot(int id);
    void ScreenCountChanged(int id);
    void PrimaryScreenChanged();
    void ReLocationScalBtnWinSlot();
    void ShowScreenTitleSlot(bool showTitle);

    // Commands, events and play control
    // Without a canvas these slots do nothing; those that change an area hand
    // its constant block to the outputs afterwards.

    // Id -1 with 1 or 0 also pauses or resumes the canvas, so that areas added
    // later start that way.
    void Play(int id, int value);
    void SwitchPausePlay(int id);
    void SwitchPreviousPage(int id);
    void SwitchNextPage(int id);
    void UpdateAreaPageIndexSlot(int id, int pageIndex);
    // Each text is an area id; one that is no number names no area.
    void ControlAreaSlot(QStringList areaId, int cmd);
    void UpdateAreaStateSlot(int id, IHAreaStateModel *stateModel, IHAreaStateModel *restoreStateModel);
    void UpdateLock(int id, bool lock);
    void UpdateGlobalLock(bool lock);
    void UpdateVolume(int id, int value);
    // Held at 0 while the outputs are black and the settings mute them then.
    void UpdateGlobalVolume(int value);
    // Whether the outputs show content; with the settings' black-screen options it
    // also locks and mutes the canvas and hides the zoom strip.
    void UpdateVisible(bool visible, int currentVolume, bool globalLock);
    // Every unit whose texture threads run is told of the new second, in two passes.
    void TimerOutSecondSlot();
    void SwitchProgramSlot(QString id);
    void RenderFPSSlot(int id, int fps);
    // With a current program whose file exists, asks the main window to save it
    // (event 16, flag 1), which chooses the file; else asks for a name as SaveAs
    // does. Writes nothing itself; false either way.
    bool Save();
    // Asks the main window for the name of a new program.
    bool SaveAs();
    void SendMessageToMainWind(QString contentStr);

    // Context actions and shortcuts.
    // Runs one editing command on the area id (or the canvas); refused with
    // ProhibitSignal(id) while the canvas is locked, except resetting the zoom.
    void ContextMenuItem(int id, int cmdType, QString extData, QString uniqId = QString());
    void DoubleClickSlot(int id);
    void BackToOriginSlot();
    void ResetScalValueChangeSlot();

    // Canvas input, zoom and view. Input is ignored while the outputs are black
    // and the settings make the canvas uneditable then.
    void MousePress(std::shared_ptr<QMouseEvent> event);
    void MouseRelease(std::shared_ptr<QMouseEvent> event);
    void MouseMove(std::shared_ptr<QMouseEvent> event);
    void KeyPress(std::shared_ptr<QKeyEvent> event);
    void KeyRelease(std::shared_ptr<QKeyEvent> event);
    void WheelEvent(std::shared_ptr<QWheelEvent> event);
    void ScrollEvent(int dx, int dy);
    // One step in for a positive value, one step out otherwise.
    void ScalValueChangeSlot(int value);
    // Zooms and scrolls so that every area and simulated area is in view.
    void ShowFullSlot();
    // Stretches the only selected area over the simulated areas it touches.
    void FillIntersectWindowsSlot();
    // The bounding rectangle of the display areas whose bounds touch the area's,
    // one pixel wider and higher; an empty rectangle when none touches.
    QRect CalculateBoundingRect(HXMFLOAT4X4 area, QList<DirectX::XMFLOAT4X4> displayAreas);
    // Switches the hand tool on or off, whatever the argument.
    void GrabModeSlot(bool grabMode);

protected:
    // The canvas InitMainCanvas makes; tests make one on their own folder.
    virtual HD3DMainWindows *NewMainCanvas();
    // The output of a display; tests make theirs on their own folder.
    virtual HD3DDeputyWindows *NewDeputyOutput(int id, bool h264);
    // The monitors and their EDID identities.
    virtual DisplayInfos DiscoverDisplays();
    // How the engine threads sleep. Returns early once a stop is requested, so
    // that the destructor does not wait out a pause.
    virtual void Wait(qint64 microseconds);

    // Outputs are shared: a thread's copy of the list keeps an output alive, so
    // no thread ever calls a deleted one. The last owner deletes it on the GUI
    // thread (at once there, otherwise through the event loop).
    using DeputyOutput = std::shared_ptr<HD3DDeputyWindows>;
    using DeputyList = std::vector<DeputyOutput>;

    // What the tick thread keeps from pass to pass.
    struct TickState
    {
        qint64 periodNs = 10000000;
        bool timerPeriodOn = false;
        bool lastFreeRun = false;
        int lastRate = 0;
        DeputyList deputies;
    };
    TickState NewTickState();
    // One pass of the tick thread; returns how long to wait, in microseconds.
    qint64 TickPass(TickState &state);
    static DeputyOutput ShareOutput(HD3DDeputyWindows *output);
    DeputyList CopyDeputies();
    // Tells the outputs to end their render loops, wakes them, joins their
    // threads and lets them go; on the GUI thread.
    void RetireOutputs(const DeputyList &outputs);
    // Calls fn on every output of a copy of the list, with deputiesIdle clear.
    template<typename Fn>
    void HandToDeputies(Fn &&fn);

    // What the monitor thread keeps from pass to pass.
    struct MonitorState
    {
        qint64 lastSecond = 0;
        int lastCanvasRate = 0;
        int unchangedPasses = 0;
        DeputyList deputies;
    };
    // One pass of the monitor thread, without its pause.
    void MonitorPass(MonitorState &state);
    // AreaStateChangedSignal for every unit on the canvas, with copies of its
    // records; on the controller's thread.
    Q_INVOKABLE void ReportAreaStates();
    // Every output follows its screen unit on the canvas; on the controller's
    // thread, which alone changes the screen units.
    Q_INVOKABLE void PlaceDeputies();
    // The picture a save right after a program load left owed, once the plan
    // stands; dropped when the canvas changed meanwhile. On the controller's thread.
    Q_INVOKABLE void TakeOwedPicture();
    // Edited since the last save or load.
    bool CanvasChanged() const;
    // The canvas's picture beside the program file; false, and logged, when it cannot be written.
    bool TakePicture(const QString &programFile);

    HRESULT EnumerateAdapters();

    template<typename Body>
    void StartEngineThread(const char *what, Body &&body);
    void TickThread();
    void RenderLoop();
    void MonitorThread();
    void DeputyRenderThread(DeputyOutput output);
    void ReportDeputyRates(const DeputyList &outputs);
    void BuildZoomTable();
    void ConnectCanvas();
    void WriteProgramLine(const char *play) const;
    // File paths go to the log in the local 8-bit encoding.
    static std::string LogPath(const QString &path) { return path.toLocal8Bit().toStdString(); }
    // Starts an output on the screen it shows, places it and makes its screen
    // units; false when no visible screen takes it or it cannot start.
    bool BindOutput(HD3DDeputyWindows &output, const QList<HSimulativeScreen> &screens, bool overrideHideName,
                    bool hideName, std::vector<HSimulativeScreenUnit *> &units);
    std::vector<IHD3DAreaUnit *> CanvasAreaUnits();
    // Logs and tells the bound ports whose display no output drives.
    void TellMissingDisplays(const QList<HSimulativeScreen> &screens, const QStringList &outputDevices);
    static QList<QRect> CoveredDisplays(const DeputyList &outputs);
    // With a canvas: its units to the outputs when they render on threads of
    // their own, else the outputs retire.
    void RefillOrRetireDeputies();
    void RebuildOutputsForDesktop();
    // The fade-in of new areas in milliseconds, 0 with fading off.
    int FadeMilliseconds() const;
    // Connects the black-screen switch and starts the texture threads with the
    // controller's callbacks.
    void StartTextures(IHD3DAreaUnitBase *unit);
    // A master's views handed to its copies from this thread.
    void SyncViewsDirectly(IHD3DAreaUnitBase *master);
    int Clone(int id, const DirectX::XMFLOAT4X4 *corners, POINTF offset);
    // A program file dropped onto the canvas is loaded as the program shown; one
    // that cannot be read leaves the canvas as it is, and the operator is told.
    void LoadDroppedProgram(const QString &path);

    void ApplyPacingSettings();

    // Context actions and shortcuts.
    // The deletion prompt when the settings ask for one; true to go on.
    bool ConfirmDeletion();
    void RemoveAllAreas();
    void RemoveUnlockedArea(int id);
    void MoveArea(int id, int delta);
    void FlipCursorConfinement();
    void CopyArea(QString uniqId, bool cut);
    void PasteArea(QString extData, QString uniqId);
    void PasteAreaOnto(QString uniqId);
    void ApplyCopiedProperties(IHD3DAreaUnitBase *area);
    void EditArea(IHD3DAreaUnitBase *area);
    // Whether the clipboard was filled in the program now shown.
    bool ClipboardInCurrentProgram() const { return clipboardProgram == programPath; }
    // Ctrl+X and Ctrl+C: the only selected area, or several clear the clipboard.
    void CopySelected(int cmdType);

    // Canvas input, zoom and view.
    // The canvas widget's input, the scroll area and the zoom strip to their slots.
    void ConnectInput();
    bool InputIgnored() const;
    POINTF CanvasPosition(QPointF widgetPosition) const;
    // The hand tool's own press, move and release.
    void GrabPress(std::shared_ptr<QMouseEvent> event);
    void GrabMove(std::shared_ptr<QMouseEvent> event);
    void GrabRelease(std::shared_ptr<QMouseEvent> event);
    // Steps the zoom towards the factor fit, as the zoom strip would.
    void ZoomTowards(float fit);

    int nextWindowId = 10000;
    // The ports told of a missing display, as "name (device name)".
    QStringList missingDisplaysTold;
    // The monitor thread, the tick thread and the canvas render loop, in that order.
    std::vector<std::unique_ptr<std::thread>> engineThreads;
    Microsoft::WRL::ComPtr<IDXGIFactory> dxgiFactory;
    // Adapters that have outputs.
    std::vector<std::unique_ptr<DxgiAdapterInfo>> adapters;
    // Owned; deleted after the threads that use it have ended.
    HD3DMainWindows *mainCanvas = nullptr;
    // The playout window's; they may go before the controller.
    QPointer<HD3DMainScrollArea> scrollArea;
    QPointer<HD3dWidget> canvasWidget;
    // A child of the scroll area; the controller deletes it first on teardown.
    QPointer<HScalButtonWin> zoomStrip;
    // Guards every copy and replacement of the deputy outputs.
    HRWLock deputyLock;
    // The last canvas mouse position.
    POINTF lastMousePos{0.0f, 0.0f};
    // Frames per second.
    std::atomic<int> fps{20};
    // Nanoseconds of the monotonic clock of the current frame.
    std::atomic<qint64> frameTime{0};
    // The canvas render loop paces itself instead of waiting for ticks.
    std::atomic<bool> freeRun{true};
    // False while data is being handed to the deputy outputs.
    std::atomic<bool> deputiesIdle{true};
    bool visible = true;
    std::atomic<bool> cursorConfined{true};
    std::unique_ptr<float[]> zoomTable;
    float scale = 0.25f;
    int zoomIndex = 3;
    int maxZoomIndex = -1;
    int maxDesktopCount = 1;
    std::atomic<bool> stopRequested{false};
    // Notified once per tick; render loops wait on it with mutexes of their own.
    std::condition_variable_any frameTick;
    QString programId = QStringLiteral("");
    QString programName = QStringLiteral("");
    QString programPath = QStringLiteral("");
    QString projectPath = QStringLiteral("");
    QString settingsPath = QStringLiteral("");
    HD3DProgram program;
    QString unreadProgramFile;
    QString unreadableLeftAt;
    // Areas of the loaded program whose resource file is missing or gave no
    // unit, with their place in its list: saved as read until the operator
    // removes them.
    QList<QPair<int, HArea>> unmadeAreas;
    HPlanPicture planPicture;
    HD3DProject project;
    // Shared with every area unit.
    std::shared_ptr<HSysConfigInfo> settings;
    std::atomic<bool> modified{true};
    // Keeps the monitor thread from switching programs on its own.
    std::atomic<bool> autoSwitchSuppressed{true};
    // Area edits under way and the program load held until they end; GUI thread only.
    struct ProgramLoad
    {
        QString filePath;
        QString id;
        QString name;
        QString content;
        bool contentSaved = false;
    };
    int editsRunning = 0;
    std::optional<ProgramLoad> heldLoad;
    std::atomic<bool> cursorConfinedChanged{false};
    std::atomic<bool> deputiesChangedForMonitor{false};
    std::atomic<bool> deputiesChangedForTick{false};
    std::atomic<bool> scaleChanged{false};
    // Replaced under deputyLock; the threads take copies.
    DeputyList deputies;
    // A second list that nothing fills; retiring moves its content into deputies.
    DeputyList newDeputies;
    QDesktopWidget *desktop = nullptr;
    // The clipboard of the cut, copy and copy-properties actions.
    IHAreaStateModel copiedProperties;
    int copiedPropertiesMode = 0;
    QString clipboardProgram;
    QString copiedUniqUuid;
    QString cutUniqUuid;
    bool areaCopied = false;
    bool propertiesCopied = false;
    // The canvas-widget connections of grab (hand) mode.
    QMetaObject::Connection grabConnections[3];
    bool grabbing = false;
    bool grabReanchor = false;
    QPointF grabAnchor;

    // The render thread of each output; GUI thread only.
    std::vector<std::pair<DeputyOutput, std::thread>> deputyThreads;

private:
    // What a save writes of the canvas's areas, and for which program.
    struct SavedContent
    {
        QString programPath;
        QJsonArray areas;
    };
    QList<HArea> CanvasAreas() const;
    // The canvas's areas and scale into `record`, as a save takes them.
    void TakeCanvasInto(HD3DProgram &record) const;
    SavedContent CanvasContent() const;
    // An edit changed the program when it changed what a save writes; one
    // undone within the gesture, such as a drag back to its start, did not.
    void MarkChangedSince(const SavedContent &before);
    // Runs `edit` and marks the program changed when it changed what a save writes.
    void EditCanvas(const std::function<void()> &edit);
    // The context commands and shortcut keys themselves; the slots judge the change.
    void RunContextCommand(int id, int cmdType, const QString &extData, const QString &uniqId);
    void RunShortcutKey(const QString &key);
    // The content at the last press, until its release.
    std::optional<SavedContent> contentAtPress;

    // After the resource was renamed, its areas' states and the aliases taken
    // from the old name follow the file, and the program counts as changed
    // when an alias did.
    void FollowResourceRename(const QString &resourceId, const QString &oldName, const QString &newName);
    // Wakes the engine threads' waits when a stop is requested.
    std::mutex waitMutex;
    std::condition_variable stopWake;
};

} // namespace Lumo
