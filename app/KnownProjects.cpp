/*
 * Stores project paths as one JSON array and reads it from disk for each call, so the object holds
 * no copy that could go stale. Add and Remove change the list they read and replace the file
 * through Write.
 */
#include "KnownProjects.h"

#include <HFileWriter.h>
#include <HLogger.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString FilesKey = QStringLiteral("projectFiles");

QString Absolute(const QString &file)
{
    return QFileInfo(file).absoluteFilePath();
}

} // namespace

KnownProjects::KnownProjects(QString listFile)
    : listFile(std::move(listFile))
{
}

QStringList KnownProjects::Files() const
{
    QFile file(listFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    // Entries that are empty or not strings are dropped here, and the next write leaves them out
    // of the file.
    for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).object().value(FilesKey).toArray()) {
        if (value.isString() && !value.toString().isEmpty())
            files << value.toString();
    }
    return files;
}

bool KnownProjects::Add(const QString &projectFile)
{
    QStringList files = Files();
    const QString path = Absolute(projectFile);
    if (files.contains(path))
        return true;
    return Write(files << path);
}

bool KnownProjects::Remove(const QString &projectFile)
{
    QStringList files = Files();
    // removeAll returns the number of matches; at 0 the list is unchanged, so the write is skipped
    // and the call succeeds.
    return files.removeAll(Absolute(projectFile)) == 0 || Write(files);
}

bool KnownProjects::Write(const QStringList &files) const
{
    const QJsonObject list{{FilesKey, QJsonArray::fromStringList(files)}};
    if (Lumo::HFileWriter::WriteWhole(listFile, QJsonDocument(list).toJson(QJsonDocument::Indented)))
        return true;
    LogError("[MainWindow],[KnownProjects={}] the list of known projects could not be written", qPrintable(listFile));
    return false;
}
