// Goes through a project's life as a new user would and renders the edit page
// into PNG files to be looked at: projects_look <output folder>. LUMO_APP_DIR
// names the application folder.
//   newproject.png   the edit page of a new project named Hall with a second plan, saved
//   startpage.png    the start page after closing it, with Hall as a recent project
//   reopened.png     the edit page after opening Hall again from the start page
//   reopened2.png    the same after going home and opening Hall from there once more
// A wait left unmet still leaves a picture to look at: where it gates nothing, its result is dropped.
#include "HInputPlanNameDialog.h"
#include "LookNewProject.h"
#include "LookProjectsPlayout.h"
#include "MainWindow.h"
#include "ProjectsAndPlans.h"
#include "ResourceLibrary.h"
#include "StagecoreWindow.h"

#include <HD3DProject.h>
#include <HMessageBox.h>
#include <LookMainWindow.h>
#include <LookProgram.h>
#include <RecentOpenProject.h>

#include <HLoading.h>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Answers "Yes" to every question, as a user who wants the work kept.
void AnswerYesToQuestions()
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<HMessageBox *>(QApplication::activeModalWidget()))
            box->findChild<QPushButton *>("messageButton1")->click();
    });
    poll->start(5);
}

// Saves the canvas as a new plan through the add entry's way, naming it as a user would.
void AddPlanNamed(MainWindow &window, const QString &name)
{
    const int before = window.Members().projectPlans.size();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [name] {
        if (auto *dialog = qobject_cast<HInputPlanNameDialog *>(QApplication::activeModalWidget())) {
            dialog->findChild<QLineEdit *>("lineEdit")->setText(name);
            dialog->findChild<QPushButton *>("pushButtonOk")->click();
        }
    });
    poll.start(5);
    window.on_actionAddNewPlan_triggered();
    (void)QTest::qWaitFor([&window, before] { return window.Members().projectPlans.size() > before; }, 5000);
}

// Opens the first recent project from the start page and waits until it is shown.
void OpenFromStartPage(ProjectsAndPlans &projects, MainWindow &window)
{
    const QString id = window.Members().projectsInfo.records.value(0)->id;
    projects.on_listWidgetProjectListMode_itemClicked(id);
    (void)QTest::qWaitFor([&window] { return window.Members().pageMode == 1 && window.Members().menuCanvas->isEnabled(); },
                    5000);
    // The indicator stays while the opened plan settles.
    (void)QTest::qWaitFor([&window] { return !window.Members().loading || !window.Members().loading->isVisible(); }, 5000);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);
    if (!look.Ready())
        return 1;

    ProjectsAndPlans *projects = nullptr;
    MainWindowSubsystems subsystems;
    subsystems.pluginFolder = LookSession::AppDir() + "/plugins/";
    subsystems.projects = [&projects](MainWindow &window) {
        auto made = std::make_unique<ProjectsAndPlans>(window, NewLookPlayoutWindow);
        projects = made.get();
        return made;
    };
    subsystems.resources = [](MainWindow &window) { return std::make_unique<ResourceLibrary>(window); };
    LookMainWindow program(subsystems);
    MainWindow *window = &program.Window();
    LookFrame &frame = program.Frame();
    QObject::disconnect(window, &MainWindow::CloseSig, &frame, nullptr);
    if (!program.ShowMaximised())
        return 1;

    const QString shows = look.Path("shows");
    QDir(shows).removeRecursively();
    QDir().mkpath(shows);
    NameTheNextProject("Hall", shows);
    window->on_pushButtonNewProject_clicked();
    // The example plan comes from the engine's answers.
    (void)QTest::qWaitFor([window] { return !window->Members().projectPlans.isEmpty(); }, 5000);
    AddPlanNamed(*window, "Lobby");
    window->SaveProjectSlot();
    QCoreApplication::processEvents();
    look.Report(look.ScreenArea(frame).save(look.Path("newproject.png")), "newproject.png");

    AnswerYesToQuestions();
    window->CloseProjectSlot();
    (void)QTest::qWaitFor([window] { return window->Members().pageMode == 0; }, 3000);
    QCoreApplication::processEvents();
    look.Report(look.ScreenArea(frame).save(look.Path("startpage.png")), "startpage.png");

    OpenFromStartPage(*projects, *window);
    look.Report(look.ScreenArea(frame).save(look.Path("reopened.png")), "reopened.png");

    window->CloseProjectSlot();
    (void)QTest::qWaitFor([window] { return window->Members().pageMode == 0; }, 3000);
    OpenFromStartPage(*projects, *window);
    look.Report(look.ScreenArea(frame).save(look.Path("reopened2.png")), "reopened2.png");
    return look.ExitCode();
}
