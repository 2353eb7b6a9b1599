// Compiled into every test or look program that starts QtWebEngine (list it in
// its sources; a static library would drop it). Before the application
// exists: as root the sandbox cannot run, Xvfb has no GPU, and tests must not
// reach out to the network. Browser hosts those programs start inherit it.

#include <QCoreApplication>

namespace {

const bool kPrepared = [] {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-background-networking");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

} // namespace
