#pragma once

#include <QString>

// The main window's record of the open project, mirrored from the project's
// base information when a project is loaded.
class CurrentProjectInfo
{
public:
    // A new project id and the current time; everything else empty.
    CurrentProjectInfo();

    QString inUsePlanFile;
    QString inUsePlanId;
    QString inUsePlanName;
    QString projectId;
    QString projectName;
    QString projectFile;
    QString updateTimeStr;
    int updateTimeStamp; // seconds since 1970 (UTC)
};
