/*
 * Drives a browser client by calling its CEF callbacks directly on fake browsers, so each test
 * decides which events come and in what order. The earlier tests check the static helpers and
 * single callbacks, and read painted frames back through a second D3D11 device. The later ones
 * follow a failed page through its error page and the tries after it. There a schedule fired by
 * hand replaces the timer, and a small helper replays the callbacks of a failed load.
 */
#include "BrowserTestSupport.h"
#include "FakeBrowser.h"
#include "HCefBrowserClient.h"
#include "HFailedPageRetry.h"
#include "HRetrySchedule.h"
#include "d3d11/Device.h"
#include "d3d11/Texture2D.h"

#include <D3D11TestHooks.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The window handle is a made-up number that is only compared, in the popup test below. The
// delegate goes in as a plain pointer, so it stays the caller's to keep alive until the client is
// detached from it or gone.
CefRefPtr<HCefBrowserClient> ClientWith(std::shared_ptr<d3d11::Device> device = nullptr,
                                        HCefClientDelegate *delegate = nullptr)
{
    return new HCefBrowserClient(delegate, reinterpret_cast<HWND>(quintptr(0x42)), std::move(device), 800, 600);
}

} // namespace

TEST(HCefBrowserClientTest, NamesNetworkErrors)
{
    struct Case {
        int code;
        const char *name;
    };
    // Zero has a name of its own, while a code without one, be it negative like -999 or positive
    // like 1, gives "UNKNOWN" and not an empty string.
    const Case cases[] = {{-7, "ERR_TIMED_OUT"},       {-310, "ERR_TOO_MANY_REDIRECTS"}, {0, "ERR_NONE"},
                          {-102, "ERR_CONNECTION_REFUSED"}, {-501, "ERR_INSECURE_RESPONSE"}, {-999, "UNKNOWN"},
                          {1, "UNKNOWN"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(HCefBrowserClient::NetErrorName(c.code), QString(c.name));
    }
}

TEST(HCefBrowserClientTest, ChoosesTheFirstIcoElseTheLastIcon)
{
    struct Case {
        const char *name;
        std::vector<CefString> urls;
        const char *chosen;
        bool isFavicon;
    };
    // The ending is matched without regard to case and the first match wins, so b.ICO beats c.ico.
    // With no match the last address is taken: b.png out of a.png and b.png. A bare ".ico" has no
    // name before the ending and counts as no match, so it is chosen only as the last address,
    // with the flag false.
    const Case cases[] = {
        {"ico after gif", {"x.gif", "y.ico"}, "y.ico", true},
        {"svg alone", {"a.svg"}, "a.svg", false},
        {"upper case first", {"a.png", "b.ICO", "c.ico"}, "b.ICO", true},
        {"two png", {"a.png", "b.png"}, "b.png", false},
        {"too short", {".ico"}, ".ico", false},
        {"empty", {}, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the opposite of the expected value makes the case fail if the call leaves
        // the flag unwritten.
        bool isFavicon = !c.isFavicon;
        EXPECT_EQ(HCefBrowserClient::ChooseFavicon(c.urls, &isFavicon), QString(c.chosen));
        EXPECT_EQ(isFavicon, c.isFavicon);
    }
}

TEST(HCefBrowserClientTest, DownloadsTheChosenIconOfTheMainBrowserOnly)
{
    const CefRefPtr<HCefBrowserClient> client = ClientWith();
    const CefRefPtr<FakeBrowser> main = new FakeBrowser();
    const CefRefPtr<FakeBrowser> popup = new FakeBrowser(true);
    client->OnFaviconURLChange(main.get(), {"x.gif", "y.ico"});
    // An empty list must not lead to a download of an empty address; of the three calls only the
    // first leaves an entry.
    client->OnFaviconURLChange(main.get(), {});
    client->OnFaviconURLChange(popup.get(), {"z.ico"});
    EXPECT_EQ(main->downloads, QStringList{"y.ico favicon"});
    EXPECT_TRUE(popup->downloads.isEmpty());
}

TEST(HCefBrowserClientTest, MakesBase64DataUris)
{
    // The text is picked so that plain base64 would hold both awkward characters: "<p>" becomes
    // PHA+, and "é?" in UTF-8 becomes w6k/. Neither may stand raw in the address.
    const QString uri = HCefBrowserClient::MakeDataUri("<p>é?>></p>", "text/html");
    EXPECT_TRUE(uri.startsWith(BrowserTestSupport::kHtmlDataPrefix)) << uri.toStdString();
    // sizeof counts the prefix's closing zero too, hence the minus one.
    const QString encoded = uri.mid(int(sizeof(BrowserTestSupport::kHtmlDataPrefix)) - 1);
    EXPECT_FALSE(encoded.contains('+') || encoded.contains('/') || encoded.contains('=')) << encoded.toStdString();
    EXPECT_EQ(BrowserTestSupport::DataUriPage(uri), QString("<p>é?>></p>"));
}

TEST(HCefBrowserClientTest, ErrorPageEscapesTheAddressAndTheErrorText)
{
    const CefRefPtr<FakeBrowser> frame = new FakeBrowser();
    // Both the address and the error text carry markup, since either could otherwise add elements
    // to the page.
    HCefBrowserClient::ShowLoadErrorPage(frame.get(), "http://h/<b>\"x", -102, "net::<i>refused");
    ASSERT_EQ(frame->loads.size(), 1);
    const QString page = BrowserTestSupport::DataUriPage(frame->loads.first());
    EXPECT_TRUE(page.contains("Error: ERR_CONNECTION_REFUSED (-102)")) << page.toStdString();
    // The address appears twice and is escaped differently each time: as visible text its quote
    // becomes &quot;, and inside href it becomes %22, so it cannot end the attribute early.
    EXPECT_TRUE(page.contains(">http://h/&lt;b&gt;&quot;x</a>")) << page.toStdString();
    EXPECT_TRUE(page.contains("<a href=\"http://h/%3Cb%3E%22x\">")) << page.toStdString();
    EXPECT_TRUE(page.contains("<br/>net::&lt;i&gt;refused</body>")) << page.toStdString();
    EXPECT_FALSE(page.contains("<b>") || page.contains("<i>"));
    EXPECT_TRUE(page.startsWith("<html><head><title>Page failed to load</title></head><body bgcolor=\"white\">"
                                "<h3>Page failed to load.</h3>URL: <a href=\""));
}

TEST(HCefBrowserClientTest, ErrorPageWithoutTextHasNoSecondLine)
{
    const CefRefPtr<FakeBrowser> frame = new FakeBrowser();
    HCefBrowserClient::ShowLoadErrorPage(frame.get(), "http://h/", -999, QString());
    ASSERT_EQ(frame->loads.size(), 1);
    // An empty error text drops the <br/> as well, so the body closes right after the code.
    EXPECT_TRUE(BrowserTestSupport::DataUriPage(frame->loads.first()).endsWith("Error: UNKNOWN (-999)</body></html>"));
}

TEST(HCefBrowserClientTest, LoadErrorsShowTheErrorPageExceptAbortsAndSpotifyLinks)
{
    struct Case {
        const char *name;
        int code;
        const char *frameUrl;
        bool popup;
        bool shown;
    };
    // The address reported as failed is the same in all five cases, so the two -302 cases can
    // differ only through the frame's own address: spotify: is left alone, foo: gets the page. The
    // popup case repeats the first one's code to show that the browser, not the error, decides
    // there.
    const Case cases[] = {
        {"refused", -102, "http://h/", false, true},
        {"aborted", -3, "http://h/", false, false},
        {"spotify scheme", -302, "spotify:track:1", false, false},
        {"other unknown scheme", -302, "foo:bar", false, true},
        {"popup", -102, "http://h/", true, false},
    };
    RecordingDelegate delegate;
    const CefRefPtr<HCefBrowserClient> client = ClientWith(nullptr, &delegate);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One delegate serves every case, so the failures of the case before have to go first.
        delegate.failures.clear();
        const CefRefPtr<FakeBrowser> browser = new FakeBrowser(c.popup, c.frameUrl);
        client->OnLoadError(browser.get(), browser.get(), c.code, "text", "http://failed/");
        EXPECT_EQ(browser->loads.size(), c.shown ? 1 : 0);
        // The window learns which address failed before the error page takes its place.
        EXPECT_EQ(delegate.failures, c.shown ? QStringList{"http://failed/"} : QStringList());
    }
    // Cuts the client's link to the delegate, which is a local of this test.
    client->DetachDelegate();
}

TEST(HCefBrowserClientTest, SoftwareFramesKeepTheirTextureWhileTheSizeStays)
{
    const std::shared_ptr<d3d11::Device> device = d3d11::CreateDevice();
    ASSERT_TRUE(device);
    const CefRefPtr<HCefBrowserClient> client = ClientWith(device);
    const CefRefPtr<FakeBrowser> browser = new FakeBrowser();
    // Until a first software frame arrives the client reports accelerated painting and has no
    // texture to share.
    EXPECT_TRUE(client->IsAcceleratedPaint());
    EXPECT_EQ(client->GetSharedHandle(), nullptr);

    std::vector<std::uint8_t> frame(100 * 50 * 4, 0);
    // Each pixel is stored as blue, green, red, alpha, so these four bytes read back as
    // 0xff204060.
    for (std::size_t i = 0; i < frame.size(); i += 4) {
        frame[i] = 0x60;
        frame[i + 1] = 0x40;
        frame[i + 2] = 0x20;
        frame[i + 3] = 0xff;
    }
    client->OnPaint(browser.get(), PET_VIEW, {}, frame.data(), 100, 50);
    const HANDLE first = client->GetSharedHandle();
    EXPECT_NE(first, nullptr);
    EXPECT_FALSE(client->IsAcceleratedPaint());

    // A second device opens the handle, which proves that the texture can be shared and that the
    // pixels have reached it, not just that a handle exists.
    const std::shared_ptr<d3d11::Device> reader = d3d11::CreateDevice();
    const std::shared_ptr<d3d11::Texture2D> opened = reader->OpenSharedTexture(first);
    ASSERT_TRUE(opened);
    EXPECT_EQ(D3D11Test::ReadTexture(opened->Texture()).pixel(10, 10), 0xff204060u);

    // Whoever opened the handle can go on using it as long as the size stays at 100 by 50; the
    // step to 120 by 50 needs a new texture and so gives a new handle.
    client->OnPaint(browser.get(), PET_VIEW, {}, frame.data(), 100, 50);
    EXPECT_EQ(client->GetSharedHandle(), first);
    std::vector<std::uint8_t> larger(120 * 50 * 4, 0xff);
    client->OnPaint(browser.get(), PET_VIEW, {}, larger.data(), 120, 50);
    EXPECT_NE(client->GetSharedHandle(), first);
    EXPECT_NE(client->GetSharedHandle(), nullptr);
}

TEST(HCefBrowserClientTest, PopupFramesAndDevicelessClientsPaintNothing)
{
    const CefRefPtr<HCefBrowserClient> deviceless = ClientWith();
    const CefRefPtr<FakeBrowser> main = new FakeBrowser();
    std::vector<std::uint8_t> frame(8 * 8 * 4, 0);
    deviceless->OnPaint(main.get(), PET_VIEW, {}, frame.data(), 8, 8);
    EXPECT_EQ(deviceless->GetSharedHandle(), nullptr);

    const CefRefPtr<HCefBrowserClient> client = ClientWith(d3d11::CreateDevice());
    const CefRefPtr<FakeBrowser> popup = new FakeBrowser(true);
    // A popup's frame must leave the client as it was: no texture, and the paint mode not switched
    // to software either.
    client->OnPaint(popup.get(), PET_VIEW, {}, frame.data(), 8, 8);
    EXPECT_EQ(client->GetSharedHandle(), nullptr);
    EXPECT_TRUE(client->IsAcceleratedPaint());
}

TEST(HCefBrowserClientTest, NewWindowsLoadInTheMainBrowser)
{
    struct Case {
        const char *name;
        cef_window_open_disposition_t disposition;
        bool loaded;
    };
    const Case cases[] = {{"foreground tab", WOD_NEW_FOREGROUND_TAB, true}, {"background tab", WOD_NEW_BACKGROUND_TAB, true},
                          {"popup", WOD_NEW_POPUP, true},                   {"window", WOD_NEW_WINDOW, true},
                          {"current tab", WOD_CURRENT_TAB, false},           {"save to disk", WOD_SAVE_TO_DISK, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CefRefPtr<HCefBrowserClient> client = ClientWith();
        const CefRefPtr<FakeBrowser> main = new FakeBrowser();
        // This is how the client learns its main browser; without it there would be nowhere to
        // send the popup's address.
        client->OnAfterCreated(main.get());
        CefWindowInfo info;
        CefRefPtr<CefClient> popupClient = client.get();
        CefBrowserSettings settings;
        // Returning true tells CEF not to open the window. That holds in all six cases, including
        // the two where the address is not loaded anywhere.
        EXPECT_TRUE(client->OnBeforePopup(main.get(), main.get(), "http://h/page2.html", "", c.disposition, false, {},
                                          info, popupClient, settings, nullptr));
        EXPECT_EQ(main->loads, c.loaded ? QStringList{"http://h/page2.html"} : QStringList{});
        EXPECT_EQ(client->GetBrowser().get(), main.get());
    }
}

TEST(HCefBrowserClientTest, TheNextPopupClosesTheLastPopupNotTheMainBrowser)
{
    const CefRefPtr<HCefBrowserClient> client = ClientWith();
    const CefRefPtr<FakeBrowser> main = new FakeBrowser();
    client->OnAfterCreated(main.get());
    CefRefPtr<CefClient> popupClient = client.get();
    CefBrowserSettings settings;

    CefWindowInfo info;
    // A blank popup is let through, as false tells CEF to go on and create it; the capitals show
    // that the comparison ignores case. The client must also have filled in the window info by
    // then, windowless and with its own window as parent.
    EXPECT_FALSE(client->OnBeforePopup(main.get(), main.get(), "ABOUT:BLANK", "", WOD_NEW_POPUP, true, {}, info,
                                       popupClient, settings, nullptr));
    EXPECT_EQ(info.windowless_rendering_enabled, 1);
    EXPECT_EQ(info.parent_window, reinterpret_cast<HWND>(quintptr(0x42)));
    const CefRefPtr<FakeBrowser> popup = new FakeBrowser(true, "about:blank");
    client->OnAfterCreated(popup.get());

    CefWindowInfo second;
    // Asking for another blank popup is what closes the one before. The recorded false means it
    // was asked to close without force, unlike the popup that navigates in the next test.
    client->OnBeforePopup(main.get(), main.get(), "about:blank", "", WOD_NEW_POPUP, true, {}, second, popupClient,
                          settings, nullptr);
    EXPECT_EQ(popup->closes, QList<bool>{false});
    EXPECT_TRUE(main->closes.isEmpty());
    EXPECT_EQ(client->GetBrowser().get(), main.get());
}

TEST(HCefBrowserClientTest, APopupThatNavigatesHandsItsAddressToTheMainBrowser)
{
    const CefRefPtr<HCefBrowserClient> client = ClientWith();
    const CefRefPtr<FakeBrowser> main = new FakeBrowser();
    // No OnAfterCreated comes first here: the start of a load alone is enough to make a non-popup
    // browser the main one.
    client->OnLoadStart(main.get(), main.get(), TT_EXPLICIT);
    EXPECT_EQ(client->GetBrowser().get(), main.get());

    const CefRefPtr<FakeBrowser> blank = new FakeBrowser(true, "about:blank");
    // A popup still at about:blank has no address to hand over yet, so it is left open.
    client->OnLoadStart(blank.get(), blank.get(), TT_EXPLICIT);
    EXPECT_TRUE(blank->closes.isEmpty());

    const CefRefPtr<FakeBrowser> popup = new FakeBrowser(true, "http://h/there.html");
    // Once the popup starts on a real address, the main browser loads it, and the popup is stopped
    // and closed by force, so the page does not load in both.
    client->OnLoadStart(popup.get(), popup.get(), TT_EXPLICIT);
    EXPECT_EQ(main->loads, QStringList{"http://h/there.html"});
    EXPECT_EQ(popup->stops, 1);
    EXPECT_EQ(popup->closes, QList<bool>{true});
}

TEST(HCefBrowserClientTest, ViewSizeGoesToTheMainBrowser)
{
    const CefRefPtr<HCefBrowserClient> client = ClientWith();
    const CefRefPtr<FakeBrowser> main = new FakeBrowser();
    client->OnAfterCreated(main.get());
    // The size replaces the 800 by 600 given at construction. The browser is told just once that
    // it was resized, and gets the new size when it asks through GetViewRect.
    client->SetViewSize(1280, 720);
    CefRect rect;
    client->GetViewRect(main.get(), rect);
    EXPECT_EQ(rect.width, 1280);
    EXPECT_EQ(rect.height, 720);
    EXPECT_EQ(main->resizes, 1);
}

namespace {

// Looks at a failed page when the test says: each Fire is one look.
class ManualSchedule : public HRetrySchedule
{
public:
    // Kept apart from the schedule because the client takes ownership of that; through the shared
    // pointer the test still sees the delay and the pending look.
    struct Armed {
        int delayMs = 0;
        std::function<void()> due;
    };
    explicit ManualSchedule(std::shared_ptr<Armed> armed) : m_armed(std::move(armed)) {}
    // At most one look is pending: arming again replaces the one before.
    void Arm(int delayMs, std::function<void()> due) override
    {
        m_armed->delayMs = delayMs;
        m_armed->due = std::move(due);
    }
    void Disarm() override { m_armed->due = nullptr; }

    // Runs the pending look; false when none was armed.
    static bool Fire(Armed &armed)
    {
        // The look is taken out before it runs because it may arm the next one. Clearing
        // afterwards would wipe that new look, and Arm would overwrite the function while it is
        // running.
        const std::function<void()> due = std::move(armed.due);
        // A moved-from std::function may still hold something, so it is emptied explicitly;
        // otherwise a second Fire could run the same look again.
        armed.due = nullptr;
        if (!due)
            return false;
        due();
        return true;
    }

private:
    std::shared_ptr<Armed> m_armed;
};

// A main browser of a client whose looks at failed pages the test fires.
struct RetryingClient {
    // The members declared below are already initialised when this body runs. The schedule is set
    // before the browser is announced, so no look can go to another schedule.
    RetryingClient()
    {
        client->SetRetrySchedule(std::make_unique<ManualSchedule>(armed));
        client->OnAfterCreated(main.get());
    }
    // The page at `url` fails to load, and the error page takes its place.
    void Fail(const QString &url)
    {
        // The callbacks come in a fixed order: loading starts at the page's address, the error is
        // reported, the error page ends its load, and loading stops. The error code is the same
        // for every address, so tests that differ in outcome do so through the address.
        main->SetURL(url);
        client->OnLoadingStateChange(main.get(), true, false, false);
        client->OnLoadError(main.get(), main.get(), -6, "net::ERR_FILE_NOT_FOUND", url);
        // The fake does not move by itself, so its address is set to the error page just
        // requested. OnLoadEnd then sees the error page and not the failed address, which would
        // count as the page having loaded.
        main->SetURL(main->loads.last());
        client->OnLoadEnd(main.get(), main.get(), 200);
        client->OnLoadingStateChange(main.get(), false, false, false);
    }
    // Fires `count` looks; the addresses they loaded.
    QStringList Look(int count)
    {
        // Remembering the count keeps earlier loads, such as the error page, out of the result.
        // Each look must find one armed, so a chain of looks that breaks off early fails here.
        const int before = main->loads.size();
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(ManualSchedule::Fire(*armed)) << "look " << i << " was armed";
        return main->loads.mid(before);
    }

    const std::shared_ptr<ManualSchedule::Armed> armed = std::make_shared<ManualSchedule::Armed>();
    const CefRefPtr<HCefBrowserClient> client = ClientWith();
    const CefRefPtr<FakeBrowser> main = new FakeBrowser();
};

} // namespace

TEST(HCefBrowserClientTest, ALocalPageWhoseFileWasAwayLoadsAtTheFirstLookAfterItIsBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The content is written under another name first, so that the later rename brings the whole
    // file to its address in one step.
    const QString page = folder.filePath("page.html");
    const QString away = folder.filePath("page.away");
    QFile file(away);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write("<html><body>here</body></html>"), 30);
    file.close();
    const QString url = QUrl::fromLocalFile(page).toString();

    RetryingClient browser;
    browser.Fail(url);
    ASSERT_EQ(browser.main->loads.size(), 1);
    EXPECT_TRUE(BrowserTestSupport::DataUriPage(browser.main->loads.first()).contains("ERR_FILE_NOT_FOUND"))
        << "the error page stands in while the file is away";
    EXPECT_EQ(browser.armed->delayMs, 2000);
    // This many looks would bring three loads of a network page; for a missing local file they
    // must bring none.
    EXPECT_EQ(browser.Look(3 * HFailedPageRetry::kLooksPerSlowTry), QStringList())
        << "a missing file is not loaded only to fail again";

    ASSERT_TRUE(QFile::rename(away, page));
    // A single look is enough, as a local file is checked for at each look and does not wait for
    // the slower pace.
    EXPECT_EQ(browser.Look(1), QStringList{url});

    // The page loads: nothing more is tried.
    browser.main->SetURL(url);
    // The load ends at the failed address itself, which marks the page as shown and disarms the
    // schedule.
    browser.client->OnLoadEnd(browser.main.get(), browser.main.get(), 200);
    EXPECT_FALSE(ManualSchedule::Fire(*browser.armed));
}

TEST(HCefBrowserClientTest, ANetworkPageOrAFileThereThatFailedIsTriedAgainAtTheSlowerPaceUntilItLoads)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("there.html"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The file exists, if empty, so its failure has another cause than absence, and its presence
    // alone must not trigger a load at each look. It shares the network page's pace.
    const QString urls[] = {"http://127.0.0.1:9/page.html", QUrl::fromLocalFile(file.fileName()).toString()};
    for (const QString &url : urls) {
        SCOPED_TRACE(url.toStdString());
        RetryingClient browser;
        browser.Fail(url);
        // One look short of the slow pace loads nothing, and the very next look does, which pins
        // the count from both sides.
        EXPECT_EQ(browser.Look(HFailedPageRetry::kLooksPerSlowTry - 1), QStringList());
        EXPECT_EQ(browser.Look(1), QStringList{url});
        // It fails again: the error page comes back and the pace starts over.
        browser.Fail(url);
        EXPECT_TRUE(BrowserTestSupport::DataUriPage(browser.main->loads.last()).contains("Page failed to load"));
        EXPECT_EQ(browser.Look(HFailedPageRetry::kLooksPerSlowTry - 1), QStringList());
        EXPECT_EQ(browser.Look(1), QStringList{url});
    }
}

TEST(HCefBrowserClientTest, ALoadUnderWayIsNotCutShortByATryAndAnotherPageLoadedEndsTheTries)
{
    RetryingClient browser;
    browser.Fail("http://127.0.0.1:9/page.html");
    // The operator asks for another page, which takes its time.
    browser.client->OnLoadingStateChange(browser.main.get(), true, false, false);
    // Two slow tries would fall within these looks, but while the browser reports loading they
    // pass without a load and the schedule stays armed.
    EXPECT_EQ(browser.Look(2 * HFailedPageRetry::kLooksPerSlowTry), QStringList());
    browser.main->SetURL("http://127.0.0.1:9/other.html");
    // The end of a load at an address that is neither the failed one nor the error page means
    // other content is showing, so the failed page is given up.
    browser.client->OnLoadEnd(browser.main.get(), browser.main.get(), 200);
    browser.client->OnLoadingStateChange(browser.main.get(), false, false, false);
    EXPECT_FALSE(ManualSchedule::Fire(*browser.armed));
}

TEST(HCefBrowserClientTest, APageThatFailedIsLoadedAtOnceWhenItsPlanComesOnAgain)
{
    const QString url = "http://127.0.0.1:9/page.html";
    RetryingClient browser;
    browser.client->LoadFailedPageAgain();
    EXPECT_EQ(browser.main->loads, QStringList()) << "nothing failed";

    browser.Fail(url);
    browser.client->LoadFailedPageAgain();
    // Skipping the first entry leaves out the error page. No look was fired, so the load comes
    // from the call itself.
    EXPECT_EQ(browser.main->loads.mid(1), QStringList{url});
    // The try is under way: the plan coming on once more does not start it again.
    browser.client->OnLoadingStateChange(browser.main.get(), true, false, false);
    browser.client->LoadFailedPageAgain();
    EXPECT_EQ(browser.main->loads.mid(1), QStringList{url});

    browser.main->SetURL(url);
    browser.client->OnLoadEnd(browser.main.get(), browser.main.get(), 200);
    browser.client->OnLoadingStateChange(browser.main.get(), false, false, false);
    browser.client->LoadFailedPageAgain();
    EXPECT_EQ(browser.main->loads.mid(1), QStringList{url}) << "a page shown is not loaded again";
}

TEST(HCefBrowserClientTest, APlanComingOnWhileTheErrorPageLoadsHasThePageTriedOnceTheErrorPageStands)
{
    const QString url = "http://127.0.0.1:9/page.html";
    RetryingClient browser;
    // Only the error is reported here, not the end of the error page's load, so the error page has
    // been requested but does not stand yet.
    browser.client->OnLoadError(browser.main.get(), browser.main.get(), -102, "", url);
    browser.client->LoadFailedPageAgain();
    ASSERT_EQ(browser.main->loads.size(), 1) << "the error page only, which a try now would cut short";

    browser.client->OnLoadingStateChange(browser.main.get(), true, false, false);
    browser.client->LoadFailedPageAgain();
    // Loading stops before the load end is reported, the reverse of the order in Fail, so the held
    // try has to work this way round too.
    browser.main->SetURL(browser.main->loads.first());
    browser.client->OnLoadingStateChange(browser.main.get(), false, false, false);
    browser.client->OnLoadEnd(browser.main.get(), browser.main.get(), 200);
    // Two requests were made while the error page was loading, yet they result in one load.
    EXPECT_EQ(browser.main->loads.mid(1), QStringList{url});
}

TEST(HCefBrowserClientTest, AnAddressNoPageCanComeToIsNotTriedAgain)
{
    RetryingClient browser;
    // The error page is still shown, but no look is armed, and asking directly does nothing
    // either. Other addresses failing with the same code are tried again, so it is the address
    // that rules this one out.
    browser.Fail("foo:bar");
    EXPECT_FALSE(ManualSchedule::Fire(*browser.armed));
    browser.client->LoadFailedPageAgain();
    EXPECT_EQ(browser.main->loads.size(), 1) << "the error page only";
}
