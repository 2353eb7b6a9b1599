#pragma once

#include "CefBase.h"
#include "CefTypes.h"

#include <QPointer>

class CefRequestContextHandler;
class QQuickWebEngineProfile;

// Where the browsers of one context keep cookies and cache: a web profile of
// its own stored in the cache path; without a path it keeps nothing on disk.
class CefRequestContext : public virtual CefBaseRefCounted
{
public:
    static CefRefPtr<CefRequestContext> CreateContext(const CefRequestContextSettings &settings,
                                                      CefRefPtr<CefRequestContextHandler> handler);
    ~CefRequestContext() override;

    CefString CachePath() const { return m_settings.cache_path; }
    // The profile, made on first use; call on the browser thread.
    QQuickWebEngineProfile *Profile();

private:
    CefRequestContext(CefRequestContextSettings settings, CefRefPtr<CefRequestContextHandler> handler);

    CefRequestContextSettings m_settings;
    CefRefPtr<CefRequestContextHandler> m_handler;
    QPointer<QQuickWebEngineProfile> m_profile;

    IMPLEMENT_REFCOUNTING(CefRequestContext);
};
