// A playlist of a picture, an analog clock and a short clip, played by the
// playlist area in a render window in a real window and captured at each entry:
// playlist_look <output folder>. Run it through run-look.sh (Xvfb).
#include "MediaClips.h"
#include "PlaylistFixtures.h"

#include <HSysConfigInfo.h>
#include <LookFrames.h>
#include <LookRenderWindow.h>
#include <LookProgram.h>
#include <LookSurface.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace PlaylistFixtures;

namespace {

// The render window with the device handed to a unit made here, not by a plug-in.
class PlaylistWindow : public LookRenderWindow
{
public:
    using LookRenderWindow::LookRenderWindow;
    bool Adopt(Lumo::IHD3DAreaUnitBase &unit)
    {
        return unit.Init(std::make_shared<Lumo::HSysConfigInfo>(), width, height, d3d.device, d3d.context, deviceLock,
                         500);
    }
};

// Nothing in the engine sets the base's visible flag yet; the window draws only
// units that say they are visible.
class ShownUnit : public Unit
{
public:
    using Unit::Unit;
    bool Visible() override { return true; }
};

void IgnoreHandles(void *, int, const Lumo::HUpdateTextureHandle *, int, int, int, int, int) {}
void IgnoreData(void *, int, int, int, int, void **, int *, int, int) {}
void IgnoreViews(void *, int, int, int, int, ID3D11ShaderResourceView **, int, int, int, int) {}

QImage StillPicture()
{
    QImage picture(480, 270, QImage::Format_ARGB32);
    picture.fill(QColor(30, 90, 160));
    return picture;
}

} // namespace

int main(int argc, char *argv[])
{
    LookProgram look(argc, argv, LookProgram::PlainStyle);
    QTemporaryDir work;
    qputenv("LUMO_TEST_ROOT", QFile::encodeName(work.path()));
    const QString clip = MediaClips::Testsrc(320, 240, 3.0);
    const QString picture = work.path() + "/poster.png";
    if (clip.isEmpty() || !StillPicture().save(picture, "PNG")) {
        std::printf("no clip or picture\n");
        return 1;
    }
    const QString playlist = WritePlaylist({{WritePictureEntry(picture), 60000},
                                            {WriteAnalogClockEntry(), 60000},
                                            {WriteVideoEntry(clip), 60000}});

    LookSurface surface(QSize(640, 360));
    surface.ShowOnScreen();
    PlaylistWindow window(surface.Handle(), surface.size(), LookSession::AppDir());
    if (FAILED(window.Start())) {
        std::printf("InitDevice failed\n");
        return 1;
    }
    ShownUnit unit(7, QFile::encodeName(playlist).constData());
    if (!window.Adopt(unit)) {
        std::printf("the area was not initialised\n");
        return 1;
    }
    DirectX::XMFLOAT4X4 corners(0, 0, 0, 1, 640, 0, 0, 1, 640, 360, 0, 1, 0, 360, 0, 1);
    unit.UpdateAreaSize(&corners, true, false);
    window.SetUnitItems({&unit});
    static int engine = 0;
    unit.StartUpdateTextrueThread(&engine, &IgnoreHandles, &IgnoreData, &IgnoreViews);

    const auto render = [&] {
        QCoreApplication::processEvents();
        window.UpdateFrame(Lumo::HD3DAreaBase::GetSysTimeNano(), false);
    };
    const auto shown = [&] { return surface.Shown(); };
    const char *names[] = {"playlist-picture.png", "playlist-analog-clock.png", "playlist-clip.png"};
    for (int entry = 0; entry < 3; ++entry) {
        const int before = unit.uploads;
        // The clip is held at its frame of 1 s, as a paused area holds it.
        if (entry == 2)
            unit.Play(1);
        if (entry > 0)
            unit.PlayIndex(entry, 0, 1000);
        const auto ready = [&] { return entry == 2 ? unit.SharedHandled() : unit.uploads > before; };
        if (!LookFrames::ShowUntil(surface.Handle(), render, ready)) {
            std::printf("entry %d never showed\n", entry);
            look.Report(false, names[entry]);
            continue;
        }
        look.Save(LookFrames::Steady(surface.Handle(), render, shown), names[entry]);
    }
    window.SetUnitItems({});
    unit.ExitUpdateTextrueThread();
    return look.ExitCode();
}
