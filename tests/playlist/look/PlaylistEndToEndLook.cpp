// A picture, a digital clock and a count made by their plug-ins, listed through
// Queuemod's editor and placed in a render window through its plug-in folder,
// captured at each entry: playlist_end_to_end_look <output folder>. Run it
// through run-look.sh (Xvfb); LUMO_APP_DIR names the application folder.
#include "PlaylistMadeByPlugins.h"

#include "HPlayingListAreaStateModel.h"

#include "area/IHD3DAreaUnitBase.h"
#include "plugin/HPluginRegistry.h"

#include <HSysConfigInfo.h>
#include <LookCanvasWindow.h>
#include <LookFrames.h>
#include <LookPicture.h>
#include <LookProgram.h>
#include <LookResourceViews.h>
#include <LookSurface.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Plays a playlist of three plug-in-made entries in a real render window and saves one picture of
// each. main prepares the environment, loads the plug-ins, has the playlist made, and asks the
// window for the area unit that plays it. From then on nothing runs by itself on this thread: the
// render lambda handles events, passes on the second tick and draws one frame, and the LookFrames
// helpers are given it to call while they wait. The unit is main's to delete, after the window has
// let go of it and its thread has ended.
constexpr int kEntryMs = 4000;
const QSize kCanvas(480, 270);

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir work;
    // Set before the program object and the plug-ins exist. Qt takes its configuration folder from
    // this variable on Linux, so what gets stored there lands in the temporary folder and not in
    // the user's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.path() + "/config"));
    qputenv("LUMO_TEST_ROOT", QFile::encodeName(work.path()));
    LookProgram look(argc, argv, LookProgram::PlainStyle);
    Lumo::HPluginRegistry registry(LookSession::AppDir() + "/plugins/");
    const std::vector<IStagelinkPlugin *> kinds =
        LookResourceViews::LoadPlugins(registry, {"image", "digital clock", "count", "composite resource"});
    const QString picture = work.path() + "/poster.png";
    if (kinds.empty() || !LabelledPicture("#1B8AEC", "#0B2545", "Lobby").save(picture))
        return 1;
    // kinds follows the order of the names given to LoadPlugins, so these are picture, clock,
    // count and playlist.
    const PlaylistMadeByPlugins::Made made =
        PlaylistMadeByPlugins::Make({kinds[0], kinds[1], kinds[2], kinds[3]}, picture, kEntryMs);
    // The loop below reads ids 0 to 2, so any number other than three stops the program here.
    if (made.playlist.isEmpty() || made.ids.size() != 3) {
        std::printf("the playlist was not made\n");
        return 1;
    }

    LookSurface surface(kCanvas);
    surface.ShowOnScreen();
    LookCanvasWindow window(surface.Handle(), kCanvas, LookSession::AppDir());
    if (FAILED(window.Start())) {
        std::printf("InitDevice failed\n");
        return 1;
    }
    Lumo::IHD3DAreaUnitBase *unit =
        window.CreateUnitForResource(std::make_shared<Lumo::HSysConfigInfo>(), 1, made.playlist, 0);
    if (!unit) {
        std::printf("no playlist area\n");
        return 1;
    }
    // Each row is a corner as x, y, 0, 1, going round from the top left: (0, 0), (480, 0), (480,
    // 270), (0, 270).
    DirectX::XMFLOAT4X4 corners(0, 0, 0, 1, kCanvas.width(), 0, 0, 1, kCanvas.width(), kCanvas.height(), 0, 1, 0,
                                kCanvas.height(), 0, 1);
    unit->UpdateAreaSize(&corners, true, false);
    window.SetUnitItems({unit});
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);

    // The engine's second tick, which count entries paint on, with every frame of a new second.
    qint64 tickedSecond = -1;
    const auto render = [&] {
        QCoreApplication::processEvents();
        const qint64 now = Lumo::HD3DAreaBase::GetSysTimeNano();
        // Whole division turns nanoseconds into seconds, so the tick is sent once for each new
        // second that a frame meets. The starting value of -1 makes the first frame send one too.
        if (now / 1000000000 != tickedSecond) {
            tickedSecond = now / 1000000000;
            unit->TimerSecondChanging();
        }
        window.UpdateFrame(now, false);
    };
    // The cast is unchecked and holds because the unit was made from a playlist.
    const auto current = [&] { return static_cast<HPlayingListAreaStateModel *>(unit->GetState())->currentItemId; };
    const char *names[] = {"end-to-end-picture.png", "end-to-end-digital-clock.png", "end-to-end-count.png"};
    for (int entry = 0; entry < 3; ++entry) {
        // Nothing here switches entries; the loop waits for the list to move on by itself. An
        // entry that never comes is reported as failed and the loop still tries the next.
        if (!LookFrames::ShowUntil(surface.Handle(), render, [&] { return current() == made.ids[entry]; })) {
            std::printf("entry %d never came\n", entry);
            look.Report(false, names[entry]);
            continue;
        }
        // Its picture is up a moment after it became current.
        const qint64 shown = Lumo::HD3DAreaBase::GetSysTimeNano() + 1500 * 1000000LL;
        // Frames go on being drawn during the 1500 ms wait. With 4000 ms for an entry, up to 2500
        // ms are left to capture it before the next takes over.
        LookFrames::ShowUntil(surface.Handle(), render, [&] { return Lumo::HD3DAreaBase::GetSysTimeNano() > shown; });
        look.Save(LookFrames::Steady(surface.Handle(), render, [&] { return surface.Shown(); }), names[entry]);
    }
    // The order is needed: the window must stop drawing the unit and the unit's thread must end
    // before the unit is deleted.
    window.SetUnitItems({});
    unit->ExitUpdateTextrueThread();
    delete unit;
    return look.ExitCode();
}
