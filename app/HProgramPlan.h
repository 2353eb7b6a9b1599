#pragma once

#include <QString>

// The plan record behind one plan list entry. The plan list logic owns the
// records; list widgets only point at them.
class HProgramPlan
{
public:
    // A new record under a fresh id, everything else empty or false.
    HProgramPlan();

    QString id;
    QString name;
    QString thumbnail;
    bool ifSpecifiedFile = false;
    QString file;
    bool checked = false;
};
