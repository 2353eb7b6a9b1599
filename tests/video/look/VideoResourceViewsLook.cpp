// Shows the video kind's resource cards and a resource tree with a video file,
// a network stream and a desktop row, as Moviemod makes them; the file's
// thumbnail is cut by the ffmpeg program from a clip made here:
// video_resource_views_look <output folder>. Run it through run-look.sh (Xvfb);
// LUMO_APP_DIR names the application folder, whose plugins/ holds Moviemod.
#include "plugin/HPluginRegistry.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/HVideoResourceFile.h"

#include <LookProgram.h>
#include <LookResourceViews.h>
#include <LookSession.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString MadeClip(const QString &folder)
{
    const QString clip = folder + "/Lobby loop.mp4";
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                            "testsrc=duration=4:size=640x360:rate=10", "-pix_fmt", "yuv420p", "-y", clip});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0 ? clip : QString();
}

std::unique_ptr<Lumo::HVideoResourceFile> Record(const QString &name, int subType, const QString &file,
                                                 const QString &thumbnail, qint64 duration)
{
    auto record = std::make_unique<Lumo::HVideoResourceFile>();
    record->name = name;
    record->pluginType = "video";
    record->fileDes = QDir::tempPath() + "/" + record->id + ".lmpr";
    record->data.SetPluginSubType(subType);
    record->data.file = file;
    record->data.url = file;
    record->data.thumbnail = thumbnail;
    record->data.duration = duration;
    record->data.resolutionWidth = subType == 0 ? 640 : 1920;
    record->data.resolutionHeight = subType == 0 ? 360 : 1080;
    return record;
}

} // namespace

int main(int argc, char *argv[])
{
    LookProgram look(argc, argv, LookProgram::PlainStyle);
    QTemporaryDir work;
    Lumo::HPluginRegistry registry(LookSession::AppDir() + "/plugins/");
    const std::vector<IStagelinkPlugin *> plugins = LookResourceViews::LoadPlugins(registry, {"video"});
    const QString clip = MadeClip(work.path());
    if (plugins.empty() || clip.isEmpty()) {
        std::printf("no Moviemod or no clip\n");
        return 1;
    }
    IStagelinkPlugin *moviemod = plugins[0];
    std::vector<LookResourceViews::Entry> entries;
    entries.emplace_back(moviemod, Record("Lobby loop", 0, clip, work.path() + "/lobby.png", 4000));
    entries.emplace_back(moviemod, Record("Gate camera", 1, "rtsp://viewer:secret@cam.local/live",
                                          "./images/new/resources_type_network_media.svg", 0));
    entries.emplace_back(moviemod,
                         Record("Desktop", 2, "-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto",
                                "./images/new/resources_type_desktopCut.svg", 0));
    // The cut runs on its own; the views stop polling once its picture is there.
    LookResourceViews::ShowAndSave(look, entries, "video-resource-views.png",
                                   [](QWidget &window) { return window.findChildren<QTimer *>().isEmpty(); });
    return look.ExitCode();
}
