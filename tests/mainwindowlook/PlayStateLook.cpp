// Renders the edit page with its playout window and three play-state rows into
// PNG files to be looked at: play_state_look <output folder>. Two pictures are
// dropped onto the canvas, so the engine reports their areas; a composite area
// with two entries is reported as the engine would. LUMO_APP_DIR names the
// application folder.
//   editpage.png   the whole window: canvas with two areas, the play list beside it
//   playlist.png   the properties dock with the three rows and the entry rows
//   attributes.png the dock's attribute page with the selected area's panel
#include "HResourceAdd.h"
#include "HTabButton.h"
#include "LookProjectsPlayout.h"
#include "MainWindow.h"
#include "ProjectsAndPlans.h"
#include "ResourceLibrary.h"
#include "StagecoreWindow.h"

#include <LookMainWindow.h>
#include <LookPicture.h>
#include <LookProgram.h>
#include <areapanels/IHAreaAttribute.h>

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace {

QString Picture(LookSession &look, ResourceLibrary &library, const QString &name, const QColor &from,
                const QColor &to)
{
    const QString path = look.Path(name);
    DiagonalGradient(QSize(1280, 720), from, to).save(path);
    return library.CreateResourceFileFromPath(path);
}

QString CompositeResource(LookSession &look, const QString &first, const QString &second)
{
    const QString path = look.Path("morning-loop.lmpr");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QString(R"({"id":"morning-loop","name":"Morning loop","pluginType":"composite resource",)"
                       R"("fileDes":"%1","data":{"fileItems":[{"file":"%2","playDuration":10000},)"
                       R"({"file":"%3","playDuration":8000}]}})")
                   .arg(path, first, second)
                   .toUtf8());
    return path;
}

// The application's plug-ins and the composite row plug-in of the tests, which
// stands in for a play-list kind.
QString PluginFolder(LookSession &look)
{
    const QString folder = look.Path("plugins/");
    QDir().mkpath(folder);
    for (const QString &name : QDir(LookSession::AppDir() + "/plugins").entryList({"*.so"}))
        QFile::copy(LookSession::AppDir() + "/plugins/" + name, folder + name);
    QFile::copy(QString(LUMO_ROW_PLUGIN_DIR) + "/libRowsComposite.so", folder + "libRowsComposite.so");
    return folder;
}

} // namespace

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);
    if (!look.Ready())
        return 1;

    ProjectsAndPlans *projects = nullptr;
    ResourceLibrary *library = nullptr;
    const QString plugins = PluginFolder(look);
    MainWindowSubsystems subsystems;
    subsystems.pluginFolder = plugins;
    subsystems.projects = [&projects](MainWindow &window) {
        auto made = std::make_unique<ProjectsAndPlans>(window, NewLookPlayoutWindow);
        projects = made.get();
        return made;
    };
    subsystems.resources = [&library](MainWindow &window) {
        auto made = std::make_unique<ResourceLibrary>(window);
        library = made.get();
        return made;
    };
    LookMainWindow program(subsystems);
    if (!program.ShowMaximised())
        return 1;
    MainWindow *window = &program.Window();
    window->InitEditPage();
    window->CreatePlayoutWindow();

    const QString sea = Picture(look, *library, "sea.png", "#1B8AEC", "#2EC4B6");
    const QString sunset = Picture(look, *library, "sunset.png", "#E71D36", "#FF9F1C");
    Lumo::HResourceAdd first(sea, Lumo::HQPoint(40, 40));
    Lumo::HResourceAdd second(sunset, Lumo::HQPoint(420, 160));
    projects->SendCommand(&first);
    projects->SendCommand(&second);
    QTreeWidget *playList = window->Members().PlayList;
    if (!QTest::qWaitFor([playList] { return playList->topLevelItemCount() >= 2; }, 5000)) {
        fprintf(stderr, "the two dropped pictures never got their play-state rows\n");
        return 1;
    }
    projects->AppendPlayListItem(90, "morning-loop-area", CompositeResource(look, sea, sunset));
    if (!QTest::qWaitFor([window] { return window->Members().propertiesDock->width() >= 300; }, 3000)) {
        fprintf(stderr, "the properties dock never reached its width\n");
        return 1;
    }
    QCoreApplication::processEvents();

    look.Report(look.ScreenArea(program.Frame()).save(look.Path("editpage.png")), "editpage.png");
    look.Report(look.ScreenArea(*window->Members().propertiesDock).save(look.Path("playlist.png")), "playlist.png");
    // The dropped area last added is selected: its panel shows without a click.
    MainWindowMembers &members = window->Members();
    QTest::mouseClick(members.attributeTabButton, Qt::LeftButton);
    QWidget *attributes = members.scrollAreaWidgetContentsAreaAttribute;
    const bool panelShown = QTest::qWaitFor(
        [attributes] {
            const QList<IHAreaAttribute *> panels = attributes->findChildren<IHAreaAttribute *>();
            return std::any_of(panels.begin(), panels.end(), [](QWidget *panel) { return panel->isVisible(); });
        },
        5000);
    if (!panelShown) {
        fprintf(stderr, "the selected area's panel never showed\n");
        return 1;
    }
    // Shown is not yet painted on the screen: paint it now, before the capture.
    members.propertiesDock->repaint();
    look.Report(look.ScreenArea(*members.propertiesDock).save(look.Path("attributes.png")), "attributes.png");
    const int rows = playList->topLevelItemCount();
    if (rows != 3) {
        fprintf(stderr, "expected three play-state rows, found %d\n", rows);
        return 1;
    }
    return look.ExitCode();
}
