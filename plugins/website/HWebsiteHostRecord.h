#pragma once

#include <QString>

namespace Lumo {

class HWebsiteIPCHType;
class HWebsiteResourceFile;

// How a website resource and a browser host's resource message meet.
class HWebsiteHostRecord
{
public:
    // The message that describes the resource to its host.
    static HWebsiteIPCHType From(const HWebsiteResourceFile &resource);
    // Whether a host's message carries a page: both sides of its resolution above 0.
    static bool Valid(const HWebsiteIPCHType &reply);
    // Whether the operator, acting in the host's window, left it on another
    // page than `page`: an address, not a data: one (a page the host made
    // itself, its error page say).
    static bool OperatorLeft(const QString &page, const HWebsiteIPCHType &reply);
    // What an edit confirmed in the host changes, the edit having begun on
    // `page`: the resolution, and the page's title and address as the window
    // showed them when the operator left `page`. Where the page went by itself
    // without an act of the operator is never taken, nor the image paths: a
    // host never chooses where files go.
    static void TakeInto(const HWebsiteIPCHType &reply, const QString &page, HWebsiteResourceFile &resource);
    // Only the resolution.
    static void TakeSize(const HWebsiteIPCHType &reply, HWebsiteResourceFile &resource);
    // Copies a host's message, keeping the paths `kept` already holds.
    static void CopyKeepingPaths(const HWebsiteIPCHType &reply, HWebsiteIPCHType &kept);
};

} // namespace Lumo
