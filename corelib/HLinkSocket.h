#pragma once

#include "CorelibGlobal.h"

#include <QByteArray>

#include <atomic>

namespace Lumo {

// Socket steps both ends of the website link take the same way.
namespace HLinkSocket {

// Writes every byte, waiting for room while the socket is full and retrying
// short writes, so that a frame is never cut. Gives up when the peer is gone
// or `abandon` becomes true. Never raises SIGPIPE.
CORELIB_EXPORT bool WriteWhole(int socket, const QByteArray &bytes, const std::atomic<bool> *abandon = nullptr);
// Wakes any thread blocked on the socket, then closes it.
CORELIB_EXPORT void ShutdownAndClose(int socket);

} // namespace HLinkSocket

} // namespace Lumo
