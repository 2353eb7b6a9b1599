// What the edit window stores when the operator confirms, with the real web
// view and the operator's clicks and keys: once the operator has acted in the
// window, the address its address line shows, with the title shown; without
// an act, nothing of the page's own moves, so the resource keeps its own.
#include "BrowserTestSupport.h"
#include "FixtureWebServer.h"
#include "HEditWebsiteWidget.h"
#include "HostLinkListener.h"

#include <HBaseIPCType.h>
#include <HIPCWebShow.h>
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
const char kWhole[] = "style='display:block;width:100%;height:600px'";

// A page of one element over the whole view, which the operator's click hits.
QByteArray Filled(const char *title, const QByteArray &element)
{
    return QByteArray("<html><head><title>") + title + "</title></head><body style='margin:0'>" + element
           + "</body></html>";
}

// A button over the whole page that runs `script` when clicked.
QByteArray Button(const char *title, const char *script)
{
    return Filled(title, QByteArray("<button onclick=\"") + script + "\" " + kWhole + ">go</button>");
}

// A page that moves by itself each time the test lets the server answer
// `tick`, with `move` (where "n" counts the moves), to "?n" of its own
// address, titled "Tick n". A click or a key in it changes only its title,
// unless `element` (over the whole page) leads elsewhere.
QByteArray TickingPage(const QString &tick, const char *move, const QByteArray &element = QByteArray())
{
    return QByteArray("<html><head><title>Ticking</title></head><body style='margin:0;height:600px'"
                      " onclick=\"setTimeout(function() { document.title = 'Clicked'; }, 0)\""
                      " onkeydown=\"setTimeout(function() { document.title = 'Keyed'; }, 0)\">")
           + element
           + "<script>var n = Number(location.search.slice(1) || 0);"
             " if (n) document.title = 'Tick ' + n;"
             " (function tick() { fetch('"
           + tick.toUtf8()
           + "', {cache: 'no-store'}).then(function(answer) { return answer.text(); }).then(function() {"
             " n += 1; "
           + move + " }); })();</script></body></html>";
}

const char kPushing[] = "history.pushState(null, '', '?' + n); document.title = 'Tick ' + n; tick();";
const char kRefreshing[] = "var refresh = document.createElement('meta'); refresh.httpEquiv = 'refresh';"
                           " refresh.content = '0;url=?' + n; document.head.appendChild(refresh);";

// What the window showed as the operator confirmed, and what it stored.
struct AtOk {
    QString line;
    QString title;
    Lumo::HWebsiteIPCHType report;
};

class HEditWebsiteWidgetPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!BrowserTestSupport::HasWindows())
            GTEST_SKIP() << "needs an X server";
        server.AddPage("/other", Filled("Other", ""));
        server.AddPage("/result", Filled("Result", ""));
        server.AddPage("/landed", Filled("Landed", ""));
        server.AddRedirect("/start", "/landed");
        server.AddPage("/script", "<html><head><title>Script</title></head><body><script>window.onload = function() {"
                                  " setTimeout(function() { location.href = '/landed'; }, 50); };</script></body></html>");
        server.AddPage("/href", Button("Href", "location.href='/other'"));
        server.AddPage("/assign", Button("Assign", "location.assign('/other')"));
        server.AddPage("/blank", Filled("Blank", QByteArray("<a href='/other' target='_blank' ") + kWhole + ">go</a>"));
        server.AddPage("/open", Button("Open", "window.open('/other')"));
        server.AddPage("/later", Button("Later", "setTimeout(function() { location.href = '/other'; }, 50)"));
        server.AddPage("/much-later", Button("Much later", "setTimeout(function() { location.href = '/other'; }, 1900)"));
        server.AddPage("/found", "2");
        server.AddPage("/search", Button("Search", "fetch('/found').then(function(r) { return r.text(); })"
                                                   ".then(function(city) { location.href = '/result?city=' + city; })"));
        server.AddPage("/form", Filled("Form", QByteArray("<form action='/result'><input type='hidden' name='city' "
                                                          "value='2'><button ") + kWhole + ">send</button></form>"));
        server.AddPage("/field", Filled("Field", QByteArray("<form action='/result'><input name='city' ") + kWhole
                                                     + "></form>"));
    }

    void TearDown() override { CloseWindow(); }

    void CloseWindow()
    {
        if (plugin)
            plugin->ExpectEnd();
        window.reset();
        plugin.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A window linked to a plug-in and shown on the file's page; true once
    // the page has loaded with `title`.
    bool Opened(const char *path, const char *title)
    {
        CloseWindow();
        // Each link takes the launch's token out of the environment.
        qputenv(Lumo::HLinkToken::EnvironmentName(), kToken);
        plugin = std::make_unique<HostLinkListener>(kToken);
        window = BrowserTestSupport::EditWindowIn(folder.path(), [] {});
        if (!BrowserTestSupport::Linked(*window, *plugin))
            return false;
        window->OpenWebsite(server.Url(path), 800, 600);
        plugin->Send(Lumo::HIPCWebShow(true));
        return WaitUntil([&] { return window->isVisible() && window->windowHandle()->isExposed(); })
               && Loaded(title);
    }

    // The page titled `title` has loaded: OK can end the edit on it.
    bool Loaded(const QString &title)
    {
        auto *buttons = window->findChild<QDialogButtonBox *>("buttonBox");
        return WaitUntil([&] { return window->windowTitle() == title && buttons->isEnabled(); });
    }

    // The address line shows the page at `path`.
    bool Shows(const QString &path)
    {
        return WaitUntil([&] { return Line() == server.Url(path); });
    }

    QString Line() const { return window->findChild<QLineEdit *>("urlText")->text(); }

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
            return WaitUntil([&] { return window->windowTitle() == QLatin1String(title); }, 1000);
        });
    }

    void Type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window->windowHandle(), c.toLatin1());
    }

    // Types into the address line and presses Return.
    void TypeAddress(const char *path)
    {
        ClickOn(window->findChild<QLineEdit *>("urlText"));
        QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        Type(server.Url(path));
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    }

    // The operator clicks OK; what the window showed then, and the last
    // record it sent the plug-in before its OK.
    AtOk Confirmed()
    {
        AtOk at;
        QPushButton *ok = window->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok);
        if (!WaitUntil([&] { return ok->isEnabled(); }))
            return at;
        at.line = Line();
        at.title = window->windowTitle();
        const int oks = plugin->Pieces(Lumo::HBaseIPCType::WebOk).size();
        ClickOn(ok);
        EXPECT_FALSE(window->isVisible());
        if (!WaitUntil([&] { return plugin->Pieces(Lumo::HBaseIPCType::WebOk).size() > oks; }))
            return at;
        int seen = 0;
        for (const auto &message : plugin->messages) {
            if (message.first == Lumo::HBaseIPCType::WebOk && ++seen > oks)
                break;
            if (message.first == Lumo::HBaseIPCType::WebsiteResource) {
                // A record leaves out what is empty: each is read afresh.
                at.report = Lumo::HWebsiteIPCHType();
                at.report.FromJson(message.second);
            }
        }
        return at;
    }

    // What an edit stores after an act of the operator: the page shown.
    void ExpectShownStored(const AtOk &at, const QString &path, const char *title)
    {
        EXPECT_EQ(at.line, server.Url(path));
        EXPECT_EQ(at.title, QString(title));
        EXPECT_EQ(at.report.askedUrl, at.line);
        EXPECT_EQ(at.report.name, at.title);
    }

    FixtureWebServer server;
    QTemporaryDir folder;
    std::unique_ptr<HostLinkListener> plugin;
    std::unique_ptr<HEditWebsiteWidget> window;
};

} // namespace

TEST_F(HEditWebsiteWidgetPagesTest, APageTheOperatorWentToByAnyWayIsStoredAsShown)
{
    struct Case {
        const char *name;
        const char *file;
        const char *fileTitle;
        // Typed into the page after the click, then Return.
        const char *typed;
        const char *reached;
        const char *title;
    };
    const Case cases[] = {
        {"a button that sets the location", "/href", "Href", nullptr, "/other", "Other"},
        {"a button that assigns the location", "/assign", "Assign", nullptr, "/other", "Other"},
        {"a button that moves 50 ms later", "/later", "Later", nullptr, "/other", "Other"},
        {"a button that moves 1.9 s later", "/much-later", "Much later", nullptr, "/other", "Other"},
        {"a search that fetches, then goes to its results", "/search", "Search", nullptr, "/result?city=2", "Result"},
        {"a link to a new tab", "/blank", "Blank", nullptr, "/other", "Other"},
        {"a button that opens a window", "/open", "Open", nullptr, "/other", "Other"},
        {"a form sent by its button", "/form", "Form", nullptr, "/result?city=2", "Result"},
        {"a form sent by Return in its field", "/field", "Field", "2", "/result?city=2", "Result"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Opened(c.file, c.fileTitle));
        ClickInThePage();
        if (c.typed) {
            Type(c.typed);
            QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        }
        ASSERT_TRUE(Shows(c.reached));
        ASSERT_TRUE(Loaded(c.title));
        ExpectShownStored(Confirmed(), c.reached, c.title);
    }
}

// Pages that move by themselves before or after the operator's act: what
// stands at OK is stored, as the address line shows it.
TEST_F(HEditWebsiteWidgetPagesTest, APageThatMovesByItselfIsStoredWhereItStandsAtOkAfterAnAct)
{
    // Replaces its own address once, 800 ms after loading; a click fetches,
    // then moves within the application.
    server.AddPage("/spa", Button("Spa", "fetch('/found').then(function() {"
                                         " history.pushState(null, '', '/spa/view2'); document.title = 'View2'; })")
                               .replace("</body>", "<script>setTimeout(function() {"
                                                   " history.replaceState(null, '', '/spa/home');"
                                                   " document.title = 'Home'; }, 800);</script></body>"));
    // A click whose timer goes, 500 ms later, to a page that marks its own
    // address a second after it loaded.
    server.AddPage("/referring", Button("Referring", "setTimeout(function() { location.href = '/ref'; }, 500)"));
    server.AddPage("/ref", "<html><head><title>Ref</title></head><body><script>setTimeout(function() {"
                           " history.replaceState(null, '', '/ref?ref=1'); document.title = 'Referred'; }, 1000);"
                           "</script></body></html>");
    server.AddPage("/article", Filled("Article", ""));
    struct Case {
        const char *name;
        const char *file;
        const char *fileTitle;
        // Where the page stands before the click, and after it.
        const char *before;
        const char *beforeTitle;
        const char *after;
        const char *afterTitle;
    };
    const Case cases[] = {
        {"an application that settles, then moves on the click", "/spa", "Spa", "/spa/home", "Home", "/spa/view2",
         "View2"},
        {"a click whose timer goes to a page that marks itself", "/referring", "Referring", "/referring", "Referring",
         "/ref?ref=1", "Referred"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Opened(c.file, c.fileTitle));
        ASSERT_TRUE(Shows(c.before));
        ASSERT_TRUE(Loaded(c.beforeTitle));
        ClickInThePage();
        ASSERT_TRUE(Shows(c.after));
        ASSERT_TRUE(Loaded(c.afterTitle));
        ExpectShownStored(Confirmed(), c.after, c.afterTitle);
    }
}

// A page that moves by itself every few seconds, by a new address in it or
// by a refresh: with no act of the operator, nothing of its moves is stored;
// after a click or a key, or an article picked in it, the page as it stands
// at OK is.
TEST_F(HEditWebsiteWidgetPagesTest, APageThatMovesByItselfIsStoredOnlyAfterAnAct)
{
    server.AddPage("/article", Filled("Article", ""));
    enum Act { None, Click, Key, Article };
    struct Case {
        const char *file;
        const char *move;
        Act act;
    };
    const Case cases[] = {
        {"/pushing-alone", kPushing, None},        {"/refreshing-alone", kRefreshing, None},
        {"/pushing-clicked", kPushing, Click},     {"/refreshing-clicked", kRefreshing, Click},
        {"/pushing-keyed", kPushing, Key},         {"/refreshing-keyed", kRefreshing, Key},
        {"/pushing-article", kPushing, Article},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Each page waits for its own answers: a page gone waits no more.
        const QString tick = QString(c.file) + "-tick";
        const QByteArray article =
            c.act == Article ? QByteArray("<a href='/article' ") + kWhole + ">article</a>" : QByteArray();
        server.AddPage(c.file, TickingPage(tick, c.move, article));
        server.Hold(tick);
        ASSERT_TRUE(Opened(c.file, "Ticking"));
        // The page's move `n`.
        const auto moves = [&](int n) {
            if (!WaitUntil([&] { return server.Waits(tick); }))
                return false;
            server.Release(tick);
            server.Hold(tick);
            return Shows(QString("%1?%2").arg(c.file).arg(n)) && Loaded(QString("Tick %1").arg(n));
        };
        ASSERT_TRUE(moves(1));
        if (c.act == Click || c.act == Key) {
            ASSERT_TRUE(ClickedUntil("Clicked"));
        }
        if (c.act == Key) {
            QTest::keyClick(window->windowHandle(), Qt::Key_A);
            ASSERT_TRUE(Loaded("Keyed"));
        }
        if (c.act == Article) {
            ASSERT_TRUE(ClickedUntil("Article"));
            ASSERT_TRUE(Shows("/article"));
            ExpectShownStored(Confirmed(), "/article", "Article");
            continue;
        }
        ASSERT_TRUE(moves(2));
        ASSERT_TRUE(moves(3));
        const QString third = QString("%1?3").arg(c.file);
        const AtOk at = Confirmed();
        if (c.act == None) {
            EXPECT_EQ(at.report.askedUrl.toStdString(), "");
            EXPECT_EQ(at.report.url, server.Url(third)) << "the page is where it moved, but not stored";
        } else {
            ExpectShownStored(at, third, "Tick 3");
        }
    }
}

// The file's page, where its server or script took it, is stored as the
// address line shows it however the operator comes back to it.
TEST_F(HEditWebsiteWidgetPagesTest, TheFilesPageTheOperatorComesBackToIsStoredAsShown)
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
        ASSERT_TRUE(Shows("/landed"));
        ASSERT_TRUE(Loaded("Landed"));
        ExpectShownStored(Confirmed(), "/landed", "Landed");
    }
}

// An act counts for the edit it came in: the next edit of the same host, on
// a page that moved by itself, stores nothing until the operator acts again.
TEST_F(HEditWebsiteWidgetPagesTest, AnActCountsForItsOwnEditOnly)
{
    // Moves once the test lets the server answer "/go".
    server.AddPage("/moving", Filled("Moving", "<script>fetch('/go').then(function() {"
                                               " location.href = '/landed'; });</script>"));
    server.Hold("/go");
    ASSERT_TRUE(Opened("/landed", "Landed"));
    TypeAddress("/moving");
    ASSERT_TRUE(Shows("/moving"));
    ASSERT_TRUE(Loaded("Moving"));
    ExpectShownStored(Confirmed(), "/moving", "Moving");

    ASSERT_TRUE(WaitUntil([&] { return server.Waits("/go"); }));
    server.Release("/go");
    ASSERT_TRUE(Shows("/landed"));
    plugin->Send(Lumo::HIPCWebShow(true));
    ASSERT_TRUE(WaitUntil([&] { return window->isVisible(); }));
    ASSERT_TRUE(Loaded("Landed"));
    const AtOk at = Confirmed();
    EXPECT_EQ(at.report.askedUrl.toStdString(), "");
    EXPECT_EQ(at.report.url, server.Url("/landed"));
}

// The plug-in puts the area's host back on the file's page from what the host
// reports: a window closed while the operator's page loads reports it before
// the edit's end, though its load never ended.
TEST_F(HEditWebsiteWidgetPagesTest, AWindowClosedWhileATypedPageLoadsReportsItBeforeTheEnd)
{
    server.Hold("/slow");
    ASSERT_TRUE(Opened("/landed", "Landed"));
    TypeAddress("/slow");
    ASSERT_TRUE(Shows("/slow"));

    window->windowHandle()->close();
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(WaitUntil([&] { return !plugin->Pieces(Lumo::HBaseIPCType::WebClose).isEmpty(); }));
    Lumo::HWebsiteIPCHType report;
    for (const auto &message : plugin->messages) {
        if (message.first == Lumo::HBaseIPCType::WebClose)
            break;
        if (message.first == Lumo::HBaseIPCType::WebsiteResource) {
            report = Lumo::HWebsiteIPCHType();
            report.FromJson(message.second);
        }
    }
    EXPECT_EQ(report.askedUrl, server.Url("/slow"));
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
        EXPECT_TRUE(WaitUntil([&] { return window->windowTitle() == QLatin1String(c.after); }));
        EXPECT_EQ(window->focusWidget(), window->findChild<QWidget *>("browserwidget"));
    }
}
