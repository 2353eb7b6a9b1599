#include "HMediaAddress.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace Lumo {

QString HMediaAddress::Unquoted(const QString &address)
{
    if (address.size() >= 2 && address.startsWith('"') && address.endsWith('"'))
        return address.mid(1, address.size() - 2);
    return address;
}

bool HMediaAddress::HasIllegalCharacter(const QString &address)
{
    for (const QChar c : address) {
        if (c == QChar(' ') || (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5))
            return true;
    }
    return false;
}

QString HMediaAddress::Protocol(const QString &address)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*)://"));
    return scheme.match(Unquoted(address)).captured(1).toLower();
}

HMediaAddress::Refusal HMediaAddress::Check(const QString &address)
{
    // The protocols the player opens (mms:// as MMS over HTTP), and those of
    // them whose stream is pushed to a port here.
    static const QStringList schemes = {"rtsp", "rtsps", "rtmp", "rtmps", "rtmpt", "rtmpts", "http", "https",
                                        "udp",  "rtp",   "srtp", "srt",   "mms",   "mmsh",   "mmst"};
    static const QStringList received = {"udp", "rtp", "srtp"};
    const QString text = Unquoted(address);
    if (text.isEmpty())
        return Refusal::Empty;
    if (HasIllegalCharacter(text) || text.contains('"'))
        return Refusal::IllegalCharacter;
    const QString protocol = Protocol(text);
    if (protocol.isEmpty())
        return Refusal::NoProtocol;
    if (!schemes.contains(protocol))
        return Refusal::UnknownProtocol;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return Refusal::Malformed;
    const bool receivedHere = received.contains(protocol) && url.port() > 0;
    return url.host().isEmpty() && !receivedHere ? Refusal::NoHost : Refusal::None;
}

bool HMediaAddress::IsNetworkAddress(const QString &address)
{
    return Check(address) == Refusal::None;
}

QString HMediaAddress::Printable(const QString &text)
{
    static const QRegularExpression userInfo(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)[^/@\\s\"]+@"));
    return QString(text).replace(userInfo, QStringLiteral("\\1***@"));
}

} // namespace Lumo
