// Shows a frame of a testsrc clip, played by the media player and held at 1 s,
// in an area of a render window in a real window: reelrunner_look <output
// folder>. Run it through run-look.sh (Xvfb); LUMO_APP_DIR names the
// application folder.
#include "PlayerAreaLook.h"

#include <LookProgram.h>

#include <QProcess>

#include <cstdio>

int main(int argc, char *argv[])
{
    LookProgram look(argc, argv, LookProgram::PlainStyle);
    PlayerAreaLook area(QSize(640, 360));
    if (!area.Ready())
        return 1;
    const QString clip = area.WorkFolder() + "/test clip.mp4";
    if (QProcess::execute("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=2",
                                     "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", clip})
        != 0) {
        std::printf("no clip\n");
        return 1;
    }
    area.Hold(('"' + clip + '"').toUtf8(), 1000);
    area.Capture(look, "reelrunner-frame.png");
    return look.ExitCode();
}
