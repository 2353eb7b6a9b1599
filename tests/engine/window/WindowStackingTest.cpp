// Which window lies over which, as the X server stacks them with no window
// manager running, as on a kiosk player: only the server's own order counts.
#include "FloatingWidget.h"
#include "HD3DDeputyWindows.h"
#include "HDeputyWindow.h"
#include "HScreenAddDialog.h"
#include "HScreenSplitDialog.h"
#include "ModalDialogs.h"
#include "ScreenManageDialogFixtures.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <wrl/client.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using Microsoft::WRL::ComPtr;

namespace {

const char kPrimary[] = "\\\\.\\DISPLAY1";
const char kSecond[] = "\\\\.\\DISPLAY2";

bool OnX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The X server's answers about the top-level windows.
class XServer
{
public:
    XServer()
        : connection(xcb_connect(nullptr, nullptr))
    {
    }
    ~XServer() { xcb_disconnect(connection); }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // The root's children from the bottom up.
    std::vector<xcb_window_t> Stack() const
    {
        std::vector<xcb_window_t> order;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
        if (!tree)
            return order;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        order.assign(children, children + xcb_query_tree_children_length(tree));
        free(tree);
        return order;
    }

    // How many windows lie under the widget's; -1 when it is not among the root's children.
    int Height(const QWidget *widget) const
    {
        const std::vector<xcb_window_t> order = Stack();
        const auto at = std::find(order.begin(), order.end(), xcb_window_t(widget->winId()));
        return at == order.end() ? -1 : int(at - order.begin());
    }

    bool Over(const QWidget *upper, const QWidget *lower) const
    {
        const int up = Height(upper), down = Height(lower);
        return up >= 0 && down >= 0 && up > down;
    }

    // False also for a window that is gone.
    bool Mapped(xcb_window_t window) const
    {
        xcb_get_window_attributes_reply_t *reply =
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
        const bool mapped = reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
        free(reply);
        return mapped;
    }

    xcb_window_t Focus() const
    {
        xcb_get_input_focus_reply_t *reply =
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
        free(reply);
        return focus;
    }

private:
    xcb_connection_t *connection;
};

// A deputy output made in the test's application folder.
class Output : public Lumo::HD3DDeputyWindows
{
public:
    explicit Output(int id)
        : HD3DDeputyWindows(nullptr, id, TestEnvironment::AppDir())
    {
    }
    using HD3DDeputyWindows::outputWindow;
};

DXGI_OUTPUT_DESC OutputDesc(int index)
{
    DXGI_OUTPUT_DESC desc = {};
    ComPtr<IDXGIFactory> factory;
    ComPtr<IDXGIAdapter> adapter;
    ComPtr<IDXGIOutput> output;
    if (SUCCEEDED(CreateDXGIFactory(__uuidof(IDXGIFactory), reinterpret_cast<void **>(factory.GetAddressOf())))
        && SUCCEEDED(factory->EnumAdapters(0, adapter.GetAddressOf()))
        && SUCCEEDED(adapter->EnumOutputs(UINT(index), output.GetAddressOf())))
        output->GetDesc(&desc);
    return desc;
}

// Started as the engine starts it: on the primary display it is the operator's own.
std::unique_ptr<Output> MakeOutput(int id, int index)
{
    auto output = std::make_unique<Output>(id);
    const DXGI_OUTPUT_DESC desc = OutputDesc(index);
    EXPECT_TRUE(output->Init(nullptr, &desc));
    EXPECT_EQ(output->Start(nullptr, false, index == 0), S_OK);
    return output;
}

class WindowStackingTest : public ScreenDialogTest
{
protected:
    void SetUp() override
    {
        const QRect primary = QGuiApplication::primaryScreen()->geometry();
        Prepare({{kPrimary, primary, true}, {kSecond, QRect(primary.right() + 1, 0, 320, 240), false}},
                "window-stacking-");
    }

    // Every request so far has reached the server and its answers are in.
    static void Settle()
    {
        QCoreApplication::processEvents();
        XServer().Focus();
        QCoreApplication::processEvents();
    }

    // Runs the screen manager, doing `inside` once it shows.
    static int Run(ScreenDialogProbe &dialog, const QString &projectFile, const std::function<void()> &inside)
    {
        QTimer::singleShot(0, &dialog, [&] {
            QCoreApplication::sendPostedEvents();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, TestPatience::EffectMs));
            inside();
            dialog.findChild<QAbstractButton *>("pushButtonCancel")->click();
        });
        return dialog.LoadProjectAndExec(projectFile);
    }
};

} // namespace

TEST_F(WindowStackingTest, AnOutputOnTheOperatorsDisplayStaysUnderTheMainWindowAndTheScreenManager)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    QWidget mainWindow;
    mainWindow.setGeometry(QGuiApplication::primaryScreen()->geometry().adjusted(40, 40, -40, -40));
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow, TestPatience::EffectMs));
    QApplication::setActiveWindow(&mainWindow);
    ScreenDialogProbe dialog(QString(), configFile);
    Run(dialog, QString(), [&] {
        XServer server;
        std::unique_ptr<Output> second;
        for (int made = 1; made <= 3; ++made) {
            SCOPED_TRACE(made);
            // Each "Application" makes the outputs again.
            auto own = MakeOutput(10000 + 2 * made, 0);
            second = MakeOutput(10001 + 2 * made, 1);
            Settle();
            ASSERT_TRUE(own->outputWindow->isVisible());
            EXPECT_TRUE(server.Over(&mainWindow, own->outputWindow)) << "the main window";
            EXPECT_TRUE(server.Over(&dialog, own->outputWindow)) << "the screen manager";
            EXPECT_NE(server.Focus(), xcb_window_t(own->outputWindow->winId())) << "the keyboard";
            EXPECT_NE(server.Focus(), xcb_window_t(second->outputWindow->winId())) << "the keyboard";
            EXPECT_TRUE(server.Over(second->outputWindow, &dialog)) << "another display's output";
        }
    });
}

TEST_F(WindowStackingTest, TheScreenManagersDialogsOpenOverItAndTakeTheKeyboard)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    ScreenDialogProbe dialog(QString(), configFile);
    // Each dialog already shown once, so its window exists under the screen manager's.
    struct Case {
        const char *name;
        QDialog *shown;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"create screen", &dialog.screenSplitDialog_, [&] { dialog.CustomSplit(); }},
        {"add display port", dialog.screenAddDialog_, [&] { dialog.AddDisplayPort(); }},
    };
    for (const Case &c : cases) {
        c.shown->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.shown, TestPatience::EffectMs));
        c.shown->hide();
    }
    Run(dialog, QString(), [&] {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            bool over = false, keyboard = false;
            QTimer::singleShot(0, c.shown, [&] {
                XServer server;
                // Raised and given the keyboard once it shows, not at once.
                over = QTest::qWaitFor([&] { return server.Over(c.shown, &dialog); }, TestPatience::EffectMs);
                keyboard = QTest::qWaitFor([&] { return server.Focus() == xcb_window_t(c.shown->winId()); },
                                           TestPatience::EffectMs);
                c.shown->reject();
            });
            c.open();
            EXPECT_TRUE(over);
            EXPECT_TRUE(keyboard);
        }
    });
}

TEST_F(WindowStackingTest, NoDisplayLabelOutlivesTheScreenManagerHoweverItEnds)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    struct Case {
        const char *name;
        std::function<void(ScreenDialogProbe &)> end;
    };
    const auto click = [](const char *button) {
        return [button](ScreenDialogProbe &dialog) { dialog.findChild<QAbstractButton *>(button)->click(); };
    };
    const Case cases[] = {
        {"OK", click("pushButtonOK")},
        {"Cancel", click("pushButtonCancel")},
        {"the close button", click("closeBtn")},
        {"Application, Escape, then Cancel",
         [](ScreenDialogProbe &dialog) {
             dialog.findChild<QAbstractButton *>("pushButton_Application")->click();
             QTest::keyClick(&dialog, Qt::Key_Escape);
             dialog.findChild<QAbstractButton *>("pushButtonCancel")->click();
         }},
    };
    const QString file = folder + "/show.lmpp";
    ScreenDialogProbe dialog(file, configFile);
    ASSERT_EQ(dialog.floatingLabels_.size(), 1);
    const xcb_window_t label = xcb_window_t(dialog.floatingLabels_[0]->winId());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool shown = false;
        QTimer::singleShot(0, &dialog, [&] {
            QCoreApplication::sendPostedEvents();
            auto *tip = dialog.findChild<QToolButton *>("toolButton_ScreenTip");
            if (!tip->isChecked())
                tip->click();
            shown = QTest::qWaitFor([&] { return XServer().Mapped(label); }, TestPatience::EffectMs);
            c.end(dialog);
        });
        dialog.LoadProjectAndExec(file);
        EXPECT_TRUE(shown);
        Settle();
        EXPECT_FALSE(XServer().Mapped(label));
        EXPECT_FALSE(dialog.tipTimer_.isActive());
    }

    SCOPED_TRACE("the program's exit, which deletes the screen manager");
    auto open = std::make_unique<ScreenDialogProbe>(file, configFile);
    open->show();
    open->findChild<QToolButton *>("toolButton_ScreenTip")->click();
    const xcb_window_t openLabel = xcb_window_t(open->floatingLabels_[0]->winId());
    ASSERT_TRUE(QTest::qWaitFor([&] { return XServer().Mapped(openLabel); }, TestPatience::EffectMs));
    open.reset();
    Settle();
    EXPECT_FALSE(XServer().Mapped(openLabel));
}
