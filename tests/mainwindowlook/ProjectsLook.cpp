// Goes through a project's life as a new user would and renders the edit page
// into PNG files to be looked at: projects_look <output folder>. LUMO_APP_DIR
// names the application folder.
//   newproject.png   the edit page of a new project named Hall, saved
//   startpage.png    the start page after closing it, with Hall as a recent project
//   reopened.png     the edit page after opening Hall again from the start page
#include "FramelessBar.h"
#include "HInputProjectInfoDialog.h"
#include "LookProjectsPlayout.h"
#include "MainWindow.h"
#include "ProjectsAndPlans.h"
#include "ResourceLibrary.h"
#include "StagecoreWindow.h"
#include "StyleWindow.h"

#include <HD3DProject.h>
#include <HMessageBox.h>
#include <LookSession.h>
#include <RecentOpenProject.h>

#include <HLoading.h>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Fills in the new-project dialog when it comes up.
void NameTheNextProject(const QString &name, const QString &folder)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, name, folder] {
        auto *dialog = qobject_cast<HInputProjectInfoDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->deleteLater();
        dialog->findChild<QLineEdit *>("lineEditName")->setText(name);
        dialog->findChild<QLineEdit *>("lineEditSavePath")->setText(folder);
        dialog->findChild<QPushButton *>("pushButtonOk")->click();
    });
    poll->start(5);
}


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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    LookSession look(argc, argv);
    if (!look.ApplyDarkStyle())
        return 1;

    StyleWindow frame(nullptr);
    frame.setMenuWidget(frame.GetTitleBar());
    ProjectsAndPlans *projects = nullptr;
    MainWindowSubsystems subsystems;
    subsystems.projects = [&projects](MainWindow &window) {
        auto made = std::make_unique<ProjectsAndPlans>(window, NewLookPlayoutWindow, LookSession::AppDir() + "/plugins/");
        projects = made.get();
        return made;
    };
    subsystems.resources = [](MainWindow &window) {
        return std::make_unique<ResourceLibrary>(window, LookSession::AppDir() + "/plugins/");
    };
    auto *window = new MainWindow(false, &frame, nullptr, subsystems);
    QObject::disconnect(window, &MainWindow::CloseSig, &frame, nullptr);
    window->setWindowFlags(Qt::Widget);
    frame.setCentralWidget(window);
    frame.showMaximized();
    QTest::qWaitForWindowExposed(&frame);
    QEventLoop startedUp;
    QTimer::singleShot(100, &startedUp, &QEventLoop::quit);
    startedUp.exec();

    const QString shows = look.Path("shows");
    QDir(shows).removeRecursively();
    QDir().mkpath(shows);
    NameTheNextProject("Hall", shows);
    window->on_pushButtonNewProject_clicked();
    // The example plan comes from the engine's answers.
    QTest::qWaitFor([window] { return !window->Members().projectPlans.isEmpty(); }, 5000);
    window->SaveProjectSlot();
    QCoreApplication::processEvents();
    look.Report(look.ScreenArea(frame).save(look.Path("newproject.png")), "newproject.png");

    AnswerYesToQuestions();
    window->CloseProjectSlot();
    QTest::qWaitFor([window] { return window->Members().pageMode == 0; }, 3000);
    QCoreApplication::processEvents();
    look.Report(look.ScreenArea(frame).save(look.Path("startpage.png")), "startpage.png");

    const QString id = window->Members().projectsInfo.records.value(0)->id;
    projects->on_listWidgetProjectListMode_itemClicked(id);
    QTest::qWaitFor([window] { return window->Members().pageMode == 1 && !window->Members().projectPlans.isEmpty(); },
                    5000);
    QTest::qWaitFor([window] { return window->windowTitle().contains("( Hall )"); }, 5000);
    // The indicator stays while the opened plan settles.
    QTest::qWaitFor([window] { return !window->Members().loading || !window->Members().loading->isVisible(); },
                    5000);
    QCoreApplication::processEvents();
    look.Report(look.ScreenArea(frame).save(look.Path("reopened.png")), "reopened.png");
    delete window;
    return look.ExitCode();
}
