#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Operation log lines and day files as the logger writes them, for the plan
// log tests.
namespace PlanLogFiles {

// "[<stamp>:123 +02:00][operation] {...}" with the engine's program message.
QString Line(const QString &stamp, const QString &play, const QString &id, const QString &name,
             const QString &objectType = "program");
// Writes the lines into "<folder>/Lumo_<day>.txt".
bool WriteDay(const QString &folder, const QDate &day, const QStringList &lines);

} // namespace PlanLogFiles
