#include "HFileWriter.h"

#include "HTools.h"
#include "SystemReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <unistd.h>

namespace Lumo {

namespace {

bool Fail(const QSaveFile &file, QString *reason)
{
    if (reason)
        *reason = HFileWriter::Refusal(file);
    return false;
}

} // namespace

bool HFileWriter::IsProgramsOwn(const QString &folder)
{
    const QString own = QDir::cleanPath(QFileInfo(HTools::AppConfigLocation()).absoluteFilePath());
    const QString asked = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return asked == own || asked.startsWith(own + '/');
}

QString HFileWriter::Refusal(const QSaveFile &file)
{
    const QByteArray path = QFile::encodeName(file.fileName());
    if (QFileInfo::exists(file.fileName()) && ::access(path.constData(), W_OK) != 0)
        return SystemReason::Of(errno);
    return SystemReason::Of(file);
}

QString HFileWriter::WhyNotWritten(const QString &file)
{
    QSaveFile probe(file);
    if (!probe.open(QIODevice::WriteOnly))
        return Refusal(probe);
    probe.cancelWriting();
    // It could be opened now: the write failed on its way, as on a full disk.
    return tr("the write did not complete");
}

bool HFileWriter::WriteWhole(const QString &path, const QByteArray &bytes, QString *reason)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (IsProgramsOwn(folder))
        QDir().mkpath(folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(file, reason);
    // QSaveFile::commit() misses a short write that only flush() reports
    // (file size limit, full disk), and would replace the old file with a part of the new one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        Fail(file, reason);
        file.cancelWriting();
        return false;
    }
    return file.commit() || Fail(file, reason);
}

} // namespace Lumo
