// Shows the screen manager's preview canvas in a real window: the background, a
// display port cut into two sub-screens, three areas (the first selected, the
// second turned) and a guide line along the sub-screens' common edge; then the
// third area dragged with the mouse handlers until its right edge snaps onto
// the port's, caught mid-drag with the guide along that edge. Keeps what the X
// server shows: screen_canvas_look <output folder>. Run it through
// run-look.sh (Xvfb); LUMO_APP_DIR names the application folder.
#include "HD3DScreenWindows.h"

#include <LookFrames.h>
#include <LookProgram.h>
#include <LookSurface.h>


#include <cstdio>

namespace {

DirectX::XMFLOAT4X4 Quad(float left, float top, float right, float bottom)
{
    return DirectX::XMFLOAT4X4(left, top, 0, 1, right, top, 0, 1, right, bottom, 0, 1, left, bottom, 0, 1);
}

template<typename Unit>
bool Titled(Unit *unit, const QString &name)
{
    if (!unit)
        return false;
    unit->SetName(name);
    unit->UpdateAreaTitle(name);
    unit->ShowAreaTitle(true);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    LookProgram look(argc, argv, LookProgram::PlainStyle);
    LookSurface surface(QSize(960, 540));
    surface.ShowOnScreen();

    // The canvas shows 2400 x 1350 canvas pixels.
    Lumo::HD3DScreenWindows canvas(nullptr, 0.4f, LookSession::AppDir());
    if (FAILED(canvas.Init(surface.Handle()))) {
        std::printf("Init failed\n");
        return 1;
    }
    DirectX::XMFLOAT4X4 port = Quad(120, 120, 2040, 1200);
    DirectX::XMFLOAT4X4 left = Quad(120, 120, 1080, 1200), right = Quad(1080, 120, 2040, 1200);
    DirectX::XMFLOAT4X4 first = Quad(300, 300, 800, 600), second = Quad(1300, 400, 1800, 800),
                        third = Quad(500, 800, 1000, 1100);
    bool made = Titled(canvas.AddScreenUnit(10001, &port), "Main Port1");
    made = canvas.AddSubScreenUnit(10002, &left) && made;
    made = canvas.AddSubScreenUnit(10003, &right) && made;
    made = Titled(canvas.AddAreaUnit(10004, &first), "Screen1") && made;
    Lumo::HSimulativeAreaUnit *turned = canvas.AddAreaUnit(10005, &second);
    made = Titled(turned, "Lobby wall") && made;
    made = Titled(canvas.AddAreaUnit(10006, &third), "Entrance") && made;
    if (!made) {
        std::printf("a unit could not be made\n");
        return 1;
    }
    turned->RotationArea(20.0f, true, 4);
    canvas.SelectUnit(10004, true, true);

    Lumo::SnapCandidate edge;
    edge.lineStart = DirectX::XMFLOAT2(1080, 120);
    edge.lineEnd = DirectX::XMFLOAT2(1080, 1200);
    edge.target = DirectX::XMFLOAT2(1080, 600);
    canvas.PlaceGuideLine(0, edge);

    look.Save(LookFrames::Steady(surface.Handle(), [&] { canvas.RenderFrame(); }, [&] { return surface.Shown(); }),
              "screen-canvas.png");

    // Canvas coordinates, as the controller hands them on: the right edge
    // arrives 2 px short of the port's right edge at 2040 and lands on it.
    canvas.OnMousePress(750, 950, 1, false);
    canvas.OnMouseRelease(750, 950, 1, false);
    canvas.OnMousePress(750, 950, 1, false);
    canvas.OnMouseMove(1788, 950, 1038, 0, 1, false);
    look.Save(LookFrames::Steady(surface.Handle(), [&] { canvas.RenderFrame(); }, [&] { return surface.Shown(); }),
              "screen-canvas-drag.png");
    canvas.OnMouseRelease(1788, 950, 1, false);
    return look.ExitCode();
}
