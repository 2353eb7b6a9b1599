/*
 * Runs the browser widget with a live browser on pages from a small local web server, and checks
 * what comes out: shared textures, snapshots, reported addresses and titles, and the number of
 * open browsers. Pages, paints and closings arrive in their own time, so the tests wait for a
 * condition and do not check right after a call. The fixture opens the widget and takes it down
 * again, and no browser may be left over for the next test. The cookie folder test at the end
 * needs no browser and so works without the fixture.
 */
#include "BrowserTestSupport.h"
#include "FixtureWebServer.h"
#include "HCefBrowserClient.h"
#include "HCefBrowserWidget.h"
#include "d3d11/Device.h"
#include "d3d11/Texture2D.h"

#include <D3D11TestHooks.h>
#include <WebViewBrowser.h>

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using BrowserTestSupport::WaitUntil;

namespace {

// Without a margin the colour also covers the corner, so the pixel at (10, 10) reads 0xff204060
// once the page is painted.
const char kBluePage[] = "<html><body style='margin:0;background:#204060'></body></html>";

class HCefBrowserWidgetTest : public ::testing::Test
{
protected:
    // TearDown runs after a skip as well; the widget pointer is then empty and resetting it does
    // nothing.
    void SetUp() override
    {
        if (!BrowserTestSupport::HasWindows())
            GTEST_SKIP() << "needs an X server";
    }

    void TearDown() override
    {
        widget.reset();
        // Closing goes on after the widget is destroyed. Waiting for zero keeps a late browser out
        // of the counts that the next test checks.
        EXPECT_TRUE(WaitUntil([] { return WebViewBrowser::OpenBrowsers() == 0; }));
        // The closed browser hands its view to deleteLater; no test leaves it for the next, or for the end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Shows the widget with the browser on a page of the server.
    void Open(const QString &path, int width = 800, int height = 600)
    {
        widget = std::make_unique<HCefBrowserWidget>();
        widget->resize(width, height);
        // The start page and the delegate are set before the browser is created, so the reports of
        // the first load already reach the delegate.
        widget->SetStartPage(server.Url(path), config.path());
        widget->SetDelegate(&delegate);
        widget->CreateBrowser();
        widget->show();
    }

    QString LastAddress() const { return delegate.addresses.isEmpty() ? QString() : delegate.addresses.last(); }

    FixtureWebServer server;
    QTemporaryDir config;
    RecordingDelegate delegate;
    std::unique_ptr<HCefBrowserWidget> widget;
};

// The pixel at (10, 10) of the texture behind the handle, opened on a device of its own.
QRgb PixelBehind(HANDLE handle)
{
    const std::shared_ptr<d3d11::Device> reader = d3d11::CreateDevice();
    const std::shared_ptr<d3d11::Texture2D> texture = reader ? reader->OpenSharedTexture(handle) : nullptr;
    // A texture that cannot be opened gives 0, which differs from any opaque pixel, so a waiting
    // test simply asks again.
    return texture ? D3D11Test::ReadTexture(texture->Texture()).pixel(10, 10) : 0;
}

} // namespace

TEST_F(HCefBrowserWidgetTest, PaintsThePageIntoASharedTexture)
{
    server.AddPage("/blue.html", kBluePage);
    Open("/blue.html");
    const CefRefPtr<HCefBrowserClient> client = widget->GetClient();
    ASSERT_TRUE(client);
    ASSERT_TRUE(WaitUntil([&] { return client->GetSharedHandle() != nullptr; }));
    // The first texture may come from a frame painted before the page's background, so the colour
    // needs a wait of its own.
    ASSERT_TRUE(WaitUntil([&] { return PixelBehind(client->GetSharedHandle()) == 0xff204060u; }));
    EXPECT_FALSE(client->IsAcceleratedPaint());

    const std::shared_ptr<d3d11::Device> reader = d3d11::CreateDevice();
    const QImage frame = D3D11Test::ReadTexture(reader->OpenSharedTexture(client->GetSharedHandle())->Texture());
    EXPECT_EQ(frame.size(), QSize(800, 600));
    // Row 10, pixel 10 at four bytes each, so byte 40 of the row. The bytes lie as blue, green,
    // red, hence 0x60 before 0x20.
    const uchar *bytes = frame.constScanLine(10) + 10 * 4;
    EXPECT_EQ(bytes[0], 0x60);
    EXPECT_EQ(bytes[1], 0x40);
    EXPECT_EQ(bytes[2], 0x20);

    const HANDLE first = client->GetSharedHandle();
    // The texture has a fixed size, so the larger view shows up as a different handle once the
    // next frame is painted.
    client->SetViewSize(900, 640);
    EXPECT_TRUE(WaitUntil([&] { return client->GetSharedHandle() != first; }));
}

TEST_F(HCefBrowserWidgetTest, PresentsTheFrameAndSnapshotsItWithoutFiles)
{
    server.AddPage("/blue.html", kBluePage);
    // A widget that never had a browser gives a null pixmap and does not fail.
    EXPECT_TRUE(HCefBrowserWidget().Snapshot().isNull());
    // The names are taken before the widget opens, so files already lying there do not matter;
    // only one added or removed meanwhile makes the later comparison fail.
    const QStringList filesBefore = QDir::temp().entryList({"__*.png"}, QDir::Files);
    Open("/blue.html", 800, 600);
    const CefRefPtr<HCefBrowserClient> client = widget->GetClient();
    ASSERT_TRUE(WaitUntil([&] { return PixelBehind(client->GetSharedHandle()) == 0xff204060u; }));
    ASSERT_TRUE(widget->PresentFrame());
    const QImage snapshot = widget->Snapshot().toImage();
    EXPECT_EQ(snapshot.size(), QSize(800, 600));
    EXPECT_EQ(snapshot.pixel(10, 10), 0xff204060u);
    EXPECT_EQ(QDir::temp().entryList({"__*.png"}, QDir::Files), filesBefore);

    widget->hide();
    // With the widget hidden there is nothing to present to, though the browser still has a frame.
    EXPECT_FALSE(widget->PresentFrame());
}

TEST_F(HCefBrowserWidgetTest, CreatingTwiceMakesNoSecondBrowser)
{
    server.AddPage("/blue.html", kBluePage);
    Open("/blue.html");
    const CefRefPtr<HCefBrowserClient> client = widget->GetClient();
    widget->CreateBrowser();
    // The same client after the second call shows that the first browser was kept and not
    // replaced; the count shows that none was added beside it.
    EXPECT_EQ(widget->GetClient(), client);
    EXPECT_EQ(WebViewBrowser::OpenBrowsers(), 1);
    EXPECT_TRUE(widget->PresentFrame());
}

TEST_F(HCefBrowserWidgetTest, WindowOpenLoadsInTheMainView)
{
    server.AddPage("/page1.html", "<html><body><script>window.open('page2.html')</script></body></html>");
    server.AddPage("/page2.html", "<html><body>two</body></html>");
    Open("/page1.html");
    // The script's relative address is resolved against page1.html, so the main view reports the
    // full address of page2.html.
    ASSERT_TRUE(WaitUntil([&] { return LastAddress().endsWith("page2.html"); })) << LastAddress().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return delegate.loadEnds >= 1; }));
    EXPECT_EQ(WebViewBrowser::OpenBrowsers(), 1);
}

TEST_F(HCefBrowserWidgetTest, BlankPopupsComeAndGoWhileTheMainBrowserStays)
{
    // Two blank popups in a row also exercise the closing of the first when the second is asked
    // for.
    server.AddPage("/opener.html", "<html><body><script>window.open(''); window.open('');</script></body></html>");
    server.AddPage("/after.html", "<html><body>after</body></html>");
    Open("/opener.html");
    ASSERT_TRUE(WaitUntil([&] { return delegate.loadEnds >= 1; }));
    const CefRefPtr<CefBrowser> main = widget->GetClient()->GetBrowser();
    ASSERT_TRUE(main);
    widget->LoadUrl(server.Url("/after.html"));
    EXPECT_TRUE(WaitUntil([&] { return LastAddress().endsWith("after.html"); })) << LastAddress().toStdString();
    // The popups close in their own time, so the count is waited for until just the main browser
    // is left.
    EXPECT_TRUE(WaitUntil([] { return WebViewBrowser::OpenBrowsers() == 1; }));
}

TEST_F(HCefBrowserWidgetTest, AClosedPortShowsTheErrorPage)
{
    // Nothing listens on this port, so the connection is refused at once. Open is not used because
    // it builds its address from the running server.
    const QString failed = QString("http://127.0.0.1:%1/x").arg(FixtureWebServer::ClosedPort());
    widget = std::make_unique<HCefBrowserWidget>();
    widget->resize(800, 600);
    widget->SetStartPage(failed, config.path());
    widget->SetDelegate(&delegate);
    widget->CreateBrowser();
    widget->show();
    // DataUriPage is empty for an address that holds no page, so this waits until the error page's
    // own address is reported.
    ASSERT_TRUE(WaitUntil([&] { return !BrowserTestSupport::DataUriPage(LastAddress()).isEmpty(); }));
    const QString page = BrowserTestSupport::DataUriPage(LastAddress());
    EXPECT_TRUE(page.contains("Error: ERR_CONNECTION_REFUSED (-102)")) << page.toStdString();
    EXPECT_TRUE(page.contains(failed)) << page.toStdString();
    EXPECT_TRUE(WaitUntil([&] { return delegate.titles.contains("Page failed to load"); }));
}

TEST_F(HCefBrowserWidgetTest, AMouseMoveCarriesTheButtonsAndKeysHeld)
{
    // The page writes what it received into its title, which comes back through the delegate:
    // "moved 0 true" means no button and Ctrl held.
    server.AddPage("/move.html", "<html><body style='margin:0;height:100%'><script>"
                                 "document.onmousemove = function(e) {"
                                 "  document.title = 'moved ' + e.buttons + ' ' + e.ctrlKey; };"
                                 "</script></body></html>");
    Open("/move.html");
    ASSERT_TRUE(WaitUntil([&] { return delegate.loadEnds >= 1; }));
    // The page may take a moment before it handles input: moves go on until one arrives.
    int x = 100;
    const auto movedWith = [&](Qt::MouseButtons buttons, Qt::KeyboardModifiers keys, const QString &title) {
        return WaitUntil([&] {
            // x grows with every attempt and keeps its value between calls, so each event moves to
            // a new point and is not a repeat of the last.
            QMouseEvent move(QEvent::MouseMove, QPointF(++x, 100), Qt::NoButton, buttons, keys);
            QCoreApplication::sendEvent(widget.get(), &move);
            return !delegate.titles.isEmpty() && delegate.titles.last() == title;
        });
    };
    EXPECT_TRUE(movedWith(Qt::NoButton, Qt::NoModifier, "moved 0 false")) << delegate.titles.join(',').toStdString();
    EXPECT_TRUE(movedWith(Qt::NoButton, Qt::ControlModifier, "moved 0 true"))
        << delegate.titles.join(',').toStdString();
}

TEST(HCefBrowserWidgetCookieTest, OneFolderPerSiteAndLocalForTheRest)
{
    struct Case {
        const char *name;
        const char *address;
        const char *folder;
    };
    // Host names are lower-cased, and path and query play no part, so the first two cases share a
    // folder. Addresses without a host go to _local, and so does the IPv6 one, although it has a
    // host. An international name is stored in its ASCII form, xn--bcher-kva.de.
    const Case cases[] = {
        {"site", "https://example.com/a", "/c/resource/website/cookies/example.com"},
        {"same site", "https://Example.com/b?x=1", "/c/resource/website/cookies/example.com"},
        {"file", "file:///x", "/c/resource/website/cookies/_local"},
        {"data", "data:text/html,hi", "/c/resource/website/cookies/_local"},
        {"empty", "", "/c/resource/website/cookies/_local"},
        {"ipv6", "http://[::1]:8080/", "/c/resource/website/cookies/_local"},
        {"international", "http://bücher.de/", "/c/resource/website/cookies/xn--bcher-kva.de"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HCefBrowserWidget::CookieFolderFor("/c", QString::fromUtf8(c.address)), QString(c.folder));
    }
}
