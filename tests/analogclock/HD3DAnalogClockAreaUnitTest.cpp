// The analog clock area unit on the software device: its ticker, its size and
// its aspect ratio.
#include "AreaUnitFixtures.h"
#include "TestEnvironment.h"
#include "UploadProbe.h"

#include "HD3DAnalogClockAreaUnit.h"
#include "IHAreaStateModel.h"
#include "resources/HAnalogClockResourceFile.h"

#include <HFontSubstitution.h>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

using namespace AreaUnitFixtures;
using namespace UploadProbe;
using Unit = Counted<Lumo::HD3DAnalogClockAreaUnit>;

namespace {

// Each call writes a new file under a unique name, so tests share no record. The stored diameter
// of 200 differs from the sizes the tests expect, which shows that those come from the area.
QString WriteClock(bool autoPixel)
{
    Lumo::HAnalogClockResourceFile record;
    record.pluginType = "analog clock";
    record.data.AutoPixel = autoPixel;
    record.data.dialDiameter = 200;
    const QString path = TestEnvironment::TempRoot() + "/" + QUuid::createUuid().toString(QUuid::Id128) + ".lmpr";
    record.Save(path);
    return path;
}

class HD3DAnalogClockAreaUnitTest : public ::testing::Test {
protected:
    void SetUp() override { Lumo::HFontSubstitution::Install(); }

    std::unique_ptr<Unit> Made(bool autoPixel = false)
    {
        // The encoded path is a temporary that lives until the end of this statement, so its
        // pointer is good only during the construction. A unit that fails to initialise gives
        // null, which the tests assert against.
        auto unit = std::make_unique<Unit>(1, QFile::encodeName(WriteClock(autoPixel)).constData());
        return InitOn(*unit, device) ? std::move(unit) : nullptr;
    }

    static Lumo::HAnalogClockResourceFile &Record(Unit &unit)
    {
        // The cast is unchecked and holds because the unit under test is made from an analog clock
        // record. The reference is to the unit's live record and ends with the unit.
        return *static_cast<Lumo::HAnalogClockResourceFile *>(unit.getIHResourceFile());
    }

    // The next second on both clocks.
    void NextSecond()
    {
        steady.AdvanceMs(1000);
        local.AdvanceMs(1000);
    }

    // The clocks and the device belong to the fixture and therefore outlive the units, which are
    // locals of the tests.
    FakeClock steady{5'000'000'000};
    FakeLocalTime local{QDateTime(QDate(2024, 2, 10), QTime(3, 30, 0))};
    Device device;
};

} // namespace

TEST_F(HD3DAnalogClockAreaUnitTest, FaceFollowsTheAreasSmallerSide)
{
    struct Case { int width; int height; int want; };
    // The smaller side counts in either orientation, and it is capped: 8000 by 6000 would give
    // 6000 but must give 5000.
    const Case cases[] = {{400, 300, 300}, {300, 400, 300}, {8000, 6000, 5000}};
    auto unit = Made();
    ASSERT_TRUE(unit);
    for (const Case &c : cases) {
        unit->AreaSizeChanged(c.width, c.height);
        EXPECT_EQ(Record(*unit).data.renderPixel, c.want);
    }
}

TEST_F(HD3DAnalogClockAreaUnitTest, AutoPixelFaceIsPaintedAtTheAreaSize)
{
    auto unit = Made(true);
    ASSERT_TRUE(unit);
    unit->AreaSizeChanged(400, 300);
    StartAsTheEngineDoes(*unit);
    // The upload does not happen within the start call, so the test polls for it before it looks
    // at the size.
    ASSERT_TRUE(Eventually([&] { return unit->uploads >= 1; }));
    EXPECT_EQ(unit->LastSize(), QSize(300, 300));
}

TEST_F(HD3DAnalogClockAreaUnitTest, AreaKeepsItsAspectRatioUnlessStoredOtherwise)
{
    auto unit = Made();
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->GetState()->keepAspectRatio, 1);
    EXPECT_EQ(unit->KeepAspectRatio(), 1);
    EXPECT_TRUE(unit->GetState()->spareSwitches[1]) << "marked as generated content";
}

TEST_F(HD3DAnalogClockAreaUnitTest, FaceChangesEverySecondAlsoAfterAReload)
{
    auto unit = Made();
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads >= 1; }));
    ASSERT_TRUE(unit->Reload(true, false));
    for (int second = 0; second < 3; ++second) {
        // The count is taken before the clocks move, so earlier uploads can't satisfy the wait.
        // Each of the three seconds must bring at least one more.
        const int before = unit->uploads;
        NextSecond();
        ASSERT_TRUE(Eventually([&] { return unit->uploads > before; })) << "second " << second;
    }
}

// The ticker's pass outlasts the test's time-out: the destruction returns in
// time only when it wakes the ticker instead of waiting for it.
TEST_F(HD3DAnalogClockAreaUnitTest, DestroyingARunningUnitDoesNotHang)
{
    auto unit = std::make_unique<Unit>(1, QFile::encodeName(WriteClock(false)).constData(), std::chrono::hours(24));
    ASSERT_TRUE(InitOn(*unit, device));
    StartAsTheEngineDoes(*unit);
    // Waiting for an upload makes sure the unit is really running when it is destroyed.
    ASSERT_TRUE(Eventually([&] { return unit->uploads >= 1; }));
    unit.reset();
}
