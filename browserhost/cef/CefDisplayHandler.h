#pragma once

#include "CefBase.h"
#include "CefTypes.h"

class CefBrowser;
class CefFrame;

// What a page shows about itself: address, title, icons and progress.
class CefDisplayHandler : public virtual CefBaseRefCounted
{
public:
    virtual void OnAddressChange(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString &url) {}
    virtual void OnTitleChange(CefRefPtr<CefBrowser> browser, const CefString &title) {}
    virtual void OnFaviconURLChange(CefRefPtr<CefBrowser> browser, const std::vector<CefString> &iconUrls) {}
    // From 0.0 to 1.0.
    virtual void OnLoadingProgressChange(CefRefPtr<CefBrowser> browser, double progress) {}
};
