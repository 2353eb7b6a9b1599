#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

class BenchController;
namespace Lumo {
class HPluginRegistry;
}

// The project the bench plays, made in a folder of its own: two plans, each
// with an area of every kind (a small and a 1080p picture, a two-page document,
// a moving text, an analog and a digital clock, a count-down, the weather, a
// 1080p video, a playlist of a picture, a clock and the clip, a local web page),
// each plan from resources of its own made by the real plug-ins; and a project
// with one screen on the second output.
class SwitchProject
{
public:
    SwitchProject(const QString &folder, Lumo::HPluginRegistry &plugins);

    // Makes the media, resources, plans, project and settings, and leaves the
    // canvas empty, as the program's is when it loads a project; false (said
    // on stderr) when a step fails.
    bool Make(BenchController &controller);

    QStringList PlanFiles() const { return plans; }
    QString ProjectFile() const { return folder + "/bench.lmpp"; }
    QString SettingsFile() const { return folder + "/config.ini"; }

private:
    bool EmptyCanvas(BenchController &controller);
    bool MakePlan(BenchController &controller, const QString &name, const QColor &colour);
    QStringList Resources(const QString &name, const QColor &colour);
    QString Resource(const char *type, const QString &source, int subType);
    QString Picture(const QString &name, const QColor &colour, QSize size);
    QString Document(const QString &name, const QColor &colour);
    QString Playlist(const QString &name, const QStringList &entries, const QString &video);
    QString Website(const QString &name, const QColor &colour);

    QString folder;
    Lumo::HPluginRegistry &plugins;
    QStringList plans;
};
