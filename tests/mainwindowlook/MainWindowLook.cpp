// Renders the main window in its frame with the dark style into PNG files, to be
// looked at: main_window_look <output folder>. LUMO_APP_DIR names the application folder.
//   loading.png   the start page with the loading indicator over it
//   editpage.png  the edit page: four docks, a resource row with its thumbnail
//                 and the play-mode selector open
//   nomanual.png  the message box of a missing user manual over the edit page
#include "HMessageBox.h"
#include "HLoading.h"
#include "MainWindow.h"
#include "views/HResourcesTreeWidget.h"

#include <LookPicture.h>
#include <LookMainWindow.h>
#include <LookProgram.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

#include <cstdio>

namespace {

void AddResourceRows(MainWindow &window, LookSession &look)
{
    Lumo::HResourcesTreeWidget *tree = window.Members().resourcePages[ResourcePage::Local].tree;
    const QString picture = look.Path("lobby-thumbnail.png");
    DiagonalGradient(QSize(640, 480), QColor("#1B8AEC"), QColor("#F2A541")).save(picture);
    auto *row = new QTreeWidgetItem(tree, {"", "Lobby photo", "640*480", "Picture"});
    window.BuildThumbnailCell(tree, row, picture, {});
    new QTreeWidgetItem(tree, {"", "Opening hours", "1920*1080", "Text"});
}

} // namespace

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);
    if (!look.Ready())
        return 1;

    LookMainWindow program;
    if (!program.ShowMaximised())
        return 1;
    MainWindow *window = &program.Window();
    LookFrame &frame = program.Frame();
    MainWindowMembers &members = window->Members();
    window->StartLoading(0);
    if (!QTest::qWaitFor([&] { return members.loading && members.loading->isVisible(); })
        || !QTest::qWaitForWindowExposed(members.loading))
        std::printf("the loading indicator did not show\n");
    QCoreApplication::processEvents();
    look.Report(look.ScreenArea(frame).save(look.Path("loading.png")), "loading.png");

    window->StopLoading();
    window->InitEditPage();
    AddResourceRows(*window, look);
    // The resource dock keeps its start size until the page lets it go.
    if (!QTest::qWaitFor([&] { return members.resourceDock->minimumSize() != members.resourceDock->maximumSize(); }))
        std::printf("the resource dock kept its start size\n");
    // Without the plan side the selector is disabled; the look shows it as it will be.
    members.planComboBox->setEnabled(true);
    members.planComboBox->showPopup();
    if (!QTest::qWaitForWindowExposed(members.planComboBox->view()->window()))
        std::printf("the play-mode list did not open\n");
    QCoreApplication::processEvents();
    look.Report(look.ScreenArea(frame).save(look.Path("editpage.png")), "editpage.png");
    members.planComboBox->hidePopup();

    members.applicationFolder = look.Path("no-manual-here");
    // The box runs modally: the capture and the close come from inside its loop.
    QTimer::singleShot(0, qApp, [&] {
        auto *box = qobject_cast<HMessageBox *>(QApplication::activeModalWidget());
        if (!box || !QTest::qWaitForWindowExposed(box)) {
            std::printf("the message box did not show\n");
            return;
        }
        // The box centres itself once its loop runs.
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        if (!QTest::qWaitFor([&] { return (box->geometry().center() - centre).manhattanLength() <= 1; }))
            std::printf("the message box was not centred\n");
        QCoreApplication::processEvents();
        look.Report(look.ScreenArea(frame).save(look.Path("nomanual.png")), "nomanual.png");
        box->close();
    });
    window->OpenUserManualSlot();
    return look.ExitCode();
}
