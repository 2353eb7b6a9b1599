#include "HScreenManageDialog.h"

HScreenManageDialog::HScreenManageDialog(QString settingsFile, QString projectFile, QWidget *parent)
    : HBaseDialog(parent), settingsFile(std::move(settingsFile)), projectFile(std::move(projectFile))
{
    SetTitle(tr("Screen Management"));
}

int HScreenManageDialog::LoadProjectAndExec(QString file)
{
    projectFile = std::move(file);
    changed = false;
    return exec();
}

bool HScreenManageDialog::IsNewProject() const
{
    return projectFile.isEmpty();
}

QString HScreenManageDialog::GetProjectFile() const
{
    return projectFile.isEmpty() ? QStringLiteral("tempProject.lmpp") : projectFile;
}
