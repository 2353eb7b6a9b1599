#pragma once

#include <QString>
#include <QStringList>

class IStagelinkPlugin;
class SoakController;
namespace Lumo {
class HPluginRegistry;
}

// The project a soak plays, made in a folder of its own from the real
// plug-ins: a picture and a GIF; a two-page PDF made at run time; a moving
// text; each group saved as a plan through the controller, and a project with
// one screen on the second output.
class SoakProject
{
public:
    SoakProject(const QString &folder, Lumo::HPluginRegistry &plugins);

    // Makes the resources and the plans on the controller's canvas, then the
    // project and settings files; false (said on stderr) when a step fails.
    bool Make(SoakController &controller);

    QStringList PlanFiles() const { return plans; }
    QString ProjectFile() const { return folder + "/soak.lmpp"; }
    QString SettingsFile() const { return folder + "/config.ini"; }
    QString TextResource() const { return text; }

private:
    QString Resource(const char *type, const QString &source, int subType);
    QString PictureFile();
    QString DocumentResource();
    bool SavePlan(SoakController &controller, const QStringList &resources, const QString &name);

    QString folder;
    Lumo::HPluginRegistry &plugins;
    QStringList plans;
    QString text;
};
