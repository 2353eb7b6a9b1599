/*
 * Keeps the switches as a list without duplicates, in the order of their first append. Each access
 * holds the object's mutex, so threads can share one command line.
 */
#include "CefCommandLine.h"

CefRefPtr<CefCommandLine> CefCommandLine::CreateCommandLine()
{
    return new CefCommandLine();
}

CefRefPtr<CefCommandLine> CefCommandLine::GetGlobalCommandLine()
{
    // Made on the first call, once even if several threads arrive together; this reference keeps
    // it alive until static destruction.
    static const CefRefPtr<CefCommandLine> global = CreateCommandLine();
    return global;
}

void CefCommandLine::AppendSwitch(const CefString &name)
{
    QMutexLocker locker(&m_lock);
    // Check and append share one lock, so two threads adding the same name cannot both append it.
    if (!m_switches.contains(name))
        m_switches.append(name);
}

bool CefCommandLine::HasSwitch(const CefString &name) const
{
    QMutexLocker locker(&m_lock);
    return m_switches.contains(name);
}

QStringList CefCommandLine::GetSwitches() const
{
    QMutexLocker locker(&m_lock);
    // A copy: switches appended later do not show up in it.
    return m_switches;
}
