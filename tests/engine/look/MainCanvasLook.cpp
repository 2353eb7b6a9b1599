// Shows the main canvas in a real window: both origin lines, two picture areas
// of the fixture plug-in (the second selected, with its border and handles) and
// a simulated area with its name in the middle; then a drag that brings the
// first area's corner onto the second's edge and top line (both guides), and a
// rubber band over both areas. Keeps what the X server shows each time and the
// canvas's screenshot: main_canvas_look <output folder>. Run it through
// look-at-main-canvas.sh (Xvfb); LUMO_APP_DIR names the application folder.
#include "HD3DMainWindows.h"

#include <HSysConfigInfo.h>

#include <LookAreaFolder.h>
#include <LookFrames.h>
#include <LookProgram.h>
#include <LookSurface.h>


#include <cstdio>

namespace {

// The work folder stands for the application folder: the effect and the plug-in are there.
class LookCanvas : public Lumo::HD3DMainWindows
{
public:
    explicit LookCanvas(const QString &work) : HD3DMainWindows(nullptr, 0.5f, work) {}
};

DirectX::XMFLOAT4X4 Quad(float left, float top, float right, float bottom)
{
    return DirectX::XMFLOAT4X4(left, top, 0, 0, right, top, 0, 0, right, bottom, 0, 0, left, bottom, 0, 0);
}

} // namespace

int main(int argc, char *argv[])
{
    LookProgram look(argc, argv, LookProgram::PlainStyle);
    LookAreaFolder work(LUMO_ENGINE_FIXTURE_PLUGIN,
                        R"({"pluginPath":"libEngineFixtureImage.so","pluginType":"fixtureImage",)"
                        R"("data":{"resolutionWidth":320,"resolutionHeight":180}})",
                        false);
    if (!work.Ready())
        return 1;
    LookSurface surface(QSize(800, 450));
    surface.ShowOnScreen();

    LookCanvas canvas(work.Path());
    DXGI_OUTPUT_DESC output = {};
    output.DesktopCoordinates = RECT{0, 0, surface.width(), surface.height()};
    if (FAILED(canvas.Init(surface.Handle(), nullptr, &output, false))) {
        std::printf("Init failed\n");
        return 1;
    }
    canvas.UpdateMaxDesktopCount(20);
    const auto settings = std::make_shared<Lumo::HSysConfigInfo>();
    std::vector<Lumo::IHD3DAreaUnit *> areas;
    for (const char *name : {"one", "two"}) {
        const float x = areas.empty() ? 380.0f : 900.0f;
        Lumo::IHD3DAreaUnit *unit =
            canvas.CreateAreaUnit(settings, work.Path() + "/" + name + ".lmpr", x, 380, 0, nullptr);
        if (!unit) {
            std::printf("no area for %s\n", name);
            return 1;
        }
        areas.push_back(unit);
    }
    canvas.InsertUnits(&areas, 0, true);
    areas[1]->SetSelected(true);
    areas[1]->SetCurrentSelected(true);

    DirectX::XMFLOAT4X4 simulated = Quad(340, 340, 1340, 700);
    Lumo::IHD3DAreaUnit *frame = canvas.CreateSimulativeAreaUnit(20001, &simulated);
    if (!frame) {
        std::printf("no simulated area\n");
        return 1;
    }
    frame->ShowAreaTitle(true);
    frame->UpdateAreaTitle("Area 1");
    canvas.AddSimulativeAreaUnits({frame});

    const auto capture = [&](const char *name) {
        look.Save(LookFrames::Steady(
                      surface.Handle(), [&] { canvas.UpdateFrame(Lumo::HD3DAreaBase::GetSysTimeNano(), false); },
                      [&] { return surface.Shown(); }),
                  name);
    };
    capture("main-canvas.png");
    const bool shot = canvas.SaveScreenshot(look.Path("main-canvas-screenshot.png"));
    look.Report(shot && areas[1]->GetSelected(), "main-canvas-screenshot.png");

    // Area 1 spans (380, 380) to (700, 560), area 2 (900, 380) to (1220, 560): the
    // corner goes onto area 2's left edge and its middle line.
    canvas.MousePress(500, 470, 1, false);
    canvas.MouseRelease(500, 470, 1, false);
    // The corner goes there in small steps, as a hand moves it.
    canvas.MousePress(700, 560, 1, false);
    std::vector<int> changed;
    const int steps = 40;
    float x = 700, y = 560;
    for (int k = 1; k <= steps; ++k) {
        const float nx = 700 + (898 - 700) * float(k) / steps, ny = 560 + (473 - 560) * float(k) / steps;
        canvas.MouseMove(nx, ny, nx - x, ny - y, 1, false, &changed);
        x = nx;
        y = ny;
    }
    capture("main-canvas-drag.png");
    canvas.MouseRelease(898, 473, 1, false);

    canvas.MousePress(320, 320, 1, false);
    canvas.MouseMove(1000, 450, 680, 130, 1, false, &changed);
    capture("main-canvas-band.png");
    canvas.MouseRelease(1000, 450, 1, false);
    return look.ExitCode();
}
