#pragma once

#include "CefBrowser.h"
#include "CefBrowserHost.h"

#include <QImage>
#include <QMutex>
#include <QUrl>

class CefClient;
class CefRequestContext;
class QObject;
class QQuickWidget;
class WebViewBridge;
class WebViewFrame;

// A browser on QtWebEngine: the page lives in a QML web view inside a Quick
// widget that Qt counts as shown but never puts on the screen, so the page
// renders whether or not any window of the program is visible. Every rendered
// frame is read back whole and handed to the client's OnPaint; input arrives
// as synthesised Qt events. The view's signals become the client's handler
// calls, all on the GUI thread.
//
// Threads: everything runs on the GUI thread except Load (posts to it) and
// Address (the address is guarded by m_addressLock).
class WebViewBrowser : public CefBrowser, public CefBrowserHost
{
public:
    enum LoadStatus { LoadStarted = 0, LoadStopped = 1, LoadSucceeded = 2, LoadFailed = 3 };

    // A new browser of the client, kept open until it is closed; null, with the
    // reason, when the web view cannot be made. Calls OnAfterCreated.
    static CefRefPtr<WebViewBrowser> Create(CefRefPtr<CefClient> client, CefRefPtr<CefRequestContext> context,
                                            bool popup, QString *error);
    // Browsers made and not yet closed.
    static int OpenBrowsers();
    // Closes every open browser at once.
    static void CloseAll();
    ~WebViewBrowser() override;

    // CefBrowser
    CefRefPtr<CefBrowserHost> GetHost() override { return this; }
    bool IsPopup() const override { return m_popup; }
    int GetIdentifier() const override { return m_identifier; }
    bool IsSame(const CefRefPtr<CefBrowser> &that) const override;
    CefRefPtr<CefFrame> GetMainFrame() override;
    bool CanGoBack() const override { return m_canGoBack; }
    bool CanGoForward() const override { return m_canGoForward; }
    void GoBack() override;
    void GoForward() override;
    void Reload() override;
    void StopLoad() override;

    // CefBrowserHost
    CefRefPtr<CefBrowser> GetBrowser() override { return this; }
    void CloseBrowser(bool forceClose) override;
    void WasResized() override;
    void SetFocus(bool focus) override;
    void SendMouseClickEvent(const CefMouseEvent &event, cef_mouse_button_type_t type, bool mouseUp,
                             int clickCount) override;
    void SendMouseMoveEvent(const CefMouseEvent &event, bool mouseLeave) override;
    void SendMouseWheelEvent(const CefMouseEvent &event, int deltaX, int deltaY) override;
    void SendKeyEvent(const CefKeyEvent &event) override;
    void ImeCommitText(const CefString &text, const CefRange &replacementRange, int relativeCursorPos) override;
    void DownloadImage(const CefString &imageUrl, bool isFavicon, std::uint32_t maxImageSize, bool bypassCache,
                       CefRefPtr<CefDownloadImageCallback> callback) override;

    // The main frame's current address, from any thread.
    CefString Address() const;
    // Starts loading on the GUI thread, from any thread.
    void Load(const CefString &url);

    // The web view's signals, from WebViewBridge.
    void AddressChanged(const QUrl &url);
    void TitleChanged(const QString &title);
    void ProgressChanged(int percent);
    void LoadingChanged(LoadStatus status, const QUrl &url, int errorCode, const QString &errorText, bool canGoBack,
                        bool canGoForward);
    void IconChanged(const QUrl &icon);
    void NewViewRequested(int destination, const QUrl &url, bool userInitiated, QObject *request);
    void PaintFrame();

private:
    WebViewBrowser(CefRefPtr<CefClient> client, CefRefPtr<CefRequestContext> context, bool popup);
    bool MakeView(QString *error);
    void Adopt(QObject *request);
    void TearDown();
    void SendToView(QEvent &event);
    void SendToPage(QEvent &event);

    CefRefPtr<CefClient> m_client;
    CefRefPtr<CefRequestContext> m_context;
    const bool m_popup;
    const int m_identifier;
    bool m_closed = false;
    bool m_readingFrame = false;
    bool m_canGoBack = false;
    bool m_canGoForward = false;
    QQuickWidget *m_widget = nullptr;
    QObject *m_view = nullptr;
    WebViewBridge *m_bridge = nullptr;
    CefRefPtr<WebViewFrame> m_frame;
    mutable QMutex m_addressLock;
    QString m_address;

    IMPLEMENT_REFCOUNTING(WebViewBrowser);
};
