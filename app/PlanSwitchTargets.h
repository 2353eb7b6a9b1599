#pragma once

#include <QString>
#include <QStringList>

// Which plan entry a switch goes to. Each rule works on the plan ids of the
// plan entries in list order; an empty id stands for an entry that carries no
// plan, which never matches. Every rule answers an index below the count (0
// for an empty list).
class PlanSwitchTargets
{
public:
    // The first entry of `id`; the first entry when none has it.
    static int Requested(const QStringList &ids, const QString &id);
    // The entry after the current plan's, wrapping to the first; the first when
    // the current plan has no entry.
    static int Next(const QStringList &ids, const QString &currentId);
    // The entry before the current plan's, wrapping to the last; the first when
    // the current plan has no entry.
    static int Previous(const QStringList &ids, const QString &currentId);
    // The entry at `random` modulo the count, moved on by one (wrapping) when
    // that is the current plan or carries none, so the current plan is not
    // picked again while another exists.
    static int Shuffled(const QStringList &ids, const QString &currentId, unsigned random);

private:
    static int IndexOf(const QStringList &ids, const QString &id);
};
