#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>

namespace Lumo {
class HPlanTimingSettingItem;
}

// One timed plan switch as the main window keeps it: make `planId` current at
// `time` (hour, minute and second), optionally only from `startDate` to `endDate`
// (inclusive) or on some weekdays (1 Monday .. 7 Sunday). `dateText` and
// `weekText` are only shown.
struct PlanTimingItem
{
    QString name;
    QString planId;
    QString planName;
    QTime time;
    bool dateUnlimited = true;
    QDate startDate;
    QDate endDate;
    bool weekUnlimited = true;
    QList<int> weekdays;
    bool enabled = true;
    QString dateText;
    QString weekText;

    // Field by field, to and from the project's stored records; a null time or
    // date stays null.
    static PlanTimingItem FromStored(const Lumo::HPlanTimingSettingItem &stored);
    static QList<PlanTimingItem> FromStored(const QList<Lumo::HPlanTimingSettingItem> &stored);
    void ToStored(Lumo::HPlanTimingSettingItem &stored) const;
    static QList<Lumo::HPlanTimingSettingItem> ToStored(const QList<PlanTimingItem> &items);

    // The timer rule: the plan timing timer runs while this holds.
    static bool AnyEnabled(const QList<PlanTimingItem> &items);
    // The items that switch to plan `planId`.
    static int CountOfPlan(const QList<PlanTimingItem> &items, const QString &planId);
    // Each item takes the current name of its plan (plan id -> name); an item
    // whose plan is not there is removed. The number removed.
    static int FollowPlans(QList<PlanTimingItem> &items, const QHash<QString, QString> &planNames);
};
