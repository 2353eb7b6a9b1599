#pragma once

#include "StagecoreGlobal.h"

#include <QLocalServer>
#include <QString>

#include <sys/types.h>

#include <functional>

class QLocalSocket;

namespace Lumo {

// The playout window's command input from other processes. The socket lies in
// the per-user runtime folder and only its owner may open it; a connection is
// served only when its peer runs as this user, checked before a byte is read.
// Each message, a 32-bit big-endian byte count and then that much UTF-8 JSON,
// arrives as CommandReceived on the server's thread. Bad input never blocks:
// a count above the bound closes the connection unread, a message cut short
// by the sender leaving is dropped, and a stalled sender holds up no one.
class STAGECORE_EXPORT HCommandSocketServer : public QLocalServer
{
    Q_OBJECT
public:
    // The longest message taken; commands are a few hundred bytes of JSON.
    static constexpr quint32 MaxMessageBytes = 1024 * 1024;
    using PeerCheck = std::function<bool(uid_t peerUid)>;

    explicit HCommandSocketServer(QObject *parent = nullptr);

    // "<per-user runtime folder>/lumaris-commands"
    static QString DefaultPath();
    // Listens at `path`, replacing a socket an earlier run left behind; false
    // (and logged) when it cannot.
    bool Start(const QString &path = DefaultPath());
    // Which peer users are served; this user alone unless a test replaces it.
    void SetPeerCheck(PeerCheck check);

signals:
    void CommandReceived(const QString &json);

protected:
    void incomingConnection(quintptr socketDescriptor) override;

private:
    bool PeerAllowed(int descriptor) const;
    void Serve(quintptr socketDescriptor);
    void ReadMessages(QLocalSocket *socket);
    void Disconnected(QLocalSocket *socket);

    PeerCheck peerCheck_;
};

} // namespace Lumo
