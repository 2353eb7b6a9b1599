// The address the operator types into the edit window's address line is the
// one Return loads, whatever the page still loading reports meanwhile.
#include "BrowserTestSupport.h"
#include "FixtureWebServer.h"

#include <HLinkToken.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using BrowserTestSupport::WaitUntil;

namespace {

// The operator types the address into the focused line, key by key on the
// top-level window.
void Type(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

} // namespace

TEST(HEditWebsiteWidgetAddressTest, ATypedAddressLoadsWhateverTheStartPageReportsWhileItIsTyped)
{
    if (!BrowserTestSupport::HasWindows())
        GTEST_SKIP() << "needs an X server";
    qputenv(Lumo::HLinkToken::EnvironmentName(), "address-test-token");
    FixtureWebServer server;
    server.AddPage("/blue.html", "<html><head><title>Blue lobby</title></head><body></body></html>");
    const QString typed = server.Url("/blue.html");
    // The start page's server takes the request and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    const QString start = QString("http://127.0.0.1:%1/").arg(silent.serverPort());

    // How much the operator has typed when the start page reports its address
    // and its failure: nothing yet (the old address selected to be typed
    // over), or half the address.
    for (const int before : {0, int(typed.size() / 2)}) {
        SCOPED_TRACE(before);
        QTemporaryDir folder;
        std::unique_ptr<HEditWebsiteWidget> window = BrowserTestSupport::EditWindowIn(folder.path(), [] {});
        window->OpenWebsite(start, 800, 600);
        window->show();
        ASSERT_TRUE(WaitUntil([&] { return window->windowHandle()->isExposed(); }));
        auto *line = window->findChild<QLineEdit *>("urlText");
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          line->mapTo(window.get(), line->rect().center()));
        QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        Type(window->windowHandle(), typed.left(before));
        // As the browser thread reports them.
        window->OnAddressChanged(start);
        window->OnLoadFailed(start);
        QCoreApplication::sendPostedEvents(window.get(), QEvent::MetaCall);
        Type(window->windowHandle(), typed.mid(before));
        EXPECT_EQ(line->text(), typed);
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        EXPECT_TRUE(WaitUntil([&] {
            const Lumo::HWebsiteIPCHType info = window->ResourceInfo();
            return info.url == typed && info.name == "Blue lobby";
        })) << "shows " << window->ResourceInfo().url.toStdString();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
