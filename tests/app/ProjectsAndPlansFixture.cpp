/*
 * Runs a real main window and its project operations inside a test, with the commands it sends
 * kept for checking. SetUp prepares a folder, plug-ins and the frame, but no window: a test calls
 * MakeWindow or MakeEditPageWithPlayoutWindow when its settings are made. The window receives
 * factories for its subsystems, and through them the fixture keeps hold of the project operations
 * and of a spy on the playout window. SentCodes and Sent then read the recorded JSON back.
 */
#include "ProjectsAndPlansFixture.h"

#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "ResourceLibrary.h"
#include "StagecoreWindow.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <HBaseCmdType.h>
#include <HLogger.h>
#include <HTools.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTest>

namespace {

class FixtureCanvas : public Lumo::HD3DMainWindows
{
public:
    FixtureCanvas(QObject *parent, float scale, const QString &folder) : HD3DMainWindows(parent, scale, folder) {}
};

// The engine on the build's application folder, where the canvas finds its effect.
class FixtureController : public Lumo::HD3DManagement
{
public:
    using HD3DManagement::HD3DManagement;
    // The engine's threads call the overrides: they end before this part goes.
    ~FixtureController() override { JoinRenderThreads(); }

protected:
    Lumo::HD3DMainWindows *NewMainCanvas() override
    {
        return new FixtureCanvas(this, GetZoomValue(), TestEnvironment::AppDir());
    }
    Lumo::DisplayInfos DiscoverDisplays() override { return {}; }
};

} // namespace

int RecordingProjects::SendCommand(Lumo::HBaseCmdType *command)
{
    // The text is taken before the command is passed on, so the record does not depend on what the
    // base does with the pointer.
    sent << command->Serialize();
    return ProjectsAndPlans::SendCommand(command);
}

void ProjectsAndPlansTest::SetUp()
{
    HLogger::Instance();
    // The test's own name is part of the path, so tests with different names do not share files.
    root = TestEnvironment::TempRoot() + "/projects-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    pluginFolder = root + "/plugins/";
    ASSERT_TRUE(QDir().mkpath(pluginFolder));
    for (const char *library : {"libRowsPlain.so", "libRowsComposite.so"})
        ASSERT_TRUE(QFile::copy(QString(LUMO_ROW_PLUGIN_DIR) + "/" + library, pluginFolder + library));
    // Settings and known projects left by an earlier run would otherwise still be there when the
    // window is made.
    QFile::remove(Lumo::HTools::AppConfigLocation() + "/configer/sysconfig.json");
    QFile::remove(Lumo::HTools::AppConfigLocation() + "/configer/knownProjects.json");
    frame = std::make_unique<StyleWindow>(nullptr);
}

void ProjectsAndPlansTest::TearDown()
{
    // The window was given the frame's raw pointer, so it goes while the frame still exists.
    window.reset();
    frame.reset();
}

void ProjectsAndPlansTest::MakeWindow()
{
    MainWindowSubsystems subsystems;
    subsystems.pluginFolder = pluginFolder;
    subsystems.projects = [this](MainWindow &owner) {
        auto made = std::make_unique<RecordingProjects>(
            owner,
            [this](QTreeWidget *playList, QWidget *parent) {
                auto *playout = new Lumo::StagecoreWindow(playList, parent, [](Lumo::StagecoreWindow *owner) {
                    return new FixtureController(owner);
                });
                screenTitles = std::make_unique<QSignalSpy>(playout, &Lumo::StagecoreWindow::ShowScreenTitleSignal);
                return playout;
            });
        // The window takes ownership with the return; this plain pointer is valid only as long as
        // the window keeps the object.
        projects = made.get();
        return made;
    };
    if (withResourceLibrary)
        subsystems.resources = [](MainWindow &owner) { return std::make_unique<ResourceLibrary>(owner); };
    window = std::make_unique<MainWindow>(false, frame.get(), nullptr, subsystems);
    // The window's start-up continuation shows the start page; it runs first, so
    // that a test's edit page stays.
    ASSERT_TRUE(QTest::qWaitFor([this] { return M().startUpContinued; }, TestPatience::EffectMs));
}

void ProjectsAndPlansTest::MakeEditPageWithPlayoutWindow()
{
    MakeWindow();
    window->InitEditPage();
    window->CreatePlayoutWindow();
    ASSERT_NE(M().playoutWindow, nullptr);
    // Commands sent while the page was built are dropped, so Sent(0) is the first one the test
    // itself causes.
    projects->sent.clear();
}

QList<int> ProjectsAndPlansTest::SentCodes() const
{
    QList<int> codes;
    for (int i = 0; i < projects->sent.size(); ++i)
        codes << Sent(i).value("type").toInt();
    return codes;
}

QJsonObject ProjectsAndPlansTest::Sent(int index) const
{
    // An index past the end gives an empty string and so an empty object: a check on it fails by
    // value instead of crashing.
    return QJsonDocument::fromJson(projects->sent.value(index).toUtf8()).object();
}

QString ProjectsAndPlansTest::WriteResource(const QString &name, const QString &pluginType,
                                            const QString &extra) const
{
    const QString path = root + "/" + name + ".lmpr";
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The closing brace is left off so that extra members can follow: an extra of "width":5 ends
    // the text with ,"width":5}.
    QString json = QString(R"({"id":"id-%1","name":"%1","pluginType":"%2","fileDes":"%3")")
                       .arg(name, pluginType, path);
    if (!extra.isEmpty())
        json += "," + extra;
    file.write((json + "}").toUtf8());
    return path;
}

QString ProjectsAndPlansTest::ManualLog()
{
    // Log lines still held in memory must reach the files before they are read.
    HLogger::Instance()->flush();
    const QDir folder(Lumo::HTools::AppConfigLocation() + "/manualLogs");
    QString text;
    for (const QString &name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}
