/*
 * Sets up the playout window and a two-port project for tests that run real output windows.
 * OutputsTest::SetUp declares two displays and saves a project with a screen on each, whose path a
 * test can load through OperatorsWindow. The playout window there gets its engine from a factory,
 * which returns a controller whose canvases and outputs use the test's application folder. Tests
 * call Settle before judging stacking or focus, and ShownOutputs to find the resulting windows.
 */
#include "OutputsFixtures.h"

#include "HD3DDeputyWindows.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HDeputyWindow.h"
#include "TestEnvironment.h"
#include "XDesk.h"

#include <HD3DProject.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {

const char kPrimary[] = "\\\\.\\DISPLAY1";
const char kSecond[] = "\\\\.\\DISPLAY2";

class Canvas : public Lumo::HD3DMainWindows
{
public:
    Canvas(QObject *parent, float scale) : HD3DMainWindows(parent, scale, TestEnvironment::AppDir()) {}
};

class Output : public Lumo::HD3DDeputyWindows
{
public:
    Output(QObject *parent, int id) : HD3DDeputyWindows(parent, id, TestEnvironment::AppDir()) {}
};

class OutputsController : public Lumo::HD3DManagement
{
public:
    explicit OutputsController(QObject *parent) : HD3DManagement(parent) {}
    // Joined here, while the object is still an OutputsController: once the base destructor runs,
    // virtual calls no longer reach the overrides below.
    ~OutputsController() override { JoinRenderThreads(); }

protected:
    Lumo::HD3DMainWindows *NewMainCanvas() override { return new Canvas(this, GetZoomValue()); }
    Lumo::HD3DDeputyWindows *NewDeputyOutput(int id, bool) override { return new Output(this, id); }
    // The declared displays are all there is.
    Lumo::DisplayInfos DiscoverDisplays() override { return {}; }
};

} // namespace

OperatorsWindow::OperatorsWindow(QTreeWidget *playList)
{
    playout = new Lumo::StagecoreWindow(playList, &frame,
                                        [](Lumo::StagecoreWindow *owner) { return new OutputsController(owner); });
    // Inside the frame, as the program holds it.
    playout->setWindowFlags(Qt::FramelessWindowHint);
    frame.setCentralWidget(playout);
    frame.setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(40, 40, -40, -40));
}

QList<HDeputyWindow *> ShownOutputs()
{
    QList<HDeputyWindow *> shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // The cast gives null for other kinds of window. An old output still visible is counted
        // too, so callers wait for the number they expect.
        if (auto *output = qobject_cast<HDeputyWindow *>(window); output && output->isVisible())
            shown << output;
    }
    return shown;
}

void OutputsTest::SetUp()
{
    // Skipping here also keeps the test body from running.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QRect primary = screens[0]->geometry();
    secondDisplay = screens.size() > 1 ? screens[1]->geometry() : QRect(primary.right() + 1, 0, 320, 240);
    Prepare({{kPrimary, primary, true}, {kSecond, secondDisplay, false}}, "outputs-");
    projectFile = folder + "/show.lmpp";
    Lumo::HD3DProject project;
    for (const auto &[device, place] : {std::pair{kPrimary, primary}, std::pair{kSecond, secondDisplay}}) {
        Lumo::HSimulativeScreen screen;
        screen.deviceName = device;
        screen.name = device;
        screen.visible = true;
        screen.width = place.width();
        screen.height = place.height();
        // The quad's right edge is one past the last column: 320 wide from 1920 gives 1920 to
        // 2240.
        screen.vertex = Quad(float(place.left()), 0, float(place.right() + 1), float(place.height()));
        project.screens << screen;
    }
    ASSERT_TRUE(project.Save(projectFile));
}

void Settle()
{
    // Handles what Qt has queued first, so that requests made by it precede the sync; the last
    // pass delivers the events that came back meanwhile.
    QCoreApplication::processEvents();
    XDesk server;
    server.Sync();
    if (server.ManagerRuns()) {
        EXPECT_TRUE(server.SyncWithManager()) << "the window manager does not answer";
    }
    QCoreApplication::processEvents();
}
