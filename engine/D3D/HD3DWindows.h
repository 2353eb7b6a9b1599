#pragma once

#include "DeviceObjects.h"
#include "HDelayedUnitDeletion.h"
#include "HFrameConstants.h"
#include "area/HTitleTextures.h"
#include "CBTimeFrame.h"
#include "StagecoreGlobal.h"
#include "plugin/HPluginRegistry.h"

#include <DirectXMath.h>
#include <HRWLock.h>
#include <QObject>
#include <QSize>
#include <QString>
#include <d3d11.h>
#include <d3dcompiler.h>
#include <dxgi.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace Lumo {

class HSysConfigInfo;
class IHD3DAreaUnitBase;
struct IHAreaStateModel;

// The base of the engine's Direct3D 11 canvases: the device, its immediate
// context and swap chain for one native window, and the pipeline objects every
// area unit drawn on the canvas shares (shaders, input layout, sampler, blend
// state, index buffers, frame and time constants). The device lock is shared
// with the units: every use of the immediate context happens under it.
//
// The canvas draws its area units in list order (the last one on top). Every
// walk over the units copies the list under unitLock and calls the units from
// the copy, outside the lock; id -1 means every unit where an operation says so.
// Removed units go to pendingDeletion: the next frame ends their texture threads
// and destroys them a second later.
class STAGECORE_EXPORT HD3DWindows : public QObject
{
    Q_OBJECT

public:
    // The application folder is the program's own.
    HD3DWindows(QObject *parent, float scale);
    ~HD3DWindows() override;
    HD3DWindows(const HD3DWindows &) = delete;
    HD3DWindows &operator=(const HD3DWindows &) = delete;

    using UnitList = std::vector<IHD3DAreaUnitBase *>;

    // Advances every unit's clock to now (monotonic nanoseconds), draws and presents
    // the frame, and hands the units removed since the last frame to their deletion.
    virtual void UpdateFrame(qint64 now, bool waitForVerticalBlank);
    virtual QSize GetWindowSize();
    // The unit of a resource file, made by the plug-in the file names and initialised
    // on this canvas's device; null when the file names none, the plug-in folder has
    // no such library or the unit cannot be initialised.
    virtual IHD3DAreaUnitBase *CreateUnitForResource(std::shared_ptr<HSysConfigInfo> sysConfig, int id,
                                                     QString lmprPath, int initArgument);
    // Moves the topmost unit with the id by delta places in drawing order, never past
    // either end, and renumbers the units passed. False only for delta 0.
    virtual bool MoveUnitOrder(int id, int delta);
    virtual void SetUnitItems(UnitList items);
    // The topmost unit with the id, or null.
    virtual IHD3DAreaUnitBase *GetUnitItem(int id);
    virtual UnitList GetUnitItems();
    virtual DXGI_OUTPUT_DESC GetOutputDesc();
    virtual bool IsScreenOff();
    // While the screen is off, frames are presented cleared and no unit is drawn.
    virtual void SetScreenOff(bool off);
    virtual void Play(int id, int state);
    virtual void SetPaused(bool on);
    virtual void SwitchPausePlay(int id);
    virtual void UpdateVolume(int id, int volume);
    virtual void UpdateAreaState(int id, IHAreaStateModel *newState, IHAreaStateModel *oldState);
    // Back buffer 0 as a PNG file; true when it was written.
    virtual bool SaveScreenshot(QString path);
    virtual void SyncShader(QString resourceId);
    virtual void SetWindowLocked(bool locked);

    bool IsPaused() const { return paused; }
    // Device pixels per widget pixel of the window presented into: the picture is
    // drawn that much larger, so that a canvas pixel lies where the widget's
    // position over the zoom puts it.
    void SetPixelRatio(float ratio);
    void PreviousPage(int id);
    void NextPage(int id);
    void SetLocked(int id, bool locked);
    void UpdateAreaPageIndex(int id, int index);
    std::vector<int> GetSelectedUnitIds();
    std::vector<QString> GetSelectedUnitUuids();
    // The topmost unit with that uniq uuid, or null.
    IHD3DAreaUnitBase *GetUnitItemByUuid(QString uuid);
    bool AnyAreaChanged();

    ID3D11Device *GetDevice() const { return d3d.device; }
    // Runs fn with the device objects under the device lock, between two
    // frames; false without a device.
    bool WithDevice(const std::function<void(const DeviceObjectFields &)> &fn);

signals:
    void AreaSelectedStateChangedSignal(int id, bool selected, bool currentSelected);

public:
    // Where the program's own files lie, which other render windows read too.
    const QString &ApplicationFolder() const { return applicationFolder; }

protected:
    // Resources ("Effects/default.fx", plug-ins) are looked up in applicationFolder.
    HD3DWindows(QObject *parent, float scale, const QString &applicationFolder);

    // Creates the device and swap chain for nativeWindow at width x height and
    // every shared pipeline object, always on the default adapter (adapter is not
    // used); on failure nothing of this call is kept and the window keeps what it had.
    HRESULT InitDevice(IDXGIAdapter *adapter, bool fullScreen);
    virtual HRESULT CreateShaderFromFile(const wchar_t *fileName, const char *entry, const char *profile,
                                         ID3DBlob **result);

    // frameConstants for the current size, scroll origin and zoom.
    void ComputeFrameConstants();
    // The same under the device lock, which frames upload them under, marked for
    // the next frame's upload.
    void RebuildFrameConstants();
    // Uploads the constants, clears, draws the visible units unless the screen is
    // off, and presents; the caller holds deviceLock.
    void RenderFrame(const UnitList &frameUnits, bool waitForVerticalBlank);
    // Init of a unit the canvas draws itself: on its device with the window size, no
    // settings and no fade, sharing the canvas's titles.
    bool InitCanvasUnit(IHD3DAreaUnitBase &unit);

    // Where the program's own files lie, whatever the working directory is.
    QString applicationFolder;
    float scale;
    HWND nativeWindow = nullptr;
    int width = 1920;
    int height = 1080;
    // The window the canvas presents into when it has one of its own (a deputy
    // output window); owned.
    QWidget *hostWindow = nullptr;
    // Scroll offset of the canvas in widget pixels.
    DirectX::XMFLOAT2 origin = {0.0f, 0.0f};
    float pixelRatio = 1.0f;
    DXGI_OUTPUT_DESC outputDesc = {};
    // Guards units and pendingDeletion.
    HRWLock unitLock;
    // Drawing order: index 0 first. The canvas does not own the units through it.
    UnitList units;
    // Units a subclass took out of units to be destroyed.
    UnitList pendingDeletion;
    std::atomic<bool> screenOff{false};
    std::atomic<bool> paused{false};
    // Made anew by every InitDevice; shared with every unit; guards every use of the
    // immediate context.
    std::shared_ptr<HRWLock> deviceLock;
    // The device, context, swap chain, render target and shared pipeline objects.
    DeviceObjects d3d;
    // The titles of the units drawn here, made once a text.
    std::shared_ptr<HTitleTextures> titleTextures = std::make_shared<HTitleTextures>();
    HFrameConstants frameConstants;
    // Set after a change of frameConstants; the next frame uploads them.
    bool frameConstantsDirty = false;
    CBTimeFrame timeConstants;
    // Where unit plug-ins come from: only the application's plug-in folder.
    HPluginRegistry pluginRegistry;
    HDelayedUnitDeletion delayedDeletion;

private:
    // The first unit with the id, or every unit for -1 when allAllowed, in drawing order.
    template<typename Fn>
    void ForTargets(int id, bool allAllowed, Fn &&fn);
    void ReleaseUnits();
};

} // namespace Lumo
