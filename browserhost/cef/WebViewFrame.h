#pragma once

#include "CefFrame.h"

class WebViewBrowser;

// The main frame of a WebViewBrowser. It does not keep the browser alive: a
// closed browser's frame has no address and loads nothing.
class WebViewFrame : public CefFrame
{
public:
    explicit WebViewFrame(WebViewBrowser *browser) : m_browser(browser) {}

    bool IsMain() const override { return true; }
    CefString GetURL() const override;
    void LoadURL(const CefString &url) override;

    void Detach() { m_browser = nullptr; }

private:
    WebViewBrowser *m_browser;

    IMPLEMENT_REFCOUNTING(WebViewFrame);
};
