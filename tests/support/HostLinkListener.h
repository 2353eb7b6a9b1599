#pragma once

#include <HIPCFrameCodec.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTcpServer>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class QTcpSocket;

namespace Lumo {
class HQObjectBase;
}

// The plug-in's end of the website link, as tests play it: listens on
// 127.0.0.1, takes one host, checks that its first frame is the launch token
// (else drops it) and collects every message after it. It keeps the link as
// the plug-in does: once the token is in, it sends the heartbeat setting, then
// what the test sent before, then a heartbeat at once and about every 10 s from
// a thread of its own, so that a test thread busy or held up for a while does
// not let the host's watchdog end the link. Reads on the test thread.
class HostLinkListener : public QObject
{
public:
    explicit HostLinkListener(QByteArray token);
    ~HostLinkListener() override;

    quint16 Port() const { return m_server.serverPort(); }
    bool Connected() const { return m_socket != nullptr; }
    bool Dropped() const { return m_dropped; }
    // The host ended the link.
    bool LinkEnded() const { return m_ended; }
    // Sent at once on a link, else once the host's token is in.
    void Send(const Lumo::HQObjectBase &message);

    // The test is about to end the host or its link: its end fails nothing.
    void ExpectEnd() { m_endExpected = true; }
    // Stops the heartbeat, as a plug-in that hangs does; the host ending the
    // link for it is expected.
    void FallSilent();

    // A note saying so when the host of a listener alive has ended its link
    // without the test expecting it; empty otherwise.
    static QString UnaskedEnd();

    // The messages received, with their type codes, in order.
    QList<QPair<int, QString>> messages;

    // The pieces of one type received so far.
    QStringList Pieces(int type) const;

private:
    void Accept();
    void Read();
    void NoteEnd();
    void OpenLink();
    void Write(const QByteArray &frame);
    void StartHeartbeat();
    void StopHeartbeat();
    void HeartbeatLoop();

    QTcpServer m_server;
    QTcpSocket *m_socket = nullptr;
    QByteArray m_token;
    QByteArray m_pending;
    bool m_tokenSeen = false;
    bool m_dropped = false;
    bool m_ended = false;
    bool m_endExpected = false;
    bool m_silent = false;
    Lumo::HIPCFrameCodec m_codec;
    // Sent before the link opened, in order.
    QList<QByteArray> m_queued;
    // The test thread and the heartbeat write whole frames, one at a time.
    std::mutex m_writeLock;
    int m_descriptor = -1;
    std::unique_ptr<std::thread> m_heartbeat;
    std::mutex m_heartbeatLock;
    std::condition_variable m_heartbeatWake;
    bool m_heartbeatStop = false;
};
