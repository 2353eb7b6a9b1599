#pragma once

#include <QString>

namespace Lumo {

class HWebsiteIPCHType;

// Where a browser host went with the address it was started with. A redirect
// (a server's, or http to https) lands the page at another address, and the
// host reports that one from then on.
class HWebsiteHostLanding
{
public:
    HWebsiteHostLanding() = default;
    explicit HWebsiteHostLanding(const QString &startedWith);

    // The first address the host reports is where it landed; a later one is
    // where it was taken since. A message without a page's address is none.
    void Take(const HWebsiteIPCHType &reply);
    // An edit may take the host elsewhere: an address it reports from then on
    // is not where it landed, not even the first.
    void Settle() { m_settled = true; }
    // Where the host landed if it was started with `address`; empty otherwise
    // or before it reported an address.
    QString LandedFrom(const QString &address) const;

private:
    QString m_startedWith;
    QString m_landedOn;
    bool m_settled = false;
};

} // namespace Lumo
