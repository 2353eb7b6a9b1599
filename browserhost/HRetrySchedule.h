#pragma once

#include <functional>

// When a page that failed is looked at again. The browser host calls back on
// the browser thread after the delay; tests fire the call themselves.
class HRetrySchedule
{
public:
    virtual ~HRetrySchedule() = default;
    // Calls `due` once after `delayMs`, in place of a call still pending.
    virtual void Arm(int delayMs, std::function<void()> due) = 0;
    // Drops the call still pending, if any.
    virtual void Disarm() = 0;
};
