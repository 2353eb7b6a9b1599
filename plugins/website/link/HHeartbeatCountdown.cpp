/*
 * Counts ticks down to the next heartbeat: 10000 / 100 restarts at 100, so ticks 1, 102 and 203
 * are due.
 */
#include "HHeartbeatCountdown.h"

// A tick of 0 or less would divide by zero or count backwards; the restart is then 0 and every
// tick is due.
HHeartbeatCountdown::HHeartbeatCountdown(int tickMs, int periodMs)
    : m_restart(tickMs > 0 ? periodMs / tickMs : 0)
{
}

bool HHeartbeatCountdown::Tick()
{
    if (--m_countdown >= 0)
        return false;
    m_countdown = m_restart;
    return true;
}
