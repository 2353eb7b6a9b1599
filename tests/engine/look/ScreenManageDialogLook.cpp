// Shows the screen management dialog opened over a playout window with two
// picture areas: a bound port with two sub-screens and an unbound port on the
// mapping canvas, three screens on both canvases over the areas' preview, both
// lists, and the display's label shown by "Screen Tip". Keeps what the X server
// shows: screen_manage_dialog_look <output folder>. Run it through run-look.sh
// (Xvfb); LUMO_APP_DIR names the application folder.
#include "HD3DManagement.h"
#include "HD3dWidget.h"
#include "HScreenManageDialog.h"
#include "HScreenSplitWidget.h"
#include "StagecoreWindow.h"

#include <D3D11TestHooks.h>
#include <LookAreaFolder.h>
#include <LookPlayoutWindow.h>
#include <LookProgram.h>

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <cstdio>
#include <functional>

namespace {

// The dialog on the look's application folder.
class LookDialog : public HScreenManageDialog
{
public:
    LookDialog(const QString &projectFile, const QString &configFile, QWidget *parent)
        : HScreenManageDialog(projectFile, configFile, parent, LookSession::AppDir())
    {
    }

    HD3DDScreenManagement &Mapping() { return *mappingManagement_; }

    void SplitBoundPort()
    {
        Lumo::HSimulativeScreenUnit *port = mappingManagement_->GetScreenUnits().at(0);
        mappingManagement_->SelectUnit(port->GetId(), true);
        mappingManagement_->GetSplitStrip()->GetSplit2x2Button()->click();
        Lumo::HSimulativeAreaUnit *turned = mappingManagement_->GetAreaUnits().back();
        mappingManagement_->SelectUnit(turned->GetId(), true);
        turned->RotationArea(20.0f, true, 4);
        for (QToolButton *zoom : {findChild<QToolButton *>("toolButton_canvas_screen_origin"),
                                  findChild<QToolButton *>("toolButton_canvas_screen_origin_2")}) {
            zoom->click();
            zoom->click();
        }
    }
};

// The cursor's picture where it shows: its black and white pixels over the shot.
void DrawCursor(QImage &shot, const QCursor &cursor, const QPoint &pointer)
{
    const QImage shown = cursor.mask(Qt::ReturnByValue).toImage();
    const QImage black = cursor.bitmap(Qt::ReturnByValue).toImage();
    const QPoint origin = pointer - cursor.hotSpot();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint at = origin + QPoint(x, y);
            if (qGray(shown.pixel(x, y)) < 128 && shot.rect().contains(at))
                shot.setPixelColor(at, qGray(black.pixel(x, y)) < 128 ? Qt::black : Qt::white);
        }
    }
}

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

Lumo::HXMFLOAT4X4 Quad(float left, float top, float right, float bottom)
{
    return Lumo::HXMFLOAT4X4(
        DirectX::XMFLOAT4X4(left, top, 0, 1, right, top, 0, 1, right, bottom, 0, 1, left, bottom, 0, 1));
}

Lumo::HD3DProject Project(const QString &device)
{
    Lumo::HD3DProject project;
    Lumo::HSimulativeScreen main;
    main.name = "Hall wall";
    main.deviceName = device;
    main.vertex = Quad(0, 0, 1920, 1080);
    main.width = 1920;
    main.height = 1080;
    main.hideName = false;
    for (int k = 0; k < 2; ++k) {
        Lumo::HSimulativeSubScreen sub;
        sub.name = k == 0 ? "Left" : "Right";
        sub.hideName = false;
        sub.vertex = Quad(960.0f * float(k), 540, 960.0f * float(k + 1), 1080);
        sub.pixelRect = QRect(960 * k, 540, 960, 540);
        main.subScreens.append(sub);
    }
    Lumo::HSimulativeScreen spare = main;
    spare.name = "Spare";
    spare.deviceName = "Cancel the binding";
    spare.vertex = Quad(2100, 0, 3380, 1024);
    spare.subScreens.clear();
    project.screens = {main};
    project.unboundScreens = {spare};
    const char *names[] = {"Lobby", "Entrance", "Bar"};
    const float colours[3][3] = {{250, 81, 81}, {255, 143, 31}, {0, 181, 48}};
    for (int k = 0; k < 3; ++k) {
        Lumo::HSimulativeArea screen;
        screen.name = names[k];
        screen.index = k;
        screen.hideName = false;
        screen.vertex = Quad(100.0f + 600.0f * float(k), 100, 600.0f + 600.0f * float(k), 480);
        for (int c = 0; c < 3; ++c)
            screen.lineColor[c] = colours[k][c] / 255.0f;
        project.mappingAreas.append(screen);
    }
    project.areas = project.mappingAreas;
    return project;
}

} // namespace

int main(int argc, char *argv[])
{
    LookProgram look(argc, argv);
    const QByteArray lmpr = R"({"pluginPath":"libEngineFixtureImage.so","pluginType":"fixtureImage",)"
                            R"("data":{"resolutionWidth":320,"resolutionHeight":180}})";
    const LookAreaFolder work(LUMO_ENGINE_FIXTURE_PLUGIN, lmpr, false);
    // The form's icons lie in the application folder.
    if (!work.Ready() || !QDir::setCurrent(LookSession::AppDir()))
        return 1;
    QScreen *screen = QGuiApplication::primaryScreen();
    // The first display lies where the X screen is, so that it gets a label.
    const QString device = "\\\\.\\DISPLAY1";
    D3D11Test::DeclareOutputs({{device, QRect(QPoint(0, 0), screen->size()), true},
                               {"\\\\.\\DISPLAY2", QRect(QPoint(screen->size().width(), 0), QSize(1280, 1024)), false}});
    const QString projectFile = work.Path() + "/look.lmpp", configFile = work.Path() + "/config.json";
    if (!Project(device).Save(projectFile) || !Lumo::HSysConfigInfo().Save(configFile)) {
        std::printf("the project could not be written\n");
        return 1;
    }

    LookPlayoutWindow playout(work.Path());
    Lumo::StagecoreWindow &window = playout.Window();
    Lumo::HD3DManagement *controller = &playout.Controller();
    window.move(40, 40);
    window.show();
    controller->SetZoomValue(0.5f);
    for (const auto &[name, x] : {std::pair<const char *, float>{"one", 420}, {"two", 1000}})
        controller->AddItem(work.Path() + "/" + name + ".lmpr", POINTF{x, 420}, true);
    WaitFor([&] { return window.windowHandle()->isExposed(); });
    // The areas draw their pictures once before the preview reads them.
    QElapsedTimer settle;
    settle.start();
    WaitFor([&] { return settle.elapsed() > 1500; });

    LookDialog dialog(projectFile, configFile, &window);
    QTimer::singleShot(0, &dialog, [&] {
        dialog.findChild<QToolButton *>("toolButton_ScreenTip")->click();
        dialog.findChild<QToolButton *>("toolButton_ShowTitle")->click();
        const bool shown = WaitFor([&] { return dialog.windowHandle() && dialog.windowHandle()->isExposed(); });
        QElapsedTimer drawn;
        drawn.start();
        WaitFor([&] { return drawn.elapsed() > 1500; });
        look.Report(shown, "dialog shown");
        look.Save(LookSession::ScreenArea(dialog), "screen-manage-dialog.png");
        look.Save(screen->grabWindow(0).toImage(), "screen-manage-dialog-desktop.png");

        // The bound port split 2x2, one of the new screens turned.
        dialog.SplitBoundPort();
        WaitFor([&] { return drawn.elapsed() > 3000; });
        // Under Xvfb the window's parts around the native canvases were seen to
        // keep their earlier picture until painted again.
        dialog.repaint();
        WaitFor([&] { return drawn.elapsed() > 5000; });
        look.Save(LookSession::ScreenArea(dialog), "screen-manage-dialog-split.png");

        // The bound port selected from its row, the pointer on its right edge
        // and then just off its bottom-right corner: the resize and the rotate
        // cursor, drawn into the shot where the pointer is (a grab leaves it out).
        auto *ports = dialog.findChild<QListWidget *>("listWidget");
        emit ports->itemPressed(ports->item(1));
        emit ports->itemClicked(ports->item(1));
        auto *surface = dialog.findChild<HD3dWidget *>("d3dMainWindow");
        const float scale = dialog.Mapping().GetWindowScale();
        const std::pair<const char *, QPointF> spots[] = {{"resize", QPointF(1920 * scale, 540 * scale)},
                                                          {"rotate", QPointF(1920 * scale + 6, 1080 * scale + 6)}};
        for (const auto &[name, spot] : spots) {
            QCursor::setPos(surface->mapToGlobal(spot.toPoint()));
            const bool shaped = WaitFor([&] { return surface->cursor().shape() == Qt::BitmapCursor; });
            look.Report(shaped, QString("the %1 cursor shown").arg(name));
            QImage shot = LookSession::ScreenArea(dialog);
            DrawCursor(shot, surface->cursor(), dialog.mapFromGlobal(QCursor::pos()));
            look.Save(shot, QString("screen-manage-dialog-%1-cursor.png").arg(name));
            QCursor::setPos(surface->mapToGlobal(QPoint(4, 4)));
            WaitFor([&] { return surface->cursor().shape() != Qt::BitmapCursor; });
        }
        dialog.findChild<QPushButton *>("pushButtonCancel")->click();
    });
    dialog.LoadProjectAndExec(projectFile);
    return look.ExitCode();
}
