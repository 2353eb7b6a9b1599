#include "WebViewBridge.h"

#include "WebViewBrowser.h"

#include <QMetaObject>
#include <QUuid>
#include <QVariant>

namespace {

// The page answers an input event from its capture at the window until the
// tasks queued behind it have run: a link's, a form's or a handler's move has
// begun by then. A move the answer begins later, from a timer or a request's
// answer, is timed from the end by whoever receives it. Events the page makes
// up itself (not trusted) are no input.
const char kInputScript[] = R"((function() {
  var answering = 0;
  function answer(event) {
    if (!event.isTrusted)
      return;
    if (answering++ === 0)
      console.debug('%1 begins');
    setTimeout(function() {
      if (--answering === 0)
        console.debug('%1 ends');
    }, 0);
  }
  ['mousedown', 'mouseup', 'click', 'keydown', 'keypress', 'keyup'].forEach(function(kind) {
    addEventListener(kind, answer, true);
  });
})();)";

} // namespace

WebViewBridge::WebViewBridge(WebViewBrowser *browser)
    : m_browser(browser)
    , m_marker(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

QString WebViewBridge::InputScript() const
{
    return QString::fromLatin1(kInputScript).arg(m_marker);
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
    if (m_browser)
        m_browser->LoadingChanged(WebViewBrowser::LoadStatus(status), url, errorCode, errorText, canGoBack,
                                  canGoForward);
}

void WebViewBridge::iconChanged(const QUrl &icon)
{
    if (m_browser)
        m_browser->IconChanged(icon);
}

void WebViewBridge::navigationRequested(const QUrl &url, int navigationType, bool isMainFrame)
{
    if (m_browser)
        m_browser->NavigationRequested(url, navigationType, isMainFrame);
}

void WebViewBridge::newViewRequested(int destination, const QUrl &url, bool userInitiated, QObject *request)
{
    if (m_browser)
        m_browser->NewViewRequested(destination, url, userInitiated, request);
}

void WebViewBridge::consoleMessage(const QString &message)
{
    if (!m_browser || !message.startsWith(m_marker))
        return;
    const QStringRef state = message.midRef(m_marker.size());
    if (state == QLatin1String(" begins") || state == QLatin1String(" ends"))
        m_browser->AnsweringInput(state == QLatin1String(" begins"));
}

void WebViewBridge::LoadLater(const QUrl &url)
{
    QMetaObject::invokeMethod(this, [this, url] {
        if (m_view)
            m_view->setProperty("url", url);
    }, Qt::QueuedConnection);
}

void WebViewBridge::FrameRendered()
{
    if (m_framePending)
        return;
    m_framePending = true;
    QMetaObject::invokeMethod(this, &WebViewBridge::PaintPendingFrame, Qt::QueuedConnection);
}

void WebViewBridge::PaintPendingFrame()
{
    m_framePending = false;
    if (m_browser)
        m_browser->PaintFrame();
}
