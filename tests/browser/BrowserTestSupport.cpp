/*
 * Gives the browser tests an edit window that keeps its files in a given folder, a check that the
 * window has linked to a plug-in, and a wait that keeps Qt's events moving. The link check is
 * built on the wait, which also asks the listener about an unasked end, so a lost host fails a
 * test without using up the timeout. The wait pumps events by hand and so needs no running event
 * loop.
 */
#include "BrowserTestSupport.h"

#include "HostLinkListener.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

namespace BrowserTestSupport {

bool HasWindows()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

std::unique_ptr<HEditWebsiteWidget> EditWindowIn(const QString &folder, HEditWebsiteWidget::Ending ending)
{
    auto window = std::make_unique<HEditWebsiteWidget>();
    window->SetEnding(std::move(ending));
    window->SetConfigFolder(folder);
    window->SetThumbnailPath(folder + "/thumbnail.png");
    window->SetFaviconPath(folder + "/favicon.ico");
    return window;
}

bool Linked(HEditWebsiteWidget &window, HostLinkListener &plugin)
{
    return window.ConnectHost(plugin.Port()) && WaitUntil([&] { return plugin.messages.size() >= 2; });
}

bool WaitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // What the test waits for may never come once its host has gone.
        const QString unaskedEnd = HostLinkListener::UnaskedEnd();
        if (!unaskedEnd.isEmpty()) {
            ADD_FAILURE() << unaskedEnd.toStdString();
            return false;
        }
        // Asked before the clock, so a condition that already holds succeeds even with a timeout
        // of 0.
        if (done())
            return true;
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Outside a running loop deleteLater waits for the application's end otherwise.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
}

QString DataUriPage(const QString &dataUri)
{
    if (!dataUri.startsWith(QLatin1String(kHtmlDataPrefix)))
        return {};
    // sizeof counts the closing zero byte, so 23 - 1 skips the prefix's 22 characters.
    // Percent-decoding comes first: %2B must be a plus sign again before Base64 is read.
    const QByteArray encoded = dataUri.mid(int(sizeof(kHtmlDataPrefix)) - 1).toLatin1();
    return QString::fromUtf8(QByteArray::fromBase64(QByteArray::fromPercentEncoding(encoded)));
}

} // namespace BrowserTestSupport
