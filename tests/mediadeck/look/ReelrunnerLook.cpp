// Shows a frame of a testsrc clip, played by the media player and held at 1 s,
// in an area of a render window in a real window: reelrunner_look <output
// folder>. Run it through run-look.sh (Xvfb); LUMO_APP_DIR names the
// application folder.
#include "area/IHD3DAreaUnitBase.h"

#include <HSysConfigInfo.h>
#include <Reelrunner.h>

#include <LookAreaFolder.h>
#include <LookFrames.h>
#include <LookRenderWindow.h>
#include <LookSession.h>
#include <LookSurface.h>

#include <QApplication>
#include <QProcess>

#include <atomic>
#include <cstdio>

namespace {

struct Shown {
    Lumo::IHD3DAreaUnitBase *unit = nullptr;
    Reelcore::Reelrunner *player = nullptr;
    std::atomic<int> frames{0};
};

void ShowFrame(void *user, void *frame, bool reopen, bool)
{
    auto *shown = static_cast<Shown *>(user);
    shown->unit->UpdateTextures(static_cast<const Lumo::HUpdateTextureHandle *>(frame), reopen,
                                shown->player->GetLimitedRange(), false, 0, 0);
    ++shown->frames;
}

bool MakeClip(const QString &path)
{
    return QProcess::execute("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=2",
                                        "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", path})
           == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    LookSession look(argc, argv);
    LookAreaFolder work(LUMO_ENGINE_FIXTURE_PLUGIN, LookAreaFolder::PluginOnly, true);
    const QString clip = work.Path() + "/test clip.mp4";
    if (!work.Ready() || !MakeClip(clip)) {
        std::printf("no clip\n");
        return 1;
    }
    LookSurface surface(QSize(640, 360));
    surface.ShowOnScreen();
    LookRenderWindow window(surface.Handle(), surface.size(), work.Path());
    if (FAILED(window.Start())) {
        std::printf("InitDevice failed\n");
        return 1;
    }
    Lumo::IHD3DAreaUnitBase *unit = window.CreateAreaUnit(std::make_shared<Lumo::HSysConfigInfo>(), 10000, "one.lmpr", 0);
    if (!unit) {
        std::printf("no unit\n");
        return 1;
    }
    DirectX::XMFLOAT4X4 corners = LookAreaFolder::TurnedCorners(320, 180, 480, 360, 0);
    unit->UpdateAreaSize(&corners, true, false);
    window.SetUnitItems({unit});

    const QByteArray source = ('"' + clip + '"').toUtf8();
    Reelcore::Reelrunner player(source.constData(), false, 0, 1, false, false);
    Shown shown;
    shown.unit = unit;
    shown.player = &player;
    player.FrameCallback(&ShowFrame, &shown);
    player.Play(2);
    player.SetStartTime(1000);
    player.StartRun();
    const auto render = [&] { window.UpdateFrame(Lumo::HD3DAreaBase::GetSysTimeNano(), false); };
    if (!LookFrames::ShowUntil(surface.Handle(), render, [&] { return shown.frames > 0; })) {
        std::printf("no frame came\n");
        return 1;
    }
    look.Save(LookFrames::Steady(surface.Handle(), render, [&] { return surface.Shown(); }), "reelrunner-frame.png");
    player.FrameCallback(nullptr, nullptr);
    player.ExitLoop();
    return look.ExitCode();
}
