/*
 * Adds four switches to the command line before CEF reads it; the last makes the browser connect
 * directly, without a proxy server.
 */
#include "HCefAppImp.h"

#include <CefCommandLine.h>

void HCefAppImp::OnBeforeCommandLineProcessing(const CefString &processType, CefRefPtr<CefCommandLine> commandLine)
{
    commandLine->AppendSwitch(QStringLiteral("process-per-site"));
    commandLine->AppendSwitch(QStringLiteral("shared-texture-enabled"));
    commandLine->AppendSwitch(QStringLiteral("enable-begin-frame-scheduling"));
    commandLine->AppendSwitch(QStringLiteral("no-proxy-server"));
}
