/*
 * Turns the host's command line into values and starts CEF with settings that depend on language
 * and user. InitCef runs first in every process of the browser: a helper does its work inside it
 * and gets an exit code, while the browser process goes on to initialise CEF.
 */
#include "HBrowserHostStartup.h"

#include "HCefAppImp.h"

#include <CefRuntime.h>

#include <QStandardPaths>

#include <cstdlib>
#include <unistd.h>

namespace {

// Indexes into the argument list, starting at 1 because entry 0 is the program's name. The order
// is the contract with the caller.
enum Position { Url = 1, Title, Thumbnail, Favicon, Port, ConfigFolder, Width, Height, Language };

int NumberAt(const QStringList &arguments, int position, int fallback)
{
    // With 6 arguments, Port at 5 is read and Width at 7 keeps its fallback.
    return arguments.size() > position ? std::atoi(arguments.at(position).toUtf8().constData()) : fallback;
}

QString TextAt(const QStringList &arguments, int position)
{
    return arguments.size() > position ? arguments.at(position) : QString();
}

} // namespace

HBrowserHostArguments HBrowserHostArguments::Read(const QStringList &arguments)
{
    HBrowserHostArguments values;
    values.url = TextAt(arguments, Url);
    values.title = TextAt(arguments, Title);
    values.thumbnailPath = TextAt(arguments, Thumbnail);
    values.faviconPath = TextAt(arguments, Favicon);
    values.port = NumberAt(arguments, Port, values.port);
    values.configFolder = TextAt(arguments, ConfigFolder);
    values.width = NumberAt(arguments, Width, values.width);
    values.height = NumberAt(arguments, Height, values.height);
    values.language = TextAt(arguments, Language);
    return values;
}

QString CefLocaleFor(const QString &language)
{
    return language == QLatin1String("zh_CN") ? QStringLiteral("zh-CN") : QString();
}

CefSettings CefSettingsFor(const QString &language, uid_t effectiveUid)
{
    CefSettings settings;
    // The browser's sandbox cannot run as root; for every other user it stays.
    settings.no_sandbox = effectiveUid == 0 ? 1 : 0;
    // CEF then runs its UI thread apart from the caller's, so browser callbacks arrive on another
    // thread.
    settings.multi_threaded_message_loop = 1;
    settings.windowless_rendering_enabled = 1;
    settings.log_severity = LOGSEVERITY_DISABLE;
    // Qt builds this path from the application's name, which must be set before.
    settings.cache_path = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    settings.locale = CefLocaleFor(language);
    return settings;
}

int InitCef(const QString &language, uid_t effectiveUid)
{
    CefEnableHighDPISupport();
    const CefMainArgs mainArgs;
    // Must precede CefInitialize. In a helper process it returns only when the helper is done, and
    // the caller should then exit with that code.
    const int exitCode = CefExecuteProcess(mainArgs, nullptr, nullptr);
    if (exitCode >= 0)
        return exitCode;
    CefInitialize(mainArgs, CefSettingsFor(language, effectiveUid), new HCefAppImp(), nullptr);
    return -1;
}

int InitCef(const QString &language)
{
    // The effective user counts, so a process raised to root gets root's settings.
    return InitCef(language, geteuid());
}
