// The browser host's edit window of "Add website" stays where the operator
// can reach it: whenever the main window came forward with the keyboard during
// the edit, a click on it brings the edit window to the front with the
// keyboard, with a window manager and without one; and the edit's own dialog
// in the program is never on the screen.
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
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

// How long the user waits for the edit window, its start included, and for
// each of the other things the user looks for: all within the test's patience.
constexpr std::chrono::milliseconds kHostStart{TestPatience::EffectMs / 4};
constexpr std::chrono::milliseconds kStep{TestPatience::EffectMs / 10};
// How long a press of Escape is given to end the edit before the user presses again.
constexpr std::chrono::milliseconds kEscapeAnswer{1000};
// How many times the main window comes over the edit window and is clicked.
constexpr int kRounds = 2;

// The user at the X server, through xdotool: the host's window belongs to
// another process. Returns what the tool printed.
QString XDo(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(int(kStep.count()))) {
        tool.kill();
        tool.waitForFinished(int(kStep.count()));
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The host's shown edit window, the one it keeps above the opener (its
// buttons and page are windows of their own); 0 when none came in time.
xcb_window_t ShownHostWindow(XDesk &desk, xcb_window_t opener)
{
    xcb_window_t window = 0;
    desk.WaitUntil(kHostStart, [&] {
        const QStringList shown = XDo({"search", "--onlyvisible", "--class", "Browserhost"}).split('\n');
        for (const QString &candidate : shown)
            if (desk.TransientFor(candidate.toUInt()) == opener)
                window = candidate.toUInt();
        return window != 0;
    });
    return window;
}

// Ends the host's process, found by its windows.
void EndHost()
{
    QSet<QString> processes;
    for (const QString &window : XDo({"search", "--class", "Browserhost"}).split('\n', Qt::SkipEmptyParts))
        processes.insert(XDo({"getwindowpid", window}));
    processes.remove(QString());
    for (const QString &process : processes)
        QProcess::execute(QStringLiteral("kill"), {process});
}

// What the user saw.
struct Seen {
    bool hostShown = false;
    bool dialogOffScreen = false;
    bool hostWithKeyboard = false;
    // Before each click the main window had the keyboard (and lay over the
    // edit window where no manager keeps that one above it); the rounds in
    // which the click brought the edit window to the front with the keyboard.
    bool mainInFront = true;
    int hostInFront = 0;
    bool ended = false;
    // Where the keyboard was and which window lay over which, when a round failed.
    QString state;
};

// The program's main window, larger than the edit window that opens over it,
// with the keyboard, and the website plug-in that opens the edit.
class WebsiteEditWindowFront : public testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "the browser host needs an X server";
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "the host's window is found and ended through xdotool";
        previous = QDir::currentPath();
        QDir::setCurrent(TestEnvironment::AppDir());
        loaded = std::make_unique<CopiedPlugin>(LUMO_PAGEMOD, "website");
        ASSERT_NE(loaded->plugin, nullptr);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        program.setGeometry(area.adjusted(40, 40, -40, -40));
        program.show();
        ASSERT_TRUE(Eventually([&] { return program.windowHandle()->isExposed(); }));
        // The operator works in it, whatever window had the keyboard before.
        desk.Sync();
        corner = desk.RootGeometry(&program).topLeft() + QPoint(30, 30);
        desk.Click(corner);
        ASSERT_TRUE(Eventually([&] { return QGuiApplication::focusWindow() == program.windowHandle(); }));
    }

    void TearDown() override
    {
        if (!previous.isEmpty())
            QDir::setCurrent(previous);
    }

    // Runs "Add website" while `user` works at the screen; what the edit made.
    std::unique_ptr<Lumo::HWebsiteResourceFile> AddWebsite(const std::function<void()> &user)
    {
        std::thread acting(user);
        std::unique_ptr<Lumo::HWebsiteResourceFile> resource(static_cast<Lumo::HWebsiteResourceFile *>(
            loaded->plugin->CreateIHResourceFile(nullptr, nullptr, QString(), 0)));
        acting.join();
        return resource;
    }

    QString previous;
    std::unique_ptr<CopiedPlugin> loaded;
    QWidget program;
    XDesk desk;
    // A part of the main window the edit window leaves free.
    QPoint corner;
};

} // namespace

TEST_F(WebsiteEditWindowFront, AClickOnTheMainWindowBringsTheEditWindowToTheFrontWithTheKeyboard)
{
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
    const xcb_window_t main = xcb_window_t(program.winId());
    const auto user = [&] {
        XDesk userDesk;
        const xcb_window_t host = ShownHostWindow(userDesk, main);
        seen.hostShown = host != 0;
        const auto state = [&] {
            return QString("focus %1, host %2, main %3, host over main %4")
                .arg(userDesk.Focus()).arg(host).arg(main).arg(userDesk.Over(host, main));
        };
        if (seen.hostShown) {
            TestPatience::Within(int(kStep.count()), [&] { return dialog != 0; });
            seen.dialogOffScreen = dialog != 0 && !userDesk.MapState(dialog);
        }
        // The edit window opens with the keyboard.
        seen.hostWithKeyboard =
            seen.hostShown && userDesk.WaitUntil(kStep, [&] { return userDesk.Focus() == host; });
        const bool managed = userDesk.ManagerRuns();
        for (int round = 0; seen.hostWithKeyboard && round < kRounds && seen.hostInFront == round; ++round) {
            // The operator brings the main window forward from elsewhere.
            userDesk.Activate(main);
            if (!userDesk.WaitUntil(kStep, [&] {
                    return userDesk.Focus() == main && (managed || userDesk.Over(main, host));
                })) {
                seen.mainInFront = false;
                seen.state = state();
                break;
            }
            // A click on a part of the main window the edit window leaves free.
            userDesk.Click(corner);
            if (userDesk.WaitUntil(kStep, [&] { return userDesk.Over(host, main) && userDesk.Focus() == host; }))
                ++seen.hostInFront;
            else
                seen.state = state();
        }
        // Escape cancels the edit where the keyboard is in the edit window.
        // Its buttons are off while its page loads and nothing outside the host
        // shows when they come on: a press that no unmap followed is repeated.
        const auto escapeDeadline = std::chrono::steady_clock::now() + kStep;
        while (seen.hostInFront == kRounds && userDesk.MapState(host)
               && std::chrono::steady_clock::now() < escapeDeadline) {
            XDo({"key", "Escape"});
            userDesk.WaitUntil(kEscapeAnswer, [&] { return !userDesk.MapState(host); });
        }
        seen.ended = seen.hostInFront == kRounds && !userDesk.MapState(host);
        // Whatever went wrong, the edit ends: a host that goes ends it.
        if (!seen.ended)
            EndHost();
    };
    const std::unique_ptr<Lumo::HWebsiteResourceFile> resource = AddWebsite(user);
    dialogs.stop();
    EXPECT_TRUE(seen.hostShown) << "the edit window shown, kept above the main window (transient for it)";
    EXPECT_TRUE(seen.hostWithKeyboard) << "the edit window opened with the keyboard";
    EXPECT_TRUE(seen.dialogOffScreen) << "the edit's dialog in the program is never on the screen";
    EXPECT_TRUE(seen.mainInFront) << "the main window took the keyboard: " << seen.state.toStdString();
    EXPECT_EQ(seen.hostInFront, kRounds) << "a click on the main window brought the edit window over it, with the "
                                            "keyboard's focus: "
                                         << seen.state.toStdString();
    EXPECT_TRUE(seen.ended) << "Escape in the edit window cancelled the edit";
    EXPECT_EQ(resource, nullptr);
}

// A manager minimises a window together with the one it is kept above: the
// edit window minimised leaves the main window on the screen with the
// keyboard, and restored, as a task bar does, it comes back above it.
TEST_F(WebsiteEditWindowFront, AMinimisedEditWindowLeavesTheMainWindowAndComesBackAboveIt)
{
    if (!desk.ManagerRuns())
        GTEST_SKIP() << "only a window manager minimises a window";
    const xcb_window_t main = xcb_window_t(program.winId());
    bool hostWithKeyboard = false, mainWithKeyboard = false, hostBackOver = false;
    QString state;
    const std::unique_ptr<Lumo::HWebsiteResourceFile> resource = AddWebsite([&] {
        XDesk userDesk;
        const xcb_window_t host = ShownHostWindow(userDesk, main);
        hostWithKeyboard = host != 0 && userDesk.WaitUntil(kStep, [&] { return userDesk.Focus() == host; });
        if (hostWithKeyboard) {
            userDesk.Minimise(host);
            mainWithKeyboard = userDesk.WaitUntil(
                kStep, [&] { return !userDesk.MapState(host) && userDesk.MapState(main) && userDesk.Focus() == main; });
            userDesk.Activate(host);
            hostBackOver = userDesk.WaitUntil(
                kStep, [&] { return userDesk.MapState(host) && userDesk.Over(host, main) && userDesk.Focus() == host; });
            state = QString("focus %1, host %2 shown %3, main %4 shown %5")
                        .arg(userDesk.Focus()).arg(host).arg(userDesk.MapState(host)).arg(main)
                        .arg(userDesk.MapState(main));
        }
        EndHost();
    });
    EXPECT_TRUE(hostWithKeyboard) << "the edit window opened with the keyboard";
    EXPECT_TRUE(mainWithKeyboard) << "the main window stays on the screen with the keyboard: " << state.toStdString();
    EXPECT_TRUE(hostBackOver) << "restored, the edit window is over it again: " << state.toStdString();
    EXPECT_EQ(resource, nullptr);
}
