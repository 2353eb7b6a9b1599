/*
 * Builds log lines and day files in the form the plan log tests read.
 */
#include "PlanLogFiles.h"

#include <QDir>
#include <QFile>

namespace PlanLogFiles {

QString Line(const QString &stamp, const QString &play, const QString &id, const QString &name,
             const QString &objectType)
{
    // The arg call with several strings fills all places in one pass, so a "%1" inside a plan name
    // stays as it is.
    return QString("[%1:123 +02:00][operation] {\"objectType\":\"%2\",\"data\":{\"play\":\"%3\", \"id\":\"%4\", "
                   "\"name\":\"%5\"} }")
        .arg(stamp, objectType, play, id, name);
}

bool WriteDay(const QString &folder, const QDate &day, const QStringList &lines)
{
    QDir().mkpath(folder);
    QFile file(folder + "/Lumo_" + day.toString("yyyy-MM-dd") + ".txt");
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString &line : lines)
        file.write(line.toUtf8() + "\n");
    return true;
}

} // namespace PlanLogFiles
