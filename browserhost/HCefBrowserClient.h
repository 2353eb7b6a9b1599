#pragma once

#include <CefBrowser.h>
#include <CefClient.h>
#include <CefDisplayHandler.h>
#include <CefLifeSpanHandler.h>
#include <CefLoadHandler.h>
#include <CefRenderHandler.h>

#include <QUrl>

#include <atomic>
#include <memory>
#include <vector>

class CefImage;
class HCefClientDelegate;
class HFailedPageRetry;
class HRetrySchedule;
struct HFrameBuffer;

namespace d3d11 {
class Device;
}

// The browser host's client of one windowless browser. It paints the page
// into one shared texture whose handle the edit window publishes, keeps the
// page in one main browser (windows a page opens load in it instead), shows an
// error page of its own for failed loads, tries a failed page again until it
// loads and reports page events to its delegate.
//
// Threads: the handlers run on the browser thread. The shared handle and the
// paint mode are atomics the texture sender reads; the texture is guarded by
// the device lock, then the frame buffer's lock.
class HCefBrowserClient : public CefClient,
                          public CefRenderHandler,
                          public CefLifeSpanHandler,
                          public CefLoadHandler,
                          public CefDisplayHandler
{
public:
    HCefBrowserClient(HCefClientDelegate *delegate, HWND hostWindow, std::shared_ptr<d3d11::Device> device, int width,
                      int height);
    ~HCefBrowserClient() override;

    CefRefPtr<CefBrowser> GetBrowser() const;
    bool IsAcceleratedPaint() const { return m_accelerated; }
    HANDLE GetSharedHandle() const { return m_sharedHandle; }
    void SetViewSize(int width, int height);
    void DetachDelegate() { m_delegate = nullptr; }
    void OnFaviconDownloaded(QUrl iconUrl, CefRefPtr<CefImage> image);
    // A page that failed to load is loaded again now, unless a load is under way.
    void LoadFailedPageAgain();
    // For tests: when a failed page is tried again; set before the first load.
    void SetRetrySchedule(std::unique_ptr<HRetrySchedule> schedule);

    static QString MakeDataUri(const QByteArray &bytes, const QString &mimeType);
    static QString NetErrorName(int code);
    static void ShowLoadErrorPage(CefRefPtr<CefFrame> frame, const QString &failedUrl, int errorCode,
                                  const QString &errorText);
    // The icon to download of a page's list: the first ".ico", else the last;
    // `isFavicon` tells which. Empty for an empty list.
    static CefString ChooseFavicon(const std::vector<CefString> &iconUrls, bool *isFavicon);

    // CefClient
    CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
    CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
    CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
    CefRefPtr<CefRenderHandler> GetRenderHandler() override { return this; }

    // CefRenderHandler
    void GetViewRect(CefRefPtr<CefBrowser> browser, CefRect &rect) override;
    void OnPaint(CefRefPtr<CefBrowser> browser, cef_paint_element_type_t type, const RectList &dirtyRects,
                 const void *buffer, int width, int height) override;
    void OnAcceleratedPaint(CefRefPtr<CefBrowser> browser, cef_paint_element_type_t type, const RectList &dirtyRects,
                            void *sharedHandle) override;

    // CefLifeSpanHandler
    bool OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString &targetUrl,
                       const CefString &targetFrameName, cef_window_open_disposition_t targetDisposition,
                       bool userGesture, const CefPopupFeatures &popupFeatures, CefWindowInfo &windowInfo,
                       CefRefPtr<CefClient> &client, CefBrowserSettings &settings, bool *noJavascriptAccess) override;
    void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
    bool DoClose(CefRefPtr<CefBrowser> browser) override;
    void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;

    // CefLoadHandler
    void OnLoadingStateChange(CefRefPtr<CefBrowser> browser, bool isLoading, bool canGoBack,
                              bool canGoForward) override;
    void OnLoadStart(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                     cef_transition_type_t transitionType) override;
    void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int httpStatusCode) override;
    void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int errorCode,
                     const CefString &errorText, const CefString &failedUrl) override;

    // CefDisplayHandler
    void OnAddressChange(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString &url) override;
    void OnTitleChange(CefRefPtr<CefBrowser> browser, const CefString &title) override;
    void OnFaviconURLChange(CefRefPtr<CefBrowser> browser, const std::vector<CefString> &iconUrls) override;
    void OnLoadingProgressChange(CefRefPtr<CefBrowser> browser, double progress) override;

private:
    static bool IsPopup(const CefRefPtr<CefBrowser> &browser) { return browser && browser->IsPopup(); }
    void LoadInMainBrowser(const CefString &url);
    void ForgetPopup(const CefRefPtr<CefBrowser> &popup);

    CefRefPtr<CefBrowser> m_mainBrowser;
    // The popup this client let open, so that the next one closes it; never the main browser.
    CefRefPtr<CefBrowser> m_popup;
    std::atomic<HANDLE> m_sharedHandle{nullptr};
    std::atomic<bool> m_accelerated{true};
    int m_viewWidth;
    int m_viewHeight;
    std::atomic<HCefClientDelegate *> m_delegate;
    std::shared_ptr<HFrameBuffer> m_frameBuffer;
    HWND m_hostWindow;
    std::unique_ptr<HFailedPageRetry> m_retry;

    IMPLEMENT_REFCOUNTING(HCefBrowserClient);
};
