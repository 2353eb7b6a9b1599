#pragma once

#include <QString>
#include <QStringList>

// Naming rules of the plan list, over the names of the plans it shows.
class PlanNames
{
public:
    // The translated "Plan" when no plan has that name, else "Plan" followed by
    // the smallest number from 1 up that gives a free name (exact comparison).
    static QString DefaultPlanName(const QStringList &names);
    // Whether a plan's name, trimmed, equals `name` (case-sensitive).
    static bool PlanNameExists(const QString &name, const QStringList &names);
};
