// The digital clock area unit on the software device: when its texture thread
// paints and uploads.
#include "AreaUnitFixtures.h"
#include "TestEnvironment.h"
#include "UploadProbe.h"

#include "IHAreaStateModel.h"

#include "HD3DDigitalClockAreaUnit.h"
#include "resources/HDigitalClockResourceFile.h"

#include <HFontSubstitution.h>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

using namespace AreaUnitFixtures;
using namespace UploadProbe;
using Unit = Counted<Lumo::HD3DDigitalClockAreaUnit>;

namespace {

// Saves a clock record under a random name in the test folder, so tests do not share a file, and
// returns its path. An index of -1 selects a custom format.
QString WriteClock(int timeFormatIndex)
{
    Lumo::HDigitalClockResourceFile record;
    record.pluginType = "digital clock";
    record.data.timeFormatIndex = timeFormatIndex;
    const QString path = TestEnvironment::TempRoot() + "/" + QUuid::createUuid().toString(QUuid::Id128) + ".lmpr";
    record.Save(path);
    return path;
}

class HD3DDigitalClockAreaUnitTest : public ::testing::Test {
protected:
    void SetUp() override { Lumo::HFontSubstitution::Install(); }

    // Makes a unit from a fresh file, puts it on the device and only then starts it. The result is
    // null if the unit cannot be initialised, so tests assert on it before use.
    std::unique_ptr<Unit> Started(int timeFormatIndex)
    {
        auto unit = std::make_unique<Unit>(1, QFile::encodeName(WriteClock(timeFormatIndex)).constData());
        if (!InitOn(*unit, device))
            return nullptr;
        StartAsTheEngineDoes(*unit);
        return unit;
    }

    static int TimeFormat(Unit &unit)
    {
        return static_cast<Lumo::HDigitalClockResourceFile *>(unit.getIHResourceFile())->data.timeFormatIndex;
    }

    // The units are locals of the tests, so they are destroyed before the device they were set up
    // on.
    Device device;
};

} // namespace

TEST_F(HD3DDigitalClockAreaUnitTest, TickModePaintsAtStartAndOncePerTick)
{
    // Declared before the unit, so the faked time is still in place while the unit and its thread
    // shut down.
    FakeLocalTime localTime(QDateTime(QDate(2024, 2, 10), QTime(3, 30, 0)));
    auto unit = Started(0);
    ASSERT_TRUE(unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 1; }));
    for (int tick = 2; tick <= 4; ++tick) {
        localTime.AdvanceMs(1000);
        unit->TimerSecondChanging();
        // Waits for at least the expected count, then checks for exactly that count, so a surplus
        // upload fails at once and does not run into the timeout. Counting starts at 2 because the
        // start itself brought the first picture.
        ASSERT_TRUE(Eventually([&] { return unit->uploads >= tick; }));
        EXPECT_EQ(unit->uploads, tick);
    }
    EXPECT_FALSE(unit->LastSize().isEmpty());
    EXPECT_TRUE(unit->GetState()->spareSwitches[1]) << "marked as generated content";
}

TEST_F(HD3DDigitalClockAreaUnitTest, CustomFormatRepaintsWithoutTicks)
{
    auto unit = Started(-1);
    ASSERT_TRUE(unit);
    // No tick is sent and the time is not faked: five uploads can come only from the thread
    // running by itself.
    EXPECT_TRUE(Eventually([&] { return unit->uploads >= 5; }));
}

TEST_F(HD3DDigitalClockAreaUnitTest, RunningThreadKeepsItsModeUntilReload)
{
    FakeLocalTime localTime(QDateTime(QDate(2024, 2, 10), QTime(3, 30, 0)));
    auto unit = Started(0);
    ASSERT_TRUE(unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 1; }));
    // Changes the record in memory only; the running thread is expected to go on in tick mode.
    static_cast<Lumo::HDigitalClockResourceFile *>(unit->getIHResourceFile())->data.timeFormatIndex = -1;

    // Still ticking: at a standing time of day only a tick brings a picture.
    unit->TimerSecondChanging();
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 2; }));

    // The reload reads the file again: save the custom format there first.
    ASSERT_TRUE(unit->getIHResourceFile()->Save(unit->GetLmprFile()));
    ASSERT_TRUE(unit->Reload(true, false));
    ASSERT_EQ(TimeFormat(*unit), -1);
    // The reload brings one picture of its own. As the time stands still, no more follow until it
    // is moved.
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 3; }));
    // Free-running now: a new millisecond brings a picture without a tick.
    localTime.AdvanceMs(1);
    EXPECT_TRUE(Eventually([&] { return unit->uploads == 4; }));
}

TEST_F(HD3DDigitalClockAreaUnitTest, ThreadWithoutAPainterReturnsAtOnce)
{
    Unit unit(1, QFile::encodeName(WriteClock(0)).constData());
    ASSERT_TRUE(InitOn(unit, device));
    // The unit was initialised but not started, so the thread function runs here on the test's own
    // thread. Coming back from it is part of the check: a loop waiting for ticks would hang the
    // test.
    unit.UpdateTextrueThreadRunning();
    EXPECT_EQ(unit.uploads, 0);
}

TEST_F(HD3DDigitalClockAreaUnitTest, StopWhileWaitingForATickUploadsNothing)
{
    FakeLocalTime localTime(QDateTime(QDate(2024, 2, 10), QTime(3, 30, 0)));
    auto unit = Started(0);
    ASSERT_TRUE(unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 1; }));
    // The exit comes before the tick, so the thread is told to stop while it has nothing to paint.
    // The count must stay at the one upload from the start.
    unit->ExitUpdateTextrueThread();
    unit->TimerSecondChanging();
    EXPECT_EQ(unit->uploads, 1);
}
