#include "HOperatorPageTracker.h"

#include <utility>

namespace {

// A page that changes its own address for ever (a clock in it, say) reaches
// pages without end while it plays; the oldest are let go.
const int kKeptFilePages = 100;

bool IsMadePage(const QString &address)
{
    // The host's own error page stands in for a page; it is none itself.
    return address.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

} // namespace

HOperatorPageTracker::HOperatorPageTracker(QString fileAddress)
    : m_fileAddress(std::move(fileAddress))
{
}

void HOperatorPageTracker::OperatorActed()
{
    m_acted = true;
}

void HOperatorPageTracker::WentTo(const QString &address)
{
    if (address.isEmpty() || IsMadePage(address))
        return;
    m_current = address;
    // An act leads to one page: what follows it is that page moving on.
    if (m_acted || m_answering) {
        m_acted = false;
        m_answering = false;
        m_operatorAddress = IsFilePage(address) ? QString() : address;
    }
    if (m_operatorAddress.isEmpty())
        NoteFilePage(address);
}

void HOperatorPageTracker::Confirmed()
{
    Abandoned();
    if (m_operatorAddress.isEmpty())
        return;
    m_fileAddress = std::exchange(m_operatorAddress, QString());
    m_fileReached = QStringList{m_current};
}

void HOperatorPageTracker::Abandoned()
{
    m_acted = false;
    m_answering = false;
}

bool HOperatorPageTracker::IsFilePage(const QString &address) const
{
    return address == m_fileAddress || m_fileReached.contains(address);
}

void HOperatorPageTracker::NoteFilePage(const QString &address)
{
    m_fileReached.removeOne(address);
    m_fileReached.append(address);
    if (m_fileReached.size() > kKeptFilePages)
        m_fileReached.removeFirst();
}
