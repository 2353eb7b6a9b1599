/*
 * Keeps a table from resource id to source path and file stamp, loaded from a JSON file on
 * construction and written back whole after each change. The stamps come from
 * DocumentSourceWatch::StampOf(), so a failed document can be compared with its file as it is now.
 */
#include "DocumentConversionFailures.h"

#include "DocumentSourceWatch.h"
#include "HLogger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// These keys are part of the stored format; renaming them makes existing notes read as empty.
const QString kSource = QStringLiteral("source");
const QString kStamp = QStringLiteral("stamp");

} // namespace

DocumentConversionFailures::DocumentConversionFailures(const QString &file)
    : file(file)
{
    QFile stored(file);
    if (!stored.exists())
        return;
    if (!stored.open(QIODevice::ReadOnly)) {
        HLogger::Instance()->log(HLogLevel::Error, "The notes of failed document conversions cannot be read [{}]: {}", file.toStdString(),
                 stored.errorString().toStdString());
        return;
    }
    // Unparsable content yields an empty object and so no notes.
    const QJsonObject notes = QJsonDocument::fromJson(stored.readAll()).object();
    for (auto it = notes.begin(); it != notes.end(); ++it) {
        const QJsonObject note = it.value().toObject();
        noted.insert(it.key(), {note.value(kSource).toString(), note.value(kStamp).toString()});
    }
}

void DocumentConversionFailures::Note(const QString &resourceId, const QString &source)
{
    // If the source is missing now, the stamp is empty, and the file's later appearance counts as
    // a change.
    noted.insert(resourceId, {source, DocumentSourceWatch::StampOf(source)});
    Save();
}

void DocumentConversionFailures::Forget(const QString &resourceId)
{
    // Forgetting an unknown id leaves the file untouched.
    if (noted.remove(resourceId) > 0)
        Save();
}

bool DocumentConversionFailures::Has(const QString &resourceId) const
{
    return noted.contains(resourceId);
}

bool DocumentConversionFailures::Changed(const QString &resourceId, const QString &source) const
{
    const QString now = DocumentSourceWatch::StampOf(source);
    const auto note = noted.constFind(resourceId);
    // With a note of stamp "1000 50", a current stamp of "2000 50" is a change, and so is another
    // path. Without a note the answer is false, whereas DocumentSourceWatch::Changed() says true
    // there.
    return !now.isEmpty() && note != noted.constEnd() && (note->first != source || note->second != now);
}

void DocumentConversionFailures::Save() const
{
    QJsonObject notes;
    for (auto it = noted.constBegin(); it != noted.constEnd(); ++it)
        notes.insert(it.key(), QJsonObject{{kSource, it->first}, {kStamp, it->second}});
    // Kept in memory all the same: only the next start would convert such a document again.
    QSaveFile out(file);
    // The checks run in order and stop at the first failure. QSaveFile replaces the old file only
    // on commit(), so a failed save leaves the earlier notes intact.
    if (!QDir().mkpath(QFileInfo(file).absolutePath()) || !out.open(QIODevice::WriteOnly)
        || out.write(QJsonDocument(notes).toJson(QJsonDocument::Compact)) < 0 || !out.commit())
        HLogger::Instance()->log(HLogLevel::Error, "The notes of failed document conversions could not be saved [{}]: {}", file.toStdString(),
                 out.errorString().toStdString());
}
