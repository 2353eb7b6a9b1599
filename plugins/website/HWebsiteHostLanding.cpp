/*
 * Keeps the last address a host reported until an edit has begun and the page has arrived, then
 * answers where the start address led.
 */
#include "HWebsiteHostLanding.h"

#include "HWebsiteHostRecord.h"

#include <HWebsiteIPCHType.h>

namespace Lumo {

HWebsiteHostLanding::HWebsiteHostLanding(const QString &startedWith)
    : m_startedWith(startedWith)
{
}

void HWebsiteHostLanding::Take(const HWebsiteIPCHType &reply)
{
    if ((m_settled && m_arrived) || !HWebsiteHostRecord::CarriesAddress(reply))
        return;
    m_landedOn = reply.url;
    // Before an edit starts, a later report without a title clears this again, so the next address
    // still counts.
    m_arrived = !reply.name.isEmpty();
}

QString HWebsiteHostLanding::LandedFrom(const QString &address) const
{
    return address == m_startedWith ? m_landedOn : QString();
}

} // namespace Lumo
