#pragma once

#include <CefDownloadImageCallback.h>

class HCefBrowserClient;

// Hands a downloaded favicon back to the browser client that asked for it.
class HCefClientDownloadImageCallback : public CefDownloadImageCallback
{
public:
    explicit HCefClientDownloadImageCallback(CefRefPtr<HCefBrowserClient> owner) : m_owner(std::move(owner)) {}

    void OnDownloadImageFinished(const CefString &imageUrl, int httpStatusCode, CefRefPtr<CefImage> image) override;

private:
    CefRefPtr<HCefBrowserClient> m_owner;

    IMPLEMENT_REFCOUNTING(HCefClientDownloadImageCallback);
};
