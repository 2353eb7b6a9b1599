/*
 * Handles the callbacks of a windowless browser for one main page. Painted frames end up in a
 * texture shared through the frame buffer, and page events go on to the delegate until the main
 * browser closes. Popups are not shown as pages of their own: their address is loaded in the main
 * browser instead. A failed load is replaced by a generated data: page while the retry object
 * keeps the failed address, and OnLoadEnd must tell that page from a real one for the retries to
 * go on.
 */
#include "HCefBrowserClient.h"

#include "HCefClientDelegate.h"
#include "HCefClientDownloadImageCallback.h"
#include "HFailedPageRetry.h"
#include "HFrameBuffer.h"
#include "HRetrySchedule.h"
#include "d3d11/Device.h"
#include "d3d11/Texture2D.h"

#include <CefBrowserHost.h>
#include <CefFrame.h>
#include <CefImage.h>
#include <CefUtilities.h>

#include <QDebug>

namespace {

const char kBlankPage[] = "about:blank";

bool IsBlankPage(const CefString &url)
{
    return url.compare(QLatin1String(kBlankPage), Qt::CaseInsensitive) == 0;
}

// The generated error page stands at a data address of its own.
bool IsErrorPage(const CefString &url)
{
    return url.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

struct NetError {
    int code;
    const char *name;
};

// Searched by exact code, so the order does not matter; a code that is not listed reads UNKNOWN.
const NetError kNetErrors[] = {
    {0, "ERR_NONE"},
    {-2, "ERR_FAILED"},
    {-3, "ERR_ABORTED"},
    {-4, "ERR_INVALID_ARGUMENT"},
    {-5, "ERR_INVALID_HANDLE"},
    {-6, "ERR_FILE_NOT_FOUND"},
    {-7, "ERR_TIMED_OUT"},
    {-8, "ERR_FILE_TOO_BIG"},
    {-9, "ERR_UNEXPECTED"},
    {-10, "ERR_ACCESS_DENIED"},
    {-11, "ERR_NOT_IMPLEMENTED"},
    {-100, "ERR_CONNECTION_CLOSED"},
    {-101, "ERR_CONNECTION_RESET"},
    {-102, "ERR_CONNECTION_REFUSED"},
    {-103, "ERR_CONNECTION_ABORTED"},
    {-104, "ERR_CONNECTION_FAILED"},
    {-105, "ERR_NAME_NOT_RESOLVED"},
    {-106, "ERR_INTERNET_DISCONNECTED"},
    {-107, "ERR_SSL_PROTOCOL_ERROR"},
    {-108, "ERR_ADDRESS_INVALID"},
    {-109, "ERR_ADDRESS_UNREACHABLE"},
    {-110, "ERR_SSL_CLIENT_AUTH_CERT_NEEDED"},
    {-111, "ERR_TUNNEL_CONNECTION_FAILED"},
    {-112, "ERR_NO_SSL_VERSIONS_ENABLED"},
    {-113, "ERR_SSL_VERSION_OR_CIPHER_MISMATCH"},
    {-114, "ERR_SSL_RENEGOTIATION_REQUESTED"},
    {-200, "ERR_CERT_COMMON_NAME_INVALID"},
    {-201, "ERR_CERT_DATE_INVALID"},
    {-202, "ERR_CERT_AUTHORITY_INVALID"},
    {-203, "ERR_CERT_CONTAINS_ERRORS"},
    {-204, "ERR_CERT_NO_REVOCATION_MECHANISM"},
    {-205, "ERR_CERT_UNABLE_TO_CHECK_REVOCATION"},
    {-206, "ERR_CERT_REVOKED"},
    {-207, "ERR_CERT_INVALID"},
    {-213, "ERR_CERT_END"},
    {-300, "ERR_INVALID_URL"},
    {-301, "ERR_DISALLOWED_URL_SCHEME"},
    {-302, "ERR_UNKNOWN_URL_SCHEME"},
    {-310, "ERR_TOO_MANY_REDIRECTS"},
    {-311, "ERR_UNSAFE_REDIRECT"},
    {-312, "ERR_UNSAFE_PORT"},
    {-320, "ERR_INVALID_RESPONSE"},
    {-321, "ERR_INVALID_CHUNKED_ENCODING"},
    {-322, "ERR_METHOD_NOT_SUPPORTED"},
    {-323, "ERR_UNEXPECTED_PROXY_AUTH"},
    {-324, "ERR_EMPTY_RESPONSE"},
    {-325, "ERR_RESPONSE_HEADERS_TOO_BIG"},
    {-400, "ERR_CACHE_MISS"},
    {-501, "ERR_INSECURE_RESPONSE"},
};

// A failed address as the error page's link target: percent-encoded where it
// is not plain address text, then escaped for the attribute.
QString LinkTarget(const QString &url)
{
    // The percent sign is among the characters kept, so existing escapes are not doubled: "a
    // b%20c" becomes "a%20b%20c". A double quote is encoded and cannot end the attribute; the
    // ampersand is kept here and escaped in the next step.
    const QByteArray encoded = url.toUtf8().toPercentEncoding(":/?#[]@!$&'()*+,;=%~");
    return QString::fromLatin1(encoded).toHtmlEscaped();
}

} // namespace

HCefBrowserClient::HCefBrowserClient(HCefClientDelegate *delegate, HWND hostWindow,
                                     std::shared_ptr<d3d11::Device> device, int width, int height)
    : m_viewWidth(width)
    , m_viewHeight(height)
    , m_delegate(delegate)
    , m_frameBuffer(std::make_shared<HFrameBuffer>(std::move(device)))
    , m_hostWindow(hostWindow)
{
    // Creates the retry object, which the callbacks use without a null check.
    SetRetrySchedule(nullptr);
}

// Defined here because destroying the retry object's unique_ptr needs its complete type.
HCefBrowserClient::~HCefBrowserClient() = default;

void HCefBrowserClient::LoadFailedPageAgain()
{
    m_retry->TryNow();
}

void HCefBrowserClient::SetRetrySchedule(std::unique_ptr<HRetrySchedule> schedule)
{
    // Replaces the whole retry object, so a failed address held by the old one is not carried
    // over.
    m_retry = std::make_unique<HFailedPageRetry>([this](const QString &url) { LoadInMainBrowser(url); },
                                                 std::move(schedule));
}

CefRefPtr<CefBrowser> HCefBrowserClient::GetBrowser() const
{
    // Null until the main browser has been created.
    return m_mainBrowser;
}

void HCefBrowserClient::SetViewSize(int width, int height)
{
    // The size is stored before WasResized, since CEF answers that call by asking GetViewRect.
    // Without a browser yet, the new size simply waits for the first such question.
    m_viewWidth = width;
    m_viewHeight = height;
    if (m_mainBrowser)
        m_mainBrowser->GetHost()->WasResized();
}

void HCefBrowserClient::OnFaviconDownloaded(QUrl iconUrl, CefRefPtr<CefImage> image)
{
    // The pointer is atomic and DoClose may clear it at any moment, so it is read once into a
    // local and only that copy is tested and used. The other callbacks do the same.
    if (HCefClientDelegate *delegate = m_delegate)
        delegate->OnFaviconReceived(iconUrl, image);
}

void HCefBrowserClient::GetViewRect(CefRefPtr<CefBrowser> browser, CefRect &rect)
{
    rect.Set(0, 0, m_viewWidth, m_viewHeight);
}

void HCefBrowserClient::OnAcceleratedPaint(CefRefPtr<CefBrowser> browser, cef_paint_element_type_t type,
                                           const RectList &dirtyRects, void *sharedHandle)
{
    if (IsPopup(browser))
        return;
    m_accelerated = true;
    if (!m_frameBuffer || !sharedHandle)
        return;
    m_sharedHandle = sharedHandle;
    const std::shared_ptr<d3d11::Device> device = m_frameBuffer->device;
    if (!device)
        return;
    // Both paint callbacks lock the device first and the frame buffer second; taking them in the
    // opposite order elsewhere could deadlock.
    std::lock_guard<std::recursive_mutex> deviceLock(device->Lock());
    std::lock_guard<std::mutex> frameLock(m_frameBuffer->lock);
    std::shared_ptr<d3d11::Texture2D> &texture = m_frameBuffer->texture;
    // A new handle means another texture, so the old one is dropped and reopened below. With the
    // same handle the open texture stays in use.
    if (texture && texture->ShareHandle() != sharedHandle)
        texture.reset();
    if (texture)
        return;
    qDebug().noquote() << "framebuffer  device_->open_shared_texture";
    texture = device->OpenSharedTexture(sharedHandle);
    if (!texture)
        qDebug().noquote() << "could not open shared texture!";
    else
        texture->Bind(device->ImmediateContext());
}

void HCefBrowserClient::OnPaint(CefRefPtr<CefBrowser> browser, cef_paint_element_type_t type,
                                const RectList &dirtyRects, const void *buffer, int width, int height)
{
    if (IsPopup(browser))
        return;
    m_accelerated = false;
    if (!m_frameBuffer || !m_frameBuffer->device)
        return;
    const std::shared_ptr<d3d11::Device> device = m_frameBuffer->device;
    // Kept outside the block so that this reference holds the texture for the handle read after
    // the locks are released.
    std::shared_ptr<d3d11::Texture2D> texture;
    {
        std::lock_guard<std::recursive_mutex> deviceLock(device->Lock());
        std::lock_guard<std::mutex> frameLock(m_frameBuffer->lock);
        texture = m_frameBuffer->texture;
        // A texture of another size cannot take the frame: going from 1024 x 768 to 1280 x 720
        // makes a new one.
        if (!texture || int(texture->Width()) != width || int(texture->Height()) != height) {
            m_frameBuffer->texture.reset();
            texture = device->CreateSharedTexture(width, height, DXGI_FORMAT_B8G8R8A8_UNORM);
            m_frameBuffer->texture = texture;
            if (texture)
                texture->Bind(device->ImmediateContext());
        }
        // Four bytes per BGRA pixel: a row 1024 pixels wide is 4096 bytes. Copying under the frame
        // lock keeps a reader that holds it from seeing half a frame.
        if (texture && buffer)
            texture->CopyFrom(buffer, std::uint32_t(width) * 4);
    }
    // A new texture brings a new handle, so the published one is refreshed after each paint.
    if (texture && texture->ShareHandle())
        m_sharedHandle = texture->ShareHandle();
}

bool HCefBrowserClient::OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                      const CefString &targetUrl, const CefString &targetFrameName,
                                      cef_window_open_disposition_t targetDisposition, bool userGesture,
                                      const CefPopupFeatures &popupFeatures, CefWindowInfo &windowInfo,
                                      CefRefPtr<CefClient> &client, CefBrowserSettings &settings,
                                      bool *noJavascriptAccess)
{
    // Returning true cancels the popup. Only requests for a new tab, popup or window go on; other
    // dispositions are dropped without loading anything.
    switch (targetDisposition) {
    case WOD_NEW_FOREGROUND_TAB:
    case WOD_NEW_BACKGROUND_TAB:
    case WOD_NEW_POPUP:
    case WOD_NEW_WINDOW:
        break;
    default:
        return true;
    }
    // Only one popup is kept. The member is cleared before the close, so callbacks raised by
    // closing no longer find it there.
    if (m_popup) {
        const CefRefPtr<CefBrowser> popup = m_popup;
        m_popup = nullptr;
        popup->GetHost()->CloseBrowser(false);
    }
    // Windows that a script opens without a user gesture are not reported.
    if (HCefClientDelegate *delegate = userGesture ? m_delegate.load() : nullptr)
        delegate->OnWindowOpenedByOperator();
    // The address is already known, so the main browser loads it and no popup is needed.
    if (!IsBlankPage(targetUrl)) {
        LoadInMainBrowser(targetUrl);
        return true;
    }
    // A blank popup gets its address only later; it opens as a windowless browser of this client.
    windowInfo.windowless_rendering_enabled = 1;
    windowInfo.parent_window = m_hostWindow;
    return false;
}

void HCefBrowserClient::OnAfterCreated(CefRefPtr<CefBrowser> browser)
{
    if (!cef_currently_on(TID_UI) || !browser)
        return;
    // The first browser that is no popup becomes the main one; later ones do not replace it.
    if (browser->IsPopup())
        m_popup = browser;
    else if (!m_mainBrowser)
        m_mainBrowser = browser;
}

bool HCefBrowserClient::DoClose(CefRefPtr<CefBrowser> browser)
{
    // Closing the main browser cuts off the delegate first, so events that arrive during the close
    // no longer reach it. Closing a popup leaves it in place.
    if (!IsPopup(browser))
        m_delegate = nullptr;
    browser->GetHost()->CloseBrowser(true);
    return true;
}

void HCefBrowserClient::OnBeforeClose(CefRefPtr<CefBrowser> browser)
{
    // Covers a close that did not come through DoClose; clearing twice changes nothing.
    if (!IsPopup(browser))
        m_delegate = nullptr;
}

void HCefBrowserClient::OnLoadingStateChange(CefRefPtr<CefBrowser> browser, bool isLoading, bool canGoBack,
                                             bool canGoForward)
{
    if (IsPopup(browser))
        return;
    // The retry object hears of the change before the delegate, whose handler may act on it.
    m_retry->LoadingChanged(isLoading);
    if (HCefClientDelegate *delegate = m_delegate)
        delegate->OnLoadingStateChanged(isLoading, canGoBack, canGoForward);
}

void HCefBrowserClient::OnLoadStart(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                    cef_transition_type_t transitionType)
{
    // A load can be reported before OnAfterCreated has stored the main browser, so it is also
    // picked up here.
    if (!m_mainBrowser) {
        if (browser && !browser->IsPopup())
            m_mainBrowser = browser;
        return;
    }
    if (!IsPopup(browser) || !frame)
        return;
    const CefString url = frame->GetURL();
    // A popup still on its blank page is left alone until it starts loading a real address.
    if (IsBlankPage(url))
        return;
    // The popup has its address now: the main browser takes it over, and the popup is stopped,
    // closed and forgotten.
    LoadInMainBrowser(url);
    browser->StopLoad();
    browser->GetHost()->CloseBrowser(true);
    ForgetPopup(browser);
}

void HCefBrowserClient::OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int httpStatusCode)
{
    if (IsPopup(browser)) {
        browser->GetHost()->CloseBrowser(true);
        ForgetPopup(browser);
        return;
    }
    if (browser)
        browser->GetHost()->SetFocus(true);
    // The error page finishes loading like any other page. Counted as a success, it would end the
    // retries for the address that failed.
    if (frame && IsErrorPage(frame->GetURL()))
        m_retry->ErrorPageShown();
    else
        m_retry->Loaded();
    if (HCefClientDelegate *delegate = m_delegate)
        delegate->OnLoadEnd();
}

void HCefBrowserClient::OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int errorCode,
                                    const CefString &errorText, const CefString &failedUrl)
{
    // An aborted load is usually one that another navigation replaced or that was stopped, so it
    // gets no error page and no retry.
    if (IsPopup(browser) || errorCode == ERR_ABORTED)
        return;
    // Links meant for an external program leave the current page standing.
    if (errorCode == ERR_UNKNOWN_URL_SCHEME && frame && frame->GetURL().startsWith(QLatin1String("spotify:")))
        return;
    if (HCefClientDelegate *delegate = m_delegate)
        delegate->OnLoadFailed(failedUrl);
    // The page is shown in the failing frame; the retry is given the original address, as the
    // frame's own is about to become a data: address.
    ShowLoadErrorPage(frame, failedUrl, errorCode, errorText);
    // A page away for a while (a share, a server restarting) is shown once it can be.
    m_retry->Failed(failedUrl);
}

void HCefBrowserClient::ShowLoadErrorPage(CefRefPtr<CefFrame> frame, const QString &failedUrl, int errorCode,
                                          const QString &errorText)
{
    // The address appears twice, encoded as the link's target and escaped as visible text. Code
    // -105 gives "Error: ERR_NAME_NOT_RESOLVED (-105)".
    QString html = QStringLiteral("<html><head><title>Page failed to load</title></head><body bgcolor=\"white\">"
                                  "<h3>Page failed to load.</h3>URL: <a href=\"")
                   + LinkTarget(failedUrl) + QStringLiteral("\">") + failedUrl.toHtmlEscaped()
                   + QStringLiteral("</a><br/>Error: ") + NetErrorName(errorCode) + QStringLiteral(" (")
                   + QString::number(errorCode) + QStringLiteral(")");
    if (!errorText.isEmpty())
        html += QStringLiteral("<br/>") + errorText.toHtmlEscaped();
    html += QStringLiteral("</body></html>");
    if (frame)
        frame->LoadURL(MakeDataUri(html.toUtf8(), QStringLiteral("text/html")));
}

QString HCefBrowserClient::MakeDataUri(const QByteArray &bytes, const QString &mimeType)
{
    // Base64 may contain plus, slash and equals signs, so it is percent-encoded to pass through an
    // address unchanged.
    return QStringLiteral("data:") + mimeType + QStringLiteral(";base64,")
           + cef_uriencode(cef_base64encode(bytes.constData(), std::size_t(bytes.size())), false);
}

QString HCefBrowserClient::NetErrorName(int code)
{
    for (const NetError &error : kNetErrors)
        if (error.code == code)
            return QLatin1String(error.name);
    return QStringLiteral("UNKNOWN");
}

void HCefBrowserClient::OnAddressChange(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                        const CefString &url)
{
    if (IsPopup(browser))
        return;
    // Passed on unfiltered, so a data: address reaches the delegate as well.
    if (HCefClientDelegate *delegate = m_delegate)
        delegate->OnAddressChanged(url);
}

void HCefBrowserClient::OnTitleChange(CefRefPtr<CefBrowser> browser, const CefString &title)
{
    if (IsPopup(browser))
        return;
    if (HCefClientDelegate *delegate = m_delegate)
        delegate->OnTitleChanged(title);
}

void HCefBrowserClient::OnFaviconURLChange(CefRefPtr<CefBrowser> browser, const std::vector<CefString> &iconUrls)
{
    if (!browser || browser->IsPopup() || iconUrls.empty())
        return;
    bool isFavicon = false;
    const CefString candidate = ChooseFavicon(iconUrls, &isFavicon);
    // A maximum size of 0 sets no limit, and true bypasses the browser's cache.
    browser->GetHost()->DownloadImage(candidate, isFavicon, 0, true, new HCefClientDownloadImageCallback(this));
}

CefString HCefBrowserClient::ChooseFavicon(const std::vector<CefString> &iconUrls, bool *isFavicon)
{
    *isFavicon = false;
    // The first address ending in .ico wins in any letter case: from a.png, b.ICO and c.ico it
    // takes b.ICO. Without one the last address is used, and an ending such as .ico?v=2 does not
    // match.
    for (const CefString &url : iconUrls) {
        const QByteArray bytes = url.toUtf8();
        if (bytes.size() > 4 && bytes.right(4).toLower() == ".ico") {
            *isFavicon = true;
            return url;
        }
    }
    return iconUrls.empty() ? CefString() : iconUrls.back();
}

void HCefBrowserClient::OnLoadingProgressChange(CefRefPtr<CefBrowser> browser, double progress)
{
    if (IsPopup(browser))
        return;
    if (HCefClientDelegate *delegate = m_delegate)
        delegate->OnLoadingProgress(progress);
}

void HCefBrowserClient::LoadInMainBrowser(const CefString &url)
{
    // Before the main browser exists the address is dropped, not queued.
    if (m_mainBrowser)
        m_mainBrowser->GetMainFrame()->LoadURL(url);
}

void HCefBrowserClient::ForgetPopup(const CefRefPtr<CefBrowser> &popup)
{
    // IsSame compares the browsers themselves, as CEF may hand out different objects for one
    // browser. A newer popup held here stays when an older one finishes.
    if (m_popup && m_popup->IsSame(popup))
        m_popup = nullptr;
}
