#pragma once

#include "CefBase.h"
#include "CefTypes.h"

class CefApp;

// The browser's start and end in this process. QtWebEngine runs its own helper
// processes, so this program is never started again as one.

void CefEnableHighDPISupport();
// Always -1: this process is the browser process.
int CefExecuteProcess(const CefMainArgs &args, CefRefPtr<CefApp> application, void *windowsSandboxInfo);
// Lets the application add its switches and hands the ones Chromium knows,
// with "--lang" from the locale and "--no-sandbox" when the settings ask for
// it, to QtWebEngine. Call before the first browser.
bool CefInitialize(const CefMainArgs &args, const CefSettings &settings, CefRefPtr<CefApp> application,
                   void *windowsSandboxInfo);
// Closes every browser still open.
void CefShutdown();

// The Chromium flags CefInitialize passes on for these switches, this locale
// and the sandbox.
QStringList ChromiumFlagsFor(const QStringList &switches, const CefString &locale, bool noSandbox);
