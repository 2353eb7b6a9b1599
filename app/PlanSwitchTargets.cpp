/*
 * Turns a list of plan ids into the index to switch to; Requested, Next and Previous share IndexOf
 * and turn its -1 for no match into 0.
 */
#include "PlanSwitchTargets.h"

int PlanSwitchTargets::Requested(const QStringList &ids, const QString &id)
{
    return qMax(IndexOf(ids, id), 0);
}

int PlanSwitchTargets::Next(const QStringList &ids, const QString &currentId)
{
    const int current = IndexOf(ids, currentId);
    if (current < 0)
        return 0;
    return current + 1 == ids.size() ? 0 : current + 1;
}

int PlanSwitchTargets::Previous(const QStringList &ids, const QString &currentId)
{
    const int current = IndexOf(ids, currentId);
    if (current < 0)
        return 0;
    return current == 0 ? ids.size() - 1 : current - 1;
}

int PlanSwitchTargets::Shuffled(const QStringList &ids, const QString &currentId, unsigned random)
{
    if (ids.isEmpty())
        return 0;
    const int count = ids.size();
    const int drawn = int(random % unsigned(count));
    // With three ids, random 5 draws 5 % 3 = 2; if that is the current plan, the step past the end
    // wraps to 0.
    if (ids[drawn].isEmpty() || ids[drawn] == currentId)
        return drawn + 1 == count ? 0 : drawn + 1;
    return drawn;
}

int PlanSwitchTargets::IndexOf(const QStringList &ids, const QString &id)
{
    // Without this an empty current id would match the first entry that carries no plan.
    if (id.isEmpty())
        return -1;
    return ids.indexOf(id);
}
