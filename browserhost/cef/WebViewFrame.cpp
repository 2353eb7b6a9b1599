/*
 * Passes the frame's calls to its browser until Detach clears the pointer.
 */
#include "WebViewFrame.h"

#include "WebViewBrowser.h"

CefString WebViewFrame::GetURL() const
{
    return m_browser ? m_browser->Address() : CefString();
}

void WebViewFrame::LoadURL(const CefString &url)
{
    if (m_browser)
        m_browser->Load(url);
}
