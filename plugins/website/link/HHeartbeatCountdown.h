#pragma once

// When the link sends its lone-NUL heartbeat: the countdown starts at 0 and
// drops by one per tick; on going below 0 it restarts at period / tick and a
// heartbeat is due. So the first goes out on the first tick, then one every
// period / tick + 1 ticks.
class HHeartbeatCountdown
{
public:
    HHeartbeatCountdown(int tickMs, int periodMs);

    // One tick; true when a heartbeat is due on it.
    bool Tick();

private:
    int m_restart;
    int m_countdown = 0;
};
