#pragma once

#include <memory>

class HPlanLogDialog;
class QWidget;
struct MainWindowMembers;

// The dialogs that the project and plan operations open for a main window. Each
// is made at its first use and reused; the window's members point at it for the
// language switch. Frameless dialogs take no Qt parent, so they are owned here
// and go with the operations, after the window's members.
class ProjectsAndPlansDialogs
{
public:
    ProjectsAndPlansDialogs(QWidget &window, MainWindowMembers &members);
    ~ProjectsAndPlansDialogs();

    // Runs the plan log viewer in the current language.
    void OpenPlanLogDialogSlot();

private:
    QWidget &window;
    MainWindowMembers &m;
    std::unique_ptr<HPlanLogDialog> planLogDialog;
};
