#pragma once

#include "CefBase.h"
#include "CefTypes.h"

class CefBrowser;
class CefClient;
class CefDownloadImageCallback;
class CefRequestContext;

// The browser as its embedder drives it: life, size, focus and input.
class CefBrowserHost : public virtual CefBaseRefCounted
{
public:
    // Makes a windowless browser for the client and starts loading `url`. Runs
    // on the browser thread; false, with one debug line giving the reason, when
    // the web view cannot be made.
    static bool CreateBrowser(const CefWindowInfo &windowInfo, CefRefPtr<CefClient> client, const CefString &url,
                              const CefBrowserSettings &settings, CefRefPtr<CefRequestContext> requestContext);

    virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
    // Without force the life-span handler's DoClose decides first.
    virtual void CloseBrowser(bool forceClose) = 0;
    // Asks the render handler for the view rectangle again.
    virtual void WasResized() = 0;
    virtual void SetFocus(bool focus) = 0;
    virtual void SendMouseClickEvent(const CefMouseEvent &event, cef_mouse_button_type_t type, bool mouseUp,
                                     int clickCount) = 0;
    virtual void SendMouseMoveEvent(const CefMouseEvent &event, bool mouseLeave) = 0;
    virtual void SendMouseWheelEvent(const CefMouseEvent &event, int deltaX, int deltaY) = 0;
    virtual void SendKeyEvent(const CefKeyEvent &event) = 0;
    virtual void ImeCommitText(const CefString &text, const CefRange &replacementRange, int relativeCursorPos) = 0;
    virtual void DownloadImage(const CefString &imageUrl, bool isFavicon, std::uint32_t maxImageSize,
                               bool bypassCache, CefRefPtr<CefDownloadImageCallback> callback) = 0;
};
