/*
 * Lets an embedder follow page loads by overriding just the notifications it needs, as each
 * default body is empty. Start, end and error name the frame concerned, while the loading state
 * belongs to the whole browser and also tells whether it can go back or forward.
 */
#pragma once

#include "CefBase.h"
#include "CefTypes.h"

class CefBrowser;
class CefFrame;

// Progress of page loads.
class CefLoadHandler : public virtual CefBaseRefCounted
{
public:
    virtual void OnLoadingStateChange(CefRefPtr<CefBrowser> browser, bool isLoading, bool canGoBack,
                                      bool canGoForward)
    {
    }
    virtual void OnLoadStart(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                             cef_transition_type_t transitionType)
    {
    }
    virtual void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int httpStatusCode) {}
    // `errorCode` is the network error code (ERR_*).
    virtual void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int errorCode,
                             const CefString &errorText, const CefString &failedUrl)
    {
    }
};
