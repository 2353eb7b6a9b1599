#pragma once

#include "HBaseIPCWebType.h"

namespace Lumo {

// Both ways: the website resource as the host sees it. The resolution is the page
// size; `winId`, `width` and `height` are the host's edit window. Plug-in to host,
// with empty fields: a request that the host save its images and send this record.
// `askedUrl` is, once the operator has acted in the host's window during the
// edit (a click or key in the page, an address typed, back, forward, reload),
// the address the window's address line shows, to be stored with the name; it
// is empty while the operator has not acted, whatever the page did by itself.
// A host that does not know the field sends none, which reads as empty.
class CORELIB_EXPORT HWebsiteIPCHType : public HBaseIPCWebType
{
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QString faviconPath MEMBER faviconPath)
    Q_PROPERTY(QString thumbnailPath MEMBER thumbnailPath)
    Q_PROPERTY(int resolutionWidth MEMBER resolutionWidth)
    Q_PROPERTY(int resolutionHeight MEMBER resolutionHeight)
    Q_PROPERTY(int winId MEMBER winId)
    Q_PROPERTY(int width MEMBER width)
    Q_PROPERTY(int height MEMBER height)
    Q_PROPERTY(QString askedUrl MEMBER askedUrl)

public:
    HWebsiteIPCHType();

    QString name;
    QString url;
    QString faviconPath;
    QString thumbnailPath;
    int resolutionWidth;
    int resolutionHeight;
    int winId;
    int width;
    int height;
    QString askedUrl;
};

} // namespace Lumo
