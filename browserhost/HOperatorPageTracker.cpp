#include "HOperatorPageTracker.h"

#include <QUrl>

#include <chrono>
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

qint64 HOperatorPageTracker::SteadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

HOperatorPageTracker::HOperatorPageTracker(QString fileAddress, Clock clock)
    : m_fileAddress(std::move(fileAddress))
    , m_clock(std::move(clock))
{
}

void HOperatorPageTracker::OperatorActed()
{
    m_acted = true;
}

void HOperatorPageTracker::AnsweringOperator(bool answering)
{
    if (answering)
        m_inputPending = true;
    else
        m_answeredAt = m_clock();
    m_answering = answering;
}

void HOperatorPageTracker::WentTo(const QString &address)
{
    if (address.isEmpty() || IsMadePage(address))
        return;
    // An act leads to one page: what follows it is that page moving on.
    if (AnswersAct(address)) {
        m_acted = false;
        m_inputPending = false;
        m_operatorAddress = IsFilePage(address) ? QString() : address;
    }
    m_current = address;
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
    m_inputPending = false;
}

bool HOperatorPageTracker::AnswersAct(const QString &address) const
{
    if (m_acted)
        return true;
    if (!m_inputPending)
        return false;
    return m_answering || (!IsFragmentMove(address) && m_clock() - m_answeredAt <= kAnswerWindowMs);
}

bool HOperatorPageTracker::IsFragmentMove(const QString &address) const
{
    const QUrl to(address);
    return to.hasFragment() && to.adjusted(QUrl::RemoveFragment) == QUrl(m_current).adjusted(QUrl::RemoveFragment);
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
