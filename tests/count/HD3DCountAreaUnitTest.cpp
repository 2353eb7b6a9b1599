// The count area unit on the software device: the generator's pictures reach
// the texture, across restarts and up to the unit's end.
#include "AreaUnitFixtures.h"
#include "TestEnvironment.h"
#include "UploadProbe.h"

#include "IHAreaStateModel.h"

#include "HD3DCountAreaUnit.h"
#include "generators/HCreateImgCountDialog.h"
#include "resources/HCountResourceFile.h"

#include <HFontSubstitution.h>
#include <QFile>
#include <QPointer>
#include <QUuid>

#include <gtest/gtest.h>

#include <thread>

using namespace AreaUnitFixtures;
using namespace UploadProbe;
using Unit = Counted<Lumo::HD3DCountAreaUnit>;

namespace {

// Saves a countdown record under a random name, so tests do not share a file, and returns its
// path. The target, 1 March 2024 at 09:00, lies 1 day and 21 hours after the fixture's clock,
// across the leap day.
QString WriteCount()
{
    Lumo::HCountResourceFile record;
    record.pluginType = "countdown";
    record.data.isCount = false;
    record.data.tipsText = "Opening in";
    record.data.currentDate = QDateTime(QDate(2024, 3, 1), QTime(9, 0, 0));
    const QString path = TestEnvironment::TempRoot() + "/" + QUuid::createUuid().toString(QUuid::Id128) + ".lmpr";
    record.Save(path);
    return path;
}

class HD3DCountAreaUnitTest : public ::testing::Test {
protected:
    void SetUp() override { Lumo::HFontSubstitution::Install(); }

    // Null when the unit does not initialise on the device, so each test asserts the result before
    // using it.
    std::unique_ptr<Unit> Made()
    {
        auto unit = std::make_unique<Unit>(1, QFile::encodeName(WriteCount()).constData());
        return InitOn(*unit, device) ? std::move(unit) : nullptr;
    }

    // A generator outlives its unit until its release is carried out. Doing that here keeps it out
    // of the next test's generator count.
    void TearDown() override { DeleteReleasedGenerators(); }

    FakeLocalTime local{QDateTime(QDate(2024, 2, 28), QTime(12, 0, 0))};
    Device device;
};

} // namespace

TEST_F(HD3DCountAreaUnitTest, FirstPictureComesWithTheStart)
{
    auto unit = Made();
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 1; }));
    EXPECT_FALSE(unit->LastSize().isEmpty());
    EXPECT_TRUE(unit->GetState()->spareSwitches[1]) << "marked as generated content";
}

TEST_F(HD3DCountAreaUnitTest, RestartsKeepOneGeneratorAndOneConnection)
{
    auto unit = Made();
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 1; }));
    unit->ExitUpdateTextrueThread();
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 2; }));

    const QList<HCreateImgCountDialog *> generators = Generators<HCreateImgCountDialog>();
    ASSERT_EQ(generators.size(), 1);
    // A second receiver would mean that the restart connected again and each picture arrived
    // twice.
    EXPECT_EQ(ReceiverCount::Of(generators[0], SIGNAL(UpdateImageDataSingal(QPixmap))), 1);
    // Two uploads are done by now, so each tick must bring the count to its own number: 3, 4, then
    // 5. Waiting inside the loop ties each upload to its tick.
    for (int tick = 3; tick <= 5; ++tick) {
        unit->TimerSecondChanging();
        ASSERT_TRUE(Eventually([&] { return unit->uploads == tick; }));
    }
}

TEST_F(HD3DCountAreaUnitTest, StopEndsTheWaitingThreadWithoutAnUpload)
{
    auto unit = Made();
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 1; }));
    // No tick was sent since the first upload, so the thread has no new picture to take and must
    // still end.
    unit->ExitUpdateTextrueThread();
    EXPECT_EQ(unit->uploads, 1);
    ASSERT_EQ(Generators<HCreateImgCountDialog>().size(), 1);
    EXPECT_EQ(ReceiverCount::Of(Generators<HCreateImgCountDialog>()[0], SIGNAL(UpdateImageDataSingal(QPixmap))), 0)
        << "a stopped unit takes no more pictures";
}

TEST_F(HD3DCountAreaUnitTest, NullPictureKeepsTheTexture)
{
    auto unit = Made();
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 1; }));
    HCreateImgCountDialog *generator = Generators<HCreateImgCountDialog>().value(0);
    ASSERT_TRUE(generator);
    // The null picture goes first, so the marker's upload gives the wait something to end on. The
    // marker's unusual size, 33 x 17, shows which of the two reached the texture.
    emit generator->UpdateImageDataSingal(QPixmap());
    QPixmap marker(33, 17);
    marker.fill(Qt::green);
    emit generator->UpdateImageDataSingal(marker);
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 2; }));
    EXPECT_EQ(unit->LastSize(), QSize(33, 17));
    EXPECT_EQ(unit->uploads, 2) << "the null picture was not uploaded";
}

TEST_F(HD3DCountAreaUnitTest, DestroyedOnAWorkerWithTicksQueuedNeverTouchesTheFreedRecord)
{
    auto unit = Made();
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 1; }));
    QPointer<HCreateImgCountDialog> generator = Generators<HCreateImgCountDialog>().value(0);
    ASSERT_TRUE(generator);
    // No events are processed between these calls, so the ticks are still queued when the unit is
    // destroyed.
    for (int tick = 0; tick < 5; ++tick)
        unit->TimerSecondChanging();

    std::atomic<bool> destroyed{false};
    std::thread worker([&] {
        unit.reset();
        // Set after the reset returns, so a true flag means the destructor has finished.
        destroyed = true;
    });
    // The worker's release needs this thread's events; the queued ticks run here too.
    EXPECT_TRUE(Eventually([&] { return destroyed.load(); }));
    // Joined only after the event loop above has run; joining first would block the thread whose
    // events the release waits for.
    worker.join();
    // Further rounds also deliver events posted while earlier ones were handled.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    // A QPointer turns null when its object dies, so it shows the generator alive here and gone
    // after the release below.
    ASSERT_TRUE(generator) << "the generator dies later, on its own thread";
    DeleteReleasedGenerators();
    EXPECT_FALSE(generator);
}
