#pragma once

#include "CefBase.h"
#include "CefBrowserProcessHandler.h"
#include "CefTypes.h"

class CefCommandLine;

// The application handed to CefInitialize.
class CefApp : public virtual CefBaseRefCounted
{
public:
    // Adds the switches the browser runs with; `processType` is empty in the browser process.
    virtual void OnBeforeCommandLineProcessing(const CefString &processType, CefRefPtr<CefCommandLine> commandLine)
    {
    }
    virtual CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() { return nullptr; }
};
