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

bool HMediaAddress::IsNetworkAddress(const QString &address)
{
    static const QStringList schemes = {"rtsp", "rtsps", "rtmp", "rtmps", "http", "https", "udp", "rtp", "srt"};
    const QString text = Unquoted(address);
    if (text.isEmpty() || HasIllegalCharacter(text) || text.contains('"'))
        return false;
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && schemes.contains(url.scheme(), Qt::CaseInsensitive) && !url.host().isEmpty();
}

QString HMediaAddress::Printable(const QString &text)
{
    static const QRegularExpression userInfo(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)[^/@\\s\"]*@"));
    return QString(text).replace(userInfo, QStringLiteral("\\1***@"));
}

} // namespace Lumo
