// Shows the desktop input of the media player in an area of a render window: a
// test pattern window is captured with the rest of the screen, and the first
// frame is held: desktop_input_look <output folder>. Run it through
// run-look.sh --screen 1280x720 (Xvfb); LUMO_APP_DIR names the application folder.
#include "PlayerAreaLook.h"
#include "ScreenShows.h"

#include <LookPatternWindow.h>
#include <LookProgram.h>

#include <QTest>

int main(int argc, char *argv[])
{
    LookProgram look(argc, argv, LookProgram::PlainStyle);
    LookPatternWindow pattern("Desktop input");
    pattern.setGeometry(720, 400, 480, 270);
    pattern.show();
    if (!QTest::qWaitForWindowExposed(&pattern))
        return 1;
    if (!WaitUntilTheScreenShows(pattern))
        return 1;
    PlayerAreaLook area(QSize(640, 360));
    if (!area.Ready())
        return 1;
    area.Hold("-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto", 0);
    area.Capture(look, "desktop-input.png");
    return look.ExitCode();
}
