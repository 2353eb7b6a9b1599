/*
 * Declares a page as an abstract interface: navigation commands and queries, with its host and
 * main frame handed out as counted references. Both of those types are only forward declared, so
 * code that uses them through a page includes their headers too.
 */
#pragma once

#include "CefBase.h"
#include "CefTypes.h"

class CefBrowserHost;
class CefFrame;

// One page of the browser.
class CefBrowser : public virtual CefBaseRefCounted
{
public:
    virtual CefRefPtr<CefBrowserHost> GetHost() = 0;
    virtual bool IsPopup() const = 0;
    virtual int GetIdentifier() const = 0;
    virtual bool IsSame(const CefRefPtr<CefBrowser> &that) const = 0;
    virtual CefRefPtr<CefFrame> GetMainFrame() = 0;
    virtual bool CanGoBack() const = 0;
    virtual bool CanGoForward() const = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Reload() = 0;
    virtual void StopLoad() = 0;
};
