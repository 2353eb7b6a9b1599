// Shows one preview of the screen manager as its controller runs it: the scroll
// area with the canvas its render thread draws, two declared display ports and
// a loaded project (two screens, sub-screens on the first, two areas), the
// first port current with the split strip under it, and the zoom strip. Keeps
// what the X server shows: screen_controller_look <output folder>. Run it
// through run-look.sh (Xvfb); LUMO_APP_DIR names the application folder.
#include "HD3DDScreenManagement.h"
#include "HD3DMainScrollArea.h"
#include "HD3dWidget.h"
#include "HScalButtonWin.h"

#include <D3D11TestHooks.h>
#include <LookProgram.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

class LookController : public HD3DDScreenManagement
{
public:
    LookController() : HD3DDScreenManagement(nullptr) {}
    void ShowZoomStrip() { zoomStrip_->show(); }

protected:
    Lumo::HD3DScreenWindows *NewCanvas() override
    {
        return new Lumo::HD3DScreenWindows(this, scale_, LookSession::AppDir());
    }
};

Lumo::HXMFLOAT4X4 Quad(float left, float top, float right, float bottom)
{
    return Lumo::HXMFLOAT4X4(
        DirectX::XMFLOAT4X4(left, top, 0, 1, right, top, 0, 1, right, bottom, 0, 1, left, bottom, 0, 1));
}

Lumo::HSimulativeScreen Port(const QString &name, const QString &device, float left, float width, float height)
{
    Lumo::HSimulativeScreen port;
    port.name = name;
    port.deviceName = device;
    port.vertex = Quad(left, 0, left + width, height);
    port.width = int(width);
    port.height = int(height);
    return port;
}

Lumo::HD3DProject Project()
{
    Lumo::HD3DProject project;
    Lumo::HSimulativeScreen main = Port("Main Port1", "\\\\.\\DISPLAY1", 0, 1920, 1080);
    for (int k = 0; k < 2; ++k) {
        Lumo::HSimulativeSubScreen sub;
        sub.name = QString("Column%1").arg(k + 1);
        sub.vertex = Quad(960.0f * float(k), 0, 960.0f * float(k + 1), 1080);
        sub.pixelRect = QRect(960 * k, 0, 960, 1080);
        main.subScreens.append(sub);
    }
    project.screens = {main, Port("Port2", "\\\\.\\DISPLAY2", 1920, 1280, 1024)};
    const char *names[] = {"Lobby", "Entrance"};
    for (int k = 0; k < 2; ++k) {
        Lumo::HSimulativeArea area;
        area.name = names[k];
        area.vertex = k == 0 ? Quad(200, 200, 1100, 700) : Quad(2100, 300, 2900, 800);
        area.lineColor[1] = area.lineColor[2] = 0.0f;
        project.mappingAreas.append(area);
    }
    return project;
}

} // namespace

int main(int argc, char *argv[])
{
    LookProgram look(argc, argv);
    // The strips' icons lie in the application folder.
    if (!look.Ready() || !QDir::setCurrent(LookSession::AppDir()))
        return 1;
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 1920, 1080), true},
                               {"\\\\.\\DISPLAY2", QRect(1920, 0, 1280, 1024), false}});
    QTemporaryDir work;
    const QString projectFile = work.filePath("look.lmpp"), configFile = work.filePath("config.json");
    if (!Project().Save(projectFile) || !Lumo::HSysConfigInfo().Save(configFile)) {
        std::printf("the project could not be written\n");
        return 1;
    }

    QWidget window;
    window.resize(1000, 650);
    HD3DMainScrollArea scrollArea(&window);
    scrollArea.resize(window.size());
    auto *canvasWidget = new HD3dWidget(nullptr);
    scrollArea.setWidget(canvasWidget);
    window.show();

    LookController controller;
    try {
        controller.InitPreview(&scrollArea, canvasWidget, 20);
    } catch (const std::runtime_error &error) {
        std::printf("%s\n", error.what());
        return 1;
    }
    controller.LoadProject(projectFile, configFile);
    // Current but not selected: a selected port is drawn over what lies on it.
    controller.mainControlWindow_->SetCurrentUnit(controller.FindScreenUnit(10001));
    controller.PlaceSplitStrip();
    controller.ShowZoomStrip();
    controller.StartRenderThread();

    const HWND viewport = reinterpret_cast<HWND>(scrollArea.viewport()->winId());
    QElapsedTimer waited;
    waited.start();
    while (!D3D11Test::WindowShowsLastFrame(viewport) && waited.elapsed() < 10000)
        qApp->processEvents(QEventLoop::AllEvents, 50);
    qApp->processEvents();
    look.Save(LookSession::ScreenArea(window), "screen-controller.png");
    return look.ExitCode();
}
