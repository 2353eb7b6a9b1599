/*
 * Sends a whole buffer over a socket, and shuts sockets down. On a non-blocking socket the wait
 * for room is cut into short polls, so a raised abandon flag is noticed even while the peer reads
 * nothing.
 */
#include "HLinkSocket.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Lumo {

namespace {
// How long one wait for room lasts before `abandon` is looked at again.
constexpr int kWritableWaitMs = 50;

bool WaitWritable(int socket)
{
    pollfd entry{socket, POLLOUT, 0};
    const int ready = poll(&entry, 1, kWritableWaitMs);
    // A timeout (0) counts as success: the caller then loops, looks at the flag and tries send()
    // again.
    return ready >= 0 || errno == EINTR;
}
} // namespace

bool HLinkSocket::WriteWhole(int socket, const QByteArray &bytes, const std::atomic<bool> *abandon)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        if (abandon && abandon->load())
            return false;
        // With MSG_NOSIGNAL a vanished peer shows up as an EPIPE error, which ends in the false
        // below.
        const ssize_t n = send(socket, bytes.constData() + written, bytes.size() - written, MSG_NOSIGNAL);
        if (n > 0) {
            written += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitWritable(socket))
            continue;
        // Some of the bytes may already have gone out, so after false the stream can end in the
        // middle of a frame.
        return false;
    }
    return true;
}

void HLinkSocket::ShutdownAndClose(int socket)
{
    if (socket < 0)
        return;
    shutdown(socket, SHUT_RDWR);
    close(socket);
}

} // namespace Lumo
