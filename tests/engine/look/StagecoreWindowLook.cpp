// Shows the playout window at its form size with two picture areas on the canvas,
// the zoom strip, the tool bar and the volume popup open, then the canvas context
// menu; keeps what the X server shows each time: stagecore_window_look <output
// folder>. Run it through look-at-playout-window.sh (Xvfb); LUMO_APP_DIR names the
// application folder.
#include "HD3DManagement.h"
#include "StagecoreWindow.h"

#include <D3D11TestHooks.h>
#include <LookAreaFolder.h>
#include <LookPlayoutWindow.h>
#include <LookProgram.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <cstdio>
#include <functional>

namespace {

// Handles events until the condition holds, for at most ten seconds.
bool WaitFor(const std::function<bool()> &condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Whether the canvas shows the first area's red in its middle row.
bool AreasShown(const QWidget &window)
{
    const QImage shown = LookSession::ScreenArea(window);
    for (int x = 0; x < shown.width(); ++x) {
        const QColor colour = shown.pixelColor(x, shown.height() / 4);
        if (colour.red() > 150 && colour.blue() < 100)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    LookProgram look(argc, argv);
    const QByteArray lmpr = R"({"pluginPath":"libEngineFixtureImage.so","pluginType":"fixtureImage",)"
                            R"("data":{"resolutionWidth":320,"resolutionHeight":180}})";
    const LookAreaFolder work(LUMO_ENGINE_FIXTURE_PLUGIN, lmpr, false);
    if (!work.Ready())
        return 1;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(QPoint(0, 0), screen.size()), true}});

    LookPlayoutWindow playout(work.Path());
    Lumo::StagecoreWindow &window = playout.Window();
    Lumo::HD3DManagement *controller = &playout.Controller();
    window.move(40, 40);
    window.show();
    controller->SetZoomValue(0.5f);
    for (const auto &[name, x] : {std::pair<const char *, float>{"one", 120}, {"two", 700}})
        controller->AddItem(work.Path() + "/" + name + ".lmpr", POINTF{x, 160}, true);
    controller->SelectItem(10001, true);

    const bool shown = WaitFor([&] { return window.windowHandle()->isExposed() && AreasShown(window); });
    look.Report(shown, "areas shown");
    // Hovering the volume button opens the popup.
    QEvent hover(QEvent::HoverEnter);
    QApplication::sendEvent(window.findChild<QToolButton *>("toolButtonVolume"), &hover);
    QWidget *slider = window.findChild<QWidget *>("volumeSlider");
    WaitFor([&] { return slider->isVisible() && slider->windowHandle()->isExposed(); });
    look.Save(LookSession::ScreenArea(window, QMargins(0, 0, 0, 0)), "playout-window.png");
    slider->hide();
    WaitFor([&] { return !slider->isVisible(); });

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->windowHandle() || !menu->windowHandle()->isExposed())
            return;
        poll.stop();
        QCoreApplication::processEvents();
        look.Save(LookSession::ScreenArea(window), "playout-window-menu.png");
        menu->close();
    });
    poll.start(20);
    QCursor::setPos(window.mapToGlobal(QPoint(300, 300)));
    emit controller->RClickedSignal(0);
    WaitFor([&] { return !poll.isActive(); });
    return look.ExitCode();
}
