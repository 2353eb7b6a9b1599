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
#include <QComboBox>
#include <QTimer>
#include <QTreeWidgetItem>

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
    window->StartLoading(0);

    QTimer::singleShot(1500, qApp, [&] {
        look.Report(look.ScreenArea(frame).save(look.Path("loading.png")), "loading.png");
        window->StopLoading();
        window->InitEditPage();
        AddResourceRows(*window, look);
        // Without the plan side the selector is disabled; the look shows it as it will be.
        window->Members().planComboBox->setEnabled(true);
        window->Members().planComboBox->showPopup();
    });
    QTimer::singleShot(3500, qApp, [&] {
        look.Report(look.ScreenArea(frame).save(look.Path("editpage.png")), "editpage.png");
        window->Members().planComboBox->hidePopup();
        window->Members().applicationFolder = look.Path("no-manual-here");
        // The box runs modally: the capture and the close come from timers.
        QTimer::singleShot(1000, qApp, [&] {
            look.Report(look.ScreenArea(frame).save(look.Path("nomanual.png")), "nomanual.png");
            if (auto *box = qobject_cast<HMessageBox *>(QApplication::activeModalWidget()))
                box->close();
            qApp->exit(look.ExitCode());
        });
        window->OpenUserManualSlot();
    });
    return qApp->exec();
}
