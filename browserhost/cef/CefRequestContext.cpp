#include "CefRequestContext.h"

#include "CefRequestContextHandler.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QQuickWebEngineProfile>

CefRefPtr<CefRequestContext> CefRequestContext::CreateContext(const CefRequestContextSettings &settings,
                                                              CefRefPtr<CefRequestContextHandler> handler)
{
    return new CefRequestContext(settings, std::move(handler));
}

CefRequestContext::CefRequestContext(CefRequestContextSettings settings, CefRefPtr<CefRequestContextHandler> handler)
    : m_settings(std::move(settings))
    , m_handler(std::move(handler))
{
}

CefRequestContext::~CefRequestContext()
{
    // Later, so that the pages of the closing browsers go before their profile;
    // without an application the process is ending and takes it along.
    if (m_profile && QCoreApplication::instance())
        m_profile->deleteLater();
}

QQuickWebEngineProfile *CefRequestContext::Profile()
{
    if (m_profile)
        return m_profile;
    const QString path = m_settings.cache_path;
    if (path.isEmpty()) {
        m_profile = new QQuickWebEngineProfile();
        return m_profile;
    }
    // One storage name per folder: two contexts on one folder share the profile's files.
    const QByteArray name = QCryptographicHash::hash(QDir::cleanPath(path).toUtf8(), QCryptographicHash::Sha1).toHex();
    m_profile = new QQuickWebEngineProfile();
    m_profile->setStorageName(QString::fromLatin1(name));
    m_profile->setOffTheRecord(false);
    m_profile->setPersistentStoragePath(path);
    m_profile->setCachePath(path + "/Cache");
    m_profile->setPersistentCookiesPolicy(QQuickWebEngineProfile::ForcePersistentCookies);
    return m_profile;
}
