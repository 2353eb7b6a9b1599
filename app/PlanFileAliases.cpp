/*
 * Carries a resource's new name into a stored plan by changing the matching areas in the parsed
 * JSON, and writes the file only if one matched. Working on the JSON tree lets keys unknown here
 * pass through.
 */
#include "PlanFileAliases.h"

#include <HFileWriter.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The plan file's keys, as the engine writes them.
const char kAreasKey[] = "areas";
const char kLmprFileKey[] = "lmprFile";
const char kAliasNameKey[] = "aliasName";

} // namespace

bool PlanFileAliases::FollowRename(const QString &planFile, const QString &lmprFile, const QString &oldName,
                                   const QString &newName)
{
    QFile file(planFile);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return true;
    QJsonObject plan = document.object();
    QJsonArray areas = plan.value(kAreasKey).toArray();
    bool renamed = false;
    for (int i = 0; i < areas.size(); ++i) {
        QJsonObject area = areas.at(i).toObject();
        if (!SameFile(area.value(kLmprFileKey).toString(), lmprFile) || area.value(kAliasNameKey).toString() != oldName)
            continue;
        area.insert(kAliasNameKey, newName);
        // The area is a copy, so it must be put back into the array, and the array into the plan
        // below.
        areas.replace(i, area);
        renamed = true;
    }
    if (!renamed)
        return true;
    plan.insert(kAreasKey, areas);
    return Lumo::HFileWriter::WriteWhole(planFile, QJsonDocument(plan).toJson(QJsonDocument::Compact));
}

bool PlanFileAliases::SameFile(const QString &a, const QString &b)
{
    // cleanPath only tidies the text, so "a/./b" equals "a/b"; an empty path matches nothing, not
    // even another empty one.
    return !a.isEmpty() && QDir::cleanPath(a) == QDir::cleanPath(b);
}
