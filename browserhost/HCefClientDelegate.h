#pragma once

#include <CefBase.h>
#include <CefTypes.h>

#include <QString>
#include <QUrl>

class CefImage;

// How the browser client reports page events to the window that shows the
// page. Called on the browser thread.
class HCefClientDelegate
{
public:
    virtual void OnAddressChanged(QString address) = 0;
    virtual void OnLoadingStateChanged(bool isLoading, bool canGoBack, bool canGoForward) = 0;
    // `image` may be null or empty.
    virtual void OnFaviconReceived(QUrl iconUrl, CefRefPtr<CefImage> image) = 0;
    // From 0.0 to 1.0.
    virtual void OnLoadingProgress(double progress) = 0;
    virtual void OnLoadEnd() = 0;
    // The page at `failedUrl` did not load; the client's error page, at an
    // address of its own, takes its place.
    virtual void OnLoadFailed(QString failedUrl) = 0;
    virtual void OnTitleChanged(QString title) = 0;
    // The operator's act opened a window of the page: its page is shown in
    // the page's place next.
    virtual void OnWindowOpenedByOperator() = 0;
    virtual ~HCefClientDelegate() = default;
};
