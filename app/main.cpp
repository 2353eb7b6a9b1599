// The main program: prepares the process, shows the main window in its frame
// and runs the event loop. The order of the steps matters: later steps rely on
// the working folder, the language and the logger that earlier ones set up.
#include "AppPaths.h"
#include "CrashDumpReporter.h"
#include "CrashHandler.h"
#include "FramelessScreen.h"
#include "HAllocatorThresholds.h"
#include "HFontSubstitution.h"
#include "HLanguageHelper.h"
#include "HLogger.h"
#include "HTools.h"
#include "MainWindow.h"
#include "MainWindowSubsystems.h"
#include "ProjectsAndPlans.h"
#include "ResourceLibrary.h"
#include "RunTemporaryFolder.h"
#include "SettingsAndSystemInfo.h"
#include "SingleApplication.h"
#include "StartupArguments.h"
#include "StartupLanguage.h"
#include "StartupRestart.h"
#include "StartupStyle.h"
#include "StyleWindow.h"
#include "TerminationRequest.h"
#include "WindowMessageFilter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QTextCodec>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int HandOverTimeoutMs = 500;
const char FontFamily[] = "Microsoft YaHei";

void MakeLogFolders()
{
    const QString config = Lumo::HTools::AppConfigLocation();
    for (const char *folder : {"/logs/", "/manualLogs/", "/operationLogs/"})
        QDir().mkpath(config + folder);
}

void SetApplicationFont()
{
    Lumo::HFontSubstitution::Install();
    QFont font(FontFamily, 10);
    font.setBold(false);
    font.setItalic(false);
    QApplication::setFont(font);
}

void InstallCrashHandling(const QString &appName)
{
    if (!QFile::exists("./notstart")) {
        QString error;
        if (!InstallCrashHandler(QDir(QDir::currentPath()).filePath(appName), &error))
            LogWarning("Crash handling: " + error.toStdString());
    }
    CrashDumpReporter::instance().setup(Lumo::HTools::AppConfigLocation() + "/dump");
}

// A second start hands over to the running instance and ends at once. The
// application object is not taken down: closing the window system loads the
// whole font configuration, which has no deadline and which a start that
// showed nothing does not need. The process holds nothing else to release.
[[noreturn]] void HandOverAndEnd(SingleApplication &guard)
{
    if (!guard.sendMessage(QString(), HandOverTimeoutMs))
        std::fputs("Lumaris is already running but did not take over this start in time; this start ends.\n", stderr);
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    // Before any thread allocates.
    const bool allocatorFixed = Lumo::HAllocatorThresholds::Fix();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication app(argc, argv);
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("utf-8"));
    const QString appName = QCoreApplication::applicationName();
    const QStringList arguments =
        StartupArguments::WithAbsoluteProject(QCoreApplication::arguments().mid(1), QDir::currentPath());
    const StartupArguments startup = StartupArguments::Parse(arguments);

    // The hand-over to the program folder comes before the single-instance
    // guard: a copy started while this process holds the guard would take
    // itself for a second instance and end.
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (StartupRestart::FromProgramFolder(programFolder, QDir::currentPath(), appName, arguments,
                                          StartupRestart::DetachedLauncher()))
        return 0;

    SingleApplication guard(appName, &app);
    if (startup.singleInstance && guard.isRunning())
        HandOverAndEnd(guard);

    MakeLogFolders();
    // Runs that crashed or were killed could not remove their temporary folders.
    Lumo::RunTemporaryFolder::RemoveEndedRuns(QDir::tempPath(), appName);
    QCoreApplication::addLibraryPath(programFolder);
    QCoreApplication::addLibraryPath(programFolder + "/plugins/");
    const QString language = StartupLanguage::Read(AppPaths::ConfigIniPath(), programFolder + "/installer-language");
    SetApplicationFont();
    Lumo::HLanguageHelper::GetInstance()->SetLanguage(language);
    // The run's first line goes to disk at once, also when the process is killed later.
    HLogger::Instance()->flush();
    if (!allocatorFixed)
        LogWarning("The allocator's thresholds could not be fixed: freed memory may stay with the program");
    StartupStyle::Apply(app, "./assets/darkstyle.css");
    InstallCrashHandling(appName);
    AllowWindowMessage(WM_DROPFILES, true);
    AllowWindowMessage(WM_COPYGLOBALDATA, true);

    auto *frame = new StyleWindow(nullptr); // lives until the process ends
    MainWindowSubsystems subsystems;
    subsystems.projects = [](MainWindow &owner) { return std::make_unique<ProjectsAndPlans>(owner); };
    subsystems.resources = [](MainWindow &owner) { return std::make_unique<ResourceLibrary>(owner); };
    subsystems.settings = [](MainWindow &) { return std::make_unique<SettingsAndSystemInfo>(); };
    MainWindow window(false, frame, nullptr, subsystems);
    // A SIGTERM ends the program through its own exit, which ends the work under way.
    TerminationRequest termination([&window] { window.TerminateSlot(); });
    window.setWindowFlags(Qt::Widget);
    frame->setCentralWidget(&window);
    ShowMaximizedCentred(frame);
    const QString project = startup.ProjectToOpen();
    if (!project.isEmpty())
        window.OpenProjectByFilename(project);
    return app.exec();
}
