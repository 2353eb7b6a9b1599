// The website area with the real browser host: a page of a loopback server
// drawn live in a render window's area.
#include "WebsiteFixtures.h"

#include "CopiedPlugin.h"
#include "FixtureWebServer.h"
#include "HD3DWebsiteAreaUnit.h"
#include "IPCHCef.h"
#include "LookCanvasWindow.h"
#include "TestEnvironment.h"
#include "TestPatience.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/HWebsiteResourceFile.h"

#include <D3D11TestHooks.h>
#include <HUpdateTextureHandle.h>
#include <HWebsiteIPCHType.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Before the application exists. The canvas draws on the CPU: Qt's GL
// integration would only load the X server's GL driver, whose option strings
// outlive its unloading at exit and read as leaks in the sanitizer run.
const bool kNoGlIntegration = [] {
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    return true;
}();

HWND TestWindow()
{
    return reinterpret_cast<HWND>(0x5e6c);
}

// The user at the X server, through xdotool: the browser host's window belongs
// to another process. Returns what the tool printed.
QString XDo(const QStringList &arguments, int timeoutMs = TestPatience::EffectMs)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished(TestPatience::EffectMs);
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// A geometry line of "xdotool getwindowgeometry --shell": the value of `key`.
int GeometryValue(const QString &geometry, const QString &key)
{
    for (const QString &line : geometry.split('\n')) {
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1).toInt();
    }
    return 0;
}

// Places an area of the resource file in a 320 x 180 render window; true once
// the window's centre shows the colour.
bool AreaShows(const QString &lmprPath, IStagelinkPlugin *plugin, const QColor &colour)
{
    D3D11Test::KeepPresentedFrames(TestWindow());
    LookCanvasWindow window{TestWindow(), QSize(320, 180), TestEnvironment::AppDir()};
    if (window.Start() != S_OK)
        return false;
    std::unique_ptr<Lumo::IHD3DAreaUnit> unit(plugin->CreateIHD3DAreaUnit(7, QFile::encodeName(lmprPath).constData()));
    if (!unit || !window.Adopt(*unit))
        return false;
    DirectX::XMFLOAT4X4 corners(0, 0, 0, 1, 320, 0, 0, 1, 320, 180, 0, 1, 0, 180, 0, 1);
    unit->UpdateAreaSize(&corners, true, false);
    window.SetUnitItems({unit.get()});
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    const bool shown = Eventually([&] {
        window.UpdateFrame(unit->GetSysTimeNano() + 1000000000LL, false);
        return D3D11Test::LastPresentedFrame(TestWindow()).pixelColor(160, 90) == colour;
    }, 30000);
    window.SetUnitItems({});
    unit->ExitUpdateTextrueThread();
    D3D11Test::Reset();
    return shown;
}

// The addresses a host reports, in their order.
struct ReportedAddresses {
    std::mutex mutex;
    QStringList urls;

    static void Take(void *cookie, const Lumo::HWebsiteIPCHType *reply)
    {
        auto *reported = static_cast<ReportedAddresses *>(cookie);
        std::lock_guard<std::mutex> guard(reported->mutex);
        if (!reply->url.isEmpty() && reported->urls.value(reported->urls.size() - 1) != reply->url)
            reported->urls << reply->url;
    }
    QStringList Urls()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return urls;
    }
};

// Whether the host's `window` is shown.
bool Visible(const QString &window)
{
    return XDo({"search", "--onlyvisible", "--class", "Browserhost"}).split('\n').contains(window);
}

// Whether the condition comes to hold while the edit runs: false at once when
// the edit ends first.
bool WhileEditRuns(const std::atomic<bool> &editEnded, const std::function<bool()> &condition)
{
    return Eventually([&] { return editEnded || condition(); }) && !editEnded;
}

// The host's edit window once it holds the keyboard: the host's shown window
// with the focus (its page and buttons are windows of their own). Empty when
// the edit ends first or the window never comes.
QString EditWindowWithKeyboard(const std::atomic<bool> &editEnded)
{
    QString window;
    WhileEditRuns(editEnded, [&] {
        const QString focus = XDo({"getwindowfocus"});
        const QStringList shown =
            XDo({"search", "--onlyvisible", "--class", "Browserhost"}).split('\n', Qt::SkipEmptyParts);
        if (focus.isEmpty() || !shown.contains(focus))
            return false;
        window = focus;
        return true;
    });
    return editEnded ? QString() : window;
}

// The operator confirms at the host's edit window, until the window goes (OK
// stays disabled while the page loads).
void ClickOkUntilClosed(const QString &window)
{
    const QString geometry = XDo({"getwindowgeometry", "--shell", window});
    const int width = GeometryValue(geometry, "WIDTH");
    const int height = GeometryValue(geometry, "HEIGHT");
    for (int attempt = 0; attempt < 100 && Visible(window); ++attempt) {
        // OK sits left of Cancel at the window's bottom right.
        XDo({"mousemove", "--window", window, QString::number(width - 130), QString::number(height - 20), "click",
             "1"});
    }
}

// Waits for the edit window showing the page's title and confirms there.
void ConfirmWhenTitled(const QString &title)
{
    const QString window = XDo({"search", "--sync", "--onlyvisible", "--name", title}).split('\n').value(0);
    if (!window.isEmpty())
        ClickOkUntilClosed(window);
}

} // namespace

TEST(WebsiteWithBrowserhost, AnAreaWhosePageRedirectsKeepsTheLibrarysNameOnAnEditConfirmedThere)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the browser host needs an X server";
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "the user's clicks in the host's window need xdotool";
    const struct {
        const char *name;
        // The server answers the redirect only once the edit started.
        bool slow;
    } cases[] = {{"landed before the edit", false}, {"landed after the edit started", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureWebServer server;
        server.AddRedirect("/start", "/landed");
        server.AddPage("/landed", "<html><head><title>Landed</title></head><body></body></html>");
        if (c.slow)
            server.Hold("/start");
        const QString previous = QDir::currentPath();
        QDir::setCurrent(TestEnvironment::AppDir());
        D3D11Test::KeepPresentedFrames(TestWindow());
        LookCanvasWindow window{TestWindow(), QSize(320, 180), TestEnvironment::AppDir()};
        ASSERT_EQ(window.Start(), S_OK);
        const Lumo::HWebsiteResourceFile resource = SavedResource(server.Url("/start"));
        auto unit = std::make_unique<Lumo::HD3DWebsiteAreaUnit>(7, QFile::encodeName(resource.fileDes).constData());
        auto *record = static_cast<Lumo::HWebsiteResourceFile *>(unit->getIHResourceFile());
        ASSERT_TRUE(window.Adopt(*unit));
        unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(unit->Link(), nullptr);
        ReportedAddresses reported;
        unit->Link()->SetResourceInfoCallback(&ReportedAddresses::Take, &reported);
        const QString awaited = server.Url(c.slow ? "/start" : "/landed");
        ASSERT_TRUE(Eventually([&] { return reported.Urls().contains(awaited); }, TestPatience::EffectMs));
        // The operator renames the resource in the library, which writes its file.
        Lumo::HWebsiteResourceFile library;
        ASSERT_TRUE(library.Load(resource.fileDes));
        library.name = "Renamed in the library";
        ASSERT_TRUE(library.Save(resource.fileDes));

        std::thread user([] { ConfirmWhenTitled("Landed"); });
        // The edit has shown the host's window when its loop runs.
        QTimer::singleShot(0, [&] { server.Release("/start"); });
        EXPECT_EQ(unit->Edit(), -1);
        user.join();
        EXPECT_EQ(reported.Urls(), QStringList({server.Url("/start"), server.Url("/landed")}))
            << "the host reports the address it was asked for, then the one it landed on";
        Lumo::HWebsiteResourceFile onDisk;
        ASSERT_TRUE(onDisk.Load(resource.fileDes));
        EXPECT_EQ(onDisk.name.toStdString(), "Renamed in the library");
        EXPECT_EQ(onDisk.data.webSiteUrlStr, server.Url("/start")) << "the address the file held";
        EXPECT_EQ(record->name.toStdString(), "Renamed in the library");
        unit->Link()->SetResourceInfoCallback(nullptr, &reported);
        unit->ExitUpdateTextrueThread();
        QDir::setCurrent(previous);
        D3D11Test::Reset();
    }
}

TEST(WebsiteWithBrowserhost, ARenderWindowShowsTheLivePageInItsArea)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the browser host needs an X server";
    FixtureWebServer server;
    server.AddPage("/blue.html", "<html><body style='margin:0;background:#204060'></body></html>");
    // The application folder holds ./Browserhost/Browserhost, where the link looks for the host.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(TestEnvironment::AppDir());
    D3D11Test::KeepPresentedFrames(TestWindow());
    LookCanvasWindow window{TestWindow(), QSize(320, 180), TestEnvironment::AppDir()};
    ASSERT_EQ(window.Start(), S_OK);
    const Lumo::HWebsiteResourceFile resource = SavedResource(server.Url("/blue.html"));
    auto unit = std::make_unique<Lumo::HD3DWebsiteAreaUnit>(7, QFile::encodeName(resource.fileDes).constData());
    ASSERT_TRUE(window.Adopt(*unit));
    DirectX::XMFLOAT4X4 corners(0, 0, 0, 1, 320, 0, 0, 1, 320, 180, 0, 1, 0, 180, 0, 1);
    unit->UpdateAreaSize(&corners, true, false);
    window.SetUnitItems({unit.get()});
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);

    EXPECT_TRUE(Eventually([&] { return unit->GetSharedTextureHandleds()->handles[0] != nullptr; }, 30000));
    EXPECT_TRUE(Eventually([&] {
        window.UpdateFrame(unit->GetSysTimeNano() + 1000000000LL, false);
        return D3D11Test::LastPresentedFrame(TestWindow()).pixelColor(160, 90) == QColor(0x20, 0x40, 0x60);
    }, 20000));

    window.SetUnitItems({});
    unit->ExitUpdateTextrueThread();
    QDir::setCurrent(previous);
    D3D11Test::Reset();
}

TEST(WebsiteWithBrowserhost, AddWebsiteShowsTheEditWindowAndOkPlacesTheLivePage)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the browser host needs an X server";
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "the user's clicks in the host's window need xdotool";
    FixtureWebServer server;
    server.AddPage("/blue.html",
                   "<html><head><title>Blue lobby</title></head><body style='margin:0;background:#204060'></body></html>");
    const QString previous = QDir::currentPath();
    QDir::setCurrent(TestEnvironment::AppDir());
    // The host decides on the browser's sandbox itself, as it does for the operator.
    const QByteArray sandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    CopiedPlugin loaded{LUMO_PAGEMOD, "website"};
    ASSERT_NE(loaded.plugin, nullptr);

    // The user: types the address into the edit window once it has the
    // keyboard, waits for the page and confirms.
    std::atomic<bool> editEnded{false};
    bool editWindowCame = false, pageCame = false;
    std::thread user([&] {
        const QString window = EditWindowWithKeyboard(editEnded);
        editWindowCame = !window.isEmpty();
        if (!editWindowCame)
            return;
        XDo({"mousemove", "--window", window, "400", "25", "click", "1"});
        XDo({"key", "ctrl+a"});
        XDo({"type", "--delay", "5", server.Url("/blue.html")});
        XDo({"key", "Return"});
        pageCame = WhileEditRuns(editEnded, [&] { return XDo({"getwindowname", window}) == "Blue lobby"; });
        if (pageCame)
            ClickOkUntilClosed(window);
        else
            XDo({"key", "--window", window, "Escape"}); // the edit ends, and the test with it

    });
    std::unique_ptr<Lumo::HWebsiteResourceFile> resource(static_cast<Lumo::HWebsiteResourceFile *>(
        loaded.plugin->CreateIHResourceFile(nullptr, nullptr, QString(), 0)));
    editEnded = true;
    user.join();
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandbox);
    EXPECT_TRUE(editWindowCame) << "the edit window came with the keyboard";
    EXPECT_TRUE(pageCame) << "the page typed in came";
    ASSERT_NE(resource, nullptr) << "the edit was confirmed";
    EXPECT_EQ(resource->data.webSiteUrlStr, server.Url("/blue.html"));
    EXPECT_EQ(resource->name, "Blue lobby");
    ASSERT_TRUE(resource->Save(resource->fileDes));

    EXPECT_TRUE(AreaShows(resource->fileDes, loaded.plugin, QColor(0x20, 0x40, 0x60)));
    QDir::setCurrent(previous);
}

namespace {

// The host's edit window as it is shown for the edit, the first of its shown
// windows, the page's size; empty when none came.
QString ShownHostWindow()
{
    QString window;
    Eventually([&] {
        window = XDo({"search", "--onlyvisible", "--class", "Browserhost"}).split('\n').value(0);
        return GeometryValue(XDo({"getwindowgeometry", "--shell", window}), "HEIGHT") > 768;
    });
    return window;
}

// Whether the window comes to show a page titled `title`. Its title as the
// window system's name: the window's first title stays in the older property.
bool Titled(const QString &window, const QString &title)
{
    return Eventually([&] { return XDo({"getwindowname", window}) == title; });
}

// Clicks in the page until it shows `title`: a click that comes while the new
// window is still being mapped may reach no page. Each click has its while to
// take effect before the next.
bool ClickUntilTitled(const QString &window, const QString &title)
{
    return Eventually([&] {
        XDo({"mousemove", "--window", window, "500", "400", "click", "1"});
        QElapsedTimer clicked;
        clicked.start();
        while (clicked.elapsed() < 1000) {
            if (XDo({"getwindowname", window}) == title)
                return true;
        }
        return false;
    });
}

// Lets the server answer a held path, from the user's thread.
void ReleaseLater(FixtureWebServer &server, const QString &path)
{
    QMetaObject::invokeMethod(&server, [&server, path] { server.Release(path); }, Qt::QueuedConnection);
}

// An area of a resource named "Lobby page" of the server's `page`, 1024 x 768,
// placed on a render window and edited with the real host while `user` works
// at the host's window; the resource's file after the edit. Given
// `focusBack`, it tells whether the program's window, where the operator
// worked before the edit, has the keyboard focus again once the edit ended.
Lumo::HWebsiteResourceFile AreaEditedBy(const FixtureWebServer &server, const char *page,
                                        const std::function<void()> &user, bool *focusBack = nullptr)
{
    Lumo::HWebsiteResourceFile onDisk;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(TestEnvironment::AppDir());
    D3D11Test::KeepPresentedFrames(TestWindow());
    LookCanvasWindow window{TestWindow(), QSize(320, 180), TestEnvironment::AppDir()};
    EXPECT_EQ(window.Start(), S_OK);
    const Lumo::HWebsiteResourceFile resource = SavedResource(server.Url(page), 1024, 768);
    auto unit = std::make_unique<Lumo::HD3DWebsiteAreaUnit>(7, QFile::encodeName(resource.fileDes).constData());
    EXPECT_TRUE(window.Adopt(*unit));
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    ReportedAddresses reported;
    if (unit->Link()) {
        unit->Link()->SetResourceInfoCallback(&ReportedAddresses::Take, &reported);
        EXPECT_TRUE(Eventually([&] { return !reported.Urls().isEmpty(); }, TestPatience::EffectMs));
        // The operator worked in the program's own window last, after the host's start.
        QWidget program;
        program.show();
        EXPECT_TRUE(Eventually([&] { return program.windowHandle()->isExposed(); }));
        XDo({"windowfocus", "--sync", QString::number(program.winId())});
        EXPECT_TRUE(Eventually([&] { return QGuiApplication::focusWindow() == program.windowHandle(); }));
        std::thread acting(user);
        EXPECT_EQ(unit->Edit(), -1);
        acting.join();
        if (focusBack)
            *focusBack = Eventually([&] { return XDo({"getwindowfocus"}) == QString::number(program.winId()); });
        unit->Link()->SetResourceInfoCallback(nullptr, &reported);
        EXPECT_TRUE(onDisk.Load(resource.fileDes));
    } else {
        ADD_FAILURE() << "the area started no host";
    }
    unit->ExitUpdateTextrueThread();
    QDir::setCurrent(previous);
    D3D11Test::Reset();
    return onDisk;
}

bool CanDriveTheHost()
{
    return QGuiApplication::platformName() == QLatin1String("xcb")
           && !QStandardPaths::findExecutable("xdotool").isEmpty();
}

} // namespace

// The page moves itself once the test lets its server answer, to another page
// or within it. Without an act of the operator OK keeps the library's name and
// the file's address; after a click, though it led nowhere, OK stores the page
// where it stands, as the edit window shows it.
TEST(WebsiteWithBrowserhost, APagesOwnMoveIsStoredOnOkOnlyAfterAnActOfTheOperator)
{
    if (!CanDriveTheHost())
        GTEST_SKIP() << "the operator at the host's window needs an X server and xdotool";
    struct Case {
        const char *name;
        const char *move;
        const char *movedTitle;
        const char *moved;
        bool clicked;
    };
    const Case cases[] = {
        {"to another page, untouched", "location.href = '/landed'", "Landed", "/landed", false},
        {"within the page, untouched", "location.hash = 'later'", "Moved on", "/moving#later", false},
        {"to another page after a click", "location.href = '/landed'", "Landed", "/landed", true},
        {"within the page after a click", "location.hash = 'later'", "Moved on", "/moving#later", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureWebServer server;
        server.AddPage("/landed", "<html><head><title>Landed</title></head><body></body></html>");
        // The page moves once the test lets the server answer "/go".
        server.Hold("/go");
        server.AddPage("/moving", QByteArray("<html><head><title>Moving</title></head><body style='margin:0;"
                                             "height:2000px' onclick=\"setTimeout(function() { document.title = 'Clicked'; }, 0)\""
                                             " onhashchange="
                                             "\"document.title = 'Moved on'\"><script>fetch('/go').then(function() {")
                                      + c.move + "; });</script></body></html>");
        const Lumo::HWebsiteResourceFile onDisk = AreaEditedBy(server, "/moving", [&] {
            const QString window = ShownHostWindow();
            if (!Titled(window, "Moving"))
                return ClickOkUntilClosed(window);
            if (c.clicked) {
                XDo({"mousemove", "--window", window, "500", "400", "click", "1"});
                Titled(window, "Clicked");
            }
            ReleaseLater(server, "/go");
            Titled(window, c.movedTitle);
            ClickOkUntilClosed(window);
        });
        EXPECT_EQ(onDisk.name.toStdString(), c.clicked ? c.movedTitle : "Lobby page");
        EXPECT_EQ(onDisk.data.webSiteUrlStr, server.Url(c.clicked ? c.moved : "/moving"));
    }
}

// The operator clicks a button whose page comes a moment later, from a timer
// or once the page's request is answered: OK stores that page and its name.
TEST(WebsiteWithBrowserhost, APageAClickLeadsToAMomentLaterIsStoredOnOk)
{
    if (!CanDriveTheHost())
        GTEST_SKIP() << "the operator at the host's window needs an X server and xdotool";
    struct Case {
        const char *name;
        const char *onClick;
        const char *reached;
    };
    const Case cases[] = {
        {"a move 50 ms later", "setTimeout(function() { location.href = '/result?city=2'; }, 50)", "/result?city=2"},
        {"a search that fetches, then goes to its results",
         "fetch('/found').then(function(r) { return r.text(); }).then(function(city) {"
         " location.href = '/result?city=' + city; })",
         "/result?city=2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureWebServer server;
        server.AddPage("/result", "<html><head><title>Result</title></head><body></body></html>");
        server.AddPage("/found", "2");
        server.AddPage("/button", QByteArray("<html><head><title>Button</title></head><body style='margin:0'>"
                                             "<button style='display:block;width:100%;height:700px' onclick=\"")
                                      + c.onClick + "\">go</button></body></html>");
        const Lumo::HWebsiteResourceFile onDisk = AreaEditedBy(server, "/button", [&] {
            const QString window = ShownHostWindow();
            if (Titled(window, "Button"))
                ClickUntilTitled(window, "Result");
            ClickOkUntilClosed(window);
        });
        EXPECT_EQ(onDisk.data.webSiteUrlStr, server.Url(c.reached));
        EXPECT_EQ(onDisk.name.toStdString(), "Result");
    }
}

// Return typed in a page's field sends its form, as in any browser: the form's
// page is the one OK stores.
TEST(WebsiteWithBrowserhost, ReturnInAPagesFieldSendsItsFormAndOkStoresTheFormsPage)
{
    if (!CanDriveTheHost())
        GTEST_SKIP() << "the operator at the host's window needs an X server and xdotool";
    FixtureWebServer server;
    server.AddPage("/field", "<html><head><title>Field</title></head><body style='margin:0'><form action='/result'>"
                             "<input name='city' style='display:block;width:100%;height:700px'></form></body></html>");
    server.AddPage("/result", "<html><head><title>Result</title></head><body></body></html>");
    const Lumo::HWebsiteResourceFile onDisk = AreaEditedBy(server, "/field", [&] {
        const QString window = ShownHostWindow();
        if (Titled(window, "Field")) {
            XDo({"mousemove", "--window", window, "500", "400", "click", "1"});
            XDo({"type", "2"});
            XDo({"key", "Return"});
            Titled(window, "Result");
        }
        ClickOkUntilClosed(window);
    });
    EXPECT_EQ(onDisk.data.webSiteUrlStr, server.Url("/result?city=2"));
    EXPECT_EQ(onDisk.name.toStdString(), "Result");
}

// Without a window manager too, the host's edit window has the X server's
// keyboard focus as it opens: Ctrl+Return confirms without a click; and the
// program's window has it back once the edit ended.
TEST(WebsiteWithBrowserhost, TheEditWindowOpensWithTheKeyboardFocusInTheHost)
{
    if (!CanDriveTheHost())
        GTEST_SKIP() << "the operator at the host's window needs an X server and xdotool";
    FixtureWebServer server;
    server.AddPage("/page", "<html><head><title>Focus page</title></head><body></body></html>");
    bool focusedInHost = false;
    bool endedByKeys = false;
    bool focusBack = false;
    AreaEditedBy(server, "/page", [&] {
        const QString window = ShownHostWindow();
        const QString host = XDo({"getwindowpid", window});
        focusedInHost = !host.isEmpty() && Eventually([&] {
            return XDo({"getwindowpid", XDo({"getwindowfocus"})}) == host;
        });
        // OK is off while the page loads.
        for (int attempt = 0; attempt < 100 && !endedByKeys; ++attempt) {
            XDo({"key", "ctrl+Return"});
            endedByKeys = !Visible(window);
        }
        ClickOkUntilClosed(window);
    }, &focusBack);
    EXPECT_TRUE(focusedInHost);
    EXPECT_TRUE(endedByKeys);
    EXPECT_TRUE(focusBack);
}
