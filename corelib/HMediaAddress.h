#pragma once

#include "CorelibGlobal.h"

#include <QString>

namespace Lumo {

// Network media addresses as the operator types them and the player opens them.
// Only stream protocols pass: the player would otherwise read local files
// ("file:", "concat:", a bare path) or take a leading "-" as an option. A
// stream pushed to this machine (udp, rtp) may name only the port it is
// received on ("udp://@:5128"); every other one names its host.
class CORELIB_EXPORT HMediaAddress
{
public:
    // Why an address is not taken.
    enum class Refusal { None, Empty, IllegalCharacter, NoProtocol, UnknownProtocol, Malformed, NoHost };

    // The address without one pair of surrounding double quotes.
    static QString Unquoted(const QString &address);
    // Why the player would not open the address; None when it would.
    static Refusal Check(const QString &address);
    // The protocol the address names ("udp" of "udp://@:5128"); empty when it names none.
    static QString Protocol(const QString &address);
    // A stream URL that Check takes.
    static bool IsNetworkAddress(const QString &address);
    // Blanks and CJK ideographs, which no address may hold.
    static bool HasIllegalCharacter(const QString &address);
    // The text as it may be shown or logged: the user-info of every address in
    // it ("rtsp://user:pass@host") is hidden ("rtsp://***@host").
    static QString Printable(const QString &text);
};

} // namespace Lumo
