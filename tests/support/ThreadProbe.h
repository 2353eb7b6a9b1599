#pragma once

#include "TestPatience.h"

#include <sys/types.h>

// Where another thread of this process stands, read from /proc, so that a test
// can tell a thread that waits for a lock from one that was merely slow.
namespace ThreadProbe {

// The kernel's id of the calling thread.
pid_t CurrentThreadId();
// True once the thread sleeps in a futex wait (a mutex or condition variable),
// false when it does not within timeoutMs.
bool WaitUntilBlocked(pid_t thread, int timeoutMs = TestPatience::EffectMs);
// True once the thread sleeps in a read (of a pipe, a socket), false when it
// does not within timeoutMs.
bool WaitUntilReading(pid_t thread, int timeoutMs = TestPatience::EffectMs);

} // namespace ThreadProbe
