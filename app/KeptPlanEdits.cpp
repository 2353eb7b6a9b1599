/*
 * Keeps a JSON record in which a project's absolute path leads to its plans, and a plan id to the
 * three strings of its entry. Nothing is cached: Of reads the file anew, while Remember and Forget
 * read it, change one plan and write the whole record back.
 */
#include "KeptPlanEdits.h"

#include <HFileWriter.h>
#include <HLogger.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace {

// These names are the format on disk; after a change, entries already written would read as empty
// strings.
const QString OwnFileKey = QStringLiteral("file");
const QString OwnThumbnailKey = QStringLiteral("thumbnail");
const QString EditKey = QStringLiteral("edit");

QString ShowKey(const QString &projectFile)
{
    // Relative and absolute spellings of a path give the same key, but symbolic links are not
    // resolved, so a link and its target count as two projects.
    return QFileInfo(projectFile).absoluteFilePath();
}

QJsonObject ReadAll(const QString &recordFile)
{
    QFile file(recordFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool WriteAll(const QString &recordFile, const QJsonObject &all)
{
    QString reason;
    if (Lumo::HFileWriter::WriteWhole(recordFile, QJsonDocument(all).toJson(QJsonDocument::Indented), &reason))
        return true;
    LogError("[MainWindow],[KeptPlanEdits={}] the record of kept edits could not be written",
             qPrintable(recordFile + ": " + reason));
    return false;
}

} // namespace

KeptPlanEdits::KeptPlanEdits(QString recordFile)
    : recordFile(std::move(recordFile))
{
}

QList<KeptPlanEdits::Entry> KeptPlanEdits::Of(const QString &projectFile) const
{
    QList<Entry> entries;
    // A missing key or a value of another type turns into an empty object, so the loop simply does
    // not run.
    const QJsonObject plans = ReadAll(recordFile).value(ShowKey(projectFile)).toObject();
    for (auto plan = plans.begin(); plan != plans.end(); ++plan) {
        const QJsonObject entry = plan.value().toObject();
        entries << Entry{plan.key(), entry.value(OwnFileKey).toString(), entry.value(OwnThumbnailKey).toString(),
                         entry.value(EditKey).toString()};
    }
    return entries;
}

bool KeptPlanEdits::Remember(const QString &projectFile, const Entry &entry) const
{
    QJsonObject all = ReadAll(recordFile);
    QJsonObject plans = all.value(ShowKey(projectFile)).toObject();
    const QJsonObject stored{
        {OwnFileKey, entry.ownFile}, {OwnThumbnailKey, entry.ownThumbnail}, {EditKey, entry.edit}};
    // Objects compare by content; a plan not yet recorded gives an empty object, which cannot
    // equal the one with three keys.
    if (plans.value(entry.planId).toObject() == stored)
        return true;
    plans.insert(entry.planId, stored);
    // plans is a copy, so the change reaches the record only by being put back.
    all.insert(ShowKey(projectFile), plans);
    return WriteAll(recordFile, all);
}

bool KeptPlanEdits::Forget(const QString &projectFile, const QString &planId) const
{
    QJsonObject all = ReadAll(recordFile);
    QJsonObject plans = all.value(ShowKey(projectFile)).toObject();
    if (!plans.contains(planId))
        return true;
    plans.remove(planId);
    // The last plan takes its project's key along, so no empty object stays behind.
    if (plans.isEmpty())
        all.remove(ShowKey(projectFile));
    else
        all.insert(ShowKey(projectFile), plans);
    return WriteAll(recordFile, all);
}
