// Renders the main window with the settings side, so that the running-state
// monitor fills the status bar's figures, into statusbar.png.
#include "MainWindow.h"
#include "SettingsAndSystemInfo.h"

#include <LookMainWindow.h>
#include <LookSession.h>

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    LookSession look(argc, argv);
    if (!look.ApplyDarkStyle())
        return 1;

    MainWindowSubsystems subsystems;
    subsystems.settings = [](MainWindow &) { return std::make_unique<SettingsAndSystemInfo>(); };
    LookMainWindow program(subsystems);
    if (!program.ShowMaximised())
        return 1;
    // Two passes of the monitor: the processor figure needs two samples.
    QTimer::singleShot(2500, &app, [&] {
        look.Report(look.ScreenArea(program.Frame()).save(look.Path("statusbar.png")), "statusbar.png");
        app.exit(look.ExitCode());
    });
    return app.exec();
}
