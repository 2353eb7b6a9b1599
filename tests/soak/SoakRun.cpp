/*
 * Drives the soak from one timer. Run starts it and sits in a local event loop while Switch
 * samples the process, loads the next plan and now and then calls Churn, until the last switch
 * quits the loop and the meter judges the run. The count of switches paces it all: sampling
 * windows, churn and the end.
 */
#include "SoakRun.h"

#include "SoakController.h"
#include "SoakProject.h"

#include "StagecoreWindow.h"
#include "plugin/HPluginRegistry.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"

#include <HProgramLoad.h>
#include <HProjectLoad.h>
#include <LookTextDialog.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSwitchMs = 2000;
constexpr int kSampleEvery = 15;
constexpr int kChurnEvery = 10;
constexpr double kPlateauMinutes = 5.0;
// The first window fills caches and pools and is not part of the timed run.
constexpr double kWarmUpMinutes = kSampleEvery * kSwitchMs / 60000.0;

} // namespace

// The run is rounded down to whole windows, at least one, plus one for warm-up, so the last switch
// also closes a window. 60 minutes give 1800 + 15 switches; 0.1 minutes give 15 + 15.
SoakRun::SoakRun(Lumo::StagecoreWindow &window, SoakController &controller, const SoakProject &project,
                 Lumo::HPluginRegistry &plugins, SoakMeter &meter, double minutes)
    : window(window)
    , controller(controller)
    , project(project)
    , plugins(plugins)
    , meter(meter)
    , minutes(minutes)
    , lastSwitch(kSampleEvery + std::max(kSampleEvery, int(minutes * 60000 / kSwitchMs) / kSampleEvery * kSampleEvery))
{
    switchTimer.setInterval(kSwitchMs);
    connect(&switchTimer, &QTimer::timeout, this, &SoakRun::Switch);
}

bool SoakRun::Run()
{
    clock.start();
    last = SoakMeter::Take(0);
    meter.PrintLine(last, stdout);
    switchTimer.start();
    QEventLoop running;
    loop = &running;
    running.exec();
    loop = nullptr;
    // Sample leaves out the line at the last switch, so it is printed here.
    meter.PrintLine(last, stdout);
    return meter.Judge(stdout);
}

void SoakRun::Switch()
{
    // The sample comes before the next load and before the stop check, so the final reading still
    // enters its window.
    if (switches > 0)
        Sample();
    if (switches == lastSwitch) {
        switchTimer.stop();
        loop->quit();
        return;
    }
    const QStringList plans = project.PlanFiles();
    const QString plan = plans.at(switches % plans.size());
    Lumo::HProgramLoad load(QFileInfo(plan).baseName(), QFileInfo(plan).baseName(), plan);
    window.GeneralCommand(&load);
    if (++switches % kChurnEvery == 0)
        Churn();
}

void SoakRun::Churn()
{
    Lumo::HProjectLoad reload(project.ProjectFile(), project.SettingsFile());
    window.GeneralCommand(&reload);
    const int id = controller.SomeAreaId();
    Lumo::IHD3DAreaUnitBase *unit = id ? controller.GetMainCanvas()->GetUnitItem(id) : nullptr;
    if (unit) {
        // The path is read before RemoveItem, as the unit must not be used after its area is
        // removed.
        const QString resource = unit->GetLmprFile();
        controller.RemoveItem(id, 0, true);
        controller.AddItem(resource, POINTF{40, 40}, true);
    }
    EditText();
}

// As the resource library does: the text's dialog on its record, then its areas reloaded.
void SoakRun::EditText()
{
    IStagelinkPlugin *lettermod = plugins.PluginByType("Text");
    QSharedPointer<Lumo::IHResourceFile> record =
        lettermod ? lettermod->LoadIHResourceFile(project.TextResource()) : nullptr;
    if (!record)
        return;
    // The filling has to be arranged before the call that opens the dialog.
    FillTextDialogWhenOpen(QString("Welcome to the lobby, switch %1").arg(switches), 1);
    if (lettermod->EditIHResourceFile(nullptr, record.get(), nullptr, 0) == 1)
        controller.ReloadResourceAreas(record->id, true);
}

void SoakRun::Sample()
{
    last = SoakMeter::Take(Minutes());
    meter.Read(last);
    // The plateau is at 5.5 minutes for a 60-minute run and at 2.5 for a 4-minute one.
    if (switches % kSampleEvery == 0)
        meter.CloseWindow(kWarmUpMinutes + std::min(kPlateauMinutes, minutes / 2));
    // The 0.01 absorbs a slightly early timer: a reading at 0.995 minutes counts as minute 1.
    if (int(last.minutes + 0.01) > printedMinute && switches < lastSwitch) {
        printedMinute = int(last.minutes + 0.01);
        meter.PrintLine(last, stdout);
    }
}
