#pragma once

#include <QCoreApplication>
#include <QString>

// A plan file read whole before the canvas leaves the plan on air for it: a
// timed switch must not trade a playing plan for an empty canvas because the
// file's folder is gone for a while.
class PlanFileReading
{
    Q_DECLARE_TR_FUNCTIONS(PlanFileReading)

public:
    // True when `file` holds a plan, its text then in `content`; otherwise
    // `reason` says why, in the system's words where they are the cause.
    static bool Read(const QString &file, QString *content, QString *reason);
};
