#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Lumo {

// Removes the browser hosts' per-site cookie folders that nobody used for two
// days, on a thread of its own: the first pass on the second tick, then one
// every 602 ticks (about 301 s at 500 ms). Only real subfolders of the cookie
// folder go; no symbolic link is followed out of it.
//
// Threads: the owner starts and stops it; the cleaner's thread reads the
// folder and removes. The stop flag is guarded by m_mutex.
class HCookieCleaner
{
public:
    using Clock = std::function<QDateTime()>;

    explicit HCookieCleaner(const QString &cookieDir, std::chrono::milliseconds tick = std::chrono::milliseconds(500),
                            Clock now = &QDateTime::currentDateTime);
    // Stops the thread and waits for it.
    ~HCookieCleaner();

    void Start();
    void Stop();
    // One pass: removes every subfolder last modified before now minus two days.
    void RemoveStaleFolders();

private:
    // The thread: a pass on the second tick, then one every 602 ticks, until stopped.
    void CleanCookieFolders();
    bool Stopping();

    const QString m_cookieDir;
    const std::chrono::milliseconds m_tick;
    const Clock m_now;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace Lumo
