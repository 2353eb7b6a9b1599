// Renders the edit page's local resource tree, filled through the built plug-ins,
// and the hover popup over one of its entries into PNG files to be looked at:
// resource_tree_look <output folder>. LUMO_APP_DIR names the application folder.
//   resourcetree.png  the local tree: a folder with two pictures, two pictures and a
//                     converted PDF beside it, the PDF with its first page as icon
//   hoverpopup.png    the hover popup of one picture beside the pointer
//   optimisation.png  the image optimisation dialog for the 1080 x 1920 picture
//   keptmessage.png   the message naming two pictures the canvas shows, which a deletion kept
#include "DocumentFixtures.h"
#include "HD3DProject.h"
#include "HMessageBox.h"
#include "HShowResInfoDialogBase.h"
#include "MainWindow.h"
#include "ResourceLibrary.h"
#include "areapanels/IHAreaPlayState.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"

#include <LookPicture.h>
#include <LookMainWindow.h>
#include <LookProgram.h>

#include <QApplication>
#include <QCursor>
#include <QDockWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

ResourceLibrary *library = nullptr;

QSharedPointer<Lumo::IHResourceFile> RecordOf(QTreeWidgetItem *item)
{
    return static_cast<Lumo::HTreeWidgetItem *>(item)->userData().value<QSharedPointer<Lumo::IHResourceFile>>();
}

QString Picture(LookSession &look, const QString &name, const QColor &from, const QColor &to, const QSize &size)
{
    const QString path = look.Path(name);
    DiagonalGradient(size, from, to).save(path);
    return path;
}

void OpenProject(MainWindow &window, LookSession &look)
{
    auto *folder = new Lumo::HResourceFolder("Lobby", "20231");
    folder->addItem(new Lumo::HResourceFile(library->CreateResourceFileFromPath(
        Picture(look, "entrance.png", "#1B8AEC", "#F2A541", QSize(1920, 1080)))));
    folder->addItem(new Lumo::HResourceFile(library->CreateResourceFileFromPath(
        Picture(look, "reception.jpg", "#2EC4B6", "#1F2041", QSize(1280, 720)))));
    Lumo::HD3DProject project;
    project.resourceManager->addItem(folder);
    project.resourceManager->addItem(new Lumo::HResourceFile(library->CreateResourceFileFromPath(
        Picture(look, "menu-board.png", "#E71D36", "#FF9F1C", QSize(1080, 1920)))));
    project.resourceManager->addItem(new Lumo::HResourceFile(library->CreateResourceFileFromPath(
        Picture(look, "opening-hours-with-a-rather-long-name.png", "#6A4C93", "#8AC926", QSize(800, 600)))));
    project.resourceManager->addItem(new Lumo::HResourceFile(
        library->CreateResourceFileFromPath(DocumentFixtures::WritePdf(look.Path("price-list.pdf"), 3))));
    const QString file = look.Path("look.lmpp");
    project.Save(file);
    window.Members().projectInfo.projectFile = file;
    window.RefreshLocalResListSlot();
}

} // namespace

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);
    if (!look.Ready())
        return 1;

    MainWindowSubsystems subsystems;
    subsystems.pluginFolder = LookSession::AppDir() + "/plugins/";
    subsystems.resources = [](MainWindow &window) {
        auto made = std::make_unique<ResourceLibrary>(window);
        library = made.get();
        return made;
    };
    LookMainWindow program(subsystems);
    if (!program.ShowMaximised())
        return 1;
    MainWindow *window = &program.Window();
    LookFrame &frame = program.Frame();
    window->InitEditPage();
    OpenProject(*window, look);
    Lumo::HResourcesTreeWidget *tree = window->Members().resourcePages[ResourcePage::Local].tree;
    tree->expandAll();
    // The PDF's pages come from the conversion service; its entry then shows the first.
    const QString document = RecordOf(tree->topLevelItem(3))->fileDes;
    if (!QTest::qWaitFor(
            [&document] {
                Lumo::IHResourceFile stored;
                return stored.Load(document) && !stored.data.files.isEmpty();
            },
            60000))
        qWarning("the document's pages did not come; its entry may show no page");
    QCoreApplication::processEvents();
    // The resource dock takes its working size shortly after the page is built.
    if (!QTest::qWaitFor([window] { return window->Members().resourceDock->width() >= 400; }, 3000))
        qWarning("the resource dock kept a narrow width");
    QCoreApplication::processEvents();
    look.Report(look.ScreenArea(*window->Members().resourceDock).save(look.Path("resourcetree.png")),
                "resourcetree.png");

    QTreeWidgetItem *hovered = tree->topLevelItem(1);
    QCursor::setPos(tree->viewport()->mapToGlobal(tree->visualItemRect(hovered).center()));
    window->LocalResItemInfoSlot(QCursor::pos(), hovered, true);
    HShowResInfoDialogBase *popup = window->Members().resourceInfoPopup;
    if (!QTest::qWaitFor([popup] { return popup->isVisible() && popup->width() >= 450; }, 3000)
        || !QTest::qWaitForWindowExposed(popup))
        qWarning("the hover popup was not shown in full; its picture may be empty");
    look.Report(look.ScreenArea(frame).save(look.Path("hoverpopup.png")), "hoverpopup.png");
    popup->hide();

    // The optimisation dialog, captured once it shows, then cancelled.
    auto *dialogPoll = new QTimer(qApp);
    QObject::connect(dialogPoll, &QTimer::timeout, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        dialogPoll->stop();
        look.Report(look.ScreenArea(frame).save(look.Path("optimisation.png")), "optimisation.png");
        dialog->findChild<QToolButton *>("pushButtonCancel")->click();
    });
    dialogPoll->start(100);
    library->OptimizeImageResource(tree->topLevelItem(1));

    // Two pictures on the canvas, then all four deleted: the message names the two.
    window->Members().sysConfig.promptForDeletion = false;
    for (int index : {1, 2}) {
        auto *row = new QTreeWidgetItem(window->Members().PlayList);
        auto *state = new IHAreaPlayState;
        state->Init(RecordOf(tree->topLevelItem(index))->fileDes, QSize(200, 60), QSize(50, 28), index, "area");
        window->Members().PlayList->setItemWidget(row, 0, state);
    }
    tree->selectAll();
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<HMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->stop();
        look.Report(look.ScreenArea(frame).save(look.Path("keptmessage.png")), "keptmessage.png");
        box->findChild<QPushButton *>("messageButton1")->click();
    });
    poll->start(100);
    window->DeleteResourceItems(tree);
    return look.ExitCode();
}
