#pragma once

#include <mutex>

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
    // Whether a host's message carries the address of a page: not none, and
    // not a data: address, which is a page the host made itself (its error page, say).
    static bool CarriesAddress(const HWebsiteIPCHType &reply);
    // Takes the page's name, address and resolution from a host's message; a
    // data: address or none, and the name with it, are never taken. The image paths
    // stay the resource's own: a host never chooses where files go.
    static void TakeInto(const HWebsiteIPCHType &reply, HWebsiteResourceFile &resource);
    // Copies a host's message, keeping the paths `kept` already holds.
    static void CopyKeepingPaths(const HWebsiteIPCHType &reply, HWebsiteIPCHType &kept);
};

} // namespace Lumo
