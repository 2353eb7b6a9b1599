// Which window lies over which, which one has the keyboard and whose colours
// an output keeps, as the X server stacks them with no window manager running
// (a kiosk player: only the server's own order counts) and under one (a
// desktop operator's machine).
#include "D3D11TestHooks.h"
#include "FloatingWidget.h"
#include "HD3DDeputyWindows.h"
#include "HDeputyWindow.h"
#include "HScreenAddDialog.h"
#include "HScreenSplitDialog.h"
#include "ModalDialogs.h"
#include "OutputsFixtures.h"
#include "ScreenManageDialogFixtures.h"
#include "TestEnvironment.h"
#include "TestPatience.h"
#include "XDesk.h"
#include "d3d11.h"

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

// The X server's answers about the top-level windows, under a window manager
// too (its frames are the root's children then).
class XServer : public XDesk
{
public:
    // False also for a window that is gone.
    bool Mapped(xcb_window_t window) const { return MapState(window); }
    // Whether the keyboard lies with none of the widgets: neither the server's
    // focus nor the manager's active window.
    bool KeyboardAvoids(std::initializer_list<const QWidget *> widgets) const
    {
        for (const QWidget *widget : widgets) {
            const xcb_window_t id = xcb_window_t(widget->winId());
            if (Focus() == id || ActiveWindow() == id)
                return false;
        }
        return true;
    }
};

// The colormap the X server keeps for the window.
xcb_colormap_t ColormapOf(const QWidget *widget)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, xcb_window_t(widget->winId())), nullptr);
    const xcb_colormap_t colormap = attributes ? attributes->colormap : xcb_colormap_t(XCB_NONE);
    std::free(attributes);
    xcb_disconnect(connection);
    return colormap;
}

// A swap chain that has presented one frame into a native window, as the
// canvases present into theirs.
struct PresentedWindow
{
    explicit PresentedWindow(QWidget *window)
    {
        DXGI_SWAP_CHAIN_DESC desc = D3D11Test::WindowChainDesc(reinterpret_cast<HWND>(window->winId()), 64, 48);
        presented = SUCCEEDED(D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0,
                                                            D3D11_SDK_VERSION, &desc, chain.GetAddressOf(),
                                                            device.GetAddressOf(), nullptr, nullptr))
                    && SUCCEEDED(chain->Present(0, 0));
    }

    bool presented = false;
    ComPtr<IDXGISwapChain> chain;
    ComPtr<ID3D11Device> device;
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
            EXPECT_TRUE(server.KeyboardAvoids({own->outputWindow, second->outputWindow})) << "the keyboard";
            EXPECT_TRUE(server.Over(second->outputWindow, &dialog)) << "another display's output";
        }
    });
}

// A manager gives the keyboard to a new window when no other holds it, and to
// the window under a closing dialog: never to an output on the operator's display.
TEST_F(WindowStackingTest, TheMainWindowKeepsTheKeyboardWhenOutputsAreMadeAtOpeningAndAfterOK)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    XServer server;
    QWidget mainWindow;
    mainWindow.setGeometry(QGuiApplication::primaryScreen()->geometry().adjusted(40, 40, -40, -40));
    mainWindow.show();
    mainWindow.activateWindow();
    const xcb_window_t main = xcb_window_t(mainWindow.winId());
    const auto keyboardOnMain = [&] {
        return server.Focus() == main && (!server.ManagerRuns() || server.ActiveWindow() == main);
    };
    ASSERT_TRUE(QTest::qWaitFor(keyboardOnMain, TestPatience::EffectMs));

    SCOPED_TRACE("at opening");
    auto own = MakeOutput(10100, 0);
    auto second = MakeOutput(10101, 1);
    Settle();
    EXPECT_TRUE(server.Over(&mainWindow, own->outputWindow));
    EXPECT_TRUE(keyboardOnMain()) << server.Focus() << " " << server.ActiveWindow();

    SCOPED_TRACE("after OK of the screen manager, which made them again");
    ScreenDialogProbe dialog(QString(), configFile);
    QTimer::singleShot(0, &dialog, [&] {
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, TestPatience::EffectMs));
        own = MakeOutput(10102, 0);
        second = MakeOutput(10103, 1);
        dialog.findChild<QAbstractButton *>("pushButtonOK")->click();
    });
    dialog.LoadProjectAndExec(QString());
    Settle();
    EXPECT_TRUE(server.Over(&mainWindow, own->outputWindow));
    EXPECT_TRUE(server.KeyboardAvoids({own->outputWindow, second->outputWindow}))
        << server.Focus() << " " << server.ActiveWindow();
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

// A translucent menu or tool tip over windows sharing the program's colormap
// blacks them out on a server without a compositor while an output plays: so
// an output's window takes a colormap of its own at its first frame, also when
// a window manager has put it into a frame before. A window inside one of the
// program's windows, as a canvas is, keeps the colours of the window around it.
TEST_F(WindowStackingTest, AnOutputTakesAColormapOfItsOwnAndACanvasKeepsItsWindowsColours)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    QWidget mainWindow;
    mainWindow.setGeometry(QGuiApplication::primaryScreen()->geometry().adjusted(40, 40, -40, -40));
    QWidget *canvas = new QWidget(&mainWindow);
    canvas->setAttribute(Qt::WA_NativeWindow);
    canvas->setGeometry(10, 10, 64, 48);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow, TestPatience::EffectMs));
    auto own = MakeOutput(10200, 0);
    auto second = MakeOutput(10201, 1);
    Settle();

    own->UpdateFrame(0, false);
    second->UpdateFrame(0, false);
    const PresentedWindow canvasFrame(canvas);
    ASSERT_TRUE(canvasFrame.presented);
    const struct {
        const QWidget *window;
        const char *name;
        bool ownColours;
    } painted[] = {{own->outputWindow, "the output on the operator's display", true},
                   {second->outputWindow, "another display's output", true},
                   {canvas, "the canvas", false}};
    const xcb_colormap_t operators = ColormapOf(&mainWindow);
    for (const auto &window : painted) {
        SCOPED_TRACE(window.name);
        // Once the window shows the frame, the server has handled what the sink asked before it.
        const HWND handle = reinterpret_cast<HWND>(window.window->winId());
        ASSERT_TRUE(QTest::qWaitFor([&] { return D3D11Test::WindowShowsLastFrame(handle); }, TestPatience::EffectMs));
        const xcb_colormap_t colormap = ColormapOf(window.window);
        EXPECT_NE(colormap, xcb_colormap_t(XCB_NONE));
        EXPECT_EQ(colormap != operators, window.ownColours);
    }
}
