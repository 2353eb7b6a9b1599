// The browser host's edit window of "Add website" stays where the operator
// can reach it: a click on the program's main window during the edit brings
// the edit window to the front with the keyboard, with a window manager and
// without one; and the edit's own dialog in the program is never on the screen.
#include "WebsiteFixtures.h"

#include "CopiedPlugin.h"
#include "TestEnvironment.h"
#include "TestPatience.h"
#include "XDesk.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/HWebsiteResourceFile.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// How long the user waits for each of the four things the user looks for:
// all of them within the test's patience.
constexpr int kStepMs = TestPatience::EffectMs / 4;

// Waits without running events until the condition holds; false when it does
// not within a step.
template<typename Condition>
bool WithinAStep(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The user at the X server, through xdotool: the host's window belongs to
// another process. Returns what the tool printed.
QString XDo(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(kStepMs)) {
        tool.kill();
        tool.waitForFinished(kStepMs);
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The host's shown edit window; 0 when none came within a step.
xcb_window_t ShownHostWindow()
{
    xcb_window_t window = 0;
    WithinAStep([&] {
        window = XDo({"search", "--onlyvisible", "--class", "Browserhost"}).split('\n').value(0).toUInt();
        return window != 0;
    });
    return window;
}

// What the user saw.
struct Seen {
    bool hostShown = false;
    bool dialogOffScreen = false;
    bool hostInFront = false;
    bool ended = false;
    // Where the keyboard was and which window lay over which, after the click.
    QString state;
};

} // namespace

TEST(WebsiteEditWindowFront, AClickOnTheMainWindowBringsTheEditWindowToTheFrontWithTheKeyboard)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the browser host needs an X server";
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "the host's window is found and ended through xdotool";
    const QString previous = QDir::currentPath();
    QDir::setCurrent(TestEnvironment::AppDir());
    CopiedPlugin loaded{LUMO_PAGEMOD, "website"};
    ASSERT_NE(loaded.plugin, nullptr);

    // The program's main window, larger than the edit window that opens over it.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget program;
    program.setGeometry(area.adjusted(40, 40, -40, -40));
    program.show();
    ASSERT_TRUE(Eventually([&] { return program.windowHandle()->isExposed(); }));
    // The operator works in it, whatever window had the keyboard before.
    XDesk desk;
    desk.Sync();
    const QRect programOnRoot = desk.RootGeometry(&program);
    const QPoint corner = programOnRoot.topLeft() + QPoint(30, 30);
    desk.Click(corner);
    ASSERT_TRUE(Eventually([&] { return QGuiApplication::focusWindow() == program.windowHandle(); }));

    // The edit's own dialog, as the program has it while the edit runs.
    std::atomic<xcb_window_t> dialog{0};
    QTimer dialogs;
    QObject::connect(&dialogs, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(widget) && widget->isVisible() && widget->windowHandle())
                dialog = xcb_window_t(widget->winId());
    });
    dialogs.start(20);

    Seen seen;
    std::thread user([&] {
        XDesk userDesk;
        const xcb_window_t host = ShownHostWindow();
        seen.hostShown = host != 0;
        if (seen.hostShown) {
            WithinAStep([&] { return dialog != 0; });
            seen.dialogOffScreen = dialog != 0 && !userDesk.MapState(dialog);
            // A click on a part of the main window the edit window leaves free.
            userDesk.Click(corner);
            seen.hostInFront = WithinAStep([&] {
                return userDesk.Over(host, xcb_window_t(program.winId())) && userDesk.Focus() == host;
            });
            seen.state = QString("focus %1, host %2, over %3").arg(userDesk.Focus()).arg(host)
                             .arg(userDesk.Over(host, xcb_window_t(program.winId())));
            // Escape cancels the edit where the keyboard is in the edit window,
            // once the page has loaded: the buttons are off while it loads.
            seen.ended = seen.hostInFront && WithinAStep([&] {
                XDo({"key", "Escape"});
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return !userDesk.MapState(host);
            });
        }
        // Whatever went wrong, the edit ends: a host that goes ends it.
        if (host != 0 && !seen.ended) {
            const QString pid = XDo({"getwindowpid", QString::number(host)});
            if (!pid.isEmpty())
                QProcess::execute(QStringLiteral("kill"), {pid});
        }
    });
    std::unique_ptr<Lumo::HWebsiteResourceFile> resource(static_cast<Lumo::HWebsiteResourceFile *>(
        loaded.plugin->CreateIHResourceFile(nullptr, nullptr, QString(), 0)));
    user.join();
    dialogs.stop();
    QDir::setCurrent(previous);
    EXPECT_TRUE(seen.hostShown);
    EXPECT_TRUE(seen.dialogOffScreen) << "the edit's dialog in the program is never on the screen";
    EXPECT_TRUE(seen.hostInFront) << "over the main window, with the keyboard's focus: " << seen.state.toStdString();
    EXPECT_TRUE(seen.ended) << "Escape in the edit window cancelled the edit";
    EXPECT_EQ(resource, nullptr);
}
