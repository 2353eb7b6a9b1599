/*
 * Hands out one identifier per installation, in the shape of a hardware address. The value stored
 * in config.ini is reused while it passes the shape check; an absent or malformed one is replaced
 * by a fresh random value, which is written back before it is returned.
 */
#include "HInstallationId.h"

#include <HConfigHelper.h>
#include <HTools.h>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

namespace {

QString NewId()
{
    quint8 octets[6];
    for (quint8 &octet : octets)
        octet = quint8(QRandomGenerator::system()->bounded(256));
    // Locally administered, unicast: no maker's address can look the same.
    octets[0] = quint8((octets[0] & 0xFC) | 0x02);
    QStringList pairs;
    for (quint8 octet : octets)
        pairs << QString("%1").arg(octet, 2, 16, QChar('0')).toUpper();
    return pairs.join('-');
}

} // namespace

QString HInstallationId::Get()
{
    Lumo::HConfigHelper config(Lumo::HTools::AppConfigLocation() + "/configer/config.ini");
    const QString stored = config.Get("Weather", "installationId").toString();
    if (IsWellFormed(stored))
        return stored;
    const QString made = NewId();
    config.Set("Weather", "installationId", made);
    return made;
}

bool HInstallationId::IsWellFormed(const QString &id)
{
    static const QRegularExpression shape("^[0-9A-F]{2}(-[0-9A-F]{2}){5}$");
    if (!shape.match(id).hasMatch())
        return false;
    const int first = id.left(2).toInt(nullptr, 16);
    // The two low bits of the first octet must be 10: "FE" leaves 2 and passes, "FF" leaves 3 and
    // fails.
    return (first & 0x03) == 0x02;
}
