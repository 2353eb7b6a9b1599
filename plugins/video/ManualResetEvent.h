#pragma once

#include <atomic>

// An event that stays signalled once set, until it is thrown away; the capture
// threads poll it and nothing waits on it.
class ManualResetEvent
{
public:
    void Set() { signalled_ = true; }
    bool IsSet() const { return signalled_; }

private:
    std::atomic<bool> signalled_{false};
};
