// Renders the main window's menu bar on the edit page into PNG files, once in
// English and once after choosing Chinese in its Language menu:
// menu_bar_look <output folder>. LUMO_APP_DIR names the application folder (its
// language list and translations).
//   menu-file-en.png, menu-file-zh_CN.png            the File menu open
//   menu-resources-en.png, menu-resources-zh_CN.png  Resources and its Add Tool submenu open
// A wait left unmet still leaves a picture to look at: where it gates nothing, its result is dropped.
#include "HLanguageHelper.h"
#include "MainWindow.h"
#include "ProjectsAndPlans.h"
#include "ResourceLibrary.h"

#include <LookMainWindow.h>
#include <LookProgram.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cstdio>

namespace {

bool Exposed(QWidget *widget)
{
    return widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed();
}

// Opens the menu bar's menu (and a submenu of it) and saves the frame with them.
void SaveWithMenu(LookSession &look, StyleWindow &frame, QMenuBar &bar, QMenu *menu, QMenu *submenu,
                  const QString &file)
{
    bar.setActiveAction(menu->menuAction());
    bool open = QTest::qWaitFor([&] { return Exposed(menu); }, 5000);
    if (submenu) {
        menu->setActiveAction(submenu->menuAction());
        submenu->popup(menu->mapToGlobal(menu->actionGeometry(submenu->menuAction()).topRight()));
        open = open && QTest::qWaitFor([&] { return Exposed(submenu); }, 5000);
    }
    look.Report(open, file + ": menus open");
    QCoreApplication::processEvents();
    look.Save(LookSession::ScreenArea(frame), file);
    if (submenu)
        submenu->close();
    menu->close();
    (void)QTest::qWaitFor([&] { return !menu->isVisible(); }, 5000);
}

} // namespace

int main(int argc, char **argv)
{
    // Choosing a language writes the configuration: into a fresh folder.
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.path() + "/config"));
    LookProgram look(argc, argv);
    if (!look.Ready())
        return 1;
    // As after the start-up: the program's folder is the working folder.
    QDir::setCurrent(LookSession::AppDir());
    Lumo::HLanguageHelper *language = Lumo::HLanguageHelper::GetInstance();
    language->SetTranslationFolder(LookSession::AppDir() + "/translations");
    language->SetLanguage("en");

    MainWindowSubsystems subsystems;
    subsystems.projects = [](MainWindow &owner) { return std::make_unique<ProjectsAndPlans>(owner); };
    subsystems.resources = [](MainWindow &owner) { return std::make_unique<ResourceLibrary>(owner); };
    LookMainWindow program(subsystems);
    MainWindow *window = &program.Window();
    LookFrame &frame = program.Frame();
    frame.resize(1280, 720);
    frame.show();
    if (!QTest::qWaitForWindowExposed(&frame, 10000)) {
        std::printf("the main window never showed\n");
        return 1;
    }
    // After the window's start-up continuation, which shows the start page.
    if (!QTest::qWaitFor([&] { return window->Members().startUpContinued; }, 10000)) {
        std::printf("the main window never finished its start-up\n");
        return 1;
    }
    window->InitEditPage();
    MainWindowMembers &m = window->Members();
    for (const char *code : {"en", "zh_CN"}) {
        for (QAction *action : m.menuLanguage->actions()) {
            if (action->data().toString() == code && !action->isChecked())
                action->trigger();
        }
        SaveWithMenu(look, frame, *m.menuBar, m.menuFile, nullptr, QString("menu-file-%1.png").arg(code));
        SaveWithMenu(look, frame, *m.menuBar, m.menuResource, m.menuAddTool, QString("menu-resources-%1.png").arg(code));
    }
    return look.ExitCode();
}
