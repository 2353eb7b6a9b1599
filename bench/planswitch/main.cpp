// Plan switches against memory: the real playout window with its engine
// controller, main canvas and an output on a second declared display, every
// content plug-in, and a generated project of two plans with an area of every
// kind. The plans are switched in turn, each on air for two minutes of the
// driven clock, and the allocator's memory in use and the resident size are
// printed before every switch:
//   planswitch [switches (200)] [real ms per driven second (12)]
#include "BenchController.h"
#include "LongRunSetup.h"
#include "SwitchProject.h"
#include "SwitchRun.h"

#include "StagecoreWindow.h"
#include "plugin/HPluginRegistry.h"

#include <D3D11TestHooks.h>
#include <HAllocatorThresholds.h>
#include <HProjectLoad.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    const int switches = argc > 1 ? std::atoi(argv[1]) : 200;
    const int stepMs = argc > 2 ? std::atoi(argv[2]) : 12;
    if (switches < 1 || stepMs < 1) {
        std::fprintf(stderr, "usage: planswitch [switches] [real ms per driven second]\n");
        return 2;
    }
    // As the program does first.
    if (!Lumo::HAllocatorThresholds::Fix())
        std::fprintf(stderr, "planswitch: the allocator's thresholds could not be fixed\n");
    QTemporaryDir work;
    LongRunSetup::UseFolders(work.path());
    QApplication app(argc, argv);
    QApplication::setOrganizationName("LumoBench");
    QApplication::setApplicationName("LumarisPlanSwitch");
    const QString appDir = LongRunSetup::AppDir(LUMO_DEFAULT_APP_DIR);
    // The outputs find their effect in the working folder, as the program's do.
    QDir::setCurrent(appDir);
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY9", QRect(-1280, 0, 1280, 720), false},
                               {"\\\\.\\DISPLAY1", QRect(0, 0, 1280, 720), true}});

    QTreeWidget playList;
    BenchController *controller = nullptr;
    Lumo::StagecoreWindow window(&playList, nullptr, [&](Lumo::StagecoreWindow *owner) {
        controller = new BenchController(owner, appDir);
        return controller;
    });
    if (!controller || !controller->GetMainCanvas()) {
        std::fprintf(stderr, "planswitch: the main canvas could not be made\n");
        return 2;
    }
    controller->SetZoomValue(1.0f);
    Lumo::HPluginRegistry plugins(appDir + "/plugins/");
    plugins.Load();
    SwitchProject project(work.path() + "/project", plugins);
    if (!project.Make(*controller))
        return 2;
    Lumo::HProjectLoad load(project.ProjectFile(), project.SettingsFile());
    window.GeneralCommand(&load);
    SwitchRun run(window, *controller, project.PlanFiles(), switches, stepMs);
    return run.Run() ? 0 : 1;
}
