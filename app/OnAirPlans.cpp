/*
 * Keeps one JSON object on disk, keyed by absolute project path, whose values hold a plan id and a
 * start time. Nothing is cached: Of parses the file on each call, and Remember reads it, replaces
 * one entry and writes the whole object back.
 */
#include "OnAirPlans.h"

#include <HFileWriter.h>
#include <HLogger.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace {

const QString PlanIdKey = QStringLiteral("planId");
const QString SinceKey = QStringLiteral("since");

QJsonObject ReadAll(const QString &recordFile)
{
    QFile file(recordFile);
    // A file that is not there yet reads as an empty object, so the first Remember can start from
    // it.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

OnAirPlans::OnAirPlans(QString recordFile)
    : recordFile(std::move(recordFile))
{
}

std::optional<OnAirPlans::Entry> OnAirPlans::Of(const QString &projectFile) const
{
    const QJsonObject entry = ReadAll(recordFile).value(QFileInfo(projectFile).absoluteFilePath()).toObject();
    const QString planId = entry.value(PlanIdKey).toString();
    const QDateTime since = QDateTime::fromString(entry.value(SinceKey).toString(), Qt::ISODate);
    if (planId.isEmpty() || !since.isValid())
        return std::nullopt;
    return Entry{planId, since.toLocalTime()};
}

bool OnAirPlans::Remember(const QString &projectFile, const QString &planId, const QDateTime &since) const
{
    QJsonObject all = ReadAll(recordFile);
    // Stored in UTC, the time still names the same moment if the machine's time zone changes.
    all.insert(QFileInfo(projectFile).absoluteFilePath(),
               QJsonObject{{PlanIdKey, planId}, {SinceKey, since.toUTC().toString(Qt::ISODate)}});
    if (Lumo::HFileWriter::WriteWhole(recordFile, QJsonDocument(all).toJson(QJsonDocument::Indented)))
        return true;
    LogError("[MainWindow],[OnAirPlans={}] the plan on air could not be written", qPrintable(recordFile));
    return false;
}
