#pragma once

#include "HBaseDialog.h"

#include <QString>

// The screen manager: where the operator lays the project's screens out. For now
// only its face towards the playout window exists: it opens on a project, runs
// modally and reports what it saved; the editing itself comes with the screen
// manager's own work, so closing it changes nothing yet.
class HScreenManageDialog : public HBaseDialog
{
    Q_OBJECT

public:
    HScreenManageDialog(QString settingsFile, QString projectFile, QWidget *parent);

    // Loads the project's screens and runs the dialog modally.
    int LoadProjectAndExec(QString projectFile);
    // Opened without a project file.
    bool IsNewProject() const;
    // The project file the dialog saved to ("tempProject.lmpp" without one).
    QString GetProjectFile() const;

    // Cleared just before the modal loop; the editing actions set it.
    bool changed = false;

signals:
    // The operator applied the layout to this project file.
    void signalApplication(QString projectFile);

private:
    QString settingsFile;
    QString projectFile;
};
