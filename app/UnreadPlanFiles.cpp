/*
 * Keeps plans by id with a timer that runs only while one is held.
 */
#include "UnreadPlanFiles.h"

UnreadPlanFiles::UnreadPlanFiles(QObject *parent)
    : QObject(parent)
{
    check.setInterval(CheckMs);
    connect(&check, &QTimer::timeout, this, &UnreadPlanFiles::CheckDue);
}

void UnreadPlanFiles::Note(const QString &id, const QString &file, const QString &thumbnail)
{
    if (!plans.contains(id))
        plans.insert(id, Plan{file, thumbnail, false});
    // Starting an active timer again would restart its interval, so frequent calls could delay
    // CheckDue.
    if (!check.isActive())
        check.start();
}

void UnreadPlanFiles::PutOff(const QString &id, bool putOff)
{
    // Without the check, operator[] would insert an empty plan.
    if (plans.contains(id))
        plans[id].putOff = putOff;
}

void UnreadPlanFiles::Remove(const QString &id)
{
    plans.remove(id);
    if (plans.isEmpty())
        check.stop();
}

void UnreadPlanFiles::Clear()
{
    plans.clear();
    check.stop();
}
