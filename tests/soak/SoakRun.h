#pragma once

#include "SoakMeter.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QStringList>
#include <QTimer>

class SoakController;
class SoakProject;
namespace Lumo {
class HPluginRegistry;
class StagecoreWindow;
}

// The soak's schedule on the GUI thread: a plan switch every 2 s through the
// playout window's plan load command, as the main program sends it; every tenth switch the project is reloaded, an area removed and
// added again from its resource, and the text resource edited in its dialog.
// The meter reads the process just before every switch and ends a window every
// 15 switches (30 s); it prints every minute. The run lasts the given minutes
// after a first window of warming up.
class SoakRun : public QObject
{
    Q_OBJECT

public:
    SoakRun(Lumo::StagecoreWindow &window, SoakController &controller, const SoakProject &project,
            Lumo::HPluginRegistry &plugins, SoakMeter &meter, double minutes);

    // Runs the event loop until the time is over; true when the run passed.
    bool Run();

private:
    void Switch();
    void Churn();
    void EditText();
    void Sample();
    double Minutes() const { return clock.elapsed() / 60000.0; }

    Lumo::StagecoreWindow &window;
    SoakController &controller;
    const SoakProject &project;
    Lumo::HPluginRegistry &plugins;
    SoakMeter &meter;
    const double minutes;
    QElapsedTimer clock;
    QTimer switchTimer;
    QEventLoop *loop = nullptr;
    int switches = 0;
    int lastSwitch = 0;
    int printedMinute = 0;
    SoakMeter::Sample last;
};
