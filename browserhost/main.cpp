// Browserhost: renders one web page for the website plug-in and shows its edit
// window. A crash ends it with its signal status; every deliberate end (exit
// message, lost heartbeat, sender stop) exits with 0.

#include "HBrowserHostStartup.h"
#include "HEditWebsiteWidget.h"

#include <CefRuntime.h>

#include <QApplication>

#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling, true);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    // QtWebEngine shares its rendering contexts between threads.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    QApplication application(argc, argv);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
    const HBrowserHostArguments values = HBrowserHostArguments::Read(arguments);

    const int helperExit = InitCef(values.language);
    if (helperExit >= 0)
        return helperExit;

    auto window = std::make_unique<HEditWebsiteWidget>();
    window->setWindowTitle(values.title);
    window->SetThumbnailPath(values.thumbnailPath);
    window->SetFaviconPath(values.faviconPath);
    window->SetConfigFolder(values.configFolder);
    window->SetLanguage(values.language);
    if (!window->ConnectHost(values.port))
        return -1;
    window->OpenWebsite(values.url, values.width, values.height);
    const int result = application.exec();
    CefShutdown();
    return result;
}
