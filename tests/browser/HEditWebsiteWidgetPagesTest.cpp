// Whose page the edit window reports when the edit ends: the pages the
// operator goes to by the ways a browser offers, and the file's page coming
// back, with the real web view and the operator's clicks and keys.
#include "BrowserTestSupport.h"
#include "FixtureWebServer.h"
#include "HEditWebsiteWidget.h"
#include "HostLinkListener.h"

#include <HBaseIPCType.h>
#include <HLinkToken.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

using BrowserTestSupport::WaitUntil;

namespace {

const char kToken[] = "pages-test-token";

// A page of one element over the whole view, which the operator's click hits.
QByteArray Filled(const char *title, const char *element)
{
    return QByteArray("<html><head><title>") + title + "</title></head><body style='margin:0'>" + element
           + "</body></html>";
}

// A page that makes `move` once the test lets the server answer "/go", which
// it asked for as it loaded; a click in it only changes its title, once the
// click's own tasks have run.
QByteArray MovingPage(const char *move)
{
    return QByteArray("<html><head><title>Moving</title></head><body style='margin:0;height:600px'"
                      " onclick=\"setTimeout(function() { document.title = 'Clicked'; }, 0)\">"
                      "<script>fetch('/go').then(function() {")
           + move + "; });</script></body></html>";
}

// A page that moves by itself each time the test lets the server answer
// `tick`, with `move` (where "n" counts the moves), to "?n" of its own
// address; a click or a key in it only changes its title, once the input's
// own tasks have run.
QByteArray TickingPage(const QString &tick, const char *move)
{
    return QByteArray("<html><head><title>Ticking</title></head><body style='margin:0;height:600px'"
                      " onclick=\"setTimeout(function() { document.title = 'Clicked'; }, 0)\""
                      " onkeydown=\"setTimeout(function() { document.title = 'Keyed'; }, 0)\">"
                      "<script>var n = Number(location.search.slice(1) || 0);"
                      " if (n) document.title = 'Tick ' + n;"
                      " (function tick() { fetch('")
           + tick.toUtf8()
           + "', {cache: 'no-store'}).then(function(answer) { return answer.text(); }).then(function() {"
             " n += 1; "
           + move + " }); })();</script></body></html>";
}

class HEditWebsiteWidgetPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!BrowserTestSupport::HasWindows())
            GTEST_SKIP() << "needs an X server";
        qputenv(Lumo::HLinkToken::EnvironmentName(), kToken);
        const char *whole = "style='display:block;width:100%;height:600px'";
        server.AddPage("/other", Filled("Other", ""));
        server.AddPage("/result", Filled("Result", ""));
        server.AddPage("/landed", Filled("Landed", ""));
        server.AddRedirect("/start", "/landed");
        server.AddPage("/script", "<html><head><title>Script</title></head><body><script>window.onload = function() {"
                                  " setTimeout(function() { location.href = '/landed'; }, 50); };</script></body></html>");
        server.AddPage("/href", Filled("Href", QByteArray("<button onclick=\"location.href='/other'\" ") + whole
                                                   + ">go</button>"));
        server.AddPage("/assign", Filled("Assign", QByteArray("<button onclick=\"location.assign('/other')\" ") + whole
                                                       + ">go</button>"));
        server.AddPage("/blank", Filled("Blank", QByteArray("<a href='/other' target='_blank' ") + whole + ">go</a>"));
        server.AddPage("/open", Filled("Open", QByteArray("<button onclick=\"window.open('/other')\" ") + whole
                                                   + ">go</button>"));
        server.AddPage("/later", Filled("Later", QByteArray("<button onclick=\"setTimeout(function() {"
                                                            " location.href = '/other'; }, 50)\" ") + whole
                                                     + ">go</button>"));
        server.AddPage("/soon", Filled("Soon", QByteArray("<button onclick=\"setTimeout(function() {"
                                                          " location.href = '/other'; }, 0)\" ") + whole
                                                   + ">go</button>"));
        server.AddPage("/found", "2");
        server.AddPage("/search", Filled("Search", QByteArray("<button onclick=\"fetch('/found').then(function(r) {"
                                                              " return r.text(); }).then(function(city) {"
                                                              " location.href = '/result?city=' + city; })\" ")
                                                       + whole + ">search</button>"));
        server.AddPage("/form", Filled("Form", QByteArray("<form action='/result'><input type='hidden' name='city' "
                                                          "value='2'><button ") + whole + ">send</button></form>"));
        server.Hold("/go");
        server.AddPage("/moving", MovingPage("location.href = '/landed'"));
        server.AddPage("/hashing", MovingPage("location.hash = 'later'"));
        server.AddPage("/field", Filled("Field", QByteArray("<form action='/result'><input name='city' ") + whole
                                                     + "></form>"));
    }

    void TearDown() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A window shown on the file's page; true once the page has loaded with
    // `title`. With a plug-in, linked to it first.
    bool Opened(const char *path, const char *title, HostLinkListener *linked = nullptr)
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = BrowserTestSupport::EditWindowIn(folder.path(), [] {});
        window->SetPageClock([this] { return pageClockMs; });
        if (linked && !BrowserTestSupport::Linked(*window, *linked))
            return false;
        window->OpenWebsite(server.Url(path), 800, 600);
        window->show();
        return WaitUntil([&] { return window->windowHandle()->isExposed(); }) && Loaded(title);
    }

    // The page titled `title` has loaded: OK can end the edit on it.
    bool Loaded(const char *title)
    {
        auto *buttons = window->findChild<QDialogButtonBox *>("buttonBox");
        return WaitUntil([&] {
            return window->ResourceInfo().name == QLatin1String(title) && buttons->isEnabled();
        });
    }

    void ClickOn(QWidget *child)
    {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          child->mapTo(window.get(), child->rect().center()));
    }

    void ClickInThePage() { ClickOn(window->findChild<QWidget *>("browserwidget")); }

    // Clicks in the page until it shows `title`: a click that comes while a
    // page it loaded takes over may reach no page. Each click has its while to
    // take effect before the next.
    bool ClickedUntil(const char *title)
    {
        return WaitUntil([&] {
            ClickInThePage();
            return WaitUntil([&] { return window->ResourceInfo().name == QLatin1String(title); }, 1000);
        });
    }

    // Keys typed where the focus is.
    void Type(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(window->windowHandle(), *c);
    }

    // Types into the address line and presses Return.
    void TypeAddress(const char *path)
    {
        ClickOn(window->findChild<QLineEdit *>("urlText"));
        QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : server.Url(path))
            QTest::keyClick(window->windowHandle(), c.toLatin1());
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    }

    // Clicks the button until the window goes: the buttons are off while a page loads.
    bool Ended(QDialogButtonBox::StandardButton which)
    {
        QPushButton *button = window->findChild<QDialogButtonBox *>("buttonBox")->button(which);
        return WaitUntil([&] {
            ClickOn(button);
            return !window->isVisible();
        });
    }

    // What OK sends the plug-in: the window's report as the operator confirms.
    Lumo::HWebsiteIPCHType ReportedAtOk()
    {
        const Lumo::HWebsiteIPCHType report = window->ResourceInfo();
        EXPECT_TRUE(Ended(QDialogButtonBox::Ok));
        return report;
    }

    // The last page report `plugin` received before the message of type `end`.
    static Lumo::HWebsiteIPCHType ReportBefore(const HostLinkListener &plugin, int end)
    {
        Lumo::HWebsiteIPCHType report;
        if (!WaitUntil([&] { return !plugin.Pieces(end).isEmpty(); }))
            return report;
        for (const auto &message : plugin.messages) {
            if (message.first == end)
                break;
            if (message.first == Lumo::HBaseIPCType::WebsiteResource) {
                // A record leaves out what is empty: each is read afresh.
                report = Lumo::HWebsiteIPCHType();
                report.FromJson(message.second);
            }
        }
        return report;
    }

    FixtureWebServer server;
    // The clock that times the page's answers to the operator: it stands
    // still unless a test moves it.
    qint64 pageClockMs = 0;
    QTemporaryDir folder;
    std::unique_ptr<HEditWebsiteWidget> window;
};

} // namespace

TEST_F(HEditWebsiteWidgetPagesTest, APageTheOperatorWentToByAnyWayIsReportedAtOkWithItsOwnTitle)
{
    struct Case {
        const char *name;
        const char *file;
        const char *fileTitle;
        // Typed into the page after the click, then Return.
        const char *typed;
        const char *reached;
    };
    const Case cases[] = {
        {"a button that sets the location", "/href", "Href", nullptr, "/other"},
        {"a button that assigns the location", "/assign", "Assign", nullptr, "/other"},
        {"a button that moves 50 ms later", "/later", "Later", nullptr, "/other"},
        {"a button that moves from a zero-delay timer", "/soon", "Soon", nullptr, "/other"},
        {"a search that fetches, then goes to its results", "/search", "Search", nullptr, "/result?city=2"},
        {"a link to a new tab", "/blank", "Blank", nullptr, "/other"},
        {"a button that opens a window", "/open", "Open", nullptr, "/other"},
        {"a form sent by its button", "/form", "Form", nullptr, "/result?city=2"},
        {"a form sent by Return in its field", "/field", "Field", "2", "/result?city=2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Opened(c.file, c.fileTitle));
        ClickInThePage();
        if (c.typed) {
            Type(c.typed);
            QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        }
        ASSERT_TRUE(Loaded(c.reached == QByteArray("/other") ? "Other" : "Result"));
        const Lumo::HWebsiteIPCHType report = ReportedAtOk();
        EXPECT_EQ(report.askedUrl, server.Url(c.reached));
        EXPECT_EQ(report.url, server.Url(c.reached));
        EXPECT_EQ(report.name, c.reached == QByteArray("/other") ? "Other" : "Result");
    }
}

// A click the page answers where it is leads nowhere: the page's own move 6 s
// later, to another page or within it, stays the file's page.
TEST_F(HEditWebsiteWidgetPagesTest, APagesOwnMoveAfterAClickThatLedNowhereIsTheFilesPage)
{
    struct Case {
        const char *file;
        const char *moved;
        const char *title;
    };
    const Case cases[] = {{"/moving", "/landed", "Landed"}, {"/hashing", "/hashing#later", "Clicked"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(Opened(c.file, "Moving"));
        ClickInThePage();
        ASSERT_TRUE(Loaded("Clicked"));
        pageClockMs += 6000;
        server.Release("/go");
        ASSERT_TRUE(WaitUntil([&] { return window->ResourceInfo().url == server.Url(c.moved); }));
        ASSERT_TRUE(Loaded(c.title));
        const Lumo::HWebsiteIPCHType report = ReportedAtOk();
        EXPECT_EQ(report.askedUrl.toStdString(), "");
        EXPECT_EQ(report.url, server.Url(c.moved));
        server.Hold("/go");
    }
}

// A page that moves by itself every few seconds, by a new address in it or by
// a refresh: its next move, a moment after the operator's click or key, is its
// own, and the file's page stays.
TEST_F(HEditWebsiteWidgetPagesTest, APageThatMovesByItselfKeepsTheFilesPageWhateverTheOperatorDoes)
{
    const char *const pushing = "history.pushState(null, '', '?' + n); document.title = 'Tick ' + n; tick();";
    const char *const refreshing = "var refresh = document.createElement('meta'); refresh.httpEquiv = 'refresh';"
                                   " refresh.content = '0;url=?' + n; document.head.appendChild(refresh);";
    struct Case {
        const char *file;
        const char *move;
        bool key;
    };
    const Case cases[] = {{"/pushing-clicked", pushing, false}, {"/pushing-keyed", pushing, true},
                          {"/refreshing-clicked", refreshing, false}, {"/refreshing-keyed", refreshing, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Each page waits for its own answers: a page gone waits no more.
        const QString tick = QString(c.file) + "-tick";
        server.AddPage(c.file, TickingPage(tick, c.move));
        server.Hold(tick);
        ASSERT_TRUE(Opened(c.file, "Ticking"));
        // The page's move `n`, `ms` after what came before.
        const auto moves = [&](int n, int ms) {
            pageClockMs += ms;
            if (!WaitUntil([&] { return server.Waits(tick); }))
                return false;
            server.Release(tick);
            server.Hold(tick);
            const QString moved = server.Url(QString("%1?%2").arg(c.file).arg(n));
            return WaitUntil([&] { return window->ResourceInfo().url == moved; })
                   && Loaded(QString("Tick %1").arg(n).toUtf8().constData());
        };
        ASSERT_TRUE(moves(1, 2000));
        ASSERT_TRUE(ClickedUntil("Clicked"));
        if (c.key) {
            pageClockMs += 3000;
            QTest::keyClick(window->windowHandle(), Qt::Key_A);
            ASSERT_TRUE(Loaded("Keyed"));
        }
        ASSERT_TRUE(moves(2, 500));
        ASSERT_TRUE(moves(3, 2000));
        const Lumo::HWebsiteIPCHType report = ReportedAtOk();
        EXPECT_EQ(report.askedUrl.toStdString(), "");
        EXPECT_EQ(report.url, server.Url(QString("%1?3").arg(c.file)));
    }
}

// Where the file's address went by itself is the file's page however the
// operator comes back to it: nothing of the operator's is reported.
TEST_F(HEditWebsiteWidgetPagesTest, TheFilesPageComingBackIsNoPageOfTheOperators)
{
    enum Way { Back, ReturnOnItsAddress, TypingTheFilesAddress };
    struct Case {
        const char *name;
        const char *file;
        Way way;
    };
    const Case cases[] = {
        {"back to where the server sent it", "/start", Back},
        {"Return on the address the server sent it to", "/start", ReturnOnItsAddress},
        {"the file's address typed again", "/start", TypingTheFilesAddress},
        {"back to where its script took it", "/script", Back},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Opened(c.file, "Landed"));
        TypeAddress("/other");
        ASSERT_TRUE(Loaded("Other"));
        if (c.way == Back)
            ClickOn(window->findChild<QPushButton *>("backBtn"));
        else
            TypeAddress(c.way == ReturnOnItsAddress ? "/landed" : c.file);
        ASSERT_TRUE(Loaded("Landed"));
        const Lumo::HWebsiteIPCHType report = ReportedAtOk();
        EXPECT_EQ(report.url, server.Url("/landed"));
        EXPECT_EQ(report.askedUrl.toStdString(), "");
    }
}

TEST_F(HEditWebsiteWidgetPagesTest, TheNameAndTheAddressReportedAreOfTheSamePage)
{
    struct Case {
        const char *typed;
        const char *typedTitle;
        const char *reached;
        const char *reachedTitle;
    };
    const Case cases[] = {{"/href", "Href", "/other", "Other"}, {"/form", "Form", "/result?city=2", "Result"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(Opened("/landed", "Landed"));
        TypeAddress(c.typed);
        ASSERT_TRUE(Loaded(c.typedTitle));
        ClickInThePage();
        ASSERT_TRUE(Loaded(c.reachedTitle));
        const Lumo::HWebsiteIPCHType report = ReportedAtOk();
        EXPECT_EQ(report.name, c.reachedTitle);
        EXPECT_EQ(report.askedUrl, server.Url(c.reached));
    }
}

// The plug-in puts the area's host back on the file's page from what the host
// reports: a window closed while the operator's page loads reports it before
// the edit's end, though its load never ended.
TEST_F(HEditWebsiteWidgetPagesTest, AWindowClosedWhileATypedPageLoadsReportsItBeforeTheEnd)
{
    server.Hold("/slow");
    HostLinkListener plugin(kToken);
    ASSERT_TRUE(Opened("/landed", "Landed", &plugin));
    TypeAddress("/slow");
    ASSERT_TRUE(WaitUntil([&] { return !window->ResourceInfo().askedUrl.isEmpty(); }));

    window->windowHandle()->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ReportBefore(plugin, Lumo::HBaseIPCType::WebClose).askedUrl, server.Url("/slow"));
    server.Release("/slow");
}

// The keys that move in a page reach it as keys: it scrolls, and Tab goes to
// the page's next field, not out of the page.
TEST_F(HEditWebsiteWidgetPagesTest, TheKeysThatMoveInAPageReachIt)
{
    server.AddPage("/long", "<html><head><title>Long</title></head><body style='margin:0'>"
                            "<div style='height:5000px'></div><script>window.onscroll = function() {"
                            " document.title = 'scrolled'; };</script></body></html>");
    server.AddPage("/fields", "<html><head><title>Fields</title></head><body style='margin:0'>"
                              "<input style='display:block;width:100%;height:300px'>"
                              "<input onfocus=\"document.title = 'next field'\"></body></html>");
    struct Case {
        const char *page;
        const char *title;
        Qt::Key key;
        const char *after;
    };
    const Case cases[] = {
        {"/long", "Long", Qt::Key_PageDown, "scrolled"}, {"/long", "Long", Qt::Key_Down, "scrolled"},
        {"/long", "Long", Qt::Key_End, "scrolled"},      {"/long", "Long", Qt::Key_Space, "scrolled"},
        {"/fields", "Fields", Qt::Key_Tab, "next field"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        ASSERT_TRUE(Opened(c.page, c.title));
        ClickInThePage();
        QTest::keyClick(window->windowHandle(), c.key);
        EXPECT_TRUE(WaitUntil([&] { return window->ResourceInfo().name == QLatin1String(c.after); }));
        EXPECT_EQ(window->focusWidget(), window->findChild<QWidget *>("browserwidget"));
    }
}
