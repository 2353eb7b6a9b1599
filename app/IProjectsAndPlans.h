#pragma once

class QString;

// The main window's project and plan operations, as the shell calls them. The
// implementation is made for one window and works on its members.
class IProjectsAndPlans
{
public:
    virtual ~IProjectsAndPlans() = default;

    virtual void InitConfigPaths() = 0;
    virtual void LoadRecentProjects() = 0;
    virtual void RefreshProjectList() = 0;
    virtual void CreatePlayoutWindow() = 0;
    virtual void DestroyPlayoutWindow() = 0;
    virtual void AddPlanAddButtonItem() = 0;
    virtual void RemovePlayListItem(int id) = 0;
    virtual void OpenProjectByFilename(const QString &path) = 0;
    virtual void SaveProject() = 0;
    virtual void OnPlanTimingTickSlot() = 0;
    virtual void OpenPlanLogDialogSlot() = 0;
    virtual void on_pushButtonNewProject_clicked() = 0;
    virtual void on_pushButtonOpenProject_clicked() = 0;
};
