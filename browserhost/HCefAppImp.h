#pragma once

#include <CefApp.h>
#include <CefBrowserProcessHandler.h>

// The browser host's application object: it adds the switches the browser
// runs with, in every process.
class HCefAppImp : public CefApp, public CefBrowserProcessHandler
{
public:
    void OnBeforeCommandLineProcessing(const CefString &processType, CefRefPtr<CefCommandLine> commandLine) override;
    CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override { return this; }

private:
    IMPLEMENT_REFCOUNTING(HCefAppImp);
};
