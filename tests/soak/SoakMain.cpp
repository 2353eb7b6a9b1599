// The long-run soak: the real playout window with its engine controller and
// main canvas and an output on a second declared display, the image, document and text plug-ins
// and a generated project whose plans are switched for the given time:
// lumo_soak [minutes] (default 60). It prints a line a minute and a summary, and
// exits 1 when memory, threads or descriptors grew or a frame came late.
#include "LongRunSetup.h"
#include "SoakController.h"
#include "SoakMeter.h"
#include "SoakProject.h"
#include "SoakRun.h"

#include "StagecoreWindow.h"
#include "plugin/HPluginRegistry.h"

#include <HProjectLoad.h>

#include <D3D11TestHooks.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    const double minutes = argc > 1 ? std::atof(argv[1]) : 60.0;
    QTemporaryDir work;
    LongRunSetup::UseFolders(work.path());
    QApplication app(argc, argv);
    QApplication::setOrganizationName("LumoSoak");
    QApplication::setApplicationName("LumarisSoak");
    const QString appDir = LongRunSetup::AppDir(LUMO_DEFAULT_APP_DIR);
    // The outputs find their effect in the working folder, as the program's do.
    QDir::setCurrent(appDir);
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY9", QRect(-640, 0, 640, 360), false},
                               {"\\\\.\\DISPLAY1", QRect(0, 0, 640, 360), true}});

    SoakMeter meter;
    QTreeWidget playList;
    SoakController *controller = nullptr;
    Lumo::StagecoreWindow window(&playList, nullptr, [&](Lumo::StagecoreWindow *owner) {
        controller = new SoakController(owner, appDir, meter);
        return controller;
    });
    if (!controller || !controller->GetMainCanvas()) {
        std::fprintf(stderr, "soak: the main canvas could not be made\n");
        return 2;
    }
    controller->SetZoomValue(1.0f);
    Lumo::HPluginRegistry plugins(appDir + "/plugins/");
    plugins.Load();
    SoakProject project(work.path() + "/project", plugins);
    if (!project.Make(*controller))
        return 2;
    Lumo::HProjectLoad load(project.ProjectFile(), project.SettingsFile());
    window.GeneralCommand(&load);
    SoakRun run(window, *controller, project, plugins, meter, minutes);
    const int status = run.Run() ? 0 : 1;
    return status;
}
