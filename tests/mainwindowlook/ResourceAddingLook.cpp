// Tries the local resource library as a new user would and renders what they see
// into PNG files: resource_adding_look <output folder>. LUMO_APP_DIR names the
// application folder (its plug-ins). A new project; "Add Local File" with a
// picture; Add Tool > "Text" with two lines; "Duplicate" on the picture; then the
// picture and the text dragged onto the canvas. Only the dialogs are scripted.
//   addmenu.png     the local add menu with its Add Tool sub-menu open
//   filedialog.png  the file dialog of "Add Local File" with its file types listed
//   itemmenu.png    the item menu of the picture's entry
//   library.png     the local library: picture, text and the picture's duplicate
//   canvas.png      the edit page with the picture and the text dropped on the canvas
// A wait left unmet still leaves a picture to look at: where it gates nothing, its result is dropped.
#include "LookNewProject.h"
#include "LookProjectsPlayout.h"
#include "MainWindow.h"
#include "ProjectsAndPlans.h"
#include "ResourceLibrary.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"

#include <LookMainWindow.h>
#include <LookPicture.h>
#include <LookProgram.h>
#include <LookTextDialog.h>

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <cstdio>
#include <functional>

namespace {

constexpr int TimeoutMs = 10000;

bool Exposed(const QWidget *widget)
{
    return widget && widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed();
}

// Runs `act` once, on the first pass of any event loop (a menu's or a dialog's
// included) in which `find` gives a widget that is on screen.
void WhenShown(const std::function<QWidget *()> &find, const std::function<void(QWidget &)> &act)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, find, act] {
        QWidget *shown = find();
        if (!Exposed(shown))
            return;
        poll->stop();
        poll->deleteLater();
        act(*shown);
    });
    poll->start(20);
}

QWidget *OpenPopup()
{
    return QApplication::activePopupWidget();
}

QAction *ActionNamed(const QMenu &menu, const QString &text)
{
    for (QAction *action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    std::printf("no action \"%s\" in the menu\n", qPrintable(text));
    return nullptr;
}

// Moves the pointer onto the action in a few steps, as a hand does: a menu
// opens a sub-menu only for a pointer that moved over it.
void Hover(QMenu &menu, const QString &text)
{
    QAction *action = ActionNamed(menu, text);
    if (!action)
        return;
    const QPoint target = menu.mapToGlobal(menu.actionGeometry(action).center());
    const QPoint start = QCursor::pos();
    constexpr int steps = 6;
    for (int step = 1; step <= steps; ++step) {
        QCursor::setPos(start + (target - start) * step / steps);
        QCoreApplication::processEvents();
    }
    if (!QTest::qWaitFor([&menu, action] { return menu.activeAction() == action; }, TimeoutMs))
        std::printf("the menu never took the pointer over \"%s\"\n", qPrintable(text));
}

void Choose(QMenu &menu, const QString &text)
{
    QAction *action = ActionNamed(menu, text);
    if (!action) {
        menu.close();
        return;
    }
    const QPoint at = menu.actionGeometry(action).center();
    QTest::mouseMove(&menu, at);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, at);
}

// With the add menu open, points at "Add Tool"; once its sub-menu shows, runs `act` on it.
void WithToolMenuOpen(QMenu &addMenu, const std::function<void(QMenu &)> &act)
{
    Hover(addMenu, "Add Tool");
    WhenShown([&addMenu] { return addMenu.findChild<QMenu *>(); },
              [act](QWidget &tools) { act(static_cast<QMenu &>(tools)); });
}

// Presses the local add button as a user does: the menu opens at the pointer.
void PressAddButton(QToolButton &button)
{
    QCursor::setPos(button.mapToGlobal(button.rect().center()));
    QTest::mouseClick(&button, Qt::LeftButton);
}

QSharedPointer<Lumo::IHResourceFile> RecordOf(QTreeWidgetItem *item)
{
    auto *entry = dynamic_cast<Lumo::HTreeWidgetItem *>(item);
    return entry ? entry->userData().value<QSharedPointer<Lumo::IHResourceFile>>() : nullptr;
}

// The first top-level entry whose record has `value` in `field` ("name", "pluginType").
QTreeWidgetItem *EntryWith(QTreeWidget &tree, const char *field, const QString &value)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QSharedPointer<Lumo::IHResourceFile> record = RecordOf(tree.topLevelItem(i));
        if (record && record->property(field).toString() == value)
            return tree.topLevelItem(i);
    }
    return nullptr;
}

void SendMouse(QWidget &target, QEvent::Type type, const QPoint &global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, target.mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

// Presses on the entry, moves in steps to `drop` and lets go there.
void Drag(QTreeWidget &tree, QTreeWidgetItem *entry, const QPoint &drop)
{
    QWidget &view = *tree.viewport();
    const QPoint start = view.mapToGlobal(tree.visualItemRect(entry).center());
    SendMouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    constexpr int steps = 12;
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = start + (drop - start) * step / steps;
        QCursor::setPos(at);
        SendMouse(view, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    SendMouse(view, QEvent::MouseButtonRelease, drop, Qt::LeftButton, Qt::NoButton);
}

// The screen over the widget once two grabs in a row are the same (every dropped
// area drawn), else the last grab.
QImage Settled(const QWidget &widget)
{
    QImage last = LookSession::ScreenArea(widget);
    (void)QTest::qWaitFor(
        [&] {
            const QImage now = LookSession::ScreenArea(widget);
            const bool same = now == last;
            last = now;
            return same;
        },
        TimeoutMs);
    return last;
}

int failures = 0;

// Says on stdout whether what the user should see is there; a miss fails the run.
void Check(bool seen, const char *what)
{
    std::printf("%s: %s\n", seen ? "seen" : "NOT SEEN", what);
    failures += seen ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // The settings and the project's resources go into a fresh folder.
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.path() + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(work.path() + "/data"));
    LookProgram look(argc, argv);
    if (!look.Ready())
        return 1;
    // As after the start-up: the program's folder is the working folder (the
    // kinds' built-in thumbnails are found from there).
    QDir::setCurrent(LookSession::AppDir());

    MainWindowSubsystems subsystems;
    subsystems.pluginFolder = LookSession::AppDir() + "/plugins/";
    subsystems.projects = [](MainWindow &window) {
        return std::make_unique<ProjectsAndPlans>(window, NewLookPlayoutWindow);
    };
    subsystems.resources = [](MainWindow &window) { return std::make_unique<ResourceLibrary>(window); };
    LookMainWindow program(subsystems);
    if (!program.ShowMaximised())
        return 1;
    MainWindow &window = program.Window();
    MainWindowMembers &m = window.Members();

    QDir().mkpath(work.path() + "/shows");
    NameTheNextProject("Harbour", work.path() + "/shows");
    m.pushButtonNewProject->click();
    if (!QTest::qWaitFor([&m] { return !m.projectPlans.isEmpty() && m.simulativeScreenWidget; }, TimeoutMs)) {
        std::printf("the new project never opened\n");
        return 1;
    }
    Lumo::HResourcesTreeWidget &tree = *m.resourcePages[ResourcePage::Local].tree;
    QToolButton &addButton = *m.resourcePages[ResourcePage::Local].addButton;

    const QString picture = work.path() + "/ferry.png";
    LabelledPicture(QColor("#1B8AEC"), QColor("#2EC4B6"), "Ferry").save(picture);
    WhenShown(OpenPopup, [&look, &program](QWidget &menu) {
        WithToolMenuOpen(static_cast<QMenu &>(menu), [&look, &program, &menu](QMenu &) {
            look.Save(LookSession::ScreenArea(program.Frame()), "addmenu.png");
            Choose(static_cast<QMenu &>(menu), "Add Local File");
        });
    });
    WhenShown([] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()); },
              [&look, &program, picture](QWidget &dialog) {
                  // In the picture's folder with its list of file types open, as a user
                  // checks what it offers.
                  auto &files = static_cast<QFileDialog &>(dialog);
                  const QString folder = QFileInfo(picture).path();
                  files.setDirectory(folder);
                  auto *listed = files.findChild<QFileSystemModel *>();
                  (void)QTest::qWaitFor([listed, folder] { return listed->rowCount(listed->index(folder)) > 0; },
                                  TimeoutMs);
                  auto *types = dialog.findChild<QComboBox *>("fileTypeCombo");
                  types->showPopup();
                  (void)QTest::qWaitFor([types] { return Exposed(types->view()->window()); }, TimeoutMs);
                  look.Save(LookSession::ScreenArea(program.Frame()), "filedialog.png");
                  types->hidePopup();
                  // Typed into the name field and confirmed with Enter.
                  dialog.findChild<QLineEdit *>("fileNameEdit")->setText(picture);
                  QTest::keyClick(dialog.findChild<QLineEdit *>("fileNameEdit"), Qt::Key_Return);
              });
    PressAddButton(addButton);
    Check(QTest::qWaitFor([&tree] { return tree.topLevelItemCount() == 1; }, TimeoutMs), "the picture's entry");

    WhenShown(OpenPopup, [](QWidget &menu) {
        WithToolMenuOpen(static_cast<QMenu &>(menu), [](QMenu &tools) { Choose(tools, "Text"); });
    });
    FillTextDialogWhenOpen("Ferries every hour\nTickets at the kiosk", 0);
    PressAddButton(addButton);
    Check(QTest::qWaitFor([&tree] { return tree.topLevelItemCount() == 2; }, TimeoutMs), "the text's entry");

    QTreeWidgetItem *pictureEntry = EntryWith(tree, "name", "ferry.png");
    if (!pictureEntry) {
        std::printf("no entry named ferry.png\n");
        return 1;
    }
    WhenShown(OpenPopup, [&look, &program](QWidget &menu) {
        look.Save(LookSession::ScreenArea(program.Frame()), "itemmenu.png");
        Choose(static_cast<QMenu &>(menu), "Duplicate");
    });
    // The press comes straight to the tree (a pointer warped there would reach it
    // only once the menu is open, which no hand does). Under Xvfb a menu opened by
    // a sent press now and then closes at once: the press is then made again.
    const QPoint onPicture = tree.viewport()->mapToGlobal(tree.visualItemRect(pictureEntry).center());
    for (int press = 0; press < 3 && !EntryWith(tree, "name", "ferry_copy.png"); ++press) {
        SendMouse(*tree.viewport(), QEvent::MouseButtonPress, onPicture, Qt::RightButton, Qt::RightButton);
        SendMouse(*tree.viewport(), QEvent::MouseButtonRelease, onPicture, Qt::RightButton, Qt::NoButton);
    }
    Check(QTest::qWaitFor([&tree] { return EntryWith(tree, "name", "ferry_copy.png") != nullptr; }, TimeoutMs),
          "the duplicate named ferry_copy.png");
    QCoreApplication::processEvents();
    look.Save(LookSession::ScreenArea(*m.resourceDock), "library.png");

    QWidget &screen = *m.simulativeScreenWidget;
    Drag(tree, pictureEntry, screen.mapToGlobal(QPoint(300, 200)));
    if (QTreeWidgetItem *textEntry = EntryWith(tree, "pluginType", "Text"))
        Drag(tree, textEntry, screen.mapToGlobal(QPoint(640, 470)));
    Check(QTest::qWaitFor([&m] { return m.PlayList->topLevelItemCount() == 2; }, TimeoutMs), "two areas on the canvas");
    look.Save(Settled(program.Frame()), "canvas.png");
    return failures == 0 ? look.ExitCode() : 1;
}
