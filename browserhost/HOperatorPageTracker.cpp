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

void HOperatorPageTracker::Loading(bool loading)
{
    m_loading = loading;
    if (!loading)
        m_standingSince = m_clock();
}

void HOperatorPageTracker::WentTo(const QString &address)
{
    if (address.isEmpty() || IsMadePage(address))
        return;
    const qint64 now = m_clock();
    // An act leads to one page: what follows it is that page moving on.
    if (AnswersAct(address))
        TakeOperatorPage(address);
    else if (!m_current.isEmpty() && address != m_current)
        NoteOwnMove(m_loading ? 0 : now - m_standingSince);
    if (address != m_current)
        m_standingSince = now;
    m_current = address;
    if (m_operatorAddress.isEmpty())
        NoteFilePage(address);
}

void HOperatorPageTracker::TakeOperatorPage(const QString &address)
{
    m_operatorPageUnsure = !AnsweredForSure();
    m_acted = false;
    m_inputPending = false;
    // The page the operator chose is another page: whether it moves by itself is its own.
    m_movesByItself = false;
    m_operatorAddress = IsFilePage(address) ? QString() : address;
    m_operatorTitle.clear();
}

void HOperatorPageTracker::NoteOwnMove(qint64 stoodMs)
{
    if (stoodMs < kStoodMs)
        return;
    m_movesByItself = true;
    if (!m_operatorPageUnsure)
        return;
    // The move taken for the answer was the page's own: where it went is the file's.
    m_operatorPageUnsure = false;
    NoteFilePage(std::exchange(m_operatorAddress, QString()));
    NoteFilePage(m_current);
}

void HOperatorPageTracker::TitleChanged(const QString &title)
{
    m_title = title.trimmed();
    // Where the operator's page goes as it loads (its server, its script) is
    // what its address shows; once it moves on by itself, it shows another page.
    if (!m_operatorAddress.isEmpty() && !m_movesByItself)
        m_operatorTitle = m_title;
}

QString HOperatorPageTracker::StoredTitle() const
{
    return m_operatorAddress.isEmpty() || m_operatorTitle.isEmpty() ? m_title : m_operatorTitle;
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
    m_operatorPageUnsure = false;
}

bool HOperatorPageTracker::AnswersAct(const QString &address) const
{
    if (m_acted)
        return true;
    if (!m_inputPending)
        return false;
    if (m_answering)
        return true;
    return !m_movesByItself && !IsFragmentMove(address) && m_clock() - m_answeredAt <= kAnswerWindowMs;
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
