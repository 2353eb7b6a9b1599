// The browser widget showing a page of a loopback server, and the edit window
// the plug-in shows with a type 4 message.

#include "FixtureWebServer.h"
#include "HCefBrowserClient.h"
#include "HCefBrowserWidget.h"
#include "HEditWebsiteWidget.h"
#include "HostLinkListener.h"
#include "LookSession.h"

#include <HIPCWebShow.h>
#include <HLinkToken.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace {

const char kPage[] = R"(<html><head><title>Look</title></head>
<body style="margin:0;font-family:sans-serif;background:#204060;color:white">
<h1 style="margin:24px">Browser host</h1>
<p style="margin:24px;font-size:20px">A page served from 127.0.0.1, painted off screen.</p>
<div style="margin:24px;width:200px;height:120px;background:#e0a020"></div>
<input style="margin:24px;font-size:18px" value="a text field">
</body></html>)";

bool WaitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

// The edit window on the page, linked to a listener that plays the plug-in,
// shown as the plug-in shows it.
void LookAtEditWindow(LookSession &look, const QString &url, const QString &configFolder)
{
    qputenv(Lumo::HLinkToken::EnvironmentName(), "look");
    HostLinkListener plugin("look");
    HEditWebsiteWidget window;
    window.SetEnding([] {});
    window.SetConfigFolder(configFolder);
    window.SetLanguage(QStringLiteral("en"));
    window.ConnectHost(plugin.Port());
    window.OpenWebsite(url, 1024, 640);
    WaitUntil([&] { return plugin.messages.size() >= 2; }, 10000);
    plugin.Send(Lumo::HIPCWebShow(true));
    WaitUntil([&] {
        const QImage screen = LookSession::ScreenArea(window);
        return window.isVisible() && screen.pixel(900, 500) == 0xff204060u
               && screen.pixel(20, 20) != 0xff000000u;
    }, 15000);
    look.Save(LookSession::ScreenArea(window), "edit-window.png");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    LookSession look(argc, argv);
    FixtureWebServer server;
    server.AddPage("/look.html", kPage);
    QTemporaryDir config;

    // Inside a window, as the edit window holds it.
    QWidget window;
    window.resize(800, 600);
    HCefBrowserWidget widget(&window);
    widget.resize(800, 600);
    widget.SetStartPage(server.Url("/look.html"), config.path());
    widget.CreateBrowser();
    window.show();
    const CefRefPtr<HCefBrowserClient> client = widget.GetClient();
    // The frames the edit window's sender would present, until the page is on screen.
    WaitUntil([&] { return client->GetSharedHandle() != nullptr; }, 10000);
    WaitUntil([&] {
        widget.PresentFrame();
        return LookSession::ScreenArea(widget).pixel(700, 500) == 0xff204060u;
    }, 10000);
    look.Save(LookSession::ScreenArea(widget), "browser-widget.png");
    look.Save(widget.Snapshot().toImage(), "browser-widget-snapshot.png");
    widget.CloseBrowser();
    LookAtEditWindow(look, server.Url("/look.html"), config.path());
    return look.ExitCode();
}
