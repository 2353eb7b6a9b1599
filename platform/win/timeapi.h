#pragma once

// The multimedia timer resolution (timeBeginPeriod / timeEndPeriod). Linux sleeps at
// the kernel's fine resolution anyway, so the stand-ins change nothing; they count
// their calls so that the program and its tests can see that every raise of the
// resolution is paired with its lowering.

#include "windows.h"

#include <atomic>

using MMRESULT = UINT;
#define TIMERR_NOERROR 0

namespace LumoWin {

struct TimerPeriodRecord
{
    std::atomic<int> begins{0};
    std::atomic<int> ends{0};
};

// One record for the whole process: with default visibility the dynamic linker
// merges the inline function's static across the program and its libraries.
__attribute__((visibility("default"))) inline TimerPeriodRecord &ProcessTimerPeriods()
{
    static TimerPeriodRecord record;
    return record;
}

} // namespace LumoWin

inline MMRESULT timeBeginPeriod(UINT)
{
    ++LumoWin::ProcessTimerPeriods().begins;
    return TIMERR_NOERROR;
}

inline MMRESULT timeEndPeriod(UINT)
{
    ++LumoWin::ProcessTimerPeriods().ends;
    return TIMERR_NOERROR;
}
