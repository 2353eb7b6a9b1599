#pragma once

#include "CefBase.h"
#include "CefTypes.h"

// A frame of a browser; the layer has the main frame only.
class CefFrame : public virtual CefBaseRefCounted
{
public:
    virtual bool IsMain() const = 0;
    virtual CefString GetURL() const = 0;
    // Starts loading the address; the load runs on the browser thread.
    virtual void LoadURL(const CefString &url) = 0;
};
