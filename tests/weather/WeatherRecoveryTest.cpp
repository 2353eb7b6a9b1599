// The weather generator after a failure: a reply that never comes, a refused
// first request and a request that cannot go out, against the weather service
// on loopback, with the refresh timer's ticks and both clocks driven.
#include "AreaUnitFixtures.h"
#include "UploadProbe.h"
#include "WeatherServiceFixtures.h"

#include "generators/HCreateImgWeatherDialog.h"
#include "resources/HWeatherResourceFile.h"

#include <HFontSubstitution.h>
#include <QFontMetrics>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace WeatherServiceFixtures;
using UploadProbe::Eventually;

namespace {

const QDateTime start(QDate(2024, 5, 1), QTime(10, 0, 0));
const QByteArray reply = R"(<?xml version="1.0" encoding="utf-8"?><resp areaid="CH101010100">)"
                         R"(<dateTime tz="+08:00" utc="2024-05-01 01:30"/><weather cond="101"/></resp>)";
// Longer than any reply may take.
const qint64 stallMs = 10 * 60 * 1000;

class WeatherRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Lumo::HFontSubstitution::Install();
        Configure(service.Host());
        service.date = HttpDate(start);
        service.body = reply;
        weather.data.AreaId = "CH101010100";
        weather.data.AreaName = "Beijing";
    }

    void Make()
    {
        generator = std::make_unique<HCreateImgWeatherDialog>();
        QObject::connect(generator.get(), &HCreateImgWeatherDialog::UpdateImageDataSingal,
                         [this](const QPixmap &picture) { pictures.append(picture); });
    }
    QTimer *RefreshTimer() const { return generator->findChild<QTimer *>("refreshTimer"); }
    // The refresh timer's next timeout, once its interval has passed on both clocks.
    void RefreshTimerFires()
    {
        const int interval = RefreshTimer()->interval();
        monotonic.AdvanceMs(interval);
        local.AdvanceMs(interval);
        QMetaObject::invokeMethod(RefreshTimer(), "timeout");
    }
    bool PicturesReach(int count)
    {
        return Eventually([&] { return pictures.size() >= count; });
    }

    AreaUnitFixtures::FakeClock monotonic{0};
    AreaUnitFixtures::FakeLocalTime local{start};
    FakeWeatherService service;
    Lumo::HWeatherResourceFile weather;
    QList<QPixmap> pictures;
    std::unique_ptr<HCreateImgWeatherDialog> generator;
};

} // namespace

TEST_F(WeatherRecoveryTest, AReplyThatNeverComesEndsAsANetworkErrorAndTheBackOffAsksAgain)
{
    service.hold = true;
    Make();
    generator->Init(&weather, false);
    ASSERT_TRUE(Eventually([&] { return service.requests.size() == 1; }));

    // Still within the time a reply may take: the refresh check waits for it.
    RefreshTimerFires();
    EXPECT_EQ(weather.data.Status, 1);
    EXPECT_TRUE(pictures.isEmpty());

    monotonic.AdvanceMs(stallMs);
    RefreshTimerFires();
    ASSERT_TRUE(PicturesReach(1));
    EXPECT_EQ(weather.data.Status, 2);
    EXPECT_TRUE(RefreshTimer()->isActive());
    EXPECT_EQ(RefreshTimer()->interval(), 3000);

    service.hold = false;
    RefreshTimerFires();
    ASSERT_TRUE(PicturesReach(2));
    EXPECT_EQ(service.requests.size(), 2);
    EXPECT_EQ(weather.data.Status, 0);
    EXPECT_EQ(weather.data.WeatherCode, 101);
    EXPECT_FALSE(pictures.last().isNull());
}

TEST_F(WeatherRecoveryTest, AFirstRequestRefusedIsAskedAgainOnTheBackOff)
{
    service.Refuse();
    Make();
    generator->Init(&weather, false);
    ASSERT_TRUE(PicturesReach(1));
    EXPECT_EQ(weather.data.Status, 2);
    EXPECT_EQ(RefreshTimer()->interval(), 3000);

    ASSERT_TRUE(service.Serve());
    RefreshTimerFires();
    ASSERT_TRUE(PicturesReach(2));
    EXPECT_EQ(service.requests.size(), 1);
    EXPECT_EQ(weather.data.Status, 0);
    EXPECT_TRUE(weather.data.LastUpdateTime.isValid());
    EXPECT_EQ(RefreshTimer()->interval(), 3000) << "the back-off starts over after a good reply";
}

// Without a host the request cannot go out, and the error picture comes at once:
// in the record's font, like every picture.
TEST_F(WeatherRecoveryTest, TheErrorPictureOfAMissingHostIsDrawnInTheRecordsFont)
{
    Configure("");
    QFont font = weather.data.selectedFont;
    font.setPointSize(60);
    weather.data.selectedFont = font;
    Make();
    generator->Init(&weather, false);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(weather.data.Status, 2);
    const QFontMetrics metrics(font);
    const QSize picture = pictures.first().size();
    EXPECT_GE(picture.height(), metrics.height()) << picture.width() << " x " << picture.height();
    EXPECT_GE(picture.width(), metrics.horizontalAdvance("Network Error ! Check Network"));
}
