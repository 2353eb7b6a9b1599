#pragma once

#include <HIPCFrameCodec.h>

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Lumo {

// The browser host's end of the website link: a client of the plug-in's
// loopback listener. It opens with the launch's token, reads on a thread of its
// own, acts on the heartbeat setting and the exit message, hands every chunk to
// its owner and ends the process when the plug-in falls silent. Every ending
// ends the process with code 0; nothing reconnects.
//
// Threads: the GUI thread (setup, SendData, Stop, destruction), the receive
// thread (ParseData, both callbacks) and the watchdog thread. m_socketMutex
// guards the socket number, its users and the closing flag: a thread uses the
// socket only as a counted user, a close shuts the socket down at once (which
// releases a blocked read) and the last user closes the number, so no thread
// ever reads or writes a number that another closed and the system gave out
// again. The stop flags and the heartbeat state are atomics; the codec
// belongs to the receive thread.
class IPCHServerCef : public QObject
{
    Q_OBJECT

public:
    using ConnectedCallback = void (*)(void *user);
    using DataCallback = void (*)(void *user, const QByteArray &chunk);
    // How the process ends; tests record the ending instead.
    using Ending = std::function<void()>;

    // Takes the launch's token and removes it from the environment, so that
    // processes this one starts never see it.
    explicit IPCHServerCef(int port);
    ~IPCHServerCef() override;

    void SetConnectedCallback(ConnectedCallback callback, void *user);
    void SetDataCallback(DataCallback callback, void *user);
    void Connect();
    bool HasWatchdog() const { return m_hasWatchdog; }
    bool SendData(const QByteArray &bytes);
    void Stop();

    // Acts on the heartbeat setting and the exit message in a received chunk
    // and refills the watchdog's budget.
    void ParseData(const QByteArray &chunk);

    bool HeartbeatEnabled() const { return m_heartbeatEnabled; }
    int HeartbeatBudget() const { return m_heartbeatBudget; }
    int HeartbeatPeriod() const { return m_heartbeatPeriod; }

    // For tests: the watchdog's tick, its first budget and the period it
    // assumes until the plug-in announces one (defaults 300, 15000 and 10000
    // ms), and the ending. Set before Connect.
    void SetWatchdogTiming(int tickMs, int budgetMs, int periodMs);
    void SetEnding(Ending ending);

private:
    bool OpenConnection();
    void ReceiveLoop(int socket);
    void HandlePiece(int type, const QString &piece);
    void HeartbeatWatchdog();
    // The socket for one use, -1 when it is closed or closing; give it back.
    int UseSocket();
    void ReleaseSocket();
    void CloseSocket();
    void JoinThread(std::unique_ptr<std::thread> &thread);

    const int m_port;
    const QByteArray m_token;
    void *m_connectedUser = nullptr;
    void *m_dataUser = nullptr;
    ConnectedCallback m_connectedCallback = nullptr;
    DataCallback m_dataCallback = nullptr;
    std::unique_ptr<std::thread> m_watchdogThread;
    std::atomic<bool> m_hasWatchdog{false};
    std::atomic<bool> m_watchdogStop{true};
    std::atomic<bool> m_heartbeatEnabled{true};
    std::atomic<int> m_heartbeatBudget{15000};
    std::atomic<int> m_heartbeatPeriod{10000};
    int m_watchdogTickMs = 300;
    std::mutex m_socketMutex;
    int m_socket = -1;
    int m_socketUsers = 0;
    bool m_socketClosing = false;
    std::unique_ptr<std::thread> m_receiveThread;
    std::atomic<bool> m_receiveStop{true};
    HIPCFrameCodec m_codec;
    Ending m_end;
};

} // namespace Lumo
