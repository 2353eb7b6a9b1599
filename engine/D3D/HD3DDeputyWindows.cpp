/*
 * Runs one display output: it opens the output window, builds the device and swap chain on it, and
 * draws the mirrors of the canvas units frame by frame. Init must come before Start, which needs
 * the output's size and description, and InitSubScreens needs the device that Start makes. After
 * that a render loop alternates WaitFrame and UpdateFrame, while other threads change the mirror
 * list, geometry and area pairs under their locks. UpdateFrame copies that state at its start. A
 * removed mirror first waits in pendingDeletion, and the next drawn frame lets go of it after
 * presenting.
 */
#include "HD3DDeputyWindows.h"

#include "HD3DDeputyWindowsSub.h"
#include "HD3DDeviceSetup.h"
#include "HD3DProject.h"
#include "HDeputyWindow.h"
#include "HScreenTransform.h"
#include "HShaderCompiler.h"
#include "ReorderById.h"
#include "area/HD3DDeputyAreaUnit.h"
#include "area/IHD3DAreaUnit.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <wrl/client.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <set>

using namespace DirectX;

namespace Lumo {

namespace {

const char kEffectFile[] = "/Effects/default.fx";
constexpr float kCanvasMargin = 300.0f;
// Seven days: 7 * 24 * 3600 * 1000.
constexpr qint64 kWeekMilliseconds = 604800000;

// Mirrors and the hand-over relay are QObjects of the GUI thread that queued
// calls reach: whoever drops the last reference, they are deleted there, after
// the calls already on their way.
template<typename Object>
void DeleteOnItsThread(Object *object)
{
    if (object->thread() == QThread::currentThread())
        delete object;
    else
        object->deleteLater();
}

// Each row is one corner with x and y in its first two columns; the other columns stay as they
// are. A margin of -300 moves a corner at (300, 300) to (0, 0).
XMFLOAT4X4 WithMargin(const XMFLOAT4X4 &corners, float margin)
{
    XMFLOAT4X4 moved = corners;
    for (auto &row : moved.m) {
        row[0] += margin;
        row[1] += margin;
    }
    return moved;
}

} // namespace

HD3DDeputyWindows::HD3DDeputyWindows(QObject *parent, int id)
    : HD3DDeputyWindows(parent, id, QCoreApplication::applicationDirPath())
{
}

HD3DDeputyWindows::HD3DDeputyWindows(QObject *parent, int id, const QString &applicationFolder)
    : QObject(parent)
    , applicationFolder(applicationFolder)
    , handOverRelay(new HandOverRelay, DeleteOnItsThread<HandOverRelay>)
    , id(id)
    , textureLock(std::make_shared<HRWLock>())
{
    handOverRelay->output = this;
}

// The render loop must have ended before this runs, because UpdateFrame uses the device objects
// without a lock. The relay is cut off first, so a hand-over already queued finds no output, and
// both mirror lists are emptied before the device goes.
HD3DDeputyWindows::~HD3DDeputyWindows()
{
    handOverRelay->output = nullptr;
    handOverRelay.reset();
    unitLock.LockRun([&] {
        units.clear();
        pendingDeletion.clear();
    });
    windowHandle = nullptr;
    delete outputWindow;
    outputWindow = nullptr;
    SafeRelease(adapter);
    ReleaseDevice();
    subScreenLock.LockRun([&] { subScreens.clear(); });
}

// A null description or adapter keeps the one set before. The size is the extent of the desktop
// rectangle: left 1920 and right 3840 give a width of 1920.
bool HD3DDeputyWindows::Init(IDXGIAdapter *adapter, const DXGI_OUTPUT_DESC *desc)
{
    if (desc)
        outputDesc = *desc;
    if (adapter) {
        // The new reference is taken before the old one is released, so passing the adapter
        // already held cannot destroy it in between.
        adapter->AddRef();
        SafeRelease(this->adapter);
        this->adapter = adapter;
    }
    outputWidth = outputDesc.DesktopCoordinates.right - outputDesc.DesktopCoordinates.left;
    outputHeight = outputDesc.DesktopCoordinates.bottom - outputDesc.DesktopCoordinates.top;
    renderWidth = outputWidth;
    renderHeight = outputHeight;
    screenConstants.width = outputWidth;
    screenConstants.height = outputHeight;
    return true;
}

void HD3DDeputyWindows::SetName(QString name) { this->name = name; }
QString HD3DDeputyWindows::GetName() { return name; }
void HD3DDeputyWindows::SetPrimary(bool primary) { this->primary = primary; }
bool HD3DDeputyWindows::IsPrimary() { return primary; }
// A null project empties both lists, and the whole-output pass then draws nothing. The swap leaves
// the old lists in the locals, which are destroyed after the guard, so the render thread does not
// wait for that.
void HD3DDeputyWindows::SetProject(const HD3DProject *project)
{
    QList<HSimulativeArea> sources, targets;
    if (project) {
        sources = project->areas;
        targets = project->mappingAreas;
    }
    const std::lock_guard<std::mutex> guard(mappingLock);
    sourceAreas.swap(sources);
    targetAreas.swap(targets);
}

HRESULT HD3DDeputyWindows::Start(QWidget *parent, bool fullscreen, bool primary)
{
    // The window comes first because the swap chain is created on its handle.
    const HRESULT hr = CreateOutputWindow(parent, primary);
    return FAILED(hr) ? hr : InitDevice(adapter, fullscreen);
}

HRESULT HD3DDeputyWindows::CreateOutputWindow(QWidget *parent, bool primary)
{
    outputWindow = new HDeputyWindow(parent, primary);
    // winId() makes Qt create the native window now, so the handle exists before InitDevice needs
    // it.
    windowHandle = reinterpret_cast<HWND>(outputWindow->winId());
    outputWindow->SetOutputDesc(&outputDesc);
    QRect place(outputDesc.DesktopCoordinates.left, outputDesc.DesktopCoordinates.top, outputWidth, outputHeight);
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (int i = screens.size() - 1; i >= 0; --i) {
        if (reinterpret_cast<HMONITOR>(screens[i]) == outputDesc.Monitor) {
            place = screens[i]->geometry();
            break;
        }
    }
    outputWindow->move(place.topLeft());
    outputWindow->setFixedSize(place.size());
    outputWindow->show();
    return S_OK;
}

// The adapter argument is not used. The new objects are gathered in a local and swapped in only on
// success, so a failed call leaves d3d and textureLock as they were.
HRESULT HD3DDeputyWindows::InitDevice(IDXGIAdapter *, bool fullscreen)
{
    screenConstants.width = outputWidth;
    screenConstants.height = outputHeight;
    HD3DDeviceSetup::Request request;
    request.swapChain = HD3DDeviceSetup::SwapChainDesc(UINT(outputWidth), UINT(outputHeight), windowHandle,
                                                       fullscreen, 1, DXGI_SWAP_EFFECT_DISCARD);
    request.screenBlock = &screenConstants;
    request.effectFile = (applicationFolder + kEffectFile).toStdWString();
    // Goes through the virtual CreateShaderFromFile, so a derived output can supply its shaders in
    // another way.
    request.loadShader = [this](const wchar_t *file, const char *entry, const char *profile, ID3DBlob **blob) {
        return CreateShaderFromFile(file, entry, profile, blob);
    };
    request.geometryStageScreenBlock = true;
    DeviceObjects made;
    const HRESULT hr = HD3DDeviceSetup::Create(request, made);
    if (FAILED(hr))
        return hr;
    d3d.Swap(made);
    textureLock = std::make_shared<HRWLock>();
    return hr;
}

HRESULT HD3DDeputyWindows::CreateShaderFromFile(const wchar_t *file, const char *entry, const char *profile,
                                                ID3DBlob **blob)
{
    return HShaderCompiler::Load(file, entry, profile, blob);
}

void HD3DDeputyWindows::ReleaseDevice()
{
    // The swap leaves d3d empty at once, and the old objects go with the local.
    DeviceObjects released;
    released.Swap(d3d);
}

void HD3DDeputyWindows::SetSimulativeScreen(XMFLOAT4X4 corners, bool dotByDot, bool fold, int foldUnitHeight,
                                            int foldUnitWidth)
{
    // Read before geometryLock is taken, so the two locks are never nested here. The transform
    // depends on whether sub-screens exist at this moment; a later InitSubScreens does not
    // recompute it, so set up the sub-screens first.
    const bool split = subScreenLock.LockRun([&] { return !subScreens.empty(); });
    const std::lock_guard<std::mutex> guard(geometryLock);
    screenCorners = WithMargin(corners, -kCanvasMargin);
    const HScreenTransform geometry = HScreenTransform::Of(screenCorners, split);
    clockwise = geometry.clockwise;
    renderWidth = outputWidth;
    renderHeight = outputHeight;
    // Without dot-by-dot the render size is the whole output. With it, the size is the screen's
    // own on the canvas, unless folding replaces it.
    if (dotByDot) {
        renderWidth = int(geometry.width);
        renderHeight = int(geometry.height);
        if (fold && foldUnitHeight > 0) {
            renderWidth = foldUnitWidth;
            // Only whole strips count: an output height of 1080 with a fold height of 250 holds 4
            // strips, so the render height is 1000.
            renderHeight = foldUnitHeight * (outputHeight / foldUnitHeight);
        }
    }
    // Folding is on only with a positive strip height, and the constants keep the last positive
    // height. UpdateFrame relies on this when it divides by foldUnitHeight.
    screenConstants.foldOn = foldUnitHeight <= 0 ? 0 : int(fold);
    if (foldUnitHeight > 0)
        screenConstants.foldUnitHeight = foldUnitHeight;
    screenConstants.transform = geometry.transform;
    screenConstantsDirty = true;
}

// The renderers are made outside the lock, so drawing goes on meanwhile. The first locked step
// swaps them in; the second destroys the old ones while no walk over the sub-screens can run.
void HD3DDeputyWindows::InitSubScreens(const QList<HSimulativeSubScreen> &records)
{
    std::vector<std::unique_ptr<HD3DDeputyWindowsSub>> made;
    for (const HSimulativeSubScreen &record : records) {
        auto renderer = std::make_unique<HD3DDeputyWindowsSub>(record);
        if (renderer->Init(outputWidth, outputHeight, d3d.device))
            made.push_back(std::move(renderer));
    }
    subScreenLock.LockRun([&] { subScreens.swap(made); });
    subScreenLock.LockRun([&] { made.clear(); });
}

bool HD3DDeputyWindows::WaitFrame(std::condition_variable_any *frameCondition, bool freeRun)
{
    std::unique_lock<std::mutex> lock(frameMutex);
    if (!freeRun && frameCondition) {
        // The predicate covers spurious wake-ups and a tick that came before the wait began. A
        // timed-out wait returns like a due one, so the output still draws when no tick arrives.
        frameCondition->wait_for(lock, frameWaitLimit, [this] { return frameDue || exitRequested; });
        // Ticks are not counted: several that arrive during one slow frame lead to a single
        // further frame.
        frameDue = false;
    }
    return exitRequested;
}

// Only sets the flag. The waiting thread notices it when the shared condition is notified, so the
// caller has to notify after this; otherwise the wait runs to its limit. The same holds for
// SetExitRequested.
void HD3DDeputyWindows::SetFrameDue()
{
    const std::lock_guard<std::mutex> guard(frameMutex);
    frameDue = true;
}

void HD3DDeputyWindows::SetExitRequested(bool exit)
{
    const std::lock_guard<std::mutex> guard(frameMutex);
    exitRequested = exit;
}

bool HD3DDeputyWindows::IsExitRequested()
{
    const std::lock_guard<std::mutex> guard(frameMutex);
    return exitRequested;
}

void HD3DDeputyWindows::GetOutputDesc(DXGI_OUTPUT_DESC *out) const
{
    if (out)
        *out = outputDesc;
}

QSize HD3DDeputyWindows::GetOutputSize() const
{
    return QSize(outputWidth, outputHeight);
}

// The window is put out of sight but not destroyed, so its handle stays valid for the swap chain.
void HD3DDeputyWindows::HideOutputWindow()
{
    if (!windowHandle || !outputWindow)
        return;
    outputWindow->showMinimized();
    outputWindow->move(-32000, -32000);
    outputWindow->setFixedSize(0, 0);
    outputWindow->hide();
}

QRect HD3DDeputyWindows::CoveredDisplay() const
{
    if (!outputWindow || !outputWindow->isVisible() || !outputWindow->StaysOnTop())
        return QRect();
    return outputWindow->geometry();
}

void HD3DDeputyWindows::SetWindowLocked(bool locked)
{
    if (outputWindow)
        outputWindow->SetLocked(locked);
}

// Frames ---------------------------------------------------------------------

HD3DDeputyWindows::FrameGeometry HD3DDeputyWindows::TakeFrameGeometry(bool &uploadConstants)
{
    FrameGeometry geometry;
    {
        const std::lock_guard<std::mutex> guard(geometryLock);
        geometry.constants = screenConstants;
        geometry.renderWidth = renderWidth;
        geometry.renderHeight = renderHeight;
        geometry.clockwise = clockwise;
        // The mark is read and cleared under the same lock as the copy, so a change made after it
        // sets the mark again and is uploaded with the next frame.
        uploadConstants = screenConstantsDirty;
        screenConstantsDirty = false;
    }
    // Taken after geometryLock has been released, so a frame never holds both.
    const std::lock_guard<std::mutex> guard(mappingLock);
    geometry.sourceAreas = sourceAreas;
    geometry.targetAreas = targetAreas;
    return geometry;
}

void HD3DDeputyWindows::UpdateFrame(qint64 timeNs, bool vsync)
{
    MirrorList frameUnits;
    MirrorList removed;
    // One locked step for both lists: a mirror is either in the frame's copy or in the removed
    // list, never in both. Copying the shared pointers lets the lock go before any drawing.
    unitLock.LockRun([&] {
        frameUnits = units;
        removed.swap(pendingDeletion);
    });
    // Until the pipeline exists nothing is drawn. The return comes before TakeFrameGeometry, so
    // the dirty mark survives for the first real frame.
    if (!d3d.inputLayout || !d3d.sampler || !d3d.vertexShader || !d3d.pixelShader)
        return;
    ID3D11DeviceContext *context = d3d.context;
    bool uploadConstants = false;
    const FrameGeometry geometry = TakeFrameGeometry(uploadConstants);
    if (uploadConstants)
        context->UpdateSubresource(d3d.frameConstantBuffer, 0, nullptr, &geometry.constants, 0, 0);
    // Nanoseconds become milliseconds and wrap after a week, which keeps the value within 32
    // signed bits. 1500000000 ns gives 1500.
    timeConstants.time = std::int32_t((timeNs / 1000000) % kWeekMilliseconds);
    context->UpdateSubresource(d3d.timeConstantBuffer, 0, nullptr, &timeConstants, 0, 0);
    const FLOAT black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Cleared even when the screen is off, so an output switched off presents black and not its
    // last picture.
    context->ClearRenderTargetView(d3d.renderTargetView, black);
    if (!screenOff) {
        const FLOAT blendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        if (subScreenLock.LockRun([&] { return subScreens.empty(); })) {
            const D3D11_VIEWPORT viewport = {0.0f, 0.0f, float(geometry.renderWidth), float(geometry.renderHeight),
                                             0.0f, 1.0f};
            context->RSSetViewports(1, &viewport);
            context->OMSetRenderTargets(1, &d3d.renderTargetView, nullptr);
            // No geometry shader is wanted here, and the context keeps whatever an earlier pass
            // bound.
            context->GSSetShader(nullptr, nullptr, 0);
            if (d3d.blendState)
                context->OMSetBlendState(d3d.blendState, blendFactor, 0xFFFFFFFF);
            const CBScreenFrame &screen = geometry.constants;
            const int strips = screen.foldOn == 1 ? outputHeight / screen.foldUnitHeight : 1;
            RenderWholeOutput(frameUnits, geometry, strips);
        } else {
            RenderSubScreens(geometry);
        }
        if (d3d.blendState)
            context->OMSetBlendState(nullptr, blendFactor, 0xFFFFFFFF);
    }
    d3d.swapChain->Present(vsync ? 1 : 0, 0);
    // The sub-screens are told by raw pointer, so they must forget the mirror before this list
    // drops what may be its last reference. This follows the drawing because their passes may
    // still have used it.
    for (const Mirror &mirror : removed) {
        subScreenLock.LockRun([&] {
            for (const auto &subScreen : subScreens)
                subScreen->RemoveUnit(mirror.get());
        });
    }
    removed.clear();
    MeasureFrameRate(timeNs);
}

// What each pair of simulated areas maps from the canvas onto the output.
void HD3DDeputyWindows::RenderWholeOutput(const MirrorList &frameUnits, const FrameGeometry &geometry, int strips)
{
    // Sources and targets pair up by position, and those without a partner are ignored: three
    // sources and two targets give two pairs. Only the source's visibility is checked. Later
    // pairs, and later mirrors within a pair, draw over earlier ones.
    const int pairs = std::min(geometry.sourceAreas.size(), geometry.targetAreas.size());
    for (int i = 0; i < pairs; ++i) {
        const HSimulativeArea &source = geometry.sourceAreas[i];
        if (!source.visible)
            continue;
        for (const Mirror &mirror : frameUnits)
            mirror->RenderMapped(source, geometry.targetAreas[i], d3d.context, d3d.indexBuffers, strips,
                                 geometry.constants.foldOn, geometry.clockwise);
    }
}

// The first walk fills the sub-screens' own textures, which changes the context's target and
// viewport. The output's target, viewport, blending and constants are therefore bound afterwards,
// before the second walk places those textures.
void HD3DDeputyWindows::RenderSubScreens(const FrameGeometry &geometry)
{
    ID3D11DeviceContext *context = d3d.context;
    subScreenLock.LockRun([&] {
        for (const auto &subScreen : subScreens)
            subScreen->RenderUnits(context, d3d.indexBuffers);
    });
    const D3D11_VIEWPORT viewport = {0.0f, 0.0f, float(geometry.renderWidth), float(geometry.renderHeight), 0.0f,
                                     1.0f};
    context->RSSetViewports(1, &viewport);
    context->OMSetRenderTargets(1, &d3d.renderTargetView, nullptr);
    const FLOAT blendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (d3d.blendState)
        context->OMSetBlendState(d3d.blendState, blendFactor, 0xFFFFFFFF);
    context->VSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
    context->PSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
    context->GSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
    subScreenLock.LockRun([&] {
        for (const auto &subScreen : subScreens)
            subScreen->Render(context, d3d.indexBuffers);
    });
}

void HD3DDeputyWindows::MeasureFrameRate(qint64 timeNs)
{
    if (windowStart == 0) {
        windowStart = timeNs;
        framesInWindow = 0;
    }
    ++framesInWindow;
    const qint64 elapsed = timeNs - windowStart;
    // A window closes after more than 10 frames and a second, or after 120 frames if over a
    // millisecond has passed. At 50 frames a second it closes at frame 51, after 1.02 s, and gives
    // 50; at 1000 it closes at frame 120, after 0.12 s.
    if (!((framesInWindow > 10 && elapsed > 1000000000) || (framesInWindow > 119 && elapsed > 1000000)))
        return;
    const int rate = int(framesInWindow / (double(elapsed) / 1e9) + 0.5);
    // The mark is raised only when the rounded rate differs, and stays up until
    // SetRenderFPSChanged clears it.
    if (rate != frameRate) {
        frameRate = rate;
        frameRateChanged = true;
    }
    windowStart = timeNs;
    framesInWindow = 0;
}

// Mirrors --------------------------------------------------------------------

HD3DDeputyWindows::Mirror HD3DDeputyWindows::CreateDeputyAreaUnit(int id, int fileCount)
{
    // A QObject belongs to the thread that creates it, so call this on the GUI thread for the
    // deleter to work as intended. The mirror is not listed until AddUnits gets it.
    Mirror mirror(new HD3DDeputyAreaUnit(id), DeleteOnItsThread<HD3DDeputyAreaUnit>);
    if (!mirror->Init(outputWidth, outputHeight, d3d.device, fileCount))
        return nullptr;
    return mirror;
}

void HD3DDeputyWindows::AddUnits(const MirrorList &mirrors, int offsetId, bool after)
{
    unitLock.LockRun([&] {
        auto place = std::find_if(units.begin(), units.end(),
                                  [offsetId](const Mirror &mirror) { return mirror->GetId() == offsetId; });
        if (place == units.end())
            place = after ? units.end() : units.begin();
        else if (after)
            ++place;
        // Insertion happens before place, hence the step forward for "after". With ids 1, 2, 3 and
        // offsetId 2, new mirrors land between 2 and 3, in their given order.
        units.insert(place, mirrors.begin(), mirrors.end());
    });
}

void HD3DDeputyWindows::RemoveUnitItemSlot(int id)
{
    unitLock.LockRun([&] {
        if (id == -1) {
            pendingDeletion.insert(pendingDeletion.end(), units.begin(), units.end());
            units.clear();
            return;
        }
        // Takes every mirror with the id and keeps the order of the rest: removing 1 from 1, 2, 1,
        // 3 leaves 2, 3. The mirrors are parked and not dropped, because sub-screens may still
        // point to them until UpdateFrame detaches them.
        const auto leaving = std::stable_partition(units.begin(), units.end(),
                                                   [id](const Mirror &mirror) { return mirror->GetId() != id; });
        pendingDeletion.insert(pendingDeletion.end(), leaving, units.end());
        units.erase(leaving, units.end());
    });
}

void HD3DDeputyWindows::RemoveUnitItem(int id)
{
    RemoveUnitItemSlot(id);
}

HD3DDeputyWindows::Mirror HD3DDeputyWindows::FindDeputyAreaUnit(int id)
{
    // The returned shared pointer keeps the mirror alive even if it is removed from the list right
    // afterwards.
    return unitLock.LockRun([&]() -> Mirror {
        const auto found = std::find_if(units.rbegin(), units.rend(),
                                        [id](const Mirror &mirror) { return mirror->GetId() == id; });
        return found == units.rend() ? nullptr : *found;
    });
}

HD3DDeputyWindows::MirrorList HD3DDeputyWindows::GetUnitItems()
{
    return unitLock.LockRun([&] { return units; });
}

bool HD3DDeputyWindows::ReorderUnits(const std::vector<int> &ids)
{
    // The two locks are taken one after the other, so a frame drawn in between can still see the
    // sub-screens in their old order.
    unitLock.LockRun([&] { ReorderById(units, ids, [](const Mirror &mirror) { return mirror->GetId(); }); });
    subScreenLock.LockRun([&] {
        for (const auto &subScreen : subScreens)
            subScreen->ReorderUnits(ids);
    });
    return true;
}

// Several mirrors may share an id, so this returns a list, in drawing order and empty when there
// is no match. Callers can work on it without holding unitLock.
HD3DDeputyWindows::MirrorList HD3DDeputyWindows::MirrorsWithId(int id)
{
    MirrorList matching;
    unitLock.LockRun([&] {
        std::copy_if(units.begin(), units.end(), std::back_inserter(matching),
                     [id](const Mirror &mirror) { return mirror->GetId() == id; });
    });
    return matching;
}

} // namespace Lumo
