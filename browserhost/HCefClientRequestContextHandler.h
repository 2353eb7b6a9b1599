#pragma once

#include <CefRequestContextHandler.h>

// The handler of a site's request context: it keeps every default.
class HCefClientRequestContextHandler : public CefRequestContextHandler
{
    IMPLEMENT_REFCOUNTING(HCefClientRequestContextHandler);
};
