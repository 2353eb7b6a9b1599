#include "SingleInstanceNames.h"

#include <QDir>
#include <QRegularExpression>

#include <pwd.h>
#include <unistd.h>

namespace {

QString readUserName()
{
    const passwd* entry = getpwuid(geteuid());
    if (entry == nullptr || entry->pw_name == nullptr)
        return QString::number(geteuid());
    return QString::fromLocal8Bit(entry->pw_name);
}

} // namespace

QString SingleInstanceNames::sanitizedKey(const QString& key)
{
    static const QRegularExpression outside(QStringLiteral("[^A-Za-z0-9]"));
    QString sanitized = key;
    sanitized.remove(outside);
    return sanitized.isEmpty() ? QStringLiteral("SADEFAULTKEY") : sanitized;
}

QString SingleInstanceNames::userPart()
{
    // The user cannot change during a process, so the look-up runs once.
    static const QString part = QString::fromLatin1(readUserName().toUtf8().toHex());
    return part;
}

QString SingleInstanceNames::fullName(const QString& sanitizedKey)
{
    return QStringLiteral("_sa_") + sanitizedKey + QLatin1Char('_') + userPart();
}

QString SingleInstanceNames::lockFilePath(const QString& fullName)
{
    // Beside the local server's socket file, which Qt places in the temp folder.
    return QDir::tempPath() + QLatin1Char('/') + fullName + QStringLiteral(".lock");
}
