#pragma once

#include <QString>

namespace Lumo {

class HWebsiteIPCHType;

// Where a browser host went by itself with the address it was started with.
// A redirect (a server's, http to https, a meta refresh) takes the page to
// another address: the host reports the address it was asked for first and
// the one it landed on afterwards.
class HWebsiteHostLanding
{
public:
    HWebsiteHostLanding() = default;
    explicit HWebsiteHostLanding(const QString &startedWith);

    // Until an edit starts nobody else moves the host: every address it reports
    // is where it went, the last one counting. A message without a page's
    // address is none.
    void Take(const HWebsiteIPCHType &reply);
    // An edit starts: the operator may take the host elsewhere from now on. The
    // host's own way ends where its page arrived, the first address it reports
    // with the page's title; until then it goes on during the edit.
    void Settle() { m_settled = true; }
    // Where the host landed if it was started with `address`; empty otherwise
    // or before it reported an address.
    QString LandedFrom(const QString &address) const;

private:
    QString m_startedWith;
    QString m_landedOn;
    // The host reported its page's title at m_landedOn.
    bool m_arrived = false;
    bool m_settled = false;
};

} // namespace Lumo
