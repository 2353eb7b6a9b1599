#include "BrowserTestSupport.h"
#include "FixtureWebServer.h"
#include "HBrowserHostStartup.h"
#include "HCefBrowserWidget.h"
#include "HEditWebsiteWidget.h"
#include "HostLinkListener.h"
#include "TestTimers.h"

#include <CefCommandLine.h>
#include <CefRuntime.h>
#include <HBaseIPCType.h>
#include <HIPCWebShow.h>
#include <HLinkToken.h>
#include <HWebsiteWebPageSizeType.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

using BrowserTestSupport::WaitUntil;

namespace {

const char kToken[] = "widget-test-token";

// The debug lines written while it lives.
class DebugLines
{
public:
    DebugLines() { s_previous = qInstallMessageHandler(&DebugLines::Keep); }
    ~DebugLines()
    {
        qInstallMessageHandler(s_previous);
        s_lines.clear();
    }
    int Count(const QString &text) const { return s_lines.filter(text).size(); }

private:
    static void Keep(QtMsgType, const QMessageLogContext &, const QString &line) { s_lines << line; }
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

QRgb IconPixel(const QIcon &icon)
{
    return icon.pixmap(20, 20).toImage().pixel(10, 10);
}

QByteArray RedIconPng()
{
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    return png;
}

class HEditWebsiteWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!BrowserTestSupport::HasWindows())
            GTEST_SKIP() << "needs an X server";
        qputenv(Lumo::HLinkToken::EnvironmentName(), kToken);
        MakeWindow();
    }

    void MakeWindow()
    {
        window = BrowserTestSupport::EditWindowIn(folder.path(), [this] { ++endings; });
    }

    void CloseWindow()
    {
        window.reset();
        // The closed browser hands its view to deleteLater; no test leaves it for the next, or for the end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The screen's area for windows.
    static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The window of `windowSize` as it fits that area.
    static QSize Fitted(QSize windowSize) { return windowSize.boundedTo(Available().size()); }
    // Where the child lies on the screen.
    static QRect OnScreen(const QWidget *child) { return QRect(child->mapToGlobal(QPoint()), child->size()); }
    static std::string Text(const QRect &r)
    {
        return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    }

    // The plug-in shows the window; true once it is on the screen at `windowSize`.
    bool ShownAt(HostLinkListener &plugin, QSize windowSize)
    {
        plugin.Send(Lumo::HIPCWebShow(true));
        return WaitUntil([&] {
            return window->isVisible() && window->windowHandle()->isExposed() && window->size() == windowSize;
        });
    }

    // The page size the window reports to the plug-in once its resize has settled:
    // the resize timer has run, and the plug-in's resource request is answered
    // after what the timer sent.
    QSize ReportedPageSize(HostLinkListener &plugin)
    {
        if (!TestTimers::RunTimersDueWithin(525))
            return QSize();
        const int before = plugin.Pieces(Lumo::HBaseIPCType::WebsiteResource).size();
        plugin.Send(Lumo::HWebsiteIPCHType());
        if (!WaitUntil([&] { return plugin.Pieces(Lumo::HBaseIPCType::WebsiteResource).size() > before; }))
            return QSize();
        Lumo::HWebsiteIPCHType record;
        record.FromJson(plugin.Pieces(Lumo::HBaseIPCType::WebsiteResource).last());
        return QSize(record.resolutionWidth, record.resolutionHeight);
    }

    // The page has loaded, as the window's debug lines tell: from then on no
    // reload of the window's own (full progress without a load end within half
    // a second, which a busy machine may bring) takes the buttons away.
    bool LoadEnded(const DebugLines &lines) { return WaitUntil([&] { return lines.Count("===LoadEndSlot") >= 1; }); }

    // The operator confirms with OK, a click on the top-level window.
    bool ConfirmedWithOk()
    {
        auto *buttons = Child<QDialogButtonBox>("buttonBox");
        if (!WaitUntil([&] { return buttons->isEnabled(); }))
            return false;
        QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          ok->mapTo(window.get(), ok->rect().center()));
        return !window->isVisible();
    }

    void TearDown() override { CloseWindow(); }

    template <class T>
    T *Child(const char *name) const
    {
        return window->findChild<T *>(name);
    }

    QWidget *BrowserWidget() const { return Child<QWidget>("browserwidget"); }

    // The operator clicks the child widget's centre, on the top-level window.
    void ClickOn(QWidget *child)
    {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          child->mapTo(window.get(), child->rect().center()));
    }

    // The operator types an address into the address line and presses Return.
    void TypeAddress(const QString &url)
    {
        ClickOn(Child<QLineEdit>("urlText"));
        QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : url)
            QTest::keyClick(window->windowHandle(), c.toLatin1());
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    }

    // The window shows the page at `url` with `title`, as it reports it.
    bool Shows(const QString &url, const QString &title)
    {
        return WaitUntil([&] {
            const Lumo::HWebsiteIPCHType info = window->ResourceInfo();
            return info.url == url && info.name == title;
        });
    }

    // Pages that go elsewhere by themselves, and where they arrive.
    void AddMovingPages()
    {
        server.AddPage("/landed", "<html><head><title>Landed</title></head><body></body></html>");
        server.AddRedirect("/start", "/landed");
        server.AddPage("/refresh", "<html><head><title>Refresh</title>"
                                   "<meta http-equiv='refresh' content='0;url=/landed'></head><body></body></html>");
        server.AddPage("/script", Moving("Script", "location.href = '/landed'"));
        server.AddPage("/spa", Moving("Spa", "history.replaceState(null, '', '/spa/home')"));
        server.AddPage("/pushed", Moving("Pushed", "history.pushState(null, '', '/pushed/home')"));
        server.AddPage("/hash", Moving("Hash", "location.hash = '#/home'"));
    }

    // A page that runs `move` once it has loaded, then names itself "Moved".
    static QByteArray Moving(const char *title, const char *move)
    {
        return QByteArray("<html><head><title>") + title + "</title></head><body><script>"
               "window.onload = function() { setTimeout(function() { " + move + "; document.title = 'Moved'; }, 50); };"
               "</script></body></html>";
    }

    FixtureWebServer server;
    QTemporaryDir folder;
    std::unique_ptr<HEditWebsiteWidget> window;
    int endings = 0;
};

} // namespace

TEST_F(HEditWebsiteWidgetTest, OpenClampsThePageAndAddsTheWindowFrame)
{
    server.AddPage("/page.html", "<html><body>page</body></html>");
    window->OpenWebsite(server.Url("/page.html"), 4000, 300);
    const Lumo::HWebsiteIPCHType info = window->ResourceInfo();
    EXPECT_EQ(info.resolutionWidth, 3840);
    EXPECT_EQ(info.resolutionHeight, 600);
    EXPECT_EQ(info.width, 3842);
    EXPECT_EQ(info.height, 687);
    EXPECT_EQ(BrowserWidget()->size(), QSize(3840, 600));
    EXPECT_EQ(window->size(), Fitted(QSize(3842, 687)));
    EXPECT_EQ(window->windowTitle(), server.Url("/page.html"));

    window->DispatchHostMessage(Lumo::HIPCFrameCodec::Encode(Lumo::HWebsiteWebPageSizeType(1280, 720)));
    ASSERT_TRUE(WaitUntil([&] { return BrowserWidget()->size() == QSize(1280, 720); }));
    EXPECT_EQ(window->size(), QSize(1282, 807));
    EXPECT_EQ(window->ResourceInfo().width, 1282);
    EXPECT_EQ(window->ResourceInfo().height, 807);
}

// On a placed area the plug-in asks its running host for the page size and shows
// the window for each edit; what it stores after OK it asks for the next time.
// The window fits the screen, a larger page scrolls in it at its own size, and
// it opens with the keyboard's focus, also after the operator moved it up off
// the screen to reach its buttons.
TEST_F(HEditWebsiteWidgetTest, ThePageSizeAskedForIsReportedEditAfterEdit)
{
    server.AddPage("/page.html", "<html><body>page</body></html>");
    HostLinkListener plugin(kToken);
    ASSERT_TRUE(BrowserTestSupport::Linked(*window, plugin));
    DebugLines lines;
    window->OpenWebsite(server.Url("/page.html"), 1024, 768);
    ASSERT_TRUE(LoadEnded(lines));
    auto *buttons = Child<QDialogButtonBox>("buttonBox");
    auto *area = Child<QScrollArea>("pageArea");
    ASSERT_NE(area, nullptr);
    for (const QSize page : {QSize(1920, 1080), QSize(3840, 2160)}) {
        QSize stored = page;
        for (int edit = 1; edit <= 2; ++edit) {
            SCOPED_TRACE(testing::Message() << page.width() << " x " << page.height() << ", edit " << edit);
            plugin.Send(Lumo::HWebsiteWebPageSizeType(stored.width(), stored.height()));
            ASSERT_TRUE(ShownAt(plugin, Fitted(page + QSize(2, 87))));
            EXPECT_TRUE(Available().contains(window->frameGeometry())) << Text(window->frameGeometry());
            for (QWidget *part : {static_cast<QWidget *>(Child<QLineEdit>("urlText")),
                                  static_cast<QWidget *>(buttons->button(QDialogButtonBox::Ok)),
                                  static_cast<QWidget *>(buttons->button(QDialogButtonBox::Cancel))}) {
                EXPECT_TRUE(part->isVisible()) << part->objectName().toStdString();
                EXPECT_TRUE(Available().contains(OnScreen(part))) << Text(OnScreen(part));
            }
            // The window system's keyboard focus is in the window.
            ASSERT_TRUE(WaitUntil([&] { return QGuiApplication::focusWindow() == window->windowHandle(); }));
            stored = ReportedPageSize(plugin);
            EXPECT_EQ(stored, page);
            EXPECT_EQ(BrowserWidget()->size(), page);
            EXPECT_EQ(area->horizontalScrollBar()->maximum(), qMax(0, page.width() - area->viewport()->width()));
            EXPECT_EQ(area->verticalScrollBar()->maximum(), qMax(0, page.height() - area->viewport()->height()));
            if (edit == 1) {
                // Moved up, its address line off the screen, then confirmed by a click.
                const QPoint up(window->x(), Available().top() - 300);
                window->windowHandle()->setPosition(up);
                ASSERT_TRUE(WaitUntil([&] { return window->pos() == up; }));
                ASSERT_TRUE(ConfirmedWithOk());
                continue;
            }
            // The keys reach the window without a click in it.
            ASSERT_TRUE(WaitUntil([&] { return buttons->isEnabled(); }));
            ASSERT_TRUE(WaitUntil([&] { return QGuiApplication::focusWindow() == window->windowHandle(); }));
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return, Qt::ControlModifier);
            EXPECT_FALSE(window->isVisible());
        }
    }
}

// The keys of a dialog end the edit wherever the focus is, and a key the page
// may take does not.
TEST_F(HEditWebsiteWidgetTest, EscapeCancelsAndCtrlReturnConfirmsWhereverTheFocusIs)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *focus;
        int ending; // the message that ends the edit; 0 while it goes on
    };
    const Case cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, "urlText", Lumo::HBaseIPCType::WebClose},
        {Qt::Key_Escape, Qt::NoModifier, "browserwidget", Lumo::HBaseIPCType::WebClose},
        {Qt::Key_Return, Qt::ControlModifier, "urlText", Lumo::HBaseIPCType::WebOk},
        {Qt::Key_Return, Qt::ControlModifier, "browserwidget", Lumo::HBaseIPCType::WebOk},
        {Qt::Key_Return, Qt::NoModifier, "browserwidget", 0},
    };
    server.AddPage("/page.html", "<html><body>page</body></html>");
    HostLinkListener plugin(kToken);
    ASSERT_TRUE(BrowserTestSupport::Linked(*window, plugin));
    DebugLines lines;
    window->OpenWebsite(server.Url("/page.html"), 1920, 1080);
    ASSERT_TRUE(LoadEnded(lines));
    auto *buttons = Child<QDialogButtonBox>("buttonBox");
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << QKeySequence(c.key | int(c.modifiers)).toString().toStdString() << " in "
                                        << c.focus);
        ASSERT_TRUE(ShownAt(plugin, Fitted(QSize(1922, 1167))));
        ASSERT_TRUE(WaitUntil([&] { return buttons->isEnabled(); }));
        QWidget *target = Child<QWidget>(c.focus);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          target->mapTo(window.get(), target->rect().center()));
        ASSERT_EQ(window->focusWidget(), target);
        const int oks = plugin.Pieces(Lumo::HBaseIPCType::WebOk).size();
        const int closes = plugin.Pieces(Lumo::HBaseIPCType::WebClose).size();

        QTest::keyClick(window->windowHandle(), c.key, c.modifiers);
        if (c.ending == 0) {
            EXPECT_TRUE(window->isVisible());
            continue;
        }
        ASSERT_FALSE(window->isVisible());
        const int before = c.ending == Lumo::HBaseIPCType::WebOk ? oks : closes;
        ASSERT_TRUE(WaitUntil([&] { return plugin.Pieces(c.ending).size() > before; }));
        EXPECT_EQ(plugin.Pieces(Lumo::HBaseIPCType::WebOk).size() + plugin.Pieces(Lumo::HBaseIPCType::WebClose).size(),
                  oks + closes + 1);
    }
}

TEST_F(HEditWebsiteWidgetTest, TheButtonsToolTipsNameTheirKeys)
{
    struct Case {
        const char *language;
        const char *ok;
        const char *cancel;
    };
    const Case cases[] = {{"en", "OK (Ctrl+Return)", "Cancel (Esc)"}, {"zh_CN", "确定 (Ctrl+Return)", "取消 (Esc)"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        window->SetLanguage(c.language);
        window->OpenWebsite("about:blank", 800, 600);
        auto *buttons = Child<QDialogButtonBox>("buttonBox");
        EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->toolTip(), QString::fromUtf8(c.ok));
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->toolTip(), QString::fromUtf8(c.cancel));
    }
}

// A host of its own opens with the stored page size and reports it unchanged;
// an operator's resize of the window changes what shows of the page, not its size.
TEST_F(HEditWebsiteWidgetTest, AnOpenedPageKeepsItsSizeWhateverTheWindowsSize)
{
    server.AddPage("/page.html", "<html><body>page</body></html>");
    HostLinkListener plugin(kToken);
    ASSERT_TRUE(BrowserTestSupport::Linked(*window, plugin));
    window->OpenWebsite(server.Url("/page.html"), 1920, 1080);
    ASSERT_TRUE(ShownAt(plugin, Fitted(QSize(1922, 1167))));
    ASSERT_EQ(ReportedPageSize(plugin), QSize(1920, 1080));

    window->windowHandle()->resize(1402, 887);
    ASSERT_TRUE(WaitUntil([&] { return window->size() == QSize(1402, 887); }));
    EXPECT_EQ(ReportedPageSize(plugin), QSize(1920, 1080));
    EXPECT_EQ(BrowserWidget()->size(), QSize(1920, 1080));
    auto *area = Child<QScrollArea>("pageArea");
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 1920 - area->viewport()->width());
}

// The page the window was opened with is never the operator's, wherever it
// or its server takes the browser.
TEST_F(HEditWebsiteWidgetTest, APageThatMovesByItselfIsNoPageTheOperatorAskedFor)
{
    AddMovingPages();
    const struct {
        const char *path;
        const char *arrival;
        const char *title;
    } cases[] = {
        {"/start", "/landed", "Landed"}, {"/refresh", "/landed", "Landed"}, {"/script", "/landed", "Landed"},
        {"/spa", "/spa/home", "Moved"},  {"/pushed", "/pushed/home", "Moved"}, {"/hash", "/hash#/home", "Moved"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        MakeWindow();
        window->OpenWebsite(server.Url(c.path), 800, 600);
        window->show();
        ASSERT_TRUE(Shows(server.Url(c.arrival), c.title));
        EXPECT_EQ(window->ResourceInfo().askedUrl.toStdString(), "");
        CloseWindow();
    }
}

// After the operator's act the report asks for the page the address line shows.
TEST_F(HEditWebsiteWidgetTest, APageTheOperatorGoesToIsReportedAsTheAddressLineShowsIt)
{
    AddMovingPages();
    server.AddPage("/links", "<html><head><title>Links</title></head><body style='margin:0'>"
                             "<a href='/start' style='display:block;width:100%;height:600px'>on</a></body></html>");
    window->OpenWebsite(server.Url("/links"), 800, 600);
    window->show();
    ASSERT_TRUE(WaitUntil([&] { return window->windowHandle()->isExposed(); }));
    ASSERT_TRUE(Shows(server.Url("/links"), "Links"));
    EXPECT_EQ(window->ResourceInfo().askedUrl.toStdString(), "");

    auto *line = Child<QLineEdit>("urlText");
    ClickOn(BrowserWidget());
    ASSERT_TRUE(Shows(server.Url("/landed"), "Landed")) << "a link followed, sent on by its server";
    ASSERT_TRUE(WaitUntil([&] { return line->text() == server.Url("/landed"); }));
    EXPECT_EQ(window->ResourceInfo().askedUrl, line->text());

    TypeAddress(server.Url("/spa"));
    ASSERT_TRUE(Shows(server.Url("/spa/home"), "Moved")) << "a typed page that moves itself";
    ASSERT_TRUE(WaitUntil([&] { return line->text() == server.Url("/spa/home"); }));
    EXPECT_EQ(window->ResourceInfo().askedUrl, line->text());

    ClickOn(Child<QPushButton>("backBtn"));
    ASSERT_TRUE(Shows(server.Url("/landed"), "Landed")) << "back";
    ASSERT_TRUE(WaitUntil([&] { return line->text() == server.Url("/landed"); }));
    EXPECT_EQ(window->ResourceInfo().askedUrl, line->text());
}

TEST_F(HEditWebsiteWidgetTest, ANonNumericWidthOpensTheNarrowestPage)
{
    const HBrowserHostArguments values =
        HBrowserHostArguments::Read({"Browserhost", "about:blank", "id", "t.png", "f.ico", "7", "cfg", "wide", "700", "en"});
    EXPECT_EQ(values.width, 0);
    window->OpenWebsite(values.url, values.width, values.height);
    EXPECT_EQ(window->ResourceInfo().resolutionWidth, 800);
    EXPECT_EQ(window->ResourceInfo().resolutionHeight, 700);
}

// The reload timer runs only while the test runs the timers: the full progress
// reaches the window through its queued call alone, and the test then runs the
// timers due within the half second.
TEST_F(HEditWebsiteWidgetTest, FullProgressWithoutALoadEndReloadsAfterHalfASecond)
{
    // A server that takes the request and never answers: the page never ends loading.
    QTcpServer silent;
    silent.listen(QHostAddress::LocalHost, 0);
    window->OpenWebsite(QString("http://127.0.0.1:%1/").arg(silent.serverPort()), 800, 600);
    auto *bar = Child<QProgressBar>("progressBar");
    auto *buttons = Child<QDialogButtonBox>("buttonBox");
    const QTimer &reload = window->ReloadTimer();
    DebugLines lines;

    window->OnLoadingProgress(0.42);
    ASSERT_TRUE(WaitUntil([&] { return bar->value() == 42; }));
    EXPECT_FALSE(buttons->isEnabled());
    EXPECT_FALSE(reload.isActive());

    window->OnLoadingProgress(1.0);
    QCoreApplication::sendPostedEvents(window.get(), QEvent::MetaCall);
    ASSERT_TRUE(buttons->isEnabled());
    EXPECT_EQ(bar->value(), 0) << "100 % shows as an empty bar";
    EXPECT_TRUE(reload.isActive());
    EXPECT_TRUE(reload.isSingleShot());
    EXPECT_EQ(reload.interval(), 500);
    EXPECT_EQ(lines.Count("===ReloadSlot()"), 0);
    // Half a second, which a coarse timer may stretch by up to 5 %.
    ASSERT_TRUE(TestTimers::RunTimersDueWithin(525));
    EXPECT_EQ(lines.Count("===ReloadSlot()"), 1);
}

TEST_F(HEditWebsiteWidgetTest, AFailedLoadKeepsTheAddressAsTheResourcesAddressAndName)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const QString url = QString("http://127.0.0.1:%1/lobby.html").arg(closed.serverPort());
    closed.close();
    DebugLines lines;
    window->OpenWebsite(url, 800, 600);
    window->show();
    // The error page has loaded when its load ends.
    ASSERT_TRUE(WaitUntil([&] { return lines.Count("===LoadEndSlot") >= 1; }));
    QCoreApplication::processEvents();
    const Lumo::HWebsiteIPCHType info = window->ResourceInfo();
    EXPECT_EQ(info.url, url);
    EXPECT_EQ(info.name, url);
    EXPECT_EQ(window->windowTitle(), url);
    EXPECT_EQ(Child<QLineEdit>("urlText")->text(), url);
}

TEST_F(HEditWebsiteWidgetTest, OkWithoutALinkSavesBothPicturesAndHides)
{
    server.AddPage("/icon.png", RedIconPng(), "image/png");
    server.AddPage("/page.html", "<html><head><link rel='icon' href='icon.png'></head>"
                                 "<body style='background:#204060'></body></html>");
    window->OpenWebsite(server.Url("/page.html"), 800, 600);
    window->show();
    ASSERT_TRUE(WaitUntil([&] { return Child<QDialogButtonBox>("buttonBox")->isEnabled(); }));
    ASSERT_TRUE(WaitUntil([&] { return IconPixel(window->windowIcon()) == qRgb(255, 0, 0); }));
    // OK keeps what the page has drawn so far: wait for a frame at the widget's size.
    auto *browser = qobject_cast<HCefBrowserWidget *>(BrowserWidget());
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(WaitUntil([&] {
        const QImage shown = browser->Snapshot().toImage();
        return shown.size() == browser->size() && shown.pixel(100, 100) == qRgb(0x20, 0x40, 0x60);
    }));

    Child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(window->isVisible());
    const QImage thumbnail(folder.path() + "/thumbnail.png");
    EXPECT_EQ(thumbnail.size(), BrowserWidget()->size());
    EXPECT_EQ(thumbnail.pixel(100, 100), qRgb(0x20, 0x40, 0x60));
    EXPECT_TRUE(QFile::exists(folder.path() + "/favicon.ico"));
    EXPECT_EQ(endings, 0);
}

TEST_F(HEditWebsiteWidgetTest, ClosingTheWindowHidesItAndSendsClose)
{
    HostLinkListener plugin(kToken);
    ASSERT_TRUE(window->ConnectHost(plugin.Port()));
    EXPECT_FALSE(window->ConnectHost(plugin.Port())) << "one link only";
    ASSERT_TRUE(WaitUntil([&] { return plugin.messages.size() >= 2; }));
    EXPECT_EQ(plugin.messages[0].first, int(Lumo::HBaseIPCType::WebsiteResource));
    EXPECT_EQ(plugin.messages[1].first, int(Lumo::HBaseIPCType::WebTextureHandle));

    window->show();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(WaitUntil([&] { return !plugin.Pieces(Lumo::HBaseIPCType::WebClose).isEmpty(); }));
    EXPECT_EQ(endings, 0);
}

TEST_F(HEditWebsiteWidgetTest, AFaviconFromAnUntrustedServerIsNotTaken)
{
    server.AddPage("/icon.png", RedIconPng(), "image/png");
    QFile certificateFile(BROWSER_TEST_DATA "/untrusted.crt");
    QFile keyFile(BROWSER_TEST_DATA "/untrusted.key");
    ASSERT_TRUE(certificateFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
    FixtureWebServer untrusted(QSslCertificate(certificateFile.readAll()), QSslKey(keyFile.readAll(), QSsl::Rsa));
    untrusted.AddPage("/icon.png", RedIconPng(), "image/png");
    const QRgb defaultPixel = IconPixel(window->windowIcon());

    emit window->faviconChanged(QUrl(server.Url("/icon.png")));
    ASSERT_TRUE(WaitUntil([&] { return IconPixel(window->windowIcon()) == qRgb(255, 0, 0); }));
    emit window->faviconChanged(QUrl(untrusted.Url("/icon.png")));
    EXPECT_TRUE(WaitUntil([&] { return IconPixel(window->windowIcon()) == defaultPixel; }));
}

TEST(HBrowserHostStartupTest, ReadsTheArgumentsTheyAreGiven)
{
    const HBrowserHostArguments none = HBrowserHostArguments::Read({"Browserhost"});
    EXPECT_TRUE(none.url.isEmpty() && none.title.isEmpty() && none.configFolder.isEmpty() && none.language.isEmpty());
    EXPECT_EQ(none.port, 0);
    EXPECT_EQ(none.width, 1024);
    EXPECT_EQ(none.height, 768);

    const HBrowserHostArguments eight =
        HBrowserHostArguments::Read({"Browserhost", "u", "i", "t", "f", "4321", "c", "1280", "720"});
    EXPECT_EQ(eight.port, 4321);
    EXPECT_EQ(eight.width, 1280);
    EXPECT_EQ(eight.height, 720);
    EXPECT_EQ(eight.configFolder, QString("c"));
    EXPECT_TRUE(eight.language.isEmpty());
}

TEST(HBrowserHostStartupTest, OnlyExactlyZhCnGivesTheChineseLocale)
{
    struct Case {
        const char *language;
        const char *locale;
    };
    const Case cases[] = {{"zh_CN", "zh-CN"}, {"zh_cn", ""}, {"zh-CN", ""}, {"en", ""}, {"", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(CefLocaleFor(c.language), QString(c.locale));
    }
}

TEST(HBrowserHostStartupTest, OnlyRootRunsTheBrowserWithoutItsSandbox)
{
    struct Case {
        uid_t effectiveUid;
        bool noSandbox;
    };
    const Case cases[] = {{0, true}, {1, false}, {1000, false}, {65534, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.effectiveUid);
        const CefSettings settings = CefSettingsFor("en", c.effectiveUid);
        EXPECT_EQ(settings.no_sandbox != 0, c.noSandbox);
        const QStringList flags = ChromiumFlagsFor({"no-proxy-server"}, settings.locale, settings.no_sandbox != 0);
        EXPECT_EQ(flags.contains("--no-sandbox"), c.noSandbox) << flags.join(' ').toStdString();
    }
}

TEST(HBrowserHostStartupTest, InitCefRecordsTheFourSwitchesAndPassesOnTwo)
{
    const QByteArray before = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    EXPECT_EQ(InitCef("zh_CN"), -1);
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", before);
    EXPECT_EQ(CefCommandLine::GetGlobalCommandLine()->GetSwitches(),
              QStringList({"process-per-site", "shared-texture-enabled", "enable-begin-frame-scheduling",
                           "no-proxy-server"}));
    EXPECT_TRUE(flags.startsWith(before)) << "the environment's flags stay first";
    EXPECT_TRUE(flags.endsWith("--no-proxy-server --process-per-site --lang=zh-CN")) << flags.toStdString();
    EXPECT_FALSE(flags.contains("shared-texture") || flags.contains("begin-frame"));
}
