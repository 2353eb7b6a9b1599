// The weather area unit on the software device, its generator talking to the
// weather service on loopback: pictures reach the texture once each, across
// restarts and up to the unit's end.
#include "AreaUnitFixtures.h"
#include "ChineseCatalogues.h"
#include "TestEnvironment.h"
#include "UploadProbe.h"
#include "WeatherServiceFixtures.h"

#include "IHAreaStateModel.h"

#include "HD3DWeatherAreaUnit.h"
#include "generators/HCreateImgWeatherDialog.h"
#include "resources/HWeatherResourceFile.h"

#include <HFontSubstitution.h>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace AreaUnitFixtures;
using namespace UploadProbe;
using namespace WeatherServiceFixtures;
using Unit = Counted<Lumo::HD3DWeatherAreaUnit>;

namespace {

const QDateTime start(QDate(2024, 5, 1), QTime(10, 0, 0));

QString WriteWeather()
{
    Lumo::HWeatherResourceFile record;
    record.pluginType = "weather";
    record.data.AreaId = "CH101010100";
    record.data.AreaName = "Beijing";
    const QString path = TestEnvironment::TempRoot() + "/" + QUuid::createUuid().toString(QUuid::Id128) + ".lmpr";
    record.Save(path);
    return path;
}

// The engine's end of the texture threads: counts the frames handed over.
std::atomic<int> handedFrames{0};
void CountHandle(void *, int, const Lumo::HUpdateTextureHandle *, int, int, int, int, int) { ++handedFrames; }
void CountData(void *, int, int, int, int, void **, int *, int, int) { ++handedFrames; }
void CountViews(void *, int, int, int, int, ID3D11ShaderResourceView **, int, int, int, int) { ++handedFrames; }

QPixmap Marker(int width, int height)
{
    QPixmap marker(width, height);
    marker.fill(Qt::green);
    return marker;
}

class HD3DWeatherAreaUnitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Lumo::HFontSubstitution::Install();
        Configure(service.Host());
        service.date = HttpDate(start);
        service.body = R"(<resp areaid="CH101010100"><dateTime tz="+08:00" utc="2024-05-01 01:30"/>)"
                       R"(<weather cond="100"/><temp value="20" max="25" min="12"/><humidity value="40"/></resp>)";
    }

    std::unique_ptr<Unit> Made()
    {
        auto unit = std::make_unique<Unit>(1, QFile::encodeName(WriteWeather()).constData());
        return InitOn(*unit, device) ? std::move(unit) : nullptr;
    }

    static int Connections(HCreateImgWeatherDialog *generator)
    {
        return ReceiverCount::Of(generator, SIGNAL(UpdateImageDataSingal(QPixmap)));
    }

    void TearDown() override { DeleteReleasedGenerators(); }

    FakeLocalTime local{start};
    FakeWeatherService service;
    Device device;
};

} // namespace

TEST_F(HD3DWeatherAreaUnitTest, TheFirstReplyBecomesTheTexture)
{
    auto unit = Made();
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 1; }));
    EXPECT_FALSE(unit->LastSize().isEmpty());
    EXPECT_EQ(service.requests.size(), 1);
    EXPECT_EQ(service.requests[0].Header("CityCode"), "CH101010100");
    EXPECT_TRUE(unit->GetState()->spareSwitches[1]) << "marked as generated content";
    EXPECT_TRUE(unit->SingleResource());
}

// A language switch reaches the area's texture at once, with the weather read
// before: the picture in the new language is uploaded without a new request.
TEST_F(HD3DWeatherAreaUnitTest, ALanguageSwitchReachesTheTexture)
{
    auto unit = Made();
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 1; }));
    {
        const ChineseCatalogues chinese;
        ASSERT_TRUE(chinese.loaded);
        ASSERT_TRUE(Eventually([&] { return unit->uploads >= 2; }));
    }
    ASSERT_TRUE(Eventually([&] { return unit->uploads >= 3; })) << "and back";
    EXPECT_EQ(service.requests.size(), 1);
}

TEST_F(HD3DWeatherAreaUnitTest, RestartsKeepOneGeneratorAndOneConnection)
{
    auto unit = Made();
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 1; }));
    unit->ExitUpdateTextrueThread();
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 2; })) << "the second start asks again";
    EXPECT_EQ(service.requests.size(), 2);

    const QList<HCreateImgWeatherDialog *> generators = Generators<HCreateImgWeatherDialog>();
    ASSERT_EQ(generators.size(), 1);
    EXPECT_EQ(Connections(generators[0]), 1);
    for (int width = 31; width <= 33; ++width) {
        emit generators[0]->UpdateImageDataSingal(Marker(width, 17));
        ASSERT_TRUE(Eventually([&] { return unit->LastSize() == QSize(width, 17); }));
    }
    EXPECT_EQ(unit->uploads, 5) << "each picture once";
}

TEST_F(HD3DWeatherAreaUnitTest, TwoPicturesBeforeTheThreadWakesUploadOnlyTheNewer)
{
    service.hold = true;
    auto unit = Made();
    ASSERT_TRUE(unit);
    ASSERT_TRUE(unit->Initializing());
    HCreateImgWeatherDialog *generator = Generators<HCreateImgWeatherDialog>().value(0);
    ASSERT_TRUE(generator);
    emit generator->UpdateImageDataSingal(Marker(40, 10));
    emit generator->UpdateImageDataSingal(Marker(50, 10));
    QCoreApplication::processEvents();
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 1; }));
    EXPECT_EQ(unit->LastSize(), QSize(50, 10));
    emit generator->UpdateImageDataSingal(Marker(60, 10));
    ASSERT_TRUE(Eventually([&] { return unit->LastSize() == QSize(60, 10); }));
    EXPECT_EQ(unit->uploads, 2) << "the older picture was never uploaded";
    EXPECT_EQ(Connections(generator), 1);
}

TEST_F(HD3DWeatherAreaUnitTest, ClosedUnitTakesNoPicturesWhileTheGeneratorGoesOn)
{
    auto unit = Made();
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return unit->uploads == 1; }));
    unit->ExitUpdateTextrueThread();
    HCreateImgWeatherDialog *generator = Generators<HCreateImgWeatherDialog>().value(0);
    ASSERT_TRUE(generator);
    EXPECT_EQ(Connections(generator), 0);
    EXPECT_TRUE(generator->findChild<QTimer *>("refreshTimer")->isActive());
    emit generator->UpdateImageDataSingal(Marker(20, 20));
    QCoreApplication::processEvents();
    EXPECT_EQ(unit->uploads, 1);
}

TEST_F(HD3DWeatherAreaUnitTest, DestroyedOnAWorkerWhileTheReplyIsHeldBackTouchesNothing)
{
    service.hold = true;
    auto unit = Made();
    ASSERT_TRUE(unit);
    StartAsTheEngineDoes(*unit);
    ASSERT_TRUE(Eventually([&] { return service.requests.size() == 1; }));
    QPointer<HCreateImgWeatherDialog> generator = Generators<HCreateImgWeatherDialog>().value(0);
    ASSERT_TRUE(generator);

    std::atomic<bool> destroyed{false};
    std::thread worker([&] {
        unit.reset();
        destroyed = true;
    });
    // The worker's release needs this thread's events.
    EXPECT_TRUE(Eventually([&] { return destroyed.load(); }));
    worker.join();
    service.AnswerHeld();
    ASSERT_TRUE(generator) << "the generator dies later, on its own thread";
    EXPECT_FALSE(generator->findChild<QTimer *>("refreshTimer")->isActive());
    // The late answer and any refresh find nothing bound.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    generator->CountNum();
    generator->SelectWebSource();
    EXPECT_EQ(service.requests.size(), 1);
    DeleteReleasedGenerators();
    EXPECT_FALSE(generator);
}

// Deleted while its texture thread runs, the unit ends the thread before any
// part of the unit goes: the thread calls the unit's own functions up to its
// end, which ThreadSanitizer reports on a half-destroyed unit.
TEST_F(HD3DWeatherAreaUnitTest, DeletedWhileRunningEndsItsThreadsFirst)
{
    auto unit = std::make_unique<Lumo::HD3DWeatherAreaUnit>(1, QFile::encodeName(WriteWeather()).constData());
    ASSERT_TRUE(InitOn(*unit, device));
    handedFrames = 0;
    int engine = 0;
    unit->StartUpdateTextrueThread(&engine, &CountHandle, &CountData, &CountViews);
    ASSERT_TRUE(Eventually([&] { return handedFrames > 0; }));
    QPointer<HCreateImgWeatherDialog> generator = Generators<HCreateImgWeatherDialog>().value(0);
    ASSERT_TRUE(generator);

    unit.reset();
    const int handed = handedFrames;
    emit generator->UpdateImageDataSingal(Marker(20, 20));
    QCoreApplication::processEvents();
    EXPECT_EQ(handedFrames, handed) << "no frame after the end";
    DeleteReleasedGenerators();
    EXPECT_FALSE(generator);
}
