// The edit page on the screen the test's own X server gives (see CMakeLists.txt):
// the window stays on it and the plans and the status bar can be seen.
#include "MainWindow.h"

#include "CustomDockWidget.h"
#include "HDragListWidget.h"
#include "MainWindowDoubles.h"
#include "StyleWindow.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QDir>
#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

namespace {

// Handles events until the condition holds; false when it never did within the patience.
template<typename Condition>
bool WaitUntil(Condition condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(TestPatience::EffectMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A widget's rectangle on the screen.
QRect OnScreen(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

TEST(EditPageSmallScreen, TheMaximisedWindowKeepsToTheScreenWithThePlansTheStatusBarAndTheCanvasRowInSight)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs the X server its test line starts";
    QDir().mkpath(TestEnvironment::TempRoot() + "/configer");
    MainWindowDoubles doubles;
    doubles.sysConfigPath = TestEnvironment::TempRoot() + "/configer/sysconfig.json";
    StyleWindow frame(nullptr);
    MainWindow window(false, &frame, nullptr, doubles.Subsystems());
    window.setWindowFlags(Qt::Widget);
    frame.setCentralWidget(&window);
    frame.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, TestPatience::EffectMs));
    window.InitEditPage(); // as a new project does
    MainWindowMembers &m = window.Members();
    // The start size of the resource dock is released after a moment.
    ASSERT_TRUE(WaitUntil([&] { return m.resourceDock->maximumHeight() > 650; }));

    const QRect screen = frame.windowHandle()->screen()->availableGeometry();
    EXPECT_TRUE(WaitUntil([&] { return screen.contains(frame.frameGeometry()); }))
        << "window " << frame.frameGeometry().width() << " x " << frame.frameGeometry().height() << " on "
        << screen.width() << " x " << screen.height();
    const QRect plans = OnScreen(m.PlanListWidget);
    EXPECT_TRUE(screen.contains(plans));
    EXPECT_GE(plans.height(), m.entrySize.height()) << "a whole row of plans";
    EXPECT_TRUE(screen.contains(OnScreen(window.statusBar())));
    // What the screen gives beyond the start sizes goes to the canvas row, not to the plans.
    const int planStart = std::max(300, m.planDock->minimumHeight());
    EXPECT_TRUE(WaitUntil([&] { return m.planDock->height() <= planStart; }))
        << "plans " << m.planDock->height() << " high, canvas " << m.canvasDock->height();
}
