#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class HRetrySchedule;

// Loads the page whose load failed again until one loads, while the error page
// stands in its place. A local file is looked for every few seconds and loaded
// once it is there (or has changed since it failed); a network page, and a
// local file that is there but failed unchanged, are tried at a slower pace. A
// load under way (the operator's or a try's) is left to end first.
//
// Threads: the browser thread only.
class HFailedPageRetry
{
public:
    // How often a local file is looked at, and after how many looks a page is
    // tried whatever it looks like.
    static constexpr int kLookMs = 2000;
    static constexpr int kLooksPerSlowTry = 5;

    // `load` starts loading an address in the page's place. Without a schedule
    // the calls come from a timer of the browser thread.
    explicit HFailedPageRetry(std::function<void(const QString &)> load,
                              std::unique_ptr<HRetrySchedule> schedule = nullptr);
    ~HFailedPageRetry();

    // The page at `url` failed to load: a local file or a network page is
    // tried again from now on.
    void Failed(const QString &url);
    // The error page has loaded in the failed page's place: tries may start.
    void ErrorPageShown();
    // A page loaded: nothing is tried again.
    void Loaded();
    void LoadingChanged(bool loading) { m_loading = loading; }
    // Tries the failed page now; once the error page has loaded when it has
    // not yet; not while another load is under way.
    void TryNow();
    // The address tried again; empty when none is.
    QString Pending() const { return m_url; }

private:
    struct FileStamp {
        bool present = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const FileStamp &other) const;
    };
    static FileStamp StampOf(const QString &url);
    void Look();
    void Try();
    bool Idle() const { return m_errorPageShown && !m_loading; }
    bool Due() const;

    std::function<void(const QString &)> m_load;
    std::unique_ptr<HRetrySchedule> m_schedule;
    QString m_url;
    // The failed local file as it was at the failure.
    FileStamp m_failedStamp;
    int m_looksSinceTry = 0;
    bool m_loading = false;
    // A try starts only once the error page stands, or it would be cut short by it.
    bool m_errorPageShown = false;
    bool m_tryWhenShown = false;
};
