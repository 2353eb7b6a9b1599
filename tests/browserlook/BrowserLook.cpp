// The browser widget showing a page of a loopback server, the edit window the
// plug-in shows with a type 4 message, and a website area of a render window
// drawing the page live through the built browser host: browser_look <output
// folder>. Run it through look.sh (Xvfb).

#include "FixtureWebServer.h"
#include "HCefBrowserClient.h"
#include "HCefBrowserWidget.h"
#include "HEditWebsiteWidget.h"
#include "HostLinkListener.h"
#include "HWebsiteFiles.h"
#include "WebsiteAreaLook.h"
#include "resources/HWebsiteResourceFile.h"

#include <HIPCWebShow.h>
#include <HLinkToken.h>
#include <LookProgram.h>

#include <QDir>
#include <QFile>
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

// A website area on a render window in a real window, its page drawn by the
// browser host that the plug-in starts from the application folder.
bool LookAtArea(LookSession &look, const QString &url)
{
    Lumo::HWebsiteResourceFile resource;
    resource.name = QStringLiteral("Look");
    resource.data.webSiteUrlStr = url;
    resource.data.resolutionWidth = 1024;
    resource.data.resolutionHeight = 576;
    Lumo::HWebsiteFiles::DeriveImagePaths(resource);
    resource.fileDes = Lumo::HWebsiteFiles::LmprPath(resource.id);
    QDir().mkpath(Lumo::HWebsiteFiles::ThumbnailDir());
    resource.Save(resource.fileDes);

    return WebsiteAreaLook::Save(look, resource.fileDes, LookSession::AppDir(), QPoint(500, 280),
                                 QColor(0x20, 0x40, 0x60), "website-area.png");
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.path() + "/config"));
    LookProgram look(argc, argv, LookProgram::PlainStyle);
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
    // The plug-in starts ./Browserhost/Browserhost, as when the main program runs from its folder.
    QDir::setCurrent(LookSession::AppDir());
    if (!LookAtArea(look, server.Url("/look.html")))
        look.Report(false, "website-area.png");
    return look.ExitCode();
}
