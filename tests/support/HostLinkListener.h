#pragma once

#include <HIPCFrameCodec.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace Lumo {
class HQObjectBase;
}

// The plug-in's end of the website link, as tests play it: listens on
// 127.0.0.1, takes one host, checks that its first frame is the launch token
// (else drops it) and collects every message after it. Runs on the test thread.
class HostLinkListener : public QObject
{
public:
    explicit HostLinkListener(QByteArray token);

    quint16 Port() const { return m_server.serverPort(); }
    bool Connected() const { return m_socket != nullptr; }
    bool Dropped() const { return m_dropped; }
    void Send(const Lumo::HQObjectBase &message);

    // The messages received, with their type codes, in order.
    QList<QPair<int, QString>> messages;

    // The pieces of one type received so far.
    QStringList Pieces(int type) const;

private:
    void Accept();
    void Read();

    QTcpServer m_server;
    QTcpSocket *m_socket = nullptr;
    QByteArray m_token;
    QByteArray m_pending;
    bool m_tokenSeen = false;
    bool m_dropped = false;
    Lumo::HIPCFrameCodec m_codec;
};
