// The single-instance reader over a byte stream a second process (or anyone
// who can reach the socket) sends.

#include "FuzzSupport.h"

#include "SingleInstanceChannel.h"

#include <QLocalSocket>
#include <QStringList>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The whole input is written before it is read, so it must fit the socket's buffer.
constexpr size_t kMaxInput = 64 * 1024;

// Every complete message the reader takes from `bytes`, sent by a peer that
// then goes away.
QStringList ReadAll(const QByteArray &bytes)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        FuzzSupport::Fail("single-instance reader", QStringLiteral("no socket pair"));
    for (qint64 sent = 0; sent < bytes.size();) {
        const ssize_t written = ::write(ends[1], bytes.constData() + sent, size_t(bytes.size() - sent));
        if (written <= 0)
            FuzzSupport::Fail("single-instance reader", QStringLiteral("the input did not fit the socket"));
        sent += written;
    }
    ::close(ends[1]);
    QLocalSocket socket;
    socket.setSocketDescriptor(ends[0], QLocalSocket::ConnectedState, QIODevice::ReadOnly);
    QStringList messages;
    for (bool complete = true; complete;) {
        const QString text = SingleInstanceChannel::read(&socket, &complete);
        if (complete)
            messages << text;
    }
    return messages;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    if (size > kMaxInput)
        return 0;
    for (const QString &text : ReadAll(FuzzSupport::Bytes(data, size))) {
        const QStringList again = ReadAll(SingleInstanceChannel::encode(text));
        if (again != QStringList{text})
            FuzzSupport::Fail("single-instance reader",
                              QStringLiteral("\"%1\" read back as %2 messages").arg(text).arg(again.size()));
    }
    return 0;
}
