/*
 * Sends records to one browser host, hands the host's messages to the registered callbacks and
 * takes the link down. Outgoing records become frames that are written under the socket mutex, or
 * queued while there is no connection. Incoming bytes go through the codec to HandlePiece, which
 * chooses the callback table by message type. Closing raises the flags, shuts the sockets down,
 * wakes the waiters, announces the loss and only then joins the threads.
 */
#include "IPCHCef.h"

#include "HHostProcess.h"
#include "HLinkLog.h"

#include <HBaseIPCType.h>
#include <HLinkSocket.h>
#include <HLinkToken.h>
#include <HUpdateWebTextureHandle.h>
#include <HWebCallExit.h>
#include <HWebCallLoadAgain.h>
#include <HWebsiteIPCHType.h>
#include <HWebsiteWebPageSizeType.h>
#include <HIPCWebShow.h>

#include <sys/socket.h>

namespace Lumo {

IPCHCef::IPCHCef(const QString &resourceId, const QString &url, const QString &thumbnailPath,
                 const QString &faviconPath, int width, int height)
    : m_url(url)
    , m_resourceId(resourceId)
    , m_thumbnailPath(thumbnailPath)
    , m_faviconPath(faviconPath)
    , m_width(width)
    , m_height(height)
    , m_token(HLinkToken::Make())
    , m_startHost(HHostProcess::Start)
{
}

IPCHCef::~IPCHCef()
{
    // The threads use this object's members, so they are joined before any of those go.
    Close(true);
    // Sockets whose thread never started are still ours to close.
    HLinkSocket::ShutdownAndClose(m_listener);
    HLinkSocket::ShutdownAndClose(m_connection);
}

void IPCHCef::SetHeartbeatTiming(int tickMs, int periodMs)
{
    m_heartbeatTickMs = tickMs;
    m_heartbeatPeriodMs = periodMs;
}

void IPCHCef::SetDeadlines(int connectMs, int tokenMs)
{
    m_connectDeadlineMs = connectMs;
    m_tokenDeadlineMs = tokenMs;
}

void IPCHCef::SetWindowDeadline(int windowMs)
{
    m_windowDeadlineMs = windowMs;
}

void IPCHCef::SetDispatchHook(std::function<void()> hook)
{
    m_dispatchHook = std::move(hook);
}

void IPCHCef::SetHostStarter(HostStarter starter)
{
    m_startHost = std::move(starter);
}

// Passing false leaves a raised flag as it is. Both mutexes are taken even then: Close sets
// m_closed before calling this, and taking the mutex keeps the notification from falling between a
// waiter's test of m_closed and its sleep.
void IPCHCef::WakeWaiters(bool exitDone, bool resourceReply)
{
    {
        std::lock_guard<std::mutex> guard(m_exitMutex);
        m_exitDone = m_exitDone || exitDone;
    }
    m_exitCondition.notify_all();
    m_heartbeatWake.notify_all();
    {
        std::lock_guard<std::mutex> guard(m_replyMutex);
        m_resourceReply = m_resourceReply || resourceReply;
    }
    m_replyCondition.notify_all();
}

void IPCHCef::SetTextureHandleCallback(TextureHandleCallback callback, void *cookie)
{
    m_textureCallbacks.Set(callback, cookie);
}

void IPCHCef::SetResourceInfoCallback(ResourceInfoCallback callback, void *cookie)
{
    m_resourceCallbacks.Set(callback, cookie);
}

void IPCHCef::SetCloseCallback(NotifyCallback callback, void *cookie)
{
    m_closeCallbacks.Set(callback, cookie);
}

void IPCHCef::SetOkCallback(NotifyCallback callback, void *cookie)
{
    m_okCallbacks.Set(callback, cookie);
}

void IPCHCef::SetLostCallback(LostCallback callback, void *cookie)
{
    if (!cookie)
        return;
    bool lost = false;
    bool failed = false;
    // In one step with the registration: a loss either finds this entry or is seen here, never both.
    m_lostCallbacks.Set(callback, cookie, [&] {
        lost = m_lost;
        failed = m_lostFailed;
    });
    // Called after the table's mutex is released, so the callback may itself register or
    // unregister.
    if (lost && callback)
        callback(cookie, failed);
}

bool IPCHCef::SetPageSize(int width, int height)
{
    return SendJsonMessage(HWebsiteWebPageSizeType(width, height));
}

bool IPCHCef::ShowHostWindow(bool show, const QRect &opener, int openerWindow)
{
    return SendJsonMessage(HIPCWebShow(show, opener, openerWindow));
}

bool IPCHCef::LoadFailedPageAgain()
{
    return SendJsonMessage(HWebCallLoadAgain());
}

void IPCHCef::ExitHost(bool join)
{
    m_exitAsked = true;
    SendJsonMessage(HWebCallExit());
    Close(join);
}

void IPCHCef::ExitHostAndWait(int milliseconds)
{
    m_exitAsked = true;
    SendJsonMessage(HWebCallExit());
    {
        std::unique_lock<std::mutex> lock(m_exitMutex);
        m_exitDone = false;
        // Ends at whichever comes first: the exit is reported done, the link is closed, or the
        // time is up. Close follows in each case.
        m_exitCondition.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                 [this] { return m_exitDone || m_closed; });
        m_exitDone = false;
    }
    Close(true);
}

void IPCHCef::RequestResourceInfo(int milliseconds)
{
    // Cleared before the request goes out, so that a quick reply is not missed.
    {
        std::lock_guard<std::mutex> guard(m_replyMutex);
        m_resourceReply = false;
    }
    // False also means that the request was only queued because no host is connected yet, so no
    // answer is waited for.
    if (!SendJsonMessage(HWebsiteIPCHType()) || milliseconds <= 0)
        return;
    std::unique_lock<std::mutex> lock(m_replyMutex);
    m_replyCondition.wait_for(lock, std::chrono::milliseconds(milliseconds),
                              [this] { return m_resourceReply || m_closed; });
}

// May be called again, as the destructor does after an ExitHost. With `join` false the threads are
// told to stop but may still be running on return.
void IPCHCef::Close(bool join)
{
    // The flags go up before the sockets are shut down, so that a thread woken by the shutdown
    // already finds them set.
    m_closed = true;
    m_receiveStop = true;
    m_acceptStop = true;
    {
        std::lock_guard<std::mutex> guard(m_socketMutex);
        // Only shut down, not closed: a blocked accept or read returns, while the socket number
        // stays reserved and cannot be reused under a thread that still holds it.
        if (m_listener >= 0)
            shutdown(m_listener, SHUT_RDWR);
        if (m_connection >= 0)
            shutdown(m_connection, SHUT_RDWR);
    }
    WakeWaiters(false, false);
    // Comes before the join and also without one, so that the loss callbacks do not depend on the
    // threads having ended.
    Lose({});
    if (!join)
        return;
    JoinThread(m_receiveThread);
    JoinThread(m_acceptThread);
    JoinThread(m_heartbeatThread);
}

bool IPCHCef::SendJsonMessage(const HQObjectBase &record)
{
    return SendData(HIPCFrameCodec::Encode(record));
}

bool IPCHCef::SendData(const QByteArray &frame)
{
    std::lock_guard<std::mutex> guard(m_socketMutex);
    if (m_connection < 0) {
        m_queue.append(frame);
        // False tells the caller that the frame has not gone out yet; it waits in m_queue in the
        // order of the sends.
        return false;
    }
    return WriteLocked(frame);
}

bool IPCHCef::WriteLocked(const QByteArray &frame)
{
    return HLinkSocket::WriteWhole(m_connection, frame, &m_closed);
}

void IPCHCef::ParseData(const QByteArray &bytes)
{
    LinkLog(HLogLevel::Debug, "ParseData()");
    m_codec.Receive(bytes, [this](int type, const QString &piece) { HandlePiece(type, piece); });
}

void IPCHCef::HandlePiece(int type, const QString &piece)
{
    switch (type) {
    case HBaseIPCType::WebTextureHandle:
        OnTextureHandle(piece);
        return;
    case HBaseIPCType::WebsiteResource:
        OnResource(piece);
        return;
    case HBaseIPCType::WebClose:
        Notify(m_closeCallbacks);
        return;
    case HBaseIPCType::WebOk:
        Notify(m_okCallbacks);
        return;
    default:
        LinkLog(HLogLevel::Error, "HBaseIPCType unkown [{}]", piece.toStdString());
    }
}

void IPCHCef::OnTextureHandle(const QString &piece)
{
    HUpdateWebTextureHandle handle;
    // A piece that does not parse is dropped and no callback runs.
    if (!handle.FromJson(piece))
        return;
    LinkLog(HLogLevel::Debug, "ParseData() -> kHIPCWebTypeTextureHandle -> handle.textureHandle = {}",
            handle.textureHandle);
    int width, height;
    // Both sides are read in one step under the mutex that OnResource writes them under, so a
    // width never pairs with the height of another report. The callbacks then get these copies
    // with no table locked.
    m_resourceCallbacks.Locked([&] {
        width = m_width;
        height = m_height;
    });
    const std::vector<void *> cookies = m_textureCallbacks.Cookies();
    BeforeCalls();
    m_textureCallbacks.CallEach(cookies, [&](TextureHandleCallback callback, void *cookie) {
        callback(cookie, handle.textureHandle, handle.accelerated, width, height);
    });
}

void IPCHCef::OnResource(const QString &piece)
{
    HWebsiteIPCHType resource;
    if (!resource.FromJson(piece))
        return;
    LinkLog(HLogLevel::Debug,
            "ParseData() -> kHIPCWebTypeResource -> cefWebTypeResource.winId = {}, cefWebTypeResource.width = {}, "
            "cefWebTypeResource.height = {}",
            resource.winId, resource.width, resource.height);
    // The page's size is the texture's; the window around it is not. A record
    // without a page keeps the size there is.
    const std::vector<void *> cookies = m_resourceCallbacks.Cookies([&] {
        // A report of 1280 by 720 replaces the size; one of 1280 by 0 changes neither side. This
        // runs under the table's mutex, in the same step that takes the cookies.
        if (resource.resolutionWidth > 0 && resource.resolutionHeight > 0) {
            m_width = resource.resolutionWidth;
            m_height = resource.resolutionHeight;
        }
    });
    // Once set it stays set; a later message without a window id does not take it back.
    if (resource.winId != 0)
        m_windowReported = true;
    BeforeCalls();
    // The callbacks get the address of a local record, valid only during the call; a receiver that
    // needs it longer must copy it.
    m_resourceCallbacks.CallEach(cookies,
                                 [&resource](ResourceInfoCallback callback, void *cookie) { callback(cookie, &resource); });
    // Raised after the callbacks have run, so that RequestResourceInfo returns from an answered
    // wait with the receivers already up to date.
    WakeWaiters(false, true);
}

void IPCHCef::Notify(HCallbackTable<NotifyCallback> &table)
{
    // The cookies are a snapshot: a receiver registered after this line misses this message, and
    // one unregistered before its turn is skipped.
    const std::vector<void *> cookies = table.Cookies();
    BeforeCalls();
    table.CallEach(cookies, [](NotifyCallback callback, void *cookie) { callback(cookie); });
}

void IPCHCef::BeforeCalls()
{
    if (m_dispatchHook)
        m_dispatchHook();
}

void IPCHCef::StartThread(std::unique_ptr<std::thread> &slot, std::function<void()> body)
{
    // The slot is filled under the mutex, so a JoinThread on another thread finds either no thread
    // or a complete one.
    std::lock_guard<std::mutex> guard(m_threadsMutex);
    slot = std::make_unique<std::thread>(std::move(body));
}

void IPCHCef::JoinThread(std::unique_ptr<std::thread> &slot)
{
    std::unique_ptr<std::thread> thread;
    {
        std::lock_guard<std::mutex> guard(m_threadsMutex);
        // A callback on the receive thread may close the link; joining itself there would never
        // end. Its slot stays filled, so a later Close from another thread can still join it.
        if (!slot || !slot->joinable() || slot->get_id() == std::this_thread::get_id())
            return;
        // Moved out under the mutex, so that of two closing threads only one joins. The join
        // itself runs unlocked, leaving the other slots usable while it waits.
        thread = std::move(slot);
    }
    thread->join();
}

} // namespace Lumo
