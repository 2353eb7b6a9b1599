// Shows a render window with two turned picture areas in a real window and keeps
// what the X server shows: render_window_look <output folder>. Run it through
// look-at-render-window.sh (Xvfb); LUMO_APP_DIR names the application folder.
#include "area/IHD3DAreaUnitBase.h"

#include <HSysConfigInfo.h>

#include <LookAreaFolder.h>
#include <LookFrames.h>
#include <LookRenderWindow.h>
#include <LookProgram.h>
#include <LookSurface.h>

#include <QProcess>

#include <cstdio>

int main(int argc, char *argv[])
{
    LookProgram look(argc, argv, LookProgram::PlainStyle);
    // Without the fixture plugin's folder there is nothing to open, so the run ends here with code
    // 1 before a window appears.
    LookAreaFolder work(LUMO_ENGINE_FIXTURE_PLUGIN, LookAreaFolder::PluginOnly, true);
    if (!work.Ready())
        return 1;

    LookSurface surface(QSize(640, 360));
    surface.ShowOnScreen();
    LookRenderWindow window(surface.Handle(), surface.size(), work.Path());
    if (FAILED(window.Start())) {
        std::printf("InitDevice failed\n");
        return 1;
    }
    const struct {
        const char *lmpr;
        DirectX::XMFLOAT4X4 corners;
    } areas[] = {{"one.lmpr", LookAreaFolder::TurnedCorners(190, 150, 240, 135, -15)},
                 {"two.lmpr", LookAreaFolder::TurnedCorners(450, 215, 240, 135, 30)}};
    Lumo::HD3DWindows::UnitList units;
    for (const auto &area : areas) {
        // The ids follow the number of units kept so far: 10000 for one.lmpr, then 10001 for
        // two.lmpr.
        Lumo::IHD3DAreaUnitBase *unit =
            window.CreateUnitForResource(std::make_shared<Lumo::HSysConfigInfo>(), 10000 + int(units.size()),
                                         area.lmpr, 0);
        if (!unit) {
            std::printf("no unit for %s\n", area.lmpr);
            return 1;
        }
        // The table entries are const, so the call gets a pointer to a local copy.
        DirectX::XMFLOAT4X4 corners = area.corners;
        unit->UpdateAreaSize(&corners, true, false);
        unit->EnabledDrawLine(true); // the outline runs through the canvas's line-strip index buffer
        units.push_back(unit);
    }
    window.SetUnitItems(units);
    // The first callback draws a frame with the clock read anew at each call, the second grabs
    // what the surface then shows.
    const QImage shown = LookFrames::Steady(
        surface.Handle(), [&] { window.UpdateFrame(Lumo::HD3DAreaBase::GetSysTimeNano(), false); },
        [&] { return surface.Shown(); });
    look.Save(shown, "render-window.png");
    // The window writes this picture itself, so only its result is reported; the one above was
    // grabbed from the surface.
    look.Report(window.SaveScreenshot(look.Path("render-window-screenshot.png")), "render-window-screenshot.png");
    // ImageMagick's import grabs the whole X screen. QProcess::execute gives a negative value when
    // the program can't start or crashes, so a missing tool is reported as a failure too.
    look.Report(QProcess::execute("import", {"-window", "root", look.Path("render-window-screen.png")}) == 0,
                "render-window-screen.png");
    return look.ExitCode();
}
