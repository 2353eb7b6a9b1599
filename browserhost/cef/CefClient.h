#pragma once

#include "CefBase.h"

class CefDisplayHandler;
class CefLifeSpanHandler;
class CefLoadHandler;
class CefRenderHandler;

// The embedder's handlers of one browser; a missing one keeps the defaults.
class CefClient : public virtual CefBaseRefCounted
{
public:
    virtual CefRefPtr<CefDisplayHandler> GetDisplayHandler() { return nullptr; }
    virtual CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() { return nullptr; }
    virtual CefRefPtr<CefLoadHandler> GetLoadHandler() { return nullptr; }
    virtual CefRefPtr<CefRenderHandler> GetRenderHandler() { return nullptr; }
};
