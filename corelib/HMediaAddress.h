#pragma once

#include "CorelibGlobal.h"

#include <QString>

namespace Lumo {

// Network media addresses as the operator types them and the player opens them.
// Only stream protocols with a host pass: the player would otherwise read local
// files ("file:", "concat:", a bare path) or take a leading "-" as an option.
class CORELIB_EXPORT HMediaAddress
{
public:
    // The address without one pair of surrounding double quotes.
    static QString Unquoted(const QString &address);
    // A stream URL of an allowed scheme with a host, free of blanks and ideographs.
    static bool IsNetworkAddress(const QString &address);
    // Blanks and CJK ideographs, which no address may hold.
    static bool HasIllegalCharacter(const QString &address);
    // The text as it may be shown or logged: the user-info of every address in
    // it ("rtsp://user:pass@host") is hidden ("rtsp://***@host").
    static QString Printable(const QString &text);
};

} // namespace Lumo
