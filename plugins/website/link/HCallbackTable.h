#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace Lumo {

// The callbacks of one message type of the website link, keyed by the
// receiver's cookie. A dispatch takes the cookies, then calls each one that is
// still registered when its turn comes, outside the mutex, so that a callback
// may register and unregister. Unregistering waits until no other thread is
// inside a call for that cookie: once it returns, the receiver is never called
// again and may go. A thread never waits for its own call.
//
// Inside a callback, unregistering waits for the other threads' calls of that
// cookie, and so deadlocks when such a call in turn waits for this thread, as
// it does by unregistering (in this table or another) a cookie whose call this
// thread is making: two threads whose calls each unregister the other's
// cookie, or both the one cookie they are both calling, wait for each other
// for ever. A callback may therefore unregister a cookie, its own included,
// only where no other thread's call of that cookie can wait for this thread at
// the same time. Leaving out the wait instead would let a receiver go while
// another thread still calls it.
//
// Threads: any thread registers and dispatches; m_mutex guards m_entries,
// m_calling and whatever the owner runs under it (`alsoLocked`, Locked).
template <class Callback>
class HCallbackTable
{
public:
    // A null cookie is ignored; a null callback unregisters the cookie.
    // `alsoLocked` runs under the mutex right after the entry is set.
    void Set(Callback callback, void *cookie, const std::function<void()> &alsoLocked = nullptr)
    {
        if (!cookie)
            return;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_entries[cookie] = callback;
        if (alsoLocked)
            alsoLocked();
        if (!callback)
            m_idle.wait(lock, [this, cookie] { return !CalledElsewhere(cookie); });
    }

    // The registered cookies, taken in one step with `alsoLocked`.
    std::vector<void *> Cookies(const std::function<void()> &alsoLocked = nullptr)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (alsoLocked)
            alsoLocked();
        std::vector<void *> cookies;
        for (const auto &entry : m_entries) {
            if (entry.second)
                cookies.push_back(entry.first);
        }
        return cookies;
    }

    // Runs `work` under the mutex, for what the owner keeps beside the table.
    void Locked(const std::function<void()> &work)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        work();
    }

    // Calls call(callback, cookie) for each of `cookies` that is still registered.
    template <class Call>
    void CallEach(const std::vector<void *> &cookies, const Call &call)
    {
        for (void *cookie : cookies) {
            Callback callback = nullptr;
            typename Calls::iterator mark;
            {
                std::lock_guard<std::mutex> guard(m_mutex);
                const auto entry = m_entries.find(cookie);
                if (entry == m_entries.end() || !entry->second)
                    continue;
                callback = entry->second;
                mark = m_calling.emplace(cookie, std::this_thread::get_id());
            }
            call(callback, cookie);
            {
                std::lock_guard<std::mutex> guard(m_mutex);
                m_calling.erase(mark);
            }
            m_idle.notify_all();
        }
    }

private:
    using Calls = std::multimap<void *, std::thread::id>;

    bool CalledElsewhere(void *cookie) const
    {
        const auto range = m_calling.equal_range(cookie);
        for (auto call = range.first; call != range.second; ++call) {
            if (call->second != std::this_thread::get_id())
                return true;
        }
        return false;
    }

    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::map<void *, Callback> m_entries;
    // The calls under way: the cookie and the calling thread.
    Calls m_calling;
};

} // namespace Lumo
