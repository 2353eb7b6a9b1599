// Renders the main window with the settings side, so that the running-state
// monitor fills the status bar's figures, into statusbar.png.
#include "HComputerRunningState.h"
#include "MainWindow.h"
#include "SettingsAndSystemInfo.h"

#include <LookMainWindow.h>
#include <LookProgram.h>

#include <QLabel>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);
    if (!look.Ready())
        return 1;

    MainWindowSubsystems subsystems;
    subsystems.settings = [](MainWindow &) { return std::make_unique<SettingsAndSystemInfo>(); };
    LookMainWindow program(subsystems);
    MainWindowMembers &members = program.Window().Members();
    auto *monitor = qobject_cast<HComputerRunningState *>(members.runningState);
    if (!monitor) {
        std::printf("no running-state monitor\n");
        return 1;
    }
    // Two passes of the monitor: the processor figure needs two samples.
    int cpuPasses = 0;
    QObject::connect(monitor, &HComputerRunningState::UpdateLabelTextSignal, monitor,
                     [&](QLabel *label) { cpuPasses += label == members.cpuStateLabel ? 1 : 0; });
    if (!program.ShowMaximised())
        return 1;
    if (!QTest::qWaitFor([&] { return cpuPasses >= 2; }, 20000))
        std::printf("the monitor did not pass twice\n");
    QCoreApplication::processEvents(); // the labels' new texts laid out and painted
    look.Report(look.ScreenArea(program.Frame()).save(look.Path("statusbar.png")), "statusbar.png");
    return look.ExitCode();
}
