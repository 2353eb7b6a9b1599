#pragma once

#include <mutex>
#include <utility>

namespace Lumo {

// An exclusive, re-entrant lock shared between a render window and its units.
// The name is historical: there is no reader/writer split.
class HRWLock
{
public:
    HRWLock() = default;
    HRWLock(const HRWLock &) = delete;
    HRWLock &operator=(const HRWLock &) = delete;

    void Lock() { mutex_.lock(); }
    void Unlock() { mutex_.unlock(); }
    bool TryLock() { return mutex_.try_lock(); }

    // Runs fn while holding the lock; the lock is released when fn throws too.
    template<typename Fn>
    decltype(auto) LockRun(Fn &&fn)
    {
        std::lock_guard<std::recursive_mutex> guard(mutex_);
        return std::forward<Fn>(fn)();
    }

    // Runs fn only when the lock is free right now; returns whether it ran.
    template<typename Fn>
    bool TryLockRun(Fn &&fn)
    {
        std::unique_lock<std::recursive_mutex> guard(mutex_, std::try_to_lock);
        if (!guard.owns_lock())
            return false;
        std::forward<Fn>(fn)();
        return true;
    }

    // BasicLockable, so std::lock_guard<HRWLock> works too.
    void lock() { Lock(); }
    void unlock() { Unlock(); }
    bool try_lock() { return TryLock(); }

private:
    std::recursive_mutex mutex_;
};

} // namespace Lumo
