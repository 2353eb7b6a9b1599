#pragma once

#include "CefBase.h"
#include "CefTypes.h"

class CefBrowser;
class CefClient;
class CefFrame;

// Creation, popups and closing of browsers.
class CefLifeSpanHandler : public virtual CefBaseRefCounted
{
public:
    // True cancels the popup; false lets it open as a browser of `client`.
    virtual bool OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString &targetUrl,
                               const CefString &targetFrameName, cef_window_open_disposition_t targetDisposition,
                               bool userGesture, const CefPopupFeatures &popupFeatures, CefWindowInfo &windowInfo,
                               CefRefPtr<CefClient> &client, CefBrowserSettings &settings, bool *noJavascriptAccess)
    {
        return false;
    }
    virtual void OnAfterCreated(CefRefPtr<CefBrowser> browser) {}
    // True when the handler closes the browser itself.
    virtual bool DoClose(CefRefPtr<CefBrowser> browser) { return false; }
    virtual void OnBeforeClose(CefRefPtr<CefBrowser> browser) {}
};
