/*
 * Holds the address of a failed page and reloads it by way of a chain of looks. A failure stores
 * the address and the file's stamp and arms the schedule; a look then either tries the page or
 * arms the next look. Arming replaces the pending call, so the chain stays single. A page that
 * loads, or a failure at an address of another kind, empties the address and ends the chain.
 */
#include "HFailedPageRetry.h"

#include "HRetrySchedule.h"

#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace {

// A single-shot timer of the thread that makes it: the browser thread.
class TimerSchedule : public HRetrySchedule
{
public:
    TimerSchedule()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Moved out before it runs, since the call usually arms the timer again and would
            // replace the function being executed.
            if (const std::function<void()> due = std::move(m_due))
                due();
        });
    }
    void Arm(int delayMs, std::function<void()> due) override
    {
        m_due = std::move(due);
        m_timer.start(delayMs);
    }
    void Disarm() override
    {
        m_timer.stop();
        m_due = nullptr;
    }

private:
    QTimer m_timer;
    std::function<void()> m_due;
};

} // namespace

HFailedPageRetry::HFailedPageRetry(std::function<void(const QString &)> load, std::unique_ptr<HRetrySchedule> schedule)
    : m_load(std::move(load))
    , m_schedule(schedule ? std::move(schedule) : std::make_unique<TimerSchedule>())
{
}

HFailedPageRetry::~HFailedPageRetry()
{
    // The armed call holds `this`, so it is dropped before the members go.
    m_schedule->Disarm();
}

void HFailedPageRetry::Failed(const QString &url)
{
    // An address of another kind (a scheme no page has) would fail the same way each time.
    const QUrl address(url);
    if (!address.isLocalFile() && address.scheme() != QLatin1String("http")
        && address.scheme() != QLatin1String("https")) {
        Loaded();
        return;
    }
    m_url = url;
    m_failedStamp = StampOf(url);
    m_looksSinceTry = 0;
    m_errorPageShown = false;
    m_tryWhenShown = false;
    m_schedule->Arm(kLookMs, [this] { Look(); });
}

void HFailedPageRetry::ErrorPageShown()
{
    m_errorPageShown = true;
    if (m_tryWhenShown && !m_url.isEmpty()) {
        m_tryWhenShown = false;
        Try();
    }
}

void HFailedPageRetry::Loaded()
{
    m_url.clear();
    m_tryWhenShown = false;
    m_schedule->Disarm();
}

void HFailedPageRetry::TryNow()
{
    if (m_url.isEmpty())
        return;
    if (!m_errorPageShown)
        m_tryWhenShown = true;
    else if (!m_loading)
        Try();
}

void HFailedPageRetry::Look()
{
    // Counted while the page is not idle too, so a slow try that fell due during a load starts at
    // the first look after it.
    ++m_looksSinceTry;
    if (Idle() && Due())
        Try();
    else
        m_schedule->Arm(kLookMs, [this] { Look(); });
}

void HFailedPageRetry::Try()
{
    // The address stays stored: if the load reports nothing back, the looks simply go on.
    m_looksSinceTry = 0;
    m_load(m_url);
    // A try that fails again arms anew from its failure.
    m_schedule->Arm(kLookMs, [this] { Look(); });
}

bool HFailedPageRetry::Due() const
{
    // With 2000 ms between looks and 5 looks, a slow try falls due about 10 s after the last
    // failure or try.
    const bool slowTryDue = m_looksSinceTry >= kLooksPerSlowTry;
    if (!QUrl(m_url).isLocalFile())
        return slowTryDue;
    // A missing file would only fail again; one that came back, or changed, may load.
    const FileStamp now = StampOf(m_url);
    // An absent file is not due however many looks have passed. One that failed at 0 bytes and now
    // has 4096 differs from its stamp and is due at the next look.
    return now.present && (slowTryDue || !(now == m_failedStamp));
}

HFailedPageRetry::FileStamp HFailedPageRetry::StampOf(const QString &url)
{
    const QUrl address(url);
    if (!address.isLocalFile())
        return {};
    const QFileInfo file(address.toLocalFile());
    if (!file.isFile())
        return {};
    return {true, file.size(), file.lastModified()};
}

bool HFailedPageRetry::FileStamp::operator==(const FileStamp &other) const
{
    return present == other.present && size == other.size && modified == other.modified;
}
