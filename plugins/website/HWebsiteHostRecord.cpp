/*
 * Translates between a stored website resource and the messages of its browser host. From fills
 * the outgoing message; TakeInto brings a confirmed edit back into the resource, with OperatorLeft
 * deciding whether title and address change as well as the size. None of these methods checks the
 * resolution itself, so Valid has to be asked first where a size of 0 matters.
 */
#include "HWebsiteHostRecord.h"

#include "resources/HWebsiteResourceFile.h"

#include <HWebsiteIPCHType.h>

namespace Lumo {

HWebsiteIPCHType HWebsiteHostRecord::From(const HWebsiteResourceFile &resource)
{
    HWebsiteIPCHType record;
    record.name = resource.name;
    record.url = resource.data.webSiteUrlStr;
    record.faviconPath = resource.data.faviconName;
    record.thumbnailPath = resource.data.thumbnail;
    record.resolutionWidth = resource.data.resolutionWidth;
    record.resolutionHeight = resource.data.resolutionHeight;
    return record;
}

bool HWebsiteHostRecord::Valid(const HWebsiteIPCHType &reply)
{
    return reply.resolutionWidth > 0 && reply.resolutionHeight > 0;
}

bool HWebsiteHostRecord::OperatorLeft(const QString &page, const HWebsiteIPCHType &reply)
{
    return !reply.askedUrl.isEmpty() && reply.askedUrl != page
           && !reply.askedUrl.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

void HWebsiteHostRecord::TakeInto(const HWebsiteIPCHType &reply, const QString &page, HWebsiteResourceFile &resource)
{
    if (OperatorLeft(page, reply)) {
        resource.name = reply.name;
        resource.data.webSiteUrlStr = reply.askedUrl;
    }
    TakeSize(reply, resource);
}

void HWebsiteHostRecord::TakeSize(const HWebsiteIPCHType &reply, HWebsiteResourceFile &resource)
{
    resource.data.resolutionWidth = reply.resolutionWidth;
    resource.data.resolutionHeight = reply.resolutionHeight;
}

void HWebsiteHostRecord::CopyKeepingPaths(const HWebsiteIPCHType &reply, HWebsiteIPCHType &kept)
{
    // The assignment below overwrites every field, so both paths are saved first and put back
    // after it.
    const QString thumbnail = kept.thumbnailPath;
    const QString favicon = kept.faviconPath;
    kept = reply;
    kept.thumbnailPath = thumbnail;
    kept.faviconPath = favicon;
}

} // namespace Lumo
