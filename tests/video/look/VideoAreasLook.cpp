// Shows video areas on a render window in a real window: a clip playing, the
// same clip paused on its first second, and the X server's desktop through the
// "GDI" grab, each on its own area, all through Mediadeck's player; captured once
// every area shows a picture: video_areas_look <output folder>. Run it through
// look-areas.sh (Xvfb). The units are made directly, as the plug-in object makes them.
#include "HD3DVideoAreaUnit.h"
#include "HD3DWindows.h"
#include "HVideoSource.h"
#include "IHAreaStateModel.h"
#include "resources/HVideoResourceFile.h"

#include <HUpdateTextureHandle.h>
#include <LookCanvasWindow.h>
#include <LookFrames.h>
#include <LookProgram.h>
#include <LookSurface.h>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

QString Saved(const QString &folder, const QString &name, int subType, const QString &url)
{
    Lumo::HVideoResourceFile record;
    record.name = name;
    record.pluginType = "video";
    record.data.SetPluginSubType(subType);
    record.data.url = url;
    record.fileDes = folder + "/" + name + ".lmpr";
    return record.Save(record.fileDes) ? record.fileDes : QString();
}

bool HasFrame(Lumo::IHD3DAreaUnitBase *unit)
{
    return unit->GetSharedTextureHandleds()->handles[0] != nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.path() + "/config"));
    LookProgram look(argc, argv, LookProgram::PlainStyle);
    const QString clip = work.path() + "/clip.mp4";
    if (QProcess::execute("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                     "testsrc2=size=640x360:rate=25:duration=20", "-c:v", "libx264", "-pix_fmt",
                                     "yuv420p", clip})
        != 0) {
        std::printf("the clip could not be made with ffmpeg\n");
        return 1;
    }
    const QString playingFile = Saved(work.path(), "playing", 0, '"' + clip + '"');
    const QString pausedFile = Saved(work.path(), "paused", 0, '"' + clip + '"');
    const QString desktopFile = Saved(work.path(), "desktop", 2, Lumo::HVideoSource::DesktopSpecification());
    if (playingFile.isEmpty() || pausedFile.isEmpty() || desktopFile.isEmpty()) {
        std::printf("could not save the resources\n");
        return 1;
    }
    // The desktop the third area grabs: a coloured window under the render window.
    QLabel desktopPicture("the X server's desktop");
    desktopPicture.setAlignment(Qt::AlignBottom | Qt::AlignRight);
    desktopPicture.setStyleSheet("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #2a6f97, stop:1 #f4a259);"
                                 "color: white; font-size: 64px;");
    desktopPicture.setWindowFlags(Qt::FramelessWindowHint);
    desktopPicture.setGeometry(0, 0, 1920, 1080);
    desktopPicture.show();
    LookSurface surface(QSize(1100, 600));
    surface.ShowOnScreen();
    LookCanvasWindow window(surface.Handle(), surface.size(), LookSession::AppDir());
    if (FAILED(window.Start())) {
        std::printf("InitDevice failed\n");
        return 1;
    }
    Lumo::HD3DVideoAreaUnit playing(1, QFile::encodeName(playingFile).constData());
    Lumo::HD3DVideoAreaUnit paused(2, QFile::encodeName(pausedFile).constData());
    Lumo::HD3DVideoAreaUnit desktop(3, QFile::encodeName(desktopFile).constData());
    if (!window.AdoptAt(playing, LookCanvasWindow::Box(30, 30, 512, 288))
        || !window.AdoptAt(paused, LookCanvasWindow::Box(558, 30, 512, 288))
        || !window.AdoptAt(desktop, LookCanvasWindow::Box(30, 340, 400, 225))) {
        std::printf("could not place the areas\n");
        return 1;
    }
    Lumo::HD3DWindows::UnitList units = {&playing, &paused, &desktop};
    window.SetUnitItems(units);
    const auto render = [&] { window.UpdateFrame(Lumo::HD3DAreaBase::GetSysTimeNano(), false); };
    if (!LookFrames::ShowUntil(surface.Handle(), render, [&] { return HasFrame(&paused); }))
        std::printf("the paused area never showed a frame\n");
    paused.Play(1);
    const bool all = LookFrames::ShowUntil(surface.Handle(), render, [&] {
        return std::all_of(units.begin(), units.end(), HasFrame);
    });
    if (!all)
        std::printf("not every area showed a frame\n");
    // The fade-ins are over once the still parts stop changing: all but the
    // playing clip and the corner where the desktop shows this window itself.
    const QRect moving[] = {QRect(30, 30, 512, 288), QRect(30, 340, 240, 140)};
    const QImage settled = LookFrames::Steady(surface.Handle(), render, [&] {
        QImage shown = surface.Shown();
        QPainter painter(&shown);
        for (const QRect &part : moving)
            painter.fillRect(part, Qt::black);
        return shown;
    });
    if (settled.isNull())
        std::printf("the areas did not settle\n");
    look.Save(surface.Shown(), "video-areas.png");
    window.SetUnitItems({});
    for (Lumo::IHD3DAreaUnitBase *unit : units)
        unit->ExitUpdateTextrueThread();
    return all ? look.ExitCode() : 1;
}
