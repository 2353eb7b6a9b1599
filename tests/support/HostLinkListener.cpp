#include "HostLinkListener.h"

#include <HBaseIPCType.h>
#include <HQObjectBase.h>

#include <QTcpSocket>

HostLinkListener::HostLinkListener(QByteArray token)
    : m_token(std::move(token))
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &HostLinkListener::Accept);
}

void HostLinkListener::Accept()
{
    QTcpSocket *socket = m_server.nextPendingConnection();
    if (!socket)
        return;
    if (m_socket) {
        socket->abort();
        return;
    }
    m_socket = socket;
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &HostLinkListener::Read);
    Read();
}

void HostLinkListener::Read()
{
    QByteArray bytes = m_socket->readAll();
    if (!m_tokenSeen) {
        m_pending += bytes;
        const int end = m_pending.indexOf('\0');
        if (end < 0)
            return;
        if (m_pending.left(end) != m_token) {
            m_dropped = true;
            m_socket->abort();
            return;
        }
        m_tokenSeen = true;
        bytes = m_pending.mid(end + 1);
        m_pending.clear();
    }
    m_codec.Receive(bytes, [this](int type, const QString &piece) {
        if (type != Lumo::HBaseIPCType::NoType)
            messages.append({type, piece});
    });
}

void HostLinkListener::Send(const Lumo::HQObjectBase &message)
{
    if (m_socket)
        m_socket->write(Lumo::HIPCFrameCodec::Encode(message));
}

QStringList HostLinkListener::Pieces(int type) const
{
    QStringList pieces;
    for (const auto &message : messages)
        if (message.first == type)
            pieces << message.second;
    return pieces;
}
