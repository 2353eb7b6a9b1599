/*
 * Checks that the area clocks and the local time read from replaceable sources, and that a null
 * source brings the real clock back.
 */
#include "HD3DAreaBase.h"
#include "HMonotonicClock.h"

#include <gtest/gtest.h>

#include <atomic>

using Lumo::HD3DAreaBase;
using Lumo::HMonotonicClock;

namespace {

// The source is a plain function without captures, so the value it returns has to live outside the
// tests.
std::atomic<qint64> fakeNow{0};

qint64 FakeClock()
{
    return fakeNow.load();
}

class HMonotonicClockTest : public ::testing::Test {
protected:
    // Runs even after a failed assertion, so a fake clock cannot leak into later tests.
    void TearDown() override { HMonotonicClock::SetSource(nullptr); }
};

} // namespace

TEST_F(HMonotonicClockTest, SteadyClockNeverGoesBack)
{
    const qint64 first = HMonotonicClock::NowNs();
    const qint64 second = HMonotonicClock::NowNs();
    EXPECT_GT(first, 0);
    EXPECT_GE(second, first);
}

TEST_F(HMonotonicClockTest, InjectedSourceDrivesTheAreaClocks)
{
    HMonotonicClock::SetSource(&FakeClock);
    fakeNow = 5'000'123'999;
    EXPECT_EQ(HD3DAreaBase::GetSysTimeNano(), 5'000'123'999);
    // Microseconds are cut off, not rounded: 5,000,123,999 ns gives 5,000,123.
    EXPECT_EQ(HD3DAreaBase::GetSysTimeMicros(), 5'000'123);
    fakeNow += 1'000;
    EXPECT_EQ(HD3DAreaBase::GetSysTimeMicros(), 5'000'124);
}

TEST_F(HMonotonicClockTest, NullSourceRestoresTheSteadyClock)
{
    HMonotonicClock::SetSource(&FakeClock);
    fakeNow = 1;
    HMonotonicClock::SetSource(nullptr);
    EXPECT_GT(HMonotonicClock::NowNs(), 1);
}

TEST_F(HMonotonicClockTest, LocalTimeFollowsItsSource)
{
    // Static, because the source below is a lambda without captures.
    static const QDateTime fixed(QDate(2024, 2, 10), QTime(3, 30, 15, 250));
    HMonotonicClock::SetLocalSource([] { return fixed; });
    EXPECT_EQ(HMonotonicClock::LocalNow(), fixed);
    EXPECT_EQ(HMonotonicClock::LocalTime(), QTime(3, 30, 15, 250));
    // TearDown resets the nanosecond source alone, so the local one is put back here.
    HMonotonicClock::SetLocalSource(nullptr);
    EXPECT_LE(qAbs(HMonotonicClock::LocalNow().secsTo(QDateTime::currentDateTime())), 5);
}
