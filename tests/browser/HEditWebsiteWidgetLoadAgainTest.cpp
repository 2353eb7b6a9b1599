// The host's window asked by the plug-in to load a page that failed again.
#include "BrowserTestSupport.h"
#include "HCefBrowserClient.h"
#include "HCefBrowserWidget.h"
#include "HEditWebsiteWidget.h"
#include "HRetrySchedule.h"
#include "HostLinkListener.h"

#include <HLinkToken.h>
#include <HWebCallLoadAgain.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

using BrowserTestSupport::WaitUntil;

namespace {

const char kToken[] = "load-again-test-token";

// No look of the client's own comes: what loads, the plug-in asked for.
class NoLooks : public HRetrySchedule
{
public:
    // The callback is dropped unrun, so a retry handed to this schedule never happens.
    void Arm(int, std::function<void()>) override {}
    void Disarm() override {}
};

} // namespace

TEST(HEditWebsiteWidgetLoadAgain, APageWhoseFileWasAwayLoadsWhenThePluginAsksAgain)
{
    if (!BrowserTestSupport::HasWindows())
        GTEST_SKIP() << "needs an X server";
    // Set before the window is made and linked; the listener below is given the same token.
    qputenv(Lumo::HLinkToken::EnvironmentName(), kToken);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The page is written under another name, so the address opened below, page.html, has no file
    // yet and its first load fails.
    const QString away = folder.filePath("page.away");
    QFile file(away);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray page = "<html><head><title>Here</title></head><body></body></html>";
    ASSERT_EQ(file.write(page), page.size());
    file.close();
    const QString url = QUrl::fromLocalFile(folder.filePath("page.html")).toString();

    int endings = 0;
    std::unique_ptr<HEditWebsiteWidget> window = BrowserTestSupport::EditWindowIn(folder.path(), [&] { ++endings; });
    HostLinkListener plugin(kToken);
    ASSERT_TRUE(BrowserTestSupport::Linked(*window, plugin));
    window->OpenWebsite(url, 800, 600);
    auto *browser = window->findChild<HCefBrowserWidget *>();
    ASSERT_NE(browser, nullptr);
    // Put in place before the wait for the failure, so that a load after it can be put down to the
    // plug-in's message.
    browser->GetClient()->SetRetrySchedule(std::make_unique<NoLooks>());
    // The failed address stands as the page's name while the error page shows.
    ASSERT_TRUE(WaitUntil([&] { return window->ResourceInfo().name == url; }));

    // The file must stand at the failed address before the message goes out, or the new load would
    // fail too.
    ASSERT_TRUE(QFile::rename(away, folder.filePath("page.html")));
    plugin.Send(Lumo::HWebCallLoadAgain());
    // The address is the same before and after; only the name, going from the address to the title
    // "Here", proves that the page loaded.
    EXPECT_TRUE(WaitUntil([&] {
        const Lumo::HWebsiteIPCHType info = window->ResourceInfo();
        return info.url == url && info.name == "Here";
    }));

    // The listener is told to expect the end before the window, and its link with it, goes.
    plugin.ExpectEnd();
    window.reset();
    // No event loop runs after this, so deletions left by deleteLater are carried out here, for
    // all receivers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
