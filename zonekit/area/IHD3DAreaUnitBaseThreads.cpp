// The texture threads of an area unit and the forwarding to the engine's callbacks.

#include "IHD3DAreaUnitBase.h"

#include "HLoggedThread.h"
#include "HLogger.h"
#include "resources/IHResourceFile.h"

#include <HUpdateTextureHandle.h>
#include <wrl/client.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace Lumo {

namespace {

constexpr qint64 kNsPerMs = 1'000'000;

// Accepts an empty slot and leaves it null, so a non-null slot means a thread was started and not
// yet joined. It must not run on the thread it joins.
void JoinAndDrop(std::unique_ptr<std::thread> &thread)
{
    if (thread && thread->joinable())
        thread->join();
    thread.reset();
}

} // namespace

// Null arguments keep the values of an earlier start. The callbacks are stored even when
// Initializing() fails and no thread is started.
void IHD3DAreaUnitBase::StartUpdateTextrueThread(void *userData, SyncTextureSharedHandleProc handleProc,
                                                 SyncTextureSharedDataProc dataProc,
                                                 SyncTextureResourceViewProc viewProc)
{
    if (userData)
        this->userData = userData;
    if (handleProc)
        this->handleProc = handleProc;
    if (dataProc)
        this->dataProc = dataProc;
    if (viewProc)
        this->viewProc = viewProc;
    // A second start must not drop running threads: a joinable thread object
    // that is replaced ends the process.
    if (loaderThread || syncThread)
        ExitUpdateTextrueThread();
    // The flags are cleared only after any old threads have been joined; cleared sooner, an old
    // loop could miss its stop. exitImageList is left alone because StartImageListThread clears it
    // itself.
    exitSync = false;
    exitLoader = false;
    destroying = false;
    if (!Initializing())
        return;

    if (!resourceId.isEmpty() && resourceFile) {
        HLogger::Instance()->log(HLogLevel::Operation,
                                 "{{\"objectType\":\"{}\",\"data\":{{\"play\":\"{}\", \"id\":\"{}\", \"name\":\"{}\"}} }}",
                                 "lmprFile", "begin", resourceId.toStdString(), resourceFile->name.toStdString());
    }
    const qint64 now = GetSysTimeNano();
    {
        // The start time is set before either thread exists, so the first frame already measures
        // its pass from here.
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        beginTime = now;
        cbItemFrame.beginTime = WeekMilliseconds(now);
        fixedPlayingBeginTime = now / kNsPerMs;
    }

    if (!StartTextureThread(syncThread, "sync", [this] { RunSyncThread(); }))
        return;
    // If the loader cannot start, the sync thread that is already waiting is stopped again, so a
    // start leaves both threads or neither.
    if (!StartTextureThread(loaderThread, "loader", [this] { UpdateTextrueThreadRunning(); }))
        JoinTextureThreads();
}

bool IHD3DAreaUnitBase::StartTextureThread(std::unique_ptr<std::thread> &slot, const char *role,
                                           std::function<void()> body)
{
    // The slot is filled only after a successful start, which is what lets the callers test it for
    // a running thread. The body may begin before the slot is set and must not rely on it.
    auto thread = std::make_unique<std::thread>();
    if (!StartLoggedThread(*thread, fmt::format("the {} thread of area {}", role, GetId()), std::move(body)))
        return false;
    slot = std::move(thread);
    return true;
}

// The flags go up first, then the closing hook runs while the threads may still be working, and
// the closed hook runs once they have been joined. Cleanup of anything the threads use belongs in
// the closed hook.
void IHD3DAreaUnitBase::ExitUpdateTextrueThread()
{
    destroying = true;
    exitImageList = true;
    exitSync = true;
    exitLoader = true;
    UpdateTextrueThreadClosing();
    JoinTextureThreads();
    UpdateTextrueThreadClosed();
}

void IHD3DAreaUnitBase::JoinTextureThreads()
{
    // During a full stop, destroying is already set, so the loader cannot start another image list
    // after this join. A failed start also comes through here with the flags still down, which is
    // why they are set again below.
    StopImageListThread();
    exitLoader = true;
    // Taking the mutex orders the flag before a wait that has just tested it.
    { std::lock_guard<std::mutex> guard(loaderWakeMutex); }
    loaderWake.notify_all();
    JoinAndDrop(loaderThread);
    exitSync = true;
    if (syncThread) {
        // Taking the mutex orders the stop flag before the sync thread's wait,
        // so the notification cannot slip in between its test and its sleep.
        { std::lock_guard<std::mutex> guard(frameMutex); }
        frameReady.notify_all();
    }
    JoinAndDrop(syncThread);
}

void IHD3DAreaUnitBase::StopImageListThread()
{
    // The lock is held across the join, so a load body that took imageListLock would deadlock
    // here.
    std::lock_guard<std::mutex> guard(imageListLock);
    exitImageList = true;
    JoinAndDrop(imageListThread);
}

// At most one image list loads at a time: the previous one is told to stop and joined before the
// next begins. Returns false when the unit is stopping or the thread could not be started.
bool IHD3DAreaUnitBase::StartImageListThread(std::function<void()> load)
{
    // The loader thread starts image lists while the owner may be stopping the
    // unit; once the stop has begun, no new load starts.
    std::lock_guard<std::mutex> guard(imageListLock);
    exitImageList = true;
    JoinAndDrop(imageListThread);
    if (destroying)
        return false;
    // Cleared only after the join; otherwise the old load could see the flag down again and carry
    // on, and the join would wait for its full run.
    exitImageList = false;
    return StartTextureThread(imageListThread, "image-list", std::move(load));
}

bool IHD3DAreaUnitBase::ImageListLoadGoesOn() const
{
    // A load has to poll this to end early, since both stopping and replacing it wait for its
    // thread.
    return !exitImageList && !destroying;
}

bool IHD3DAreaUnitBase::UpdateSubTextureThreadState()
{
    // Changes nothing despite its name; it only reads the stop flags.
    return !exitLoader && !destroying;
}

// A sleep that a stop can cut short: a call with 40 returns true after about 40 ms, or false as
// soon as JoinTextureThreads raises the flag and notifies.
bool IHD3DAreaUnitBase::WaitWhileLoaderRuns(int milliseconds)
{
    std::unique_lock<std::mutex> lock(loaderWakeMutex);
    loaderWake.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return !UpdateSubTextureThreadState(); });
    return UpdateSubTextureThreadState();
}

void IHD3DAreaUnitBase::SignalNewFrame()
{
    {
        std::lock_guard<std::mutex> guard(frameMutex);
        // A flag and not a count: three frames signalled before the sync thread wakes lead to one
        // round of callbacks.
        newFrame = true;
    }
    frameReady.notify_all();
}

void IHD3DAreaUnitBase::RunSyncThread()
{
    while (!exitSync) {
        std::unique_lock<std::mutex> lock(frameMutex);
        // The lock stays held to the end of the round, so SignalNewFrame blocks while a callback
        // runs, and a callback must not call it on this thread.
        frameReady.wait(lock, [this] { return newFrame || exitSync; });
        if (exitSync || destroying)
            return;
        newFrame = false;
        if (viewsPending && deletedFlag && relateId == 0)
            CallbackSyncTextureResourceView();
        if (SharedHandled())
            CallbackSyncTextureSharedHandle();
        else
            CallbackSyncTextureSharedData();
    }
}

bool IHD3DAreaUnitBase::SharedHandled()
{
    return sharedHandled;
}

// Passes one plane; the other plane and pitch entries stay null and zero. The pixels are lent
// under imageMutex for the length of the call, so a host that needs them later has to copy them,
// and it must not write to them.
void IHD3DAreaUnitBase::CallbackSyncTextureSharedData()
{
    if (!userData || !dataProc)
        return;
    const SIZE page = PageSize();
    std::lock_guard<std::mutex> guard(imageMutex);
    if (image.isNull())
        return;
    void *planes[kMaxViews] = {const_cast<uchar *>(image.constBits())};
    int pitches[kMaxViews] = {int(image.bytesPerLine())};
    dataProc(userData, GetId(), formatCode, image.width(), image.height(), planes, pitches, page.cx, page.cy);
}

void IHD3DAreaUnitBase::CallbackSyncTextureSharedData(int format, int width, int height, void **planes,
                                                      int *pitches, int pageWidth, int pageHeight)
{
    if (userData && dataProc)
        dataProc(userData, GetId(), format, width, height, planes, pitches, pageWidth, pageHeight);
}

void IHD3DAreaUnitBase::CallbackSyncTextureSharedHandle()
{
    if (!userData || !handleProc)
        return;
    const SIZE content = ContentSize();
    const SIZE page = PageSize();
    handleProc(userData, GetId(), sharedTextureHandleds.get(), content.cx, content.cy, GetSourceFileSize(), page.cx,
               page.cy);
}

void IHD3DAreaUnitBase::CallbackSyncTextureResourceView()
{
    if (!userData || !viewProc)
        return;
    ID3D11ShaderResourceView *views[kMaxViews] = {};
    textureLock.LockRun([&] {
        // The exchange makes each pending set current once. With nothing pending, the current
        // views are handed out again.
        if (viewsPending.exchange(false)) {
            SafeRelease(currentViews);
            std::swap(currentViews, pendingViews);
        }
        for (int i = 0; i < kMaxViews; ++i) {
            views[i] = currentViews[i];
            // The extra reference keeps a view alive through the callback even if another thread
            // replaces the set meanwhile. It is given back after viewProc, so a host that keeps a
            // view needs its own.
            if (views[i])
                views[i]->AddRef();
        }
    });
    SIZE content, page;
    int textureMode;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        content = SIZE{textureWidth, textureHeight};
        page = SIZE{pageWidth, pageHeight};
        textureMode = cbItemFrame.textureMode;
    }
    viewProc(userData, GetId(), formatCode, content.cx, content.cy, views, viewCount, textureMode, page.cx, page.cy);
    SafeRelease(views);
}

void IHD3DAreaUnitBase::SyncTextureResourceViews(int format, int width, int height,
                                                 ID3D11ShaderResourceView **views, int viewCount, int textureMode,
                                                 int pageWidth, int pageHeight)
{
    if (!views)
        return;
    // Clamped to the array size: -1 becomes 0, and a count above kMaxViews is cut to it.
    const int count = std::max(0, std::min(viewCount, int(kMaxViews)));
    SIZE tile{width, height};
    if (count > 0 && views[0]) {
        Microsoft::WRL::ComPtr<ID3D11Resource> resource;
        views[0]->GetResource(resource.GetAddressOf());
        Microsoft::WRL::ComPtr<ID3D11Texture2D> texture;
        // The tile takes the real texture size, which can exceed the content: 1920x1080 content in
        // a 1920x1088 texture gives a tile of 1920x1088. Without a 2D texture the passed size
        // stands.
        if (SUCCEEDED(resource.As(&texture))) {
            D3D11_TEXTURE2D_DESC desc{};
            texture->GetDesc(&desc);
            tile = SIZE{LONG(desc.Width), LONG(desc.Height)};
        }
    }
    formatCode = format;
    this->viewCount = count;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        textureWidth = width;
        textureHeight = height;
        this->pageWidth = pageWidth;
        this->pageHeight = pageHeight;
        tileWidth = tile.cx;
        tileHeight = tile.cy;
        cbItemFrame.textureMode = textureMode;
    }
    // References are taken before the old pending set is released, so a view present in both sets
    // cannot die in between. pendingViews then owns them.
    for (int i = 0; i < count; ++i) {
        if (views[i])
            views[i]->AddRef();
    }
    textureLock.LockRun([&] {
        // A set that was never collected is dropped here, so the newest one wins. The flag is
        // raised last, under the same lock as the copy.
        SafeRelease(pendingViews);
        std::copy(views, views + count, pendingViews);
        constantsDirty = true;
        viewsPending = true;
    });
}

// With this empty body the loader thread ends at once, but it must still be joined.
void IHD3DAreaUnitBase::UpdateTextrueThreadRunning() {}
void IHD3DAreaUnitBase::UpdateTextrueThreadClosing() {}
void IHD3DAreaUnitBase::UpdateTextrueThreadClosed() {}

} // namespace Lumo
