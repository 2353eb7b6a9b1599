/*
 * Passes a finished download on whatever its outcome: the HTTP status is dropped and the image
 * goes through unchecked, even when null.
 */
#include "HCefClientDownloadImageCallback.h"

#include "HCefBrowserClient.h"

#include <CefImage.h>

void HCefClientDownloadImageCallback::OnDownloadImageFinished(const CefString &imageUrl, int httpStatusCode,
                                                              CefRefPtr<CefImage> image)
{
    if (m_owner)
        m_owner->OnFaviconDownloaded(QUrl(imageUrl), image);
}
