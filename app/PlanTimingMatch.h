#pragma once

#include <QString>

// The outcome of one plan timing check: whether a timing record matched (0 or 1)
// and the plan it names.
struct PlanTimingMatch
{
    int matched = 0;
    QString planId;
};
