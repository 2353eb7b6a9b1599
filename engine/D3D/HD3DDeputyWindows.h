#pragma once

#include "CBScreenFrame.h"
#include "CBTimeFrame.h"
#include "DeviceObjects.h"
#include "StagecoreGlobal.h"

#include <DirectXMath.h>
#include <HRWLock.h>
#include <HSimulativeArea.h>
#include <QList>
#include <QObject>
#include <QString>
#include <d3d11.h>
#include <d3dcompiler.h>
#include <dxgi.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class HDeputyWindow;
class QWidget;

namespace Lumo {

class CBItemFrame;
class HD3DDeputyAreaUnit;
class HD3DDeputyWindowsSub;
class HD3DProject;
class HSimulativeSubScreen;
class HUpdateTextureHandle;
class IHD3DAreaUnit;

// Shows the program on one display output: a device and swap chain of its own
// on a frameless output window, and a mirror of every canvas unit, drawn once a
// frame on the output's own render thread. Without sub-screens the output shows
// what the project's simulated-area pairs map from the canvas; a screen split
// into sub-screens draws each sub-screen into a texture and places it.
//
// Who guards what:
// - unitLock: units and pendingDeletion. Held only to copy or edit a list; the
//   render thread draws from a copy. Mirrors are shared: a copy keeps its
//   mirrors alive until it goes, so a hand-over running on a unit's texture
//   thread never meets a deleted mirror.
// - subScreenLock: subScreens, over a whole walk. It may be held while unitLock
//   or a sub-screen's own mutex is taken, never the other way round.
// - frameMutex: frameDue and exitRequested for WaitFrame. frameWaitLimit is
//   written only before the output's thread starts, which alone reads it.
// - screenOff and the frame-rate figures are atomics (GUI and monitor threads).
// - geometryLock: the screen geometry (screenConstants, render size, clockwise
//   and the dirty mark), written on the GUI thread; a frame copies it at its start.
// - mappingLock: the output's own copies of the simulated-area pairs, replaced
//   on the GUI thread; a frame copies them at its start. The controller's
//   project record is never read here, as a project load replaces it.
// - handOverRelay: the canvas units' hand-overs reach the mirrors through it,
//   queued to the GUI thread; the output's destruction cuts it off.
class STAGECORE_EXPORT HD3DDeputyWindows : public QObject
{
    Q_OBJECT

public:
    using Mirror = std::shared_ptr<HD3DDeputyAreaUnit>;
    using MirrorList = std::vector<Mirror>;

    HD3DDeputyWindows(QObject *parent, int id);
    ~HD3DDeputyWindows() override;

    virtual bool Init(IDXGIAdapter *adapter, const DXGI_OUTPUT_DESC *desc);
    virtual void SetName(QString name);
    virtual QString GetName();
    virtual void SetPrimary(bool primary);
    virtual bool IsPrimary();
    // The output window, then the device; the result of the last step taken.
    virtual HRESULT Start(QWidget *parent, bool fullscreen, bool primary);
    // Draws and presents one frame at timeNs, then deletes the mirrors removed before it.
    virtual void UpdateFrame(qint64 timeNs, bool vsync);

    int GetId() const { return id; }
    // Takes copies of the project's simulated-area pairs that the whole-output
    // pass maps.
    void SetProject(const HD3DProject *project);
    // The screen's corners on the canvas (with the canvas margin) and its settings.
    void SetSimulativeScreen(DirectX::XMFLOAT4X4 corners, bool dotByDot, bool fold, int foldUnitHeight,
                             int foldUnitWidth);
    // One renderer per record; a record whose renderer cannot be made is left out.
    void InitSubScreens(const QList<HSimulativeSubScreen> &records);
    // Waits at most frameWaitLimit (500 ms) for the frame to be due; returns whether to exit.
    // The tick is shared with the canvas and the other outputs, each waiting
    // with a mutex of its own, so it is a condition_variable_any.
    bool WaitFrame(std::condition_variable_any *frameCondition, bool freeRun);
    void SetFrameDue();
    void SetExitRequested(bool exit);
    bool IsExitRequested();
    int GetRenderFPS() const { return frameRate; }
    bool IsRenderFPSChanged() const { return frameRateChanged; }
    void SetRenderFPSChanged(bool changed) { frameRateChanged = changed; }
    void SetScreenOff(bool off) { screenOff = off; }
    bool IsScreenOff() const { return screenOff; }
    void GetOutputDesc(DXGI_OUTPUT_DESC *out) const;
    QSize GetOutputSize() const;
    void HideOutputWindow();
    void SetWindowLocked(bool locked);
    // The display the output window covers while it stays on top of every
    // window there; empty for one below the operator's windows, or none.
    QRect CoveredDisplay() const;

    // Mirrors --------------------------------------------------------------
    // A mirror of the canvas unit with this id, made on this output's device;
    // null when it cannot be initialised.
    Mirror CreateDeputyAreaUnit(int id, int fileCount);
    // Just after (or before) the first mirror with offsetId; at the end (or the
    // front) when there is none.
    void AddUnits(const MirrorList &mirrors, int offsetId, bool after);
    void RemoveUnitItem(int id);
    // The mirror with this id nearest the end of the list.
    Mirror FindDeputyAreaUnit(int id);
    MirrorList GetUnitItems();
    // The mirror list and every sub-screen's follow the order of the ids.
    bool ReorderUnits(const std::vector<int> &ids);
    void InsertUnitItems(std::vector<IHD3DAreaUnit *> units, int offsetId, bool after);
    bool UpdateUnitArea(int id, DirectX::XMFLOAT4X4 *corners);
    void SyncCBItemFrame(int id, CBItemFrame *block);

    // Hand-overs from the canvas units' texture threads, to every mirror with the id.
    void SyncTextureShareds(int id, const HUpdateTextureHandle *handles, int width, int height, int count,
                            int pageWidth, int pageHeight);
    void CreateTextureAndUpdateData(int id, int format, int width, int height, void **planes, int *pitches,
                                    int pageWidth, int pageHeight);
    void SetBlackScreenMode(int id, bool on);
    // A mirror's views, to the mirrors related to it.
    void SyncTextureResourceViews(int sourceId, int format, int width, int height, ID3D11ShaderResourceView **views,
                                  int count, int pageWidth, int pageHeight);
    static void SyncTextureResourceViewCallback(void *user, int sourceId, int format, int width, int height,
                                                ID3D11ShaderResourceView **views, int count, int pageWidth,
                                                int pageHeight);

public slots:
    void InsertUnitItemsSlot(std::shared_ptr<std::vector<IHD3DAreaUnit *>> itemAreas, int offsetId, bool after);
    // Every mirror for -1.
    void RemoveUnitItemSlot(int id);
    void AreaSizeChangedSlot(HD3DDeputyAreaUnit *item, DirectX::XMFLOAT4X4 *area);

protected:
    // Resources ("Effects/default.fx") are looked up in applicationFolder.
    HD3DDeputyWindows(QObject *parent, int id, const QString &applicationFolder);

    virtual HRESULT InitDevice(IDXGIAdapter *adapter, bool fullscreen);
    virtual HRESULT CreateOutputWindow(QWidget *parent, bool primary);
    virtual void ReleaseDevice();
    virtual HRESULT CreateShaderFromFile(const wchar_t *file, const char *entry, const char *profile, ID3DBlob **blob);
    // What one frame draws with, copied under geometryLock and mappingLock.
    struct FrameGeometry {
        CBScreenFrame constants;
        int renderWidth = 0;
        int renderHeight = 0;
        bool clockwise = false;
        QList<HSimulativeArea> sourceAreas;
        QList<HSimulativeArea> targetAreas;
    };

    // The pass over the whole output when the screen has no sub-screens.
    virtual void RenderWholeOutput(const MirrorList &frameUnits, const FrameGeometry &geometry, int strips);

    void MeasureFrameRate(qint64 timeNs);
    void RenderSubScreens(const FrameGeometry &geometry);
    // Follows new corners of a listed mirror; false for one no longer listed.
    bool FollowCorners(const Mirror &mirror, DirectX::XMFLOAT4X4 corners);
    // The listed mirrors with the id, copied under unitLock.
    MirrorList MirrorsWithId(int id);
    // The geometry for a frame; uploadConstants tells whether the constants changed.
    FrameGeometry TakeFrameGeometry(bool &uploadConstants);
    // Lives on the GUI thread; output is cleared when the output goes, so a
    // hand-over queued before finds nothing to apply to.
    struct HandOverRelay : QObject {
        HD3DDeputyWindows *output = nullptr;
    };
    // From any thread: hands a copy of value to apply on the relay's thread, if
    // the output and the mirror are both still there by then.
    template<typename Value, typename Apply>
    static void QueueForMirror(const std::weak_ptr<HandOverRelay> &relay, const std::weak_ptr<HD3DDeputyAreaUnit> &mirror,
                               Value value, Apply apply);

    QString applicationFolder;
    std::mutex mappingLock;
    QList<HSimulativeArea> sourceAreas;
    QList<HSimulativeArea> targetAreas;
    std::shared_ptr<HandOverRelay> handOverRelay;
    int id;
    HWND windowHandle = nullptr;
    int outputWidth = 1920;
    int outputHeight = 1080;
    int renderWidth = 1920;
    int renderHeight = 1080;
    // Without the canvas margin.
    DirectX::XMFLOAT4X4 screenCorners = {};
    bool clockwise = false;
    QString name;
    bool primary = false;
    HDeputyWindow *outputWindow = nullptr;
    DXGI_OUTPUT_DESC outputDesc = {};
    std::mutex geometryLock;
    IDXGIAdapter *adapter = nullptr;
    HRWLock unitLock;
    MirrorList units;
    MirrorList pendingDeletion;
    std::atomic<bool> screenOff{false};
    HRWLock subScreenLock;
    std::vector<std::unique_ptr<HD3DDeputyWindowsSub>> subScreens;
    // Made anew by every device creation; handed to mirrors that build textures.
    std::shared_ptr<HRWLock> textureLock;
    // Device, context, swap chain, back-buffer view and the pipeline objects.
    DeviceObjects d3d;
    bool screenConstantsDirty = false;
    CBScreenFrame screenConstants;
    CBTimeFrame timeConstants;
    bool exitRequested = false;
    std::atomic<int> frameRate{60};
    std::atomic<bool> frameRateChanged{false};
    qint64 windowStart = 0;
    int framesInWindow = 0;
    bool frameDue = false;
    std::mutex frameMutex;
    // The longest paced wait; a test lengthens it beyond its own time-out, so
    // that only a wake can end the wait in time. Set before the output's thread starts.
    std::chrono::milliseconds frameWaitLimit{500};
};

} // namespace Lumo
