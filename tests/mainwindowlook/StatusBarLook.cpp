// Renders the main window with the settings side, so that the running-state
// monitor fills the status bar's figures, into statusbar.png.
#include "MainWindow.h"
#include "SettingsAndSystemInfo.h"

#include <LookMainWindow.h>
#include <LookProgram.h>

#include <QTimer>

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);
    if (!look.Ready())
        return 1;

    MainWindowSubsystems subsystems;
    subsystems.settings = [](MainWindow &) { return std::make_unique<SettingsAndSystemInfo>(); };
    LookMainWindow program(subsystems);
    if (!program.ShowMaximised())
        return 1;
    // Two passes of the monitor: the processor figure needs two samples.
    QTimer::singleShot(2500, qApp, [&] {
        look.Report(look.ScreenArea(program.Frame()).save(look.Path("statusbar.png")), "statusbar.png");
        qApp->exit(look.ExitCode());
    });
    return qApp->exec();
}
