/*
 * Picks a free default name for a plan and tells whether a name is taken.
 */
#include "PlanNames.h"

#include <QCoreApplication>

QString PlanNames::DefaultPlanName(const QStringList &names)
{
    const QString base = QCoreApplication::translate("MainWindow", "Plan");
    if (!names.contains(base))
        return base;
    // With "Plan" and "Plan1" taken, 1 fails and 2 gives "Plan2"; the list is finite, so the loop
    // ends.
    for (int number = 1;; ++number) {
        const QString name = base + QString::number(number);
        if (!names.contains(name))
            return name;
    }
}

bool PlanNames::PlanNameExists(const QString &name, const QStringList &names)
{
    for (const QString &taken : names) {
        if (taken.trimmed() == name)
            return true;
    }
    return false;
}
