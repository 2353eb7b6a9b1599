#pragma once

#include "CorelibGlobal.h"

#include <QByteArray>

namespace Lumo {

// The secret a plug-in hands to the browser host it starts, so that it talks
// only to that host: made anew for every launch, passed in the host's
// environment (other users cannot read it there, unlike a command line) and
// sent back by the host as its first frame. It is never logged.
class CORELIB_EXPORT HLinkToken
{
public:
    // The environment variable that carries the token to the host.
    static const char *EnvironmentName();
    // A new random token: printable, without NUL bytes.
    static QByteArray Make();
    // The token this process was started with; empty when there is none.
    static QByteArray FromEnvironment();
    // Compares in a time that does not depend on where the two differ.
    static bool Matches(const QByteArray &expected, const QByteArray &received);
};

} // namespace Lumo
