// Renders the main window in its frame with the dark style into PNG files, to be
// looked at: main_window_look <output folder>. LUMO_APP_DIR names the application folder.
#include "FramelessBar.h"
#include "HLoading.h"
#include "MainWindow.h"
#include "StyleWindow.h"

#include <LookSession.h>

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    LookSession look(argc, argv);
    if (!look.ApplyDarkStyle())
        return 1;

    StyleWindow frame(nullptr);
    frame.setMenuWidget(frame.GetTitleBar());
    auto *window = new MainWindow(false, &frame, nullptr);
    window->setWindowFlags(Qt::Widget);
    frame.setCentralWidget(window);
    frame.showMaximized();
    // Once the frame has its maximised size.
    QTimer::singleShot(500, window, [window] { window->StartLoading(0); });

    QTimer::singleShot(1500, &app, [&] {
        look.Report(look.ScreenArea(frame).save(look.Path("loading.png")), "loading.png");
        app.exit(look.ExitCode());
    });
    return app.exec();
}
