#pragma once

#include <QString>

// The outcome of one plan timing check: whether a timing record matched
// and the plan it names.
struct PlanTimingMatch
{
    bool matched = false;
    QString planId;
};
