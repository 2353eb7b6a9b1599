/*
 * Passes what the web view reports on to its WebViewBrowser, and drops a report when m_browser is
 * null. Reports are forwarded at once, within the caller's call. Loading an address and painting a
 * frame are instead queued to the bridge's own thread and run when its event loop gets to them.
 */
#include "WebViewBridge.h"

#include "WebViewBrowser.h"

#include <QMetaObject>
#include <QVariant>

WebViewBridge::WebViewBridge(WebViewBrowser *browser)
    : m_browser(browser)
{
}

void WebViewBridge::addressChanged(const QUrl &url)
{
    if (m_browser)
        m_browser->AddressChanged(url);
}

void WebViewBridge::titleChanged(const QString &title)
{
    if (m_browser)
        m_browser->TitleChanged(title);
}

void WebViewBridge::progressChanged(int percent)
{
    if (m_browser)
        m_browser->ProgressChanged(percent);
}

void WebViewBridge::loadingChanged(int status, const QUrl &url, int errorCode, const QString &errorText,
                                   bool canGoBack, bool canGoForward)
{
    // The cast does not check the number, so the sender's status values must match those of
    // LoadStatus.
    if (m_browser)
        m_browser->LoadingChanged(WebViewBrowser::LoadStatus(status), url, errorCode, errorText, canGoBack,
                                  canGoForward);
}

void WebViewBridge::iconChanged(const QUrl &icon)
{
    if (m_browser)
        m_browser->IconChanged(icon);
}

void WebViewBridge::newViewRequested(int destination, const QUrl &url, bool userInitiated, QObject *request)
{
    if (m_browser)
        m_browser->NewViewRequested(destination, url, userInitiated, request);
}

void WebViewBridge::LoadLater(const QUrl &url)
{
    // The lambda holds its own copy of the address. With the bridge as context, Qt drops the
    // queued call if the bridge is destroyed first.
    QMetaObject::invokeMethod(this, [this, url] {
        // Tested when the call runs, not when it is queued, as the view may have changed in
        // between.
        if (m_view)
            m_view->setProperty("url", url);
    }, Qt::QueuedConnection);
}

void WebViewBridge::FrameRendered()
{
    // Merges frames: three reports before the event loop runs lead to a single PaintFrame.
    if (m_framePending)
        return;
    m_framePending = true;
    QMetaObject::invokeMethod(this, &WebViewBridge::PaintPendingFrame, Qt::QueuedConnection);
}

void WebViewBridge::PaintPendingFrame()
{
    // Cleared before painting, so that a frame reported during PaintFrame queues another paint
    // instead of being lost.
    m_framePending = false;
    if (m_browser)
        m_browser->PaintFrame();
}
