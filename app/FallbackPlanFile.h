#pragma once

#include <QString>

// Where the program folder keeps a plan whose own file cannot be written: a
// file named by the plan and by the show, so that shows sharing plan ids (a
// copied show keeps the original's) never write one another's. The project file
// names it once saved, which is how the show finds it again.
class FallbackPlanFile
{
public:
    // For plan `planId` of the show kept in `projectFile`.
    static QString Of(const QString &programFolder, const QString &projectFile, const QString &planId);
    // True when `file` is what the program folder keeps of plan `planId` for a
    // show other than the one kept in `projectFile`: a show copied once its plan
    // went there names that file as the plan's own.
    static bool IsAnotherShows(const QString &file, const QString &projectFile, const QString &planId);

private:
    // What tells one show from another: where its project file lies as the file
    // system sees it. Empty for a project without a file.
    static QString ShowKeyOf(const QString &projectFile);
};
