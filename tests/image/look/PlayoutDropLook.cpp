// Drops a picture, a GIF and a text written in its dialog on the running canvas of
// a real playout window, the way the main window drops a resource (a resource-add
// command at a point), and captures the window once all three are up and again a
// second later, when the GIF and the moving text have changed:
// playout_drop_look <output folder>. Run it through look-at-playout-drops.sh
// (Xvfb); LUMO_APP_DIR names the application folder, whose plugins/ holds
// Picturemod.so and Lettermod.so.
#include "HD3DMainScrollArea.h"
#include "HD3DManagement.h"
#include "StagecoreWindow.h"
#include "plugin/HPluginRegistry.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"

#include <D3D11TestHooks.h>
#include <HResourceAdd.h>

#include <LookPicture.h>
#include <LookPlayoutWindow.h>
#include <LookProgram.h>
#include <LookTextDialog.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Where each resource is dropped, in canvas widget pixels.
const QPoint kPictureAt(40, 40);
const QPoint kGifAt(420, 40);
const QPoint kTextAt(40, 280);
// The blue corner of the picture.
const QColor kPictureFrom(30, 90, 200);

// Whether the area shows a bright text: enough light pixels.
bool ShowsText(const QImage &area)
{
    int light = 0;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x)
            light += qGray(area.pixel(x, y)) > 160 ? 1 : 0;
    }
    return light > 40;
}

// Whether the GIF shows one of its frames: a pure red, green or blue.
bool ShowsGifFrame(const QColor &colour)
{
    const int strongest = std::max({colour.red(), colour.green(), colour.blue()});
    const int sum = colour.red() + colour.green() + colour.blue();
    return strongest > 150 && sum - strongest < 100;
}

// A saved resource record of the plug-in for the file (empty: the plug-in's dialog makes it).
QString SavedRecord(IStagelinkPlugin &plugin, const QString &file)
{
    std::unique_ptr<Lumo::IHResourceFile> record(plugin.CreateIHResourceFile(nullptr, nullptr, file, 0));
    if (!record || !record->Save(record->fileDes))
        return QString();
    return record->fileDes;
}

} // namespace

int main(int argc, char *argv[])
{
    // The plug-ins keep their resource files in the configuration folder: a fresh one.
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.path() + "/config"));
    LookProgram look(argc, argv);
    const QString picture = work.path() + "/lobby.png";
    const QString gif = work.path() + "/signal.gif";
    if (!LabelledPicture(kPictureFrom, QColor(240, 170, 60), "Lobby").save(picture) || !QFile::copy(LUMO_RGB_GIF, gif)) {
        std::printf("could not prepare the working folder\n");
        return 1;
    }
    const QString appDir = LookSession::AppDir();
    Lumo::HPluginRegistry registry(appDir + "/plugins/");
    registry.Load();
    IStagelinkPlugin *picturemod = registry.PluginByType("image");
    IStagelinkPlugin *lettermod = registry.PluginByType("Text");
    if (!picturemod || !lettermod) {
        std::printf("no Picturemod or Lettermod in %s/plugins\n", qPrintable(appDir));
        return 1;
    }
    FillTextDialogWhenOpen("Welcome to the lobby\nOpen daily 8 to 18", 1);
    const QString text = SavedRecord(*lettermod, QString());
    const std::pair<QString, QPoint> drops[] = {
        {SavedRecord(*picturemod, picture), kPictureAt}, {SavedRecord(*picturemod, gif), kGifAt}, {text, kTextAt}};

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(QPoint(0, 0), screen.size()), true}});
    LookPlayoutWindow playout(appDir);
    Lumo::StagecoreWindow &window = playout.Window();
    window.resize(1082, 653);
    window.move(40, 40);
    window.show();
    playout.Controller().SetZoomValue(1.0f);
    if (!QTest::qWaitForWindowExposed(&window, 10000)) {
        std::printf("the playout window never showed\n");
        return 1;
    }
    for (const auto &[record, point] : drops) {
        if (record.isEmpty()) {
            std::printf("a resource could not be saved\n");
            return 1;
        }
        Lumo::HResourceAdd add(record, Lumo::HQPoint(point));
        window.GeneralCommand(&add);
    }

    // Drop points in the window's capture.
    const QPoint canvas = window.findChild<HD3DMainScrollArea *>()->viewport()->mapTo(&window, QPoint(0, 0));
    const QRect gifArea(canvas + kGifAt, QSize(16, 16));
    const QRect textArea(canvas + kTextAt, QSize(300, 60));
    QImage first;
    const bool up = QTest::qWaitFor(
        [&] {
            first = LookSession::ScreenArea(window);
            const QColor corner = first.pixelColor(canvas + kPictureAt + QPoint(14, 14));
            return qAbs(corner.blue() - kPictureFrom.blue()) < 40 && qAbs(corner.red() - kPictureFrom.red()) < 40
                && ShowsGifFrame(first.pixelColor(gifArea.center())) && ShowsText(first.copy(textArea));
        },
        20000);
    look.Report(up, "all three areas shown");
    look.Save(first, "playout-drops-1.png");

    QElapsedTimer clock;
    clock.start();
    QImage second;
    const bool moved = QTest::qWaitFor(
        [&] {
            if (clock.elapsed() < 1000)
                return false;
            second = LookSession::ScreenArea(window);
            return second.copy(gifArea) != first.copy(gifArea) && second.copy(textArea) != first.copy(textArea);
        },
        20000);
    look.Report(moved, "the GIF and the text changed");
    look.Save(second, "playout-drops-2.png");
    return look.ExitCode();
}
