/*
 * Deletes cookie folders whose modification time is more than two days old, from a background
 * thread. The thread sleeps one tick at a time on a condition variable, so Stop can wake it early
 * and join it; the stop flag is shared between threads and is read and written under the mutex.
 */
#include "HCookieCleaner.h"

#include <QDir>
#include <QFileInfo>

namespace Lumo {

namespace {

constexpr int kTicksBetweenPasses = 600;
constexpr int kKeepDays = 2;

} // namespace

HCookieCleaner::HCookieCleaner(const QString &cookieDir, std::chrono::milliseconds tick, Clock now)
    : m_cookieDir(cookieDir)
    , m_tick(tick)
    , m_now(std::move(now))
{
}

HCookieCleaner::~HCookieCleaner()
{
    Stop();
}

void HCookieCleaner::Start()
{
    if (m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // Cleared before the thread exists, or a restart after Stop would end at once.
        m_stop = false;
    }
    m_thread = std::thread([this] { CleanCookieFolders(); });
}

void HCookieCleaner::Stop()
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void HCookieCleaner::CleanCookieFolders()
{
    int ticks = kTicksBetweenPasses;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // True only once a stop is requested; a plain timeout gives false and counts as a
            // tick.
            if (m_wake.wait_for(lock, m_tick, [this] { return m_stop; }))
                return;
        }
        // The counter starts at 600, so the first pass comes after the second tick; from 0 it
        // takes 602 ticks to the next.
        if (ticks > kTicksBetweenPasses) {
            RemoveStaleFolders();
            ticks = 0;
        } else {
            ++ticks;
        }
    }
}

bool HCookieCleaner::Stopping()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_stop;
}

void HCookieCleaner::RemoveStaleFolders()
{
    const QFileInfo root(m_cookieDir);
    // A cookie folder that is a link could lead anywhere.
    if (!root.isDir() || root.isSymLink())
        return;
    const QDateTime cutOff = m_now().addDays(-kKeepDays);
    const QFileInfoList folders =
        QDir(m_cookieDir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &folder : folders) {
        // Checked before each folder, so Stop waits for at most one removal.
        if (Stopping())
            return;
        // removeRecursively deletes links inside as links, never what they point to.
        if (!folder.isSymLink() && folder.lastModified() < cutOff)
            QDir(folder.absoluteFilePath()).removeRecursively();
    }
}

} // namespace Lumo
