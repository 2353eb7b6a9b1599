#include "ReelSource.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QUrl>

namespace Reelcore {

namespace {

QString Unquoted(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith('"') && trimmed.endsWith('"'))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

bool IsNetworkAddress(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return scheme.match(text).hasMatch() && !text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

// A local path always goes to the file protocol, so that a colon in a file
// name never reads as a protocol name.
std::string FileUrl(const QString &path)
{
    return "file:" + QFile::encodeName(path).toStdString();
}

} // namespace

bool ReelSource::Parse(const std::string &text, ReelSource *source, std::string *reason)
{
    *source = ReelSource();
    const QString unquoted = Unquoted(QString::fromStdString(text));
    if (unquoted.isEmpty()) {
        *reason = "empty source";
        return false;
    }
    if (unquoted.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QString path = QUrl(unquoted).toLocalFile();
        if (path.isEmpty()) {
            *reason = "not a local file URL";
            return false;
        }
        source->url = FileUrl(path);
        return true;
    }
    source->url = IsNetworkAddress(unquoted) ? unquoted.toStdString() : FileUrl(unquoted);
    return true;
}

} // namespace Reelcore
