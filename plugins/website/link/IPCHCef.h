#pragma once

#include "HCallbackTable.h"

#include <HIPCFrameCodec.h>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Lumo {

class HHostProcess;
class HQObjectBase;
class HWebsiteIPCHType;

// The website plug-in's end of the link to one browser host: a loopback
// listener, the host's start, one accepted connection that must open with the
// launch's token, the heartbeat, the callbacks per message type and the sends.
// A host that connected must report its window (a resource message with a
// window id) within a deadline too, or the link gives it up.
//
// Threads and what guards what:
// - owner (GUI) thread: construction, StartServer, registrations, sends, Close.
// - accept thread: takes the one connection, then closes the listener; it
//   gives up when the host ended or did not connect in time.
// - receive thread: checks the token, flushes the queue, parses, calls every
//   callback; heartbeat thread: sends the lone NULs.
// - m_socketMutex: both socket numbers, every write to the connection and the
//   send queue (m_queue), so frames of different threads never interleave and
//   queued frames keep their place.
// - m_threadsMutex: the three thread objects.
// - each callback table: its own mutex (HCallbackTable: unregistering waits
//   for a call under way on another thread); m_width and m_height: the
//   resource table's mutex; m_lost and m_lostFailed: the lost table's mutex.
// - m_windowReported: the receive thread only.
// - m_host is set before the accept thread starts and not changed after.
// - m_exitMutex / m_replyMutex: the exit-done and resource-reply flags.
// - the stop and closed flags are atomics.
class IPCHCef : public QObject
{
    Q_OBJECT

public:
    using TextureHandleCallback = void (*)(void *cookie, qint32 handle, bool accelerated, int width, int height);
    using ResourceInfoCallback = void (*)(void *cookie, const HWebsiteIPCHType *resource);
    using NotifyCallback = void (*)(void *cookie);
    // `failed` is false when the link's owner closed it.
    using LostCallback = void (*)(void *cookie, bool failed);
    // Starts the host; null when it did not start.
    using HostStarter = std::function<std::shared_ptr<HHostProcess>(
        const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)>;

    IPCHCef(const QString &resourceId, const QString &url, const QString &thumbnailPath, const QString &faviconPath,
            int width, int height);
    ~IPCHCef() override;

    void StartServer();

    // A null callback unregisters the cookie; it returns once no call into that
    // cookie runs on another thread, so the receiver may go then.
    void SetTextureHandleCallback(TextureHandleCallback callback, void *cookie);
    void SetResourceInfoCallback(ResourceInfoCallback callback, void *cookie);
    void SetCloseCallback(NotifyCallback callback, void *cookie);
    void SetOkCallback(NotifyCallback callback, void *cookie);
    // Called once the link can deliver nothing more: the host could not be
    // started, ended or did not connect in time, did not open with its token,
    // did not report its window in time, its connection ended (all failures),
    // or the link's owner closed it (no failure). An owner that waits for the
    // host's answer ends its wait here. Registered on a link that is lost
    // already, the callback is called at once, on the registering thread.
    void SetLostCallback(LostCallback callback, void *cookie);

    bool SetPageSize(int width, int height);
    // `opener`: the frame of the window that opened the edit, which the host's
    // window opens centred over; empty leaves the host's window where it was.
    // `openerWindow`: that window's native id, which the host's window stays
    // above; 0 for none. A show of the shown window brings it to the front.
    bool ShowHostWindow(bool show, const QRect &opener = QRect(), int openerWindow = 0);
    // The page's plan came on again: a page that failed to load is loaded again.
    bool LoadFailedPageAgain();
    void ExitHost(bool join);
    void ExitHostAndWait(int milliseconds);
    void RequestResourceInfo(int milliseconds);
    void Close(bool join);

    // The listener's port, 0 until it is bound.
    int Port() const { return m_port; }
    // The host's executables, in the order they are looked for, relative to
    // the working directory.
    static QStringList HostCandidates();

    // For tests: the heartbeat's tick and period (defaults 100 and 10000 ms),
    // how long the host may take to connect and then to send its token
    // (defaults 30000 and 5000 ms), and the way the host is started. Set
    // before StartServer.
    void SetHeartbeatTiming(int tickMs, int periodMs);
    void SetDeadlines(int connectMs, int tokenMs);
    void SetHostStarter(HostStarter starter);
    // How long a connected host may take to report its window (30000 ms); set before StartServer.
    void SetWindowDeadline(int windowMs);
    // For tests: runs on the dispatching thread between taking a table's
    // cookies and calling them; set before the dispatches it is to hold.
    void SetDispatchHook(std::function<void()> hook);

private:
    bool OpenListener();
    bool LaunchBrowserHost();
    void AcceptLoop();
    int AcceptHost(int listener);
    void ReceiveLoop(int socket);
    bool ReadToken(int socket, QByteArray *afterToken);
    void ReceiveFrames(int socket, const QByteArray &afterToken);
    void TcpServerNewConnectionSlot(int socket);
    void HeartbeatLoop();
    void DisconnectedSocketSlot();
    QString HostEnding(int waitMs) const;
    // Announces, once, that the link delivers nothing more; `why` goes to the
    // log as an error unless it is empty (a close by the owner).
    void Lose(const std::string &why);
    // Closes a connection whose host did not keep its part, and loses the link.
    void GiveUp(const std::string &why);
    void WakeWaiters(bool exitDone, bool resourceReply);

    bool SendJsonMessage(const HQObjectBase &record);
    bool SendData(const QByteArray &frame);
    bool WriteLocked(const QByteArray &frame);

    void ParseData(const QByteArray &bytes);
    void HandlePiece(int type, const QString &piece);
    void OnTextureHandle(const QString &piece);
    void OnResource(const QString &piece);
    void Notify(HCallbackTable<NotifyCallback> &table);
    void BeforeCalls();

    void StartThread(std::unique_ptr<std::thread> &slot, std::function<void()> body);
    void JoinThread(std::unique_ptr<std::thread> &slot);

    const QString m_url;
    const QString m_resourceId;
    const QString m_thumbnailPath;
    const QString m_faviconPath;
    int m_width;
    int m_height;
    std::atomic<int> m_port{0};
    const QByteArray m_token;

    std::mutex m_socketMutex;
    int m_listener = -1;
    int m_connection = -1;
    QList<QByteArray> m_queue;

    std::mutex m_threadsMutex;
    std::unique_ptr<std::thread> m_acceptThread;
    std::unique_ptr<std::thread> m_receiveThread;
    std::unique_ptr<std::thread> m_heartbeatThread;

    std::atomic<bool> m_receiveStop{true};
    std::atomic<bool> m_acceptStop{true};
    std::atomic<bool> m_closed{false};
    // Set before the exit request goes out: the host's going after it is the owner's close.
    std::atomic<bool> m_exitAsked{false};

    HCallbackTable<TextureHandleCallback> m_textureCallbacks;
    HCallbackTable<ResourceInfoCallback> m_resourceCallbacks;
    HCallbackTable<NotifyCallback> m_closeCallbacks;
    HCallbackTable<NotifyCallback> m_okCallbacks;
    HCallbackTable<LostCallback> m_lostCallbacks;
    bool m_lost = false;
    bool m_lostFailed = false;
    bool m_windowReported = false;

    HIPCFrameCodec m_codec; // receive thread only

    std::mutex m_exitMutex;
    std::condition_variable m_exitCondition;
    bool m_exitDone = false;
    std::mutex m_replyMutex;
    std::condition_variable m_replyCondition;
    bool m_resourceReply = false;
    // The heartbeat sleeps on this, so that closing ends it at once.
    std::condition_variable m_heartbeatWake;

    int m_heartbeatTickMs = 100;
    int m_heartbeatPeriodMs = 10000;
    int m_connectDeadlineMs = 30000;
    int m_tokenDeadlineMs = 5000;
    int m_windowDeadlineMs = 30000;
    std::function<void()> m_dispatchHook;
    HostStarter m_startHost;
    std::shared_ptr<HHostProcess> m_host;
};

} // namespace Lumo
