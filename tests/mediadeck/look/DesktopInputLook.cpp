// Shows the desktop input of the media player in an area of a render window: a
// test pattern window is captured with the rest of the screen, and the first
// frame is held: desktop_input_look <output folder>. Run it through
// run-look.sh --screen 1280x720 (Xvfb); LUMO_APP_DIR names the application folder.
#include "PlayerAreaLook.h"

#include <LookPatternWindow.h>
#include <LookSession.h>

#include <QApplication>
#include <QTest>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    LookSession look(argc, argv);
    LookPatternWindow pattern("Desktop input");
    pattern.setGeometry(720, 400, 480, 270);
    pattern.show();
    if (!QTest::qWaitForWindowExposed(&pattern))
        return 1;
    QTest::qWait(100); // the server draws what the window painted
    PlayerAreaLook area(QSize(640, 360));
    if (!area.Ready())
        return 1;
    area.Hold("-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto", 0);
    area.Capture(look, "desktop-input.png");
    return look.ExitCode();
}
