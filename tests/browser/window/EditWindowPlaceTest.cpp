#include "BrowserTestSupport.h"
#include "FixtureWebServer.h"
#include "HEditWebsiteWidget.h"
#include "HostLinkListener.h"
#include "XDesk.h"

#include <HIPCWebShow.h>
#include <HLinkToken.h>
#include <HWebsiteWebPageSizeType.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

using BrowserTestSupport::WaitUntil;

namespace {

const char kToken[] = "place-test-token";

std::string Text(const QRect &r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The host's edit window on a real X server, shown by the plug-in's messages;
// with and without a window manager, whose frame counts as part of the window.
class EditWindowPlaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!BrowserTestSupport::HasWindows())
            GTEST_SKIP() << "needs an X server";
        qputenv(Lumo::HLinkToken::EnvironmentName(), kToken);
        window = BrowserTestSupport::EditWindowIn(folder.path(), [] {});
        server.AddPage("/page.html", "<html><body>page</body></html>");
        ASSERT_TRUE(BrowserTestSupport::Linked(*window, plugin));
        window->OpenWebsite(server.Url("/page.html"), 640, 360);
    }

    void TearDown() override
    {
        plugin.ExpectEnd();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The window with its frame, as the server shows it once the window is on
    // the screen.
    QRect ShownFrame()
    {
        if (!WaitUntil([&] { return window->isVisible() && window->windowHandle()->isExposed(); }))
            return QRect();
        desk.Sync();
        return desk.FrameGeometry(window.get());
    }

    FixtureWebServer server;
    HostLinkListener plugin{kToken};
    QTemporaryDir folder;
    XDesk desk;
    std::unique_ptr<HEditWebsiteWidget> window;
};

} // namespace

// The window, frame and all, opens centred over the window that opened the
// edit, as the plug-in names it, and inside that window's screen: at its first
// show as at every later one. A page as large as the screen gives a window
// whose frame fills the screen's area.
TEST_F(EditWindowPlaceTest, ItOpensCentredOverItsOpenerInsideTheScreenAtEveryShow)
{
    const QRect area = Available();
    // Centred where it fits; else kept to the corner of the screen it would leave by.
    enum class Place { Centred, TopLeft, BottomRight, Filling };
    struct Case {
        const char *name;
        QSize page;
        QRect opener;
        Place place;
    };
    const QRect middle(area.x() + 300, area.y() + 200, 1200, 700);
    const Case cases[] = {
        {"in the middle", QSize(640, 360), middle, Place::Centred},
        {"by the top-left corner", QSize(640, 360), QRect(area.x() - 100, area.y() - 40, 500, 300), Place::TopLeft},
        {"by the bottom-right corner", QSize(640, 360), QRect(area.right() - 400, area.bottom() - 250, 500, 300),
         Place::BottomRight},
        {"as large as the screen", area.size(), middle, Place::Filling},
        {"in the middle again", QSize(640, 360), middle, Place::Centred},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        plugin.Send(Lumo::HWebsiteWebPageSizeType(c.page.width(), c.page.height()));
        plugin.Send(Lumo::HIPCWebShow(true, c.opener));
        const QRect shown = ShownFrame();
        ASSERT_FALSE(shown.isEmpty());
        QRect expected(QPoint(), shown.size());
        if (c.place == Place::Centred)
            expected.moveCenter(c.opener.center());
        else if (c.place == Place::TopLeft)
            expected.moveTopLeft(area.topLeft());
        else if (c.place == Place::BottomRight)
            expected.moveBottomRight(area.bottomRight());
        else
            expected = area;
        EXPECT_EQ(Text(shown), Text(expected));
        EXPECT_TRUE(shown.contains(desk.RootGeometry(window.get()))) << Text(desk.RootGeometry(window.get()));
        plugin.Send(Lumo::HIPCWebShow(false));
        ASSERT_TRUE(WaitUntil([&] { return !window->isVisible(); }));
    }
}
