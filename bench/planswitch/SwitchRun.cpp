/*
 * Switches a window between plans on a driven clock and records memory and canvas areas when a
 * plan's time is up. Run loads the first plan and spins a local event loop; the timer's Step moves
 * the clock and, at the end of a plan's time, stores a reading and either loads the next plan or
 * ends the loop. The count of stored readings picks the plan, numbers the printed line and decides
 * when to stop.
 */
#include "SwitchRun.h"

#include "DrivenClock.h"

#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "StagecoreWindow.h"

#include <HProgramLoad.h>

#include <QFileInfo>

#include <malloc.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSecondsOnAir = 120;
// The allocator's pools and the engine's caches fill during the first switches.
constexpr int kSettledAfter = 10;

} // namespace

SwitchRun::SwitchRun(Lumo::StagecoreWindow &window, Lumo::HD3DManagement &controller, const QStringList &plans,
                     int switches, int stepMs)
    : window(window)
    , controller(controller)
    , plans(plans)
    , switches(switches)
{
    stepTimer.setInterval(stepMs);
    connect(&stepTimer, &QTimer::timeout, this, &SwitchRun::Step);
}

bool SwitchRun::Run()
{
    std::printf("planswitch: %d switches between %d plans, each on air %d s of the driven clock\n", switches,
                int(plans.size()), kSecondsOnAir);
    std::printf("planswitch: read just before each switch; in use = mallinfo2 uordblks + hblkhd\n");
    std::fflush(stdout);
    DrivenClock::Take();
    Switch();
    stepTimer.start();
    loop.exec();
    DrivenClock::Release();
    PrintSummary();
    // The allocator's own figures per arena, on stderr.
    malloc_stats();
    // A negative resident size or a canvas without areas marks a failed reading; one of them fails
    // the whole run.
    return std::all_of(readings.begin(), readings.end(),
                       [](const Reading &r) { return r.memory.residentMb >= 0 && r.areas > 0; });
}

void SwitchRun::Step()
{
    DrivenClock::Advance(1000);
    // Steps 1 to 119 return here; the 120th takes the reading.
    if (++secondsOnAir < kSecondsOnAir)
        return;
    // Read before Switch(), so the figures belong to the plan still on air and not to the next
    // one's load.
    readings.push_back({MemoryReading::Take(), int(controller.GetMainCanvas()->GetUnitItems().size())});
    Print(int(readings.size()), readings.back());
    if (int(readings.size()) == switches) {
        stepTimer.stop();
        loop.quit();
        return;
    }
    Switch();
}

void SwitchRun::Switch()
{
    secondsOnAir = 0;
    // With two plans, 0 readings give plan 0, 1 gives plan 1 and 2 give plan 0 again; the list
    // must not be empty.
    const QString plan = plans.at(int(readings.size()) % plans.size());
    Lumo::HProgramLoad load(QFileInfo(plan).baseName(), QFileInfo(plan).baseName(), plan);
    window.GeneralCommand(&load);
}

void SwitchRun::Print(int switchNumber, const Reading &reading) const
{
    // Switch numbers start at 1: switch 3 of two plans is (3 - 1) % 2 = 0, the plan Switch()
    // chose.
    const QString plan = QFileInfo(plans.at((switchNumber - 1) % plans.size())).baseName();
    std::printf("switch %4d  %-8s  areas %2d  in use %8.1f MB  kept free %8.1f MB  resident %8.1f MB  arenas %3d\n",
                switchNumber, qPrintable(plan), reading.areas, reading.memory.inUseMb, reading.memory.keptFreeMb,
                reading.memory.residentMb, reading.memory.arenas);
    std::fflush(stdout);
}

void SwitchRun::PrintSummary() const
{
    if (readings.empty())
        return;
    std::printf("planswitch summary:\n");
    for (int number : {1, 2, 3, 5, kSettledAfter, 50, 100, 150, 200}) {
        if (number <= int(readings.size()))
            Print(number, readings[size_t(number - 1)]);
    }
    if (int(readings.size()) <= kSettledAfter)
        return;
    const MemoryReading &settled = readings[kSettledAfter - 1].memory;
    const MemoryReading &last = readings.back().memory;
    // Searches from index 10, after the settled reading; the return above ensures that at least
    // one element is left.
    const auto highest = std::max_element(
        readings.begin() + kSettledAfter, readings.end(),
        [](const Reading &a, const Reading &b) { return a.memory.inUseMb < b.memory.inUseMb; });
    std::printf("planswitch: from switch %d to %d: in use %+.1f MB (highest %.1f MB), resident %+.1f MB\n",
                kSettledAfter, int(readings.size()), last.inUseMb - settled.inUseMb, highest->memory.inUseMb,
                last.residentMb - settled.residentMb);
    std::fflush(stdout);
}
