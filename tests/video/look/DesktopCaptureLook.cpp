// Shows the desktop duplication capture in an area of a render window: a test
// pattern window is captured with the rest of the screen, and the area draws
// the capture texture as the video area does, from the one handle the capture
// hands over per start. desktop_capture_look <output folder>; run it through
// run-look.sh --screen 1280x720 (Xvfb); LUMO_APP_DIR names the application folder.
#include "DesktopDuplicationCapture.h"
#include "area/IHD3DAreaUnitBase.h"

#include <HSysConfigInfo.h>
#include <HUpdateTextureHandle.h>

#include <LookAreaFolder.h>
#include <LookFrames.h>
#include <LookPatternWindow.h>
#include <LookRenderWindow.h>
#include <LookProgram.h>
#include <LookSurface.h>

#include <QTest>

#include <cstdio>

namespace {

void ShowCapture(void *user, void *frame, bool reopen, bool)
{
    static_cast<Lumo::IHD3DAreaUnitBase *>(user)->UpdateTextures(static_cast<const Lumo::HUpdateTextureHandle *>(frame),
                                                                 reopen, false, false, 0, 0);
}

// Whether the picture shows the pattern's yellow bar somewhere.
bool ShowsYellow(const QImage &picture)
{
    for (int y = 0; y < picture.height(); y += 2) {
        for (int x = 0; x < picture.width(); x += 2) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() > 240 && c.green() > 240 && c.blue() < 20)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    LookProgram look(argc, argv, LookProgram::PlainStyle);
    LookPatternWindow pattern("Desktop capture");
    pattern.setGeometry(760, 420, 480, 270);
    pattern.show();
    if (!QTest::qWaitForWindowExposed(&pattern))
        return 1;
    LookAreaFolder work(LUMO_ENGINE_FIXTURE_PLUGIN, LookAreaFolder::PluginOnly, true);
    LookSurface surface(QSize(640, 360));
    if (!work.Ready() || !surface.ShowOnScreen())
        return 1;
    LookRenderWindow window(surface.Handle(), surface.size(), work.Path());
    if (FAILED(window.Start())) {
        std::printf("InitDevice failed\n");
        return 1;
    }
    Lumo::IHD3DAreaUnitBase *unit =
        window.CreateUnitForResource(std::make_shared<Lumo::HSysConfigInfo>(), 10000, "one.lmpr", 0);
    if (!unit) {
        std::printf("no unit\n");
        return 1;
    }
    DirectX::XMFLOAT4X4 corners = LookAreaFolder::TurnedCorners(320, 180, 640, 360, 0);
    unit->UpdateAreaSize(&corners, true, false);
    window.SetUnitItems({unit});

    DesktopDuplicationCapture capture;
    capture.SetFrameCallback(&ShowCapture, unit);
    if (capture.Start(0) != CaptureStatus::Ok) {
        std::printf("the capture did not start\n");
        return 1;
    }
    const auto render = [&window] { window.UpdateFrame(Lumo::HD3DAreaBase::GetSysTimeNano(), false); };
    const bool shown = LookFrames::ShowUntil(surface.Handle(), render, [&surface] { return ShowsYellow(surface.Shown()); });
    if (shown)
        look.Save(LookFrames::Steady(surface.Handle(), render, [&surface] { return surface.Shown(); }),
                  "desktop-capture.png");
    else
        std::printf("the captured pattern never showed\n");
    capture.RequestStop();
    capture.WaitForThreads();
    window.SetUnitItems({});
    return shown ? look.ExitCode() : 1;
}
