/*
 * Runs a Direct3D output canvas: it sets up the device, draws a list of units frame by frame and
 * passes commands to units by id. InitDevice has to succeed before anything is drawn, because it
 * creates the deviceLock that the drawing and screenshot code tests first. UpdateFrame copies the
 * list under unitLock, advances the units and then draws them under deviceLock, in list order, so
 * later units lie on top. Changes to the projection only mark the constants dirty, and the next
 * frame uploads them. Units taken out of use wait in pendingDeletion until a frame hands them on.
 */
#include "HD3DWindows.h"

#include "HD3DDeviceSetup.h"
#include "HDeputyWindow.h"
#include "HShaderCompiler.h"
#include "area/IHD3DAreaUnit.h"
#include "plugin/IStagelinkPlugin.h"

#include <d3dx11.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>
#include <wrl/client.h>

#include <algorithm>

#include <iterator>
#include <utility>

using Microsoft::WRL::ComPtr;

namespace Lumo {

namespace {

// Appended directly to the application folder, hence the leading slash.
const char kEffectFile[] = "/Effects/default.fx";

// The "pluginPath" of a resource file; empty when the file cannot be read, is no
// JSON object or names no plug-in.
QString PluginPathOf(const QString &lmprPath)
{
    QFile file(lmprPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // Text that does not parse gives a null document, which is no object and so ends as an empty
    // path below.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isObject() ? document.object().value("pluginPath").toString() : QString();
}

} // namespace

HD3DWindows::HD3DWindows(QObject *parent, float scale)
    : HD3DWindows(parent, scale, QCoreApplication::applicationDirPath())
{
}

HD3DWindows::HD3DWindows(QObject *parent, float scale, const QString &applicationFolder)
    : QObject(parent)
    , applicationFolder(applicationFolder)
    , scale(scale)
    , pluginRegistry(applicationFolder + "/plugins/")
{
}

HD3DWindows::~HD3DWindows()
{
    // The units go first, while the window and the device objects still exist.
    ReleaseUnits();
    nativeWindow = nullptr;
    delete hostWindow;
    DeviceObjects released; // the pipeline, then the context, swap chain and device
    // The swap empties d3d, and the local then releases the objects as this body ends, ahead of
    // the remaining members.
    released.Swap(d3d);
}

void HD3DWindows::UpdateFrame(qint64 now, bool waitForVerticalBlank)
{
    UnitList frameUnits;
    UnitList removed;
    unitLock.LockRun([&] {
        frameUnits = units;
        // The swap empties the queue under the lock, so each waiting unit is handed over for
        // deletion once.
        removed.swap(pendingDeletion);
    });
    // Works on the copy, so unitLock is not held while the units update themselves.
    for (IHD3DAreaUnitBase *unit : frameUnits) {
        unit->UpdateFrameTime(now);
        unit->CheckDelayDeleteState(now);
    }
    // Before the device exists the drawing is skipped, but the units' times still advance and
    // removed units are still handed on.
    if (deviceLock)
        deviceLock->LockRun([&] { RenderFrame(frameUnits, waitForVerticalBlank); });
    // Comes after the drawing, so a unit that is also in this frame's copy is not handed over
    // while it is still needed.
    if (!removed.empty())
        delayedDeletion.Delete(std::move(removed));
}

void HD3DWindows::RenderFrame(const UnitList &frameUnits, bool waitForVerticalBlank)
{
    // The flag is cleared under the device lock, the same lock RebuildFrameConstants holds when it
    // sets it, so a change made meanwhile is not lost.
    if (frameConstantsDirty) {
        frameConstantsDirty = false;
        d3d.context->UpdateSubresource(d3d.frameConstantBuffer, 0, nullptr, &frameConstants, 0, 0);
    }
    d3d.context->VSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
    d3d.context->PSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
    // Unlike the frame constants, the time changes constantly and is uploaded for every frame.
    timeConstants.time = IHD3DAreaUnitBase::WeekMilliseconds(HD3DAreaBase::GetSysTimeNano());
    d3d.context->UpdateSubresource(d3d.timeConstantBuffer, 0, nullptr, &timeConstants, 0, 0);
    const FLOAT transparent[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    d3d.context->ClearRenderTargetView(d3d.renderTargetView, transparent);
    // Switched off, the frame is still cleared and presented, so the last picture does not remain
    // on the output.
    if (!screenOff) {
        const FLOAT blendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        if (d3d.blendState)
            d3d.context->OMSetBlendState(d3d.blendState, blendFactor, 0xFFFFFFFF);
        for (IHD3DAreaUnitBase *unit : frameUnits) {
            if (unit->Visible())
                unit->Render(d3d.indexBuffers, false);
        }
        d3d.context->OMSetBlendState(nullptr, blendFactor, 0xFFFFFFFF);
    }
    // A sync interval of 1 waits for the next vertical blank; 0 presents at once.
    d3d.swapChain->Present(waitForVerticalBlank ? 1 : 0, 0);
}

QSize HD3DWindows::GetWindowSize()
{
    return QSize(width, height);
}

DXGI_OUTPUT_DESC HD3DWindows::GetOutputDesc()
{
    return outputDesc;
}

// Gives a unit this canvas's size, device and lock, with no system configuration. The title
// textures are shared only after Init has succeeded.
bool HD3DWindows::InitCanvasUnit(IHD3DAreaUnitBase &unit)
{
    if (!unit.Init(nullptr, width, height, d3d.device, d3d.context, deviceLock, 0))
        return false;
    unit.ShareTitlesWith(titleTextures);
    return true;
}

// The caller receives the new unit, which is not added to the list here. The result is nullptr
// when no plug-in is named or loaded, when it creates nothing or when Init fails.
IHD3DAreaUnitBase *HD3DWindows::CreateUnitForResource(std::shared_ptr<HSysConfigInfo> sysConfig, int id,
                                                      QString lmprPath, int initArgument)
{
    const QString pluginPath = PluginPathOf(lmprPath);
    if (pluginPath.isEmpty())
        return nullptr;
    // Only the file name counts, and only inside the plug-in folder: a resource file
    // must not make the engine load a library from a path it names.
    IStagelinkPlugin *plugin = pluginRegistry.LoadPluginByFileName(pluginPath);
    if (!plugin)
        return nullptr;
    // The encoded path is a temporary that lives until the end of this statement, so a plug-in
    // must copy it if it needs it later.
    IHD3DAreaUnit *unit = plugin->CreateIHD3DAreaUnit(id, QFile::encodeName(lmprPath).constData());
    // A unit whose Init fails has no other owner yet, so it is deleted here.
    if (unit && !unit->Init(sysConfig, width, height, d3d.device, d3d.context, deviceLock, initArgument)) {
        delete unit;
        return nullptr;
    }
    return unit;
}

// Moves a unit by delta places; a positive delta brings it towards the end of the list, which is
// drawn on top.
bool HD3DWindows::MoveUnitOrder(int id, int delta)
{
    if (delta == 0)
        return false;
    unitLock.LockRun([&] {
        const auto found = std::find_if(units.rbegin(), units.rend(),
                                        [id](IHD3DAreaUnitBase *unit) { return unit->GetId() == id; });
        if (found == units.rend())
            return;
        // Turns the reverse iterator into a forward index: among 5 units, the second from the back
        // gives 4 - 1 = 3.
        const int from = int(units.rend() - found) - 1;
        const int last = int(units.size()) - 1;
        // Clamped to the ends of the list: with 5 units, moving index 3 by 4 gives 7, which
        // becomes 4.
        const int to = std::clamp(from + delta, 0, last);
        if (to == from)
            return;
        // The rotation shifts the units in between by one place and keeps their order. In A B C D
        // E, moving 1 to 3 gives A C D B E, and moving 3 to 1 gives A D B C E.
        if (to > from)
            std::rotate(units.begin() + from, units.begin() + from + 1, units.begin() + to + 1);
        else
            std::rotate(units.begin() + to, units.begin() + from, units.begin() + from + 1);
        // Only the positions between the two places have changed, so the other units keep their
        // index.
        for (int k = std::min(from, to); k <= std::max(from, to); ++k)
            units[std::size_t(k)]->UpdateIndexOrder(k);
    });
    return true;
}

// Replaces the whole list; units that drop out are neither deleted nor queued in pendingDeletion
// here.
void HD3DWindows::SetUnitItems(UnitList items)
{
    unitLock.LockRun([&] { units = std::move(items); });
}

// Searched from the back, so the topmost unit wins on duplicate ids. The lock covers the search,
// not the later use of the pointer.
IHD3DAreaUnitBase *HD3DWindows::GetUnitItem(int id)
{
    return unitLock.LockRun([&]() -> IHD3DAreaUnitBase * {
        const auto found = std::find_if(units.rbegin(), units.rend(),
                                        [id](IHD3DAreaUnitBase *unit) { return unit->GetId() == id; });
        return found == units.rend() ? nullptr : *found;
    });
}

// Returns a copy, so a caller can walk it without holding unitLock while the list changes.
HD3DWindows::UnitList HD3DWindows::GetUnitItems()
{
    return unitLock.LockRun([&] { return units; });
}

bool HD3DWindows::IsScreenOff()
{
    return screenOff;
}

void HD3DWindows::SetScreenOff(bool off)
{
    screenOff = off;
}

// With allAllowed, id -1 reaches all units; without it, -1 is an ordinary id. Otherwise the first
// match from the front is the only one served, and an unknown id does nothing.
template<typename Fn>
void HD3DWindows::ForTargets(int id, bool allAllowed, Fn &&fn)
{
    for (IHD3DAreaUnitBase *unit : GetUnitItems()) {
        if (allAllowed && id == -1) {
            fn(unit);
        } else if (unit->GetId() == id) {
            fn(unit);
            return;
        }
    }
}

void HD3DWindows::Play(int id, int state)
{
    ForTargets(id, true, [state](IHD3DAreaUnitBase *unit) { unit->Play(state); });
}

void HD3DWindows::SetPaused(bool on)
{
    paused = on;
}

void HD3DWindows::SwitchPausePlay(int id)
{
    // The fixed start time is reset after the switch, for the one unit addressed.
    ForTargets(id, false, [](IHD3DAreaUnitBase *unit) {
        unit->SwitchPausePlay();
        unit->ResetFixedPlayingBeginTime();
    });
}

void HD3DWindows::UpdateVolume(int id, int volume)
{
    ForTargets(id, true, [volume](IHD3DAreaUnitBase *unit) { unit->UpdateVolume(volume); });
}

void HD3DWindows::UpdateAreaState(int id, IHAreaStateModel *newState, IHAreaStateModel *oldState)
{
    // With id -1 the same two state pointers go to unit after unit, so they must stay valid for
    // the whole call.
    ForTargets(id, true, [&](IHD3DAreaUnitBase *unit) { unit->UpdateAreaState(newState, oldState); });
}

bool HD3DWindows::SaveScreenshot(QString path)
{
    if (!deviceLock)
        return false;
    // Holding the device lock keeps a frame from being drawn on the shared context while the back
    // buffer is copied to the file.
    return deviceLock->LockRun([&] {
        // Drops its reference on each way out; a back buffer still referenced would make a later
        // resize of the swap chain fail.
        ComPtr<ID3D11Texture2D> backBuffer;
        if (FAILED(d3d.swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D),
                                        reinterpret_cast<void **>(backBuffer.GetAddressOf()))))
            return false;
        return SUCCEEDED(
            D3DX11SaveTextureToFileW(d3d.context, backBuffer.Get(), D3DX11_IFF_PNG, path.toStdWString().c_str()));
    });
}

void HD3DWindows::SyncShader(QString resourceId)
{
    // Does not stop at the first match, because several units can show the same resource.
    for (IHD3DAreaUnitBase *unit : GetUnitItems()) {
        if (unit->ResourceId() == resourceId)
            unit->SyncShader();
    }
}

void HD3DWindows::SetWindowLocked(bool locked)
{
    // The cast gives nullptr for a missing window or one of another type, and the call then has no
    // effect.
    if (auto *window = qobject_cast<HDeputyWindow *>(hostWindow))
        window->SetLocked(locked);
}

void HD3DWindows::PreviousPage(int id)
{
    ForTargets(id, false, [](IHD3DAreaUnitBase *unit) { unit->SwitchPage(2); });
}

void HD3DWindows::NextPage(int id)
{
    ForTargets(id, false, [](IHD3DAreaUnitBase *unit) { unit->SwitchPage(1); });
}

void HD3DWindows::SetLocked(int id, bool locked)
{
    ForTargets(id, true, [locked](IHD3DAreaUnitBase *unit) { unit->SetLocked(locked); });
}

void HD3DWindows::UpdateAreaPageIndex(int id, int index)
{
    ForTargets(id, false, [index](IHD3DAreaUnitBase *unit) { unit->UpdateAreaPageIndex(index); });
}

// The ids come in list order, from the bottom unit to the top one.
std::vector<int> HD3DWindows::GetSelectedUnitIds()
{
    std::vector<int> ids;
    unitLock.LockRun([&] {
        for (IHD3DAreaUnitBase *unit : units) {
            if (unit->GetSelected())
                ids.push_back(unit->GetId());
        }
    });
    return ids;
}

std::vector<QString> HD3DWindows::GetSelectedUnitUuids()
{
    std::vector<QString> uuids;
    unitLock.LockRun([&] {
        for (IHD3DAreaUnitBase *unit : units) {
            if (unit->GetSelected())
                uuids.push_back(unit->GetUniqUuid());
        }
    });
    return uuids;
}

IHD3DAreaUnitBase *HD3DWindows::GetUnitItemByUuid(QString uuid)
{
    return unitLock.LockRun([&]() -> IHD3DAreaUnitBase * {
        // Searched from the back like GetUnitItem; an unknown uuid gives nullptr.
        const auto found = std::find_if(units.rbegin(), units.rend(),
                                        [&](IHD3DAreaUnitBase *unit) { return unit->GetUniqUuid() == uuid; });
        return found == units.rend() ? nullptr : *found;
    });
}

bool HD3DWindows::AnyAreaChanged()
{
    return unitLock.LockRun([&] {
        // Stops at the first changed unit; an empty list counts as unchanged.
        return std::any_of(units.begin(), units.end(), [](IHD3DAreaUnitBase *unit) { return unit->AreaChanged(); });
    });
}

// Units still listed when the canvas goes away are deleted by the event loop,
// after their texture threads have ended.
void HD3DWindows::ReleaseUnits()
{
    unitLock.LockRun([&] {
        // Includes the units still queued for deletion, which no further frame would hand on.
        // Clearing both lists makes a second call harmless to units already scheduled.
        for (UnitList *list : {&units, &pendingDeletion}) {
            for (IHD3DAreaUnitBase *unit : *list) {
                unit->ExitUpdateTextrueThread();
                unit->deleteLater();
            }
            list->clear();
        }
    });
}

// The adapter argument is ignored. On failure d3d and deviceLock stay as they were.
HRESULT HD3DWindows::InitDevice(IDXGIAdapter *, bool fullScreen)
{
    // Must come before Create, which is given a pointer to these constants. Width and height have
    // to be set by now, since the projection divides by them.
    ComputeFrameConstants();
    HD3DDeviceSetup::Request request;
    request.swapChain = HD3DDeviceSetup::SwapChainDesc(UINT(width), UINT(height), nativeWindow, fullScreen, 2,
                                                       DXGI_SWAP_EFFECT_FLIP_DISCARD);
    request.screenBlock = &frameConstants;
    request.effectFile = (applicationFolder + kEffectFile).toStdWString();
    request.loadShader = [this](const wchar_t *file, const char *entry, const char *profile, ID3DBlob **result) {
        return CreateShaderFromFile(file, entry, profile, result);
    };
    request.canvasSpelling = true;
    // Built in a local, so a failure halfway does not leave d3d partly filled.
    DeviceObjects made;
    const HRESULT hr = HD3DDeviceSetup::Create(request, made);
    if (FAILED(hr))
        return hr;
    // Any earlier device objects move into the local and are released on return.
    d3d.Swap(made);
    // Made only once the device is in place, as the other methods take its presence to mean that
    // they can draw.
    deviceLock = std::make_shared<HRWLock>();
    return hr;
}

HRESULT HD3DWindows::CreateShaderFromFile(const wchar_t *fileName, const char *entry, const char *profile,
                                          ID3DBlob **result)
{
    return HShaderCompiler::Load(fileName, entry, profile, result);
}

void HD3DWindows::ComputeFrameConstants()
{
    using namespace DirectX;
    const float devicePixels = scale * pixelRatio;
    // Maps canvas units to clip space, the leftmost matrix applying first. With a 1920 by 1080
    // window, scale 0.5, ratio 1 and no scrolling, x = 3840 gives 2 - 1 = 1, the right edge, and y
    // = 2160 gives -2 + 1 = -1, the bottom. The negative factor makes y run downwards. The origin
    // is in scaled units, so scrolling by 192 shifts the canvas by 384.
    const XMMATRIX projection = XMMatrixTranslation(-origin.x / scale, -origin.y / scale, 0.0f)
        * XMMatrixScaling(2.0f * devicePixels / float(width), -2.0f * devicePixels / float(height), 1.0f)
        * XMMatrixTranslation(-1.0f, 1.0f, 0.0f);
    frameConstants.width = width;
    frameConstants.height = height;
    XMStoreFloat4x4(&frameConstants.projection, projection);
}

void HD3DWindows::SetPixelRatio(float ratio)
{
    // A ratio of zero would collapse the projection to a point and a negative one would mirror it,
    // so both are ignored, as is an unchanged value.
    if (ratio <= 0.0f || ratio == pixelRatio)
        return;
    pixelRatio = ratio;
    RebuildFrameConstants();
}

void HD3DWindows::RebuildFrameConstants()
{
    const auto rebuild = [this] {
        ComputeFrameConstants();
        frameConstantsDirty = true;
    };
    // Drawing reads the constants under this lock, so it must not meet a half-written matrix.
    // Before InitDevice there is no lock and nothing draws, so the rebuild runs directly.
    if (deviceLock)
        deviceLock->LockRun(rebuild);
    else
        rebuild();
}

// False means that fn was not run because there is no device yet; true says only that it ran. fn
// runs under the device lock, so it should be short and use the device objects within the call.
bool HD3DWindows::WithDevice(const std::function<void(const DeviceObjectFields &)> &fn)
{
    if (!deviceLock || !d3d.device || !d3d.context)
        return false;
    deviceLock->LockRun([&] { fn(d3d); });
    return true;
}

} // namespace Lumo
