#pragma once

#include "CorelibGlobal.h"

#include <QByteArray>

class QIODevice;

namespace Lumo {

// One message on a local stream socket: a 32-bit big-endian count of the bytes
// that follow, then the bytes. The readers never block: they take a message
// only once all of it is buffered, so a slow or stalled sender costs nothing.
class CORELIB_EXPORT HLengthPrefixedFrame
{
public:
    static constexpr int HeaderBytes = 4;

    enum class Status {
        Incomplete, // not all of the next message is buffered yet; nothing was read
        Taken,      // the next message was read whole into `body`
        TooLong,    // its count is above the bound; nothing was read or allocated
    };

    static QByteArray Encode(const QByteArray &body);
    // Takes the next message off the device's buffer when it is whole there.
    static Status Take(QIODevice *device, quint32 maxBytes, QByteArray *body);
};

} // namespace Lumo
