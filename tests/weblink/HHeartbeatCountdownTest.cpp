/*
 * Counts the ticks of a heartbeat countdown and checks on which of the first 30 a beat is due.
 */
#include "HHeartbeatCountdown.h"

#include <gtest/gtest.h>

#include <vector>

TEST(HHeartbeatCountdown, FirstTickThenEveryPeriodPlusOneTick)
{
    struct Case {
        const char *name;
        int tickMs;
        int periodMs;
        std::vector<int> dueTicks; // within the first 30 ticks, counted from 1
    };
    // With 100 ms ticks and a 1000 ms period, beats lie 1000 / 100 + 1 = 11 ticks apart: 1, 12,
    // 23. For 10000 ms the second would be tick 102, beyond the 30 counted.
    const Case cases[] = {
        {"the link's own timing", 100, 10000, {1}},
        {"ten ticks a period", 100, 1000, {1, 12, 23}},
        {"scaled down", 5, 50, {1, 12, 23}},
        {"a period shorter than a tick", 100, 50, [] { std::vector<int> all; for (int t = 1; t <= 30; ++t) all.push_back(t); return all; }()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HHeartbeatCountdown countdown(c.tickMs, c.periodMs);
        std::vector<int> due;
        for (int tick = 1; tick <= 30; ++tick) {
            if (countdown.Tick())
                due.push_back(tick);
        }
        EXPECT_EQ(due, c.dueTicks);
    }
}
