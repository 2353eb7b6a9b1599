#pragma once

#include "MemoryReading.h"

#include <QEventLoop>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <vector>

namespace Lumo {
class HD3DManagement;
class StagecoreWindow;
}

// The bench's schedule on the GUI thread: a plan switch through the playout
// window's plan load command, as the main program sends it, alternating between
// the plans; each plan stays on air for two minutes of the driven clock, moved
// a second at every step. Just before each switch, the memory is read and
// printed with the areas on the canvas; at the end, a summary.
class SwitchRun : public QObject
{
    Q_OBJECT

public:
    // stepMs: the real time each driven second takes.
    SwitchRun(Lumo::StagecoreWindow &window, Lumo::HD3DManagement &controller, const QStringList &plans, int switches,
              int stepMs);

    // Runs the event loop until the last plan has been on air; false when a reading failed.
    bool Run();

private:
    void Step();
    void Switch();
    struct Reading {
        MemoryReading memory;
        int areas = 0;
    };
    void Print(int switchNumber, const Reading &reading) const;
    void PrintSummary() const;

    Lumo::StagecoreWindow &window;
    Lumo::HD3DManagement &controller;
    const QStringList plans;
    const int switches;
    QTimer stepTimer;
    QEventLoop loop;
    int secondsOnAir = 0;
    std::vector<Reading> readings;
};
