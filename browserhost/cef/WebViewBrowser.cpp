/*
 * Runs a browser on a QtWebEngine view and presents it through the CEF interfaces. Create builds
 * the view, enters the browser in the open set and tells the client; the set's reference keeps the
 * browser alive until CloseBrowser removes it. The view's signals arrive through the bridge in the
 * methods named after them, which look up the client's handler and call it. Input takes the other
 * way, mouse events to the widget and keys, text and focus to the page's item. Handlers may close
 * the browser from inside a call, so the code after one must cope with a cleared client, widget
 * and view.
 */
#include "WebViewBrowser.h"

#include "CefClient.h"
#include "CefDisplayHandler.h"
#include "CefDownloadImageCallback.h"
#include "CefImage.h"
#include "CefLifeSpanHandler.h"
#include "CefLoadHandler.h"
#include "CefRenderHandler.h"
#include "CefRequestContext.h"
#include "CefRequestContextHandler.h"
#include "CefUtilities.h"
#include "WebViewBridge.h"
#include "WebViewFrame.h"
#include "WebViewEvents.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWebEngineProfile>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QQuickItem>

#include <atomic>
#include <algorithm>
#include <vector>

namespace {

// The page: QtWebEngine's view, reporting through the bridge. Chromium's own
// error page is off, because the client shows one of its own.
const char kViewQml[] = R"(
import QtQuick 2.15
import QtWebEngine 1.10
WebEngineView {
    id: view
    settings.errorPageEnabled: false
    onUrlChanged: bridge.addressChanged(url)
    onTitleChanged: bridge.titleChanged(title)
    onLoadProgressChanged: bridge.progressChanged(loadProgress)
    onLoadingChanged: bridge.loadingChanged(loadRequest.status, loadRequest.url, loadRequest.errorCode,
                                            loadRequest.errorString, canGoBack, canGoForward)
    onIconChanged: bridge.iconChanged(icon)
    onNewViewRequested: bridge.newViewRequested(request.destination, request.requestedUrl,
                                                request.userInitiated, request)
    function adopt(request) { request.openIn(view) }
}
)";

// The prefix of the icon addresses the view reports; what follows it is the icon's own address.
const char kFaviconScheme[] = "image://favicon/";

// Incremented before use, so the first browser gets 1. A browser whose view cannot be made still
// uses up its number.
std::atomic<int> s_lastIdentifier{0};

// The browsers between creation and closing; the GUI thread's alone.
std::vector<CefRefPtr<WebViewBrowser>> &OpenSet()
{
    static std::vector<CefRefPtr<WebViewBrowser>> open;
    return open;
}

// The view reads frames back, so Qt Quick renders in software; set once,
// before the first Quick window.
void UseSoftwareSceneGraph()
{
    // The lambda runs only when the static is first initialised, so later browsers pass through
    // without touching the backend.
    static const bool set = [] {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(set);
}

// Where a new view of the web view's kind opens, as a window-open disposition.
cef_window_open_disposition_t DispositionOf(int destination)
{
    // A number outside the four known ones becomes WOD_UNKNOWN, and the client is still asked
    // about the popup.
    switch (destination) {
    case 0: return WOD_NEW_WINDOW;
    case 1: return WOD_NEW_FOREGROUND_TAB;
    case 2: return WOD_NEW_POPUP;
    case 3: return WOD_NEW_BACKGROUND_TAB;
    default: return WOD_UNKNOWN;
    }
}

// One manager serves the downloads of all browsers. The application is its parent, so the first
// call needs an application object to exist.
QNetworkAccessManager &Downloader()
{
    static QNetworkAccessManager *manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

// Shrinks an image so that its longer side fits the limit and keeps its proportions: with a limit
// of 256, 1000 by 500 becomes 256 by 128. Smaller images are not enlarged, and a limit of 0 means
// none.
QImage LimitedTo(const QImage &image, std::uint32_t maxImageSize)
{
    if (maxImageSize == 0 || image.isNull() || std::uint32_t(qMax(image.width(), image.height())) <= maxImageSize)
        return image;
    const int side = int(maxImageSize);
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// The local reference ends with this call; the open set holds the browser from then on. The client
// learns of it through OnAfterCreated, before the address is queued for loading.
bool CefBrowserHost::CreateBrowser(const CefWindowInfo &windowInfo, CefRefPtr<CefClient> client,
                                   const CefString &url, const CefBrowserSettings &settings,
                                   CefRefPtr<CefRequestContext> requestContext)
{
    QString error;
    CefRefPtr<WebViewBrowser> browser = WebViewBrowser::Create(client, requestContext, false, &error);
    if (!browser) {
        qDebug().noquote() << "CefBrowserHost::CreateBrowser: no web view:" << error;
        return false;
    }
    if (!url.isEmpty())
        browser->Load(url);
    return true;
}

// The client hears of the browser only once its view works, so a failure needs no closing call to
// match.
CefRefPtr<WebViewBrowser> WebViewBrowser::Create(CefRefPtr<CefClient> client, CefRefPtr<CefRequestContext> context,
                                                 bool popup, QString *error)
{
    if (!cef_currently_on(TID_UI)) {
        *error = QStringLiteral("not on the GUI thread");
        return nullptr;
    }
    // A browser without a given context gets a new one; popups pass their opener's, and so share
    // its profile.
    if (!context)
        context = CefRequestContext::CreateContext({}, nullptr);
    CefRefPtr<WebViewBrowser> browser = new WebViewBrowser(std::move(client), std::move(context), popup);
    if (!browser->MakeView(error)) {
        // Frees whatever MakeView had built before it failed.
        browser->TearDown();
        return nullptr;
    }
    // Entered before OnAfterCreated, so that a handler that closes the browser at once finds it in
    // the set to remove.
    OpenSet().push_back(browser);
    if (CefRefPtr<CefLifeSpanHandler> life = browser->m_client ? browser->m_client->GetLifeSpanHandler() : nullptr)
        life->OnAfterCreated(browser.get());
    // If OnAfterCreated closed the browser, its client and widget are gone and this does nothing.
    browser->WasResized();
    return browser;
}

int WebViewBrowser::OpenBrowsers()
{
    return int(OpenSet().size());
}

void WebViewBrowser::CloseAll()
{
    // A copy, because CloseBrowser erases from the set and would invalidate the loop's iterators.
    const std::vector<CefRefPtr<WebViewBrowser>> open = OpenSet();
    for (const CefRefPtr<WebViewBrowser> &browser : open)
        browser->CloseBrowser(true);
}

// The frame gets a plain pointer back to the browser; a counted one would form a cycle. TearDown
// clears it.
WebViewBrowser::WebViewBrowser(CefRefPtr<CefClient> client, CefRefPtr<CefRequestContext> context, bool popup)
    : m_client(std::move(client))
    , m_context(std::move(context))
    , m_popup(popup)
    , m_identifier(++s_lastIdentifier)
    , m_frame(new WebViewFrame(this))
{
}

WebViewBrowser::~WebViewBrowser()
{
    // After CloseBrowser or a failed Create this finds the widget and bridge already cleared, so
    // running it again is harmless.
    TearDown();
}

// Builds the bridge, the widget and the QML view, in an order that matters: the bridge must be in
// the QML context before the view's handlers can name it, and rendering starts only when all is
// connected. On failure the parts stay for the caller to tear down.
bool WebViewBrowser::MakeView(QString *error)
{
    UseSoftwareSceneGraph();
    m_bridge = new WebViewBridge(this);
    m_widget = new QQuickWidget();
    m_widget->setAttribute(Qt::WA_DontShowOnScreen);
    // The view follows the widget's size, so WasResized need only resize the widget.
    m_widget->setResizeMode(QQuickWidget::SizeRootObjectToView);
    auto *context = new QQmlContext(m_widget->engine()->rootContext(), m_widget);
    context->setContextProperty(QStringLiteral("bridge"), m_bridge);
    // The widget keeps the component it shows.
    auto *component = new QQmlComponent(m_widget->engine(), m_widget);
    component->setData(kViewQml, QUrl());
    // Creation is split in two so that the profile can be set in between. A component with QML
    // errors or a missing import is not ready and gives no view.
    QObject *view = component->isReady() ? component->beginCreate(context) : nullptr;
    if (!view) {
        *error = component->errorString().trimmed();
        return false;
    }
    // Set before completeCreate, so the view starts on the context's profile and not on the
    // default one.
    view->setProperty("profile", QVariant::fromValue(m_context->Profile()));
    component->completeCreate();
    m_view = view;
    m_bridge->SetView(view);
    m_widget->setContent(QUrl(), component, view);
    // PaintFrame's own readback may render the scene again. Without the flag such a frame would be
    // announced too, and each read would ask for the next. The direct connection makes the check
    // while the flag still holds; a queued one would come after it was reset.
    QObject::connect(m_widget->quickWindow(), &QQuickWindow::afterRendering, m_bridge, [this] {
        if (!m_readingFrame)
            m_bridge->FrameRendered();
    }, Qt::DirectConnection);
    m_widget->show();
    return true;
}

// Cuts the frame and the bridge off from the browser first, since others may still hold them, then
// lets the widget go. May be called repeatedly.
void WebViewBrowser::TearDown()
{
    if (m_frame)
        m_frame->Detach();
    if (m_bridge) {
        m_bridge->Detach();
        // Deleted later, because closing can happen inside a call that came through this very
        // bridge or from the view.
        m_bridge->deleteLater();
        m_bridge = nullptr;
    }
    if (m_widget) {
        m_widget->hide();
        m_widget->deleteLater();
        m_widget = nullptr;
        // The view is the widget's root object and goes with it, so both pointers are cleared
        // together.
        m_view = nullptr;
    }
}

// Compares identifiers, not pointers; a null browser is never the same.
bool WebViewBrowser::IsSame(const CefRefPtr<CefBrowser> &that) const
{
    return that && that->GetIdentifier() == m_identifier;
}

CefRefPtr<CefFrame> WebViewBrowser::GetMainFrame()
{
    return m_frame.get();
}

// Like the three methods below, queues the call: a handler running inside one of the view's
// signals returns before the view acts. A call still queued when the view is deleted is dropped.
void WebViewBrowser::GoBack()
{
    if (m_view)
        QMetaObject::invokeMethod(m_view, "goBack", Qt::QueuedConnection);
}

void WebViewBrowser::GoForward()
{
    if (m_view)
        QMetaObject::invokeMethod(m_view, "goForward", Qt::QueuedConnection);
}

void WebViewBrowser::Reload()
{
    if (m_view)
        QMetaObject::invokeMethod(m_view, "reload", Qt::QueuedConnection);
}

void WebViewBrowser::StopLoad()
{
    if (m_view)
        QMetaObject::invokeMethod(m_view, "stop", Qt::QueuedConnection);
}

// Unless forced, asks the client first; DoClose returning true leaves the browser open. After that
// the order is fixed: mark closed, tell the client while the browser is still whole, tear down,
// release the client, leave the open set.
void WebViewBrowser::CloseBrowser(bool forceClose)
{
    if (m_closed)
        return;
    // The set may hold the last other reference, and erasing it below would delete the browser in
    // mid-call.
    CefRefPtr<WebViewBrowser> self(this);
    CefRefPtr<CefLifeSpanHandler> life = m_client ? m_client->GetLifeSpanHandler() : nullptr;
    if (!forceClose && life && life->DoClose(self.get()))
        return;
    // DoClose may itself have called CloseBrowser(true), in which case the work is done.
    if (m_closed)
        return;
    // Set before OnBeforeClose, so a nested close from that handler returns at once and the client
    // is told only once.
    m_closed = true;
    if (life)
        life->OnBeforeClose(self.get());
    TearDown();
    // The client holds its browsers; letting go of it here breaks the cycle.
    m_client = nullptr;
    std::vector<CefRefPtr<WebViewBrowser>> &open = OpenSet();
    open.erase(std::remove(open.begin(), open.end(), self), open.end());
}

// Asks the client for the size; nothing is passed in. Each side is at least 1, so a rect of 0 by
// 600 gives a widget of 1 by 600.
void WebViewBrowser::WasResized()
{
    CefRefPtr<CefRenderHandler> render = m_client ? m_client->GetRenderHandler() : nullptr;
    if (!render || !m_widget)
        return;
    CefRect rect;
    render->GetViewRect(this, rect);
    m_widget->resize(qMax(1, rect.width), qMax(1, rect.height));
}

void WebViewBrowser::SetFocus(bool focus)
{
    if (!m_widget)
        return;
    // The event reaches the page's item directly; on gaining focus the view is then also made the
    // focus item within its Quick window.
    QFocusEvent event(focus ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
    SendToPage(event);
    if (focus)
        QMetaObject::invokeMethod(m_view, "forceActiveFocus");
}

void WebViewBrowser::SendMouseClickEvent(const CefMouseEvent &event, cef_mouse_button_type_t type, bool mouseUp,
                                         int clickCount)
{
    QMouseEvent mouse = WebViewEvents::MouseClick(event, type, mouseUp, clickCount);
    SendToView(mouse);
}

void WebViewBrowser::SendMouseMoveEvent(const CefMouseEvent &event, bool mouseLeave)
{
    // A leave has no position, so the event's coordinates are not used.
    if (mouseLeave) {
        QEvent leave(QEvent::Leave);
        SendToView(leave);
        return;
    }
    QMouseEvent mouse = WebViewEvents::MouseMove(event);
    SendToView(mouse);
}

void WebViewBrowser::SendMouseWheelEvent(const CefMouseEvent &event, int deltaX, int deltaY)
{
    QWheelEvent wheel = WebViewEvents::Wheel(event, deltaX, deltaY);
    SendToView(wheel);
}

void WebViewBrowser::SendKeyEvent(const CefKeyEvent &event)
{
    QKeyEvent key = WebViewEvents::Key(event);
    SendToPage(key);
}

// Commits the text with an empty preedit string, which also ends any composition under way.
void WebViewBrowser::ImeCommitText(const CefString &text, const CefRange &replacementRange, int relativeCursorPos)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    SendToPage(commit);
}

// Delivers at once and leaves ownership with the caller, so events can live on the stack. After
// teardown they are dropped.
void WebViewBrowser::SendToView(QEvent &event)
{
    if (m_widget)
        QCoreApplication::sendEvent(m_widget, &event);
}

// The widget's window is never the application's focus window, so Qt Quick
// gives no item of it the active focus and would drop keys: focus, keys and
// text go straight to the item of the page that has the view's focus.
void WebViewBrowser::SendToPage(QEvent &event)
{
    auto *view = qobject_cast<QQuickItem *>(m_view);
    const QList<QQuickItem *> children = view ? view->childItems() : QList<QQuickItem *>();
    // Tests hasFocus, which an item can have within its scope without the active focus. If no
    // child has it, the event is dropped.
    const auto focused = std::find_if(children.begin(), children.end(), [](QQuickItem *child) { return child->hasFocus(); });
    if (focused != children.end())
        QCoreApplication::sendEvent(*focused, &event);
}

// The answer comes later through the callback. The lambda captures nothing of the browser, so a
// download may outlive it.
void WebViewBrowser::DownloadImage(const CefString &imageUrl, bool isFavicon, std::uint32_t maxImageSize,
                                   bool bypassCache, CefRefPtr<CefDownloadImageCallback> callback)
{
    QNetworkRequest request{QUrl(imageUrl)};
    if (bypassCache)
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Redirects are followed, except from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = Downloader().get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, imageUrl, maxImageSize, callback] {
        reply->deleteLater();
        // Becomes 0 when no HTTP answer came, as when the host cannot be reached.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A failed request and data that is no image both end as a null image. A 404, for one,
        // reaches the callback with status 404 and no image.
        const QImage image = reply->error() == QNetworkReply::NoError ? QImage::fromData(reply->readAll()) : QImage();
        if (callback)
            callback->OnDownloadImageFinished(imageUrl, status,
                                              image.isNull() ? nullptr : new CefImage(LimitedTo(image, maxImageSize)));
    });
}

// The copy is made under the lock, as AddressChanged may be replacing the string on the GUI
// thread.
CefString WebViewBrowser::Address() const
{
    QMutexLocker locker(&m_addressLock);
    return m_address;
}

void WebViewBrowser::Load(const CefString &url)
{
    // fromUserInput completes what a user might type: a bare host name becomes an http address.
    if (m_bridge)
        m_bridge->LoadLater(QUrl::fromUserInput(url));
}

// The handler below may close the browser, so self keeps it alive to the end of the call; the
// other signal methods do the same.
void WebViewBrowser::AddressChanged(const QUrl &url)
{
    CefRefPtr<WebViewBrowser> self(this);
    {
        // The lock ends with this block, before the handler runs: a handler asking the frame for
        // its address would otherwise deadlock on it. It also sees the new address already.
        QMutexLocker locker(&m_addressLock);
        m_address = url.toString();
    }
    if (CefRefPtr<CefDisplayHandler> display = m_client ? m_client->GetDisplayHandler() : nullptr)
        display->OnAddressChange(self.get(), m_frame.get(), url.toString());
}

void WebViewBrowser::TitleChanged(const QString &title)
{
    CefRefPtr<WebViewBrowser> self(this);
    if (CefRefPtr<CefDisplayHandler> display = m_client ? m_client->GetDisplayHandler() : nullptr)
        display->OnTitleChange(self.get(), title);
}

void WebViewBrowser::ProgressChanged(int percent)
{
    CefRefPtr<WebViewBrowser> self(this);
    // The handler takes a fraction: 45 percent is passed as 0.45.
    if (CefRefPtr<CefDisplayHandler> display = m_client ? m_client->GetDisplayHandler() : nullptr)
        display->OnLoadingProgressChange(self.get(), percent / 100.0);
}

// Reports the loading state first, then the start, end or error. A successful load gives
// OnLoadingStateChange with false, then OnLoadEnd with 200.
void WebViewBrowser::LoadingChanged(LoadStatus status, const QUrl &url, int errorCode, const QString &errorText,
                                    bool canGoBack, bool canGoForward)
{
    CefRefPtr<WebViewBrowser> self(this);
    // Stored before any handler runs, so CanGoBack and CanGoForward already agree with what the
    // handler is told.
    m_canGoBack = canGoBack;
    m_canGoForward = canGoForward;
    CefRefPtr<CefLoadHandler> load = m_client ? m_client->GetLoadHandler() : nullptr;
    if (!load)
        return;
    load->OnLoadingStateChange(self.get(), status == LoadStarted, canGoBack, canGoForward);
    // The handler may have closed the browser, and a closed one must report nothing more.
    if (m_closed)
        return;
    switch (status) {
    case LoadStarted:
        load->OnLoadStart(self.get(), m_frame.get(), TT_EXPLICIT);
        break;
    case LoadSucceeded:
        load->OnLoadEnd(self.get(), m_frame.get(), 200);
        break;
    // The sign of the code decides: -105 goes to OnLoadError, 404 to OnLoadEnd as its status.
    case LoadFailed:
        // Only network errors are failures; a page with an HTTP error status still loaded.
        if (errorCode < 0)
            load->OnLoadError(self.get(), m_frame.get(), errorCode, errorText, url.toString());
        else
            load->OnLoadEnd(self.get(), m_frame.get(), errorCode);
        break;
    case LoadStopped:
        break;
    }
}

void WebViewBrowser::IconChanged(const QUrl &icon)
{
    CefRefPtr<WebViewBrowser> self(this);
    QString address = icon.toString();
    // Also drops the empty address of a page without an icon.
    if (!address.startsWith(QLatin1String(kFaviconScheme)))
        return;
    // The array's size counts its terminating zero: 17 less 1 removes the 16 characters of the
    // prefix.
    address.remove(0, int(sizeof(kFaviconScheme)) - 1);
    if (address.isEmpty())
        return;
    if (CefRefPtr<CefDisplayHandler> display = m_client ? m_client->GetDisplayHandler() : nullptr)
        display->OnFaviconURLChange(self.get(), {address});
}

// Without a life span handler, or when OnBeforePopup returns true, no popup opens. The handler
// gets the local client and may replace it, so the popup belongs to whichever client is left
// there.
void WebViewBrowser::NewViewRequested(int destination, const QUrl &url, bool userInitiated, QObject *request)
{
    CefRefPtr<WebViewBrowser> self(this);
    CefRefPtr<CefLifeSpanHandler> life = m_client ? m_client->GetLifeSpanHandler() : nullptr;
    CefRefPtr<CefClient> client = m_client;
    CefWindowInfo windowInfo;
    CefBrowserSettings settings;
    bool noJavascriptAccess = false;
    if (!life
        || life->OnBeforePopup(self.get(), m_frame.get(), url.toString(), CefString(), DispositionOf(destination),
                               userInitiated, CefPopupFeatures(), windowInfo, client, settings, &noJavascriptAccess))
        return;
    QString error;
    CefRefPtr<WebViewBrowser> popup = Create(client, m_context, true, &error);
    if (!popup) {
        qDebug().noquote() << "WebViewBrowser: no popup view:" << error;
        return;
    }
    popup->Adopt(request);
}

// Called directly, not queued like GoBack, so the request is taken up before NewViewRequested
// returns. A popup its client closed in OnAfterCreated has no view and adopts nothing.
void WebViewBrowser::Adopt(QObject *request)
{
    // Parameters of a QML function are QVariants to the meta-object system; with another argument
    // type the call would not be found.
    if (m_view)
        QMetaObject::invokeMethod(m_view, "adopt", Q_ARG(QVariant, QVariant::fromValue(request)));
}

void WebViewBrowser::PaintFrame()
{
    CefRefPtr<WebViewBrowser> self(this);
    CefRefPtr<CefRenderHandler> render = m_client ? m_client->GetRenderHandler() : nullptr;
    if (!render || !m_widget)
        return;
    // Tells the afterRendering connection to ignore what the grab renders.
    m_readingFrame = true;
    QImage frame = m_widget->grabFramebuffer();
    m_readingFrame = false;
    if (frame.isNull())
        return;
    // Premultiplied ARGB32 is BGRA in memory on little-endian machines.
    if (frame.format() != QImage::Format_ARGB32_Premultiplied)
        frame = frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    CefRect whole;
    whole.Set(0, 0, frame.width(), frame.height());
    // The pixels belong to the local image and last only for this call. Rows of 32-bit pixels have
    // no padding, so the width alone gives the stride, 4 bytes a pixel.
    render->OnPaint(self.get(), PET_VIEW, {whole}, frame.constBits(), frame.width(), frame.height());
}
