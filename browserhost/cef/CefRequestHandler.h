#pragma once

#include "CefBase.h"
#include "CefTypes.h"

class CefBrowser;
class CefFrame;

// The navigations of a browser's main frame as they start.
class CefRequestHandler : public virtual CefBaseRefCounted
{
public:
    // The frame is about to go to `url`: for `transition` (the source and its
    // flags), or because the server or the page sent the navigation under way
    // on (`isRedirect`).
    virtual void OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString &url,
                                cef_transition_type_t transition, bool isRedirect)
    {
    }
    // The page begins (`answering`) or ends answering the user's input: its
    // handlers of a click or key run, with what they start at once. Where the
    // main frame goes meanwhile, the user's act took it.
    virtual void OnAnsweringInput(CefRefPtr<CefBrowser> browser, bool answering) {}
};
