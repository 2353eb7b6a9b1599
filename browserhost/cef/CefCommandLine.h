#pragma once

#include "CefBase.h"
#include "CefTypes.h"

#include <QMutex>
#include <QStringList>

// The switches the browser runs with. The global one is what CefInitialize
// gave the application to fill.
class CefCommandLine : public virtual CefBaseRefCounted
{
public:
    static CefRefPtr<CefCommandLine> CreateCommandLine();
    // The browser process's switches; empty before CefInitialize.
    static CefRefPtr<CefCommandLine> GetGlobalCommandLine();

    void AppendSwitch(const CefString &name);
    bool HasSwitch(const CefString &name) const;
    // In the order they were appended.
    QStringList GetSwitches() const;

private:
    mutable QMutex m_lock;
    QStringList m_switches;

    IMPLEMENT_REFCOUNTING(CefCommandLine);
};
