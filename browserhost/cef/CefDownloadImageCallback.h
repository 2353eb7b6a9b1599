#pragma once

#include "CefBase.h"
#include "CefTypes.h"

class CefImage;

// Receives the result of CefBrowserHost::DownloadImage on the browser thread.
class CefDownloadImageCallback : public virtual CefBaseRefCounted
{
public:
    // `image` is null when nothing could be downloaded or decoded.
    virtual void OnDownloadImageFinished(const CefString &imageUrl, int httpStatusCode, CefRefPtr<CefImage> image) = 0;
};
