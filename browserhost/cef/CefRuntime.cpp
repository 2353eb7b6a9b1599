#include "CefRuntime.h"

#include "CefApp.h"
#include "CefCommandLine.h"
#include "WebViewBrowser.h"

namespace {

// Switches that mean the same to QtWebEngine's Chromium; the others only
// matter to a browser that paints into shared textures.
const char *const kChromiumSwitches[] = {"no-proxy-server", "process-per-site"};

const char kChromiumFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

} // namespace

void CefEnableHighDPISupport()
{
}

int CefExecuteProcess(const CefMainArgs &args, CefRefPtr<CefApp> application, void *windowsSandboxInfo)
{
    return -1;
}

bool CefInitialize(const CefMainArgs &args, const CefSettings &settings, CefRefPtr<CefApp> application,
                   void *windowsSandboxInfo)
{
    const CefRefPtr<CefCommandLine> commandLine = CefCommandLine::GetGlobalCommandLine();
    if (application)
        application->OnBeforeCommandLineProcessing(CefString(), commandLine);
    const QStringList flags = ChromiumFlagsFor(commandLine->GetSwitches(), settings.locale, settings.no_sandbox != 0);
    // The flags the environment already has (a test's, for instance) stay first.
    QByteArray value = qgetenv(kChromiumFlagsVariable).trimmed();
    for (const QString &flag : flags)
        value += (value.isEmpty() ? "" : " ") + flag.toUtf8();
    qputenv(kChromiumFlagsVariable, value);
    return true;
}

void CefShutdown()
{
    WebViewBrowser::CloseAll();
}

QStringList ChromiumFlagsFor(const QStringList &switches, const CefString &locale, bool noSandbox)
{
    QStringList flags;
    if (noSandbox)
        flags << QStringLiteral("--no-sandbox");
    for (const char *known : kChromiumSwitches)
        if (switches.contains(QLatin1String(known)))
            flags << QStringLiteral("--") + QLatin1String(known);
    if (!locale.isEmpty())
        flags << QStringLiteral("--lang=") + locale;
    return flags;
}
