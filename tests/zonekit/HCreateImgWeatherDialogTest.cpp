// The weather generator against the weather service on loopback: the signed
// request, the reading of the reply into the record, the refresh check on a
// settable clock, and the pictures of the weather lines.
#include "AreaUnitFixtures.h"
#include "ChineseCatalogues.h"
#include "HMonotonicClock.h"
#include "UploadProbe.h"
#include "WeatherServiceFixtures.h"

#include "generators/HCreateImgWeatherDialog.h"
#include "resources/HWeatherResourceFile.h"

#include <HFontSubstitution.h>
#include <QBoxLayout>
#include <QCryptographicHash>
#include <QLabel>
#include <QLocale>
#include <QMutex>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace WeatherServiceFixtures;
using Lumo::HWeatherResourceFile;
using UploadProbe::Eventually;

namespace {

// Used as the local time and also for the service's Date header, so the two clocks agree unless a
// test moves one of them.
const QDateTime start(QDate(2024, 5, 1), QTime(10, 0, 0));
// No two of these numbers are equal, so a value stored in the wrong field shows up.
const char fullValues[] = R"(<weather cond="101"/><temp value="2" max="5" min="-3"/><speed spd="3"/>)"
                          R"(<dir code="8"/><humidity value="45"/><air quality="1" aqi="60" pm25="35"/>)";

// The parameters are ordered by how often tests change them, not as in the XML. One arg call with
// four strings fills the places in a single pass, so a percent sign in the values is not taken for
// another place.
QByteArray Reply(const QString &values = fullValues, const QString &utc = "2024-05-01 01:30",
                 const QString &areaId = "CH101010100", const QString &tz = "+08:00")
{
    return QString(R"(<?xml version="1.0" encoding="utf-8"?><resp areaid="%1"><dateTime tz="%2" utc="%3"/>%4</resp>)")
        .arg(areaId, tz, utc, values)
        .toUtf8();
}

// The debug lines written while the object lives.
class DebugLines {
public:
    // Lines left by an earlier object are dropped, so a test sees only its own. The previous
    // handler is kept for the destructor to put back.
    DebugLines() : previous(qInstallMessageHandler(&Keep)) { Lines().clear(); }
    ~DebugLines() { qInstallMessageHandler(previous); }

    QStringList Taken() const
    {
        // The copy is made under the lock, so the caller can walk through it while other threads
        // go on writing.
        QMutexLocker locker(&Mutex());
        return Lines();
    }
    bool Has(const QString &line) const { return Taken().contains(line); }

private:
    // A message handler is a plain function without an object, so the lines must be static. All
    // DebugLines objects share them, and two should not live at once.
    static QStringList &Lines()
    {
        static QStringList lines;
        return lines;
    }
    static QMutex &Mutex()
    {
        static QMutex mutex;
        return mutex;
    }
    // Qt may call the handler from whichever thread writes a message, hence the lock. Messages of
    // other levels are dropped while the object lives.
    static void Keep(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        QMutexLocker locker(&Mutex());
        if (type == QtDebugMsg)
            Lines().append(message);
    }

    QtMessageHandler previous;
};

class HCreateImgWeatherDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Lumo::HFontSubstitution::Install();
        // The service's address is set before the generator is made, so no generator starts with
        // other settings.
        Configure(service.Host());
        service.date = HttpDate(start);
        service.body = Reply();
        weather.data.AreaId = "CH101010100";
        weather.data.AreaName = "Beijing";
        generator = Made();
    }

    std::unique_ptr<HCreateImgWeatherDialog> Made()
    {
        auto made = std::make_unique<HCreateImgWeatherDialog>();
        // All generators made here add to the same list, so a second generator's pictures count
        // too.
        QObject::connect(made.get(), &HCreateImgWeatherDialog::UpdateImageDataSingal,
                         [this](const QPixmap &picture) { pictures.append(picture); });
        return made;
    }

    // Init, and the picture of the first reply.
    bool Started()
    {
        generator->Init(&weather, false);
        // Counts from an empty list; a test that calls this again must clear the pictures first.
        return PicturesReach(1);
    }
    bool PicturesReach(int count)
    {
        // More pictures than asked for also pass, so a test that needs an exact number checks the
        // size itself.
        return Eventually([&] { return pictures.size() >= count; });
    }
    // One more request through the refresh path and its picture.
    bool AskedAgain()
    {
        // Taken before the request, so that only a picture painted afterwards ends the wait.
        const int before = pictures.size();
        generator->SelectWebSource();
        return PicturesReach(before + 1);
    }
    // Gives a request that should not go out its chance: a request sent after
    // it by another generator has arrived and been answered.
    int RequestsAfterAnotherGeneratorAsked()
    {
        // A record of its own keeps the tested one untouched. The service must be reachable and
        // must not hold replies when this is called, or the wait for the picture fails.
        HWeatherResourceFile other;
        other.data.AreaId = "CH101010100";
        auto witness = Made();
        const int before = pictures.size();
        witness->Init(&other, false);
        EXPECT_TRUE(PicturesReach(before + 1));
        // The other generator's own request is taken off. Its picture stays in the list, and
        // callers that count pictures must allow for it.
        return service.requests.size() - 1;
    }

    QString Text(const char *label) const { return generator->findChild<QLabel *>(label)->text(); }
    QLabel *Label(const char *label) const { return generator->findChild<QLabel *>(label); }
    int RefreshInterval() const { return generator->findChild<QTimer *>("refreshTimer")->interval(); }

    AreaUnitFixtures::FakeLocalTime local{start};
    FakeWeatherService service;
    HWeatherResourceFile weather;
    QList<QPixmap> pictures;
    // Declared last and so destroyed first, while the record it works on and the list its signal
    // fills still exist.
    std::unique_ptr<HCreateImgWeatherDialog> generator;
};

} // namespace

TEST_F(HCreateImgWeatherDialogTest, RequestCarriesTheSignedHeadersInOrder)
{
    ASSERT_TRUE(Started());
    ASSERT_EQ(service.requests.size(), 1);
    const RecordedRequest &request = service.requests[0];
    EXPECT_EQ(request.requestLine, "GET /Rich/Weather/GetWeatherResult HTTP/1.1");
    const int city = request.HeaderIndex("CityCode");
    const int auth = request.HeaderIndex("AuthKey");
    const int time = request.HeaderIndex("Time");
    // The first index must not be negative and each later one must be larger, so together the
    // three checks also prove that all the headers are there.
    ASSERT_GE(city, 0);
    EXPECT_GT(auth, city);
    EXPECT_GT(time, auth);
    EXPECT_EQ(request.Header("CityCode"), "CH101010100");
    EXPECT_EQ(request.Header("Time"), "20240501100000");
    // The key is signed with the same time and city as the headers carry: time, city and request
    // key joined by bars, hashed with MD5 and written as lower-case hex.
    const QByteArray signedText = QByteArray("20240501100000|CH101010100|") + RequestKey;
    EXPECT_EQ(request.Header("AuthKey"), QCryptographicHash::hash(signedText, QCryptographicHash::Md5).toHex());
}

TEST_F(HCreateImgWeatherDialogTest, EmptyAreaIdSendsNothingAndEmitsNoPicture)
{
    weather.data.AreaId.clear();
    generator->Init(&weather, false);
    EXPECT_EQ(RequestsAfterAnotherGeneratorAsked(), 0);
    EXPECT_EQ(pictures.size(), 1) << "only the other generator's picture";
    EXPECT_EQ(weather.data.Status, 1);
}

TEST_F(HCreateImgWeatherDialogTest, MissingSettingSendsNothingAndShowsTheNetworkError)
{
    struct Case {
        const char *name;
        bool emptyHost;
        bool emptyKey;
        const char *line;
    };
    const Case cases[] = {
        {"no host", true, false, "weather request not sent: the setting \"Weather/host\" is empty"},
        {"no request key", false, true, "weather request not sent: the setting \"Weather/requestKey\" is empty"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Configure(c.emptyHost ? QString() : service.Host(), c.emptyKey ? QString() : QString(RequestKey));
        pictures.clear();
        // The count grows with each case, because the other generator's request below is recorded
        // as well.
        const int requests = service.requests.size();
        DebugLines debug;
        auto unconfigured = Made();
        unconfigured->Init(&weather, false);
        EXPECT_EQ(weather.data.Status, 2);
        // Init has only just returned and no events were waited for, so the error picture must be
        // emitted within Init itself.
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_FALSE(pictures[0].isNull());
        EXPECT_EQ(unconfigured->findChild<QLabel *>("weatherLabel2")->text(), "Network Error ! Check Network");
        EXPECT_TRUE(debug.Has(c.line)) << debug.Taken().join('\n').toStdString();
        // The setting is filled in again, or the other generator could not send its request
        // either.
        Configure(service.Host());
        EXPECT_EQ(RequestsAfterAnotherGeneratorAsked(), requests);
    }
}

TEST_F(HCreateImgWeatherDialogTest, FullReplyFillsEveryValue)
{
    // Differs from the 60 in the reply, so the check below proves that the value was overwritten.
    weather.data.Aqi = 7;
    ASSERT_TRUE(Started());
    const auto &data = weather.data;
    EXPECT_EQ(data.Status, 0);
    EXPECT_EQ(data.WeatherCode, 101);
    EXPECT_EQ(data.CurrentTemp, 2);
    EXPECT_EQ(data.MaxTemp, 5);
    EXPECT_EQ(data.MinTemp, -3);
    EXPECT_EQ(data.WinSpeed, 3);
    EXPECT_EQ(data.WinDir, 8);
    EXPECT_EQ(data.Humidity, 45);
    EXPECT_EQ(data.AirQuality, 1);
    EXPECT_EQ(data.Aqi, 60);
    EXPECT_EQ(data.PM25, 35);
    // The zone is kept in seconds, 8 * 3600 = 28800 for +08:00.
    EXPECT_EQ(data.TimeZone, 8 * 3600);
    // The observation time is stored as the reply gives it, in UTC and without the zone added.
    // LastUpdateTime is the local time at which the reply was read.
    EXPECT_EQ(data.UpdateTime, QDateTime(QDate(2024, 5, 1), QTime(1, 30)));
    EXPECT_EQ(data.LastUpdateTime, start);
    EXPECT_EQ(data.TimeDiffWithServer, 0);
    EXPECT_EQ(RefreshInterval(), 3000);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_FALSE(pictures[0].isNull());
}

TEST_F(HCreateImgWeatherDialogTest, OddValuesAreStoredByTheirRules)
{
    struct Case {
        const char *name;
        QString values;
        QString tz;
        int airQuality, pm25, currentTemp, maxTemp, timeZone;
    };
    // An air quality of 7 and a PM2.5 of 1200 become 0, while 5 and 1000 are still accepted. A
    // missing or unreadable temperature becomes -1000 instead of keeping the value of the reply
    // before, and one bad attribute does not spoil the others. The zone's sign covers hours and
    // minutes: -05:30 is -(5 * 3600 + 30 * 60) = -19800.
    const Case cases[] = {
        {"air quality and PM2.5 out of range", R"(<temp value="1" max="2" min="0"/><air quality="7" pm25="1200"/>)",
         "+08:00", 0, 0, 1, 2, 28800},
        {"no temp element", R"(<air quality="5" pm25="1000"/>)", "+08:00", 5, 1000, -1000, -1000, 28800},
        {"no air element, a temperature that is no number", R"(<temp value="warm" max="3" min="1"/>)", "-05:30", 0, 0,
         -1000, 3, -19800},
        {"no time zone", "", "", 0, 0, -1000, -1000, 0},
    };
    ASSERT_TRUE(Started());
    int utcMinute = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new observation each time, so every reply is read in full.
        service.body = Reply(c.values, QString("2024-05-01 02:%1").arg(++utcMinute, 2, 10, QChar('0')), "CH101010100", c.tz);
        ASSERT_TRUE(AskedAgain());
        EXPECT_EQ(weather.data.Status, 0);
        EXPECT_EQ(weather.data.AirQuality, c.airQuality);
        EXPECT_EQ(weather.data.PM25, c.pm25);
        EXPECT_EQ(weather.data.CurrentTemp, c.currentTemp);
        EXPECT_EQ(weather.data.MaxTemp, c.maxTemp);
        EXPECT_EQ(weather.data.TimeZone, c.timeZone);
    }
}

TEST_F(HCreateImgWeatherDialogTest, FailedRepliesChangeOnlyTheirStatus)
{
    struct Case {
        const char *name;
        int httpStatus;
        QByteArray body;
        int wantStatus;
        const char *weatherText; // of the picture's label; null: the weather line
    };
    // The wrong city's reply has a newer observation and other temperatures, so storing it by
    // mistake would show as a MaxTemp of 31. The server error comes with a good body, which proves
    // that the HTTP status decides.
    const Case cases[] = {
        {"another city", 200, Reply(R"(<temp value="30" max="31" min="29"/>)", "2024-05-01 03:00", "CH999"), 3,
         "Data Error !!"},
        {"broken XML", 200, "<resp areaid=\"CH101010100\"><temp", 3, "Data Error !!"},
        {"server error", 500, Reply(), 2, "Network Error ! Check Network"},
        {"empty body", 200, "", 1, nullptr},
    };
    ASSERT_TRUE(Started());
    const QDateTime lastGood = weather.data.LastUpdateTime;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The clock moves on so that a wrongly renewed LastUpdateTime would differ from the last
        // good one.
        local.AdvanceMs(60000);
        service.status = c.httpStatus;
        service.body = c.body;
        ASSERT_TRUE(AskedAgain());
        EXPECT_EQ(weather.data.Status, c.wantStatus);
        EXPECT_EQ(weather.data.MaxTemp, 5) << "the last good values stay";
        EXPECT_EQ(weather.data.LastUpdateTime, lastGood);
        EXPECT_EQ(weather.data.AreaId, "CH101010100");
        EXPECT_FALSE(pictures.last().isNull());
        if (c.weatherText) {
            EXPECT_EQ(Text("weatherLabel2"), c.weatherText);
            // An error picture holds just this label, without the other rows. With an empty body
            // the usual weather lines are painted from the stored values instead.
            EXPECT_EQ(pictures.last().size(), Label("weatherLabel2")->sizeHint()) << "the label alone";
        } else {
            EXPECT_EQ(Text("weatherLabel2"), "Beijing: Cloudy 2024/05/01 ");
        }
    }
}

TEST_F(HCreateImgWeatherDialogTest, RefusedPortShowsTheWeatherLabelWithTheNetworkError)
{
    service.Refuse();
    // The single line has its own set of labels, without the 2 at the end of the name, and the
    // error must appear in that set.
    weather.data.multiLineChecked = false;
    DebugLines debug;
    ASSERT_TRUE(Started());
    EXPECT_EQ(weather.data.Status, 2);
    EXPECT_EQ(Text("weatherLabel"), "Network Error ! Check Network");
    EXPECT_EQ(pictures[0].size(), Label("weatherLabel")->sizeHint());
    EXPECT_EQ(weather.data.TimeDiffWithServer, 0);
    EXPECT_TRUE(debug.Has("error [Connection refused]")) << debug.Taken().join('\n').toStdString();
}

// The picture shown is painted again at a language switch, in the new language,
// with the weather read before and without asking the service: the weather
// lines, and the error line of a request that failed.
TEST_F(HCreateImgWeatherDialogTest, ALanguageSwitchPaintsThePictureAgainInTheNewLanguage)
{
    struct Case {
        const char *name;
        bool refused;
        const char *label;
        QString chinese;
    };
    // The refused case comes last because nothing here opens the port again.
    const Case cases[] = {
        {"weather", false, "weatherLabel2", QString::fromUtf8("Beijing: 多云 2024/05/01 ")},
        {"network error", true, "weatherLabel2", QString::fromUtf8("网络错误！请检查网络")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refused)
            service.Refuse();
        pictures.clear();
        // A new generator starts without weather from the case before, and the cleared list makes
        // Started wait for its first picture.
        generator = Made();
        ASSERT_TRUE(Started());
        const QImage english = pictures.last().toImage();
        const QString englishText = Text(c.label);
        const int requests = service.requests.size();
        QImage chinesePicture;
        {
            // Chinese applies only while this object lives; the end of the block brings English
            // back, which the wait below relies on.
            const ChineseCatalogues chinese;
            ASSERT_TRUE(chinese.loaded);
            // The labels take the texts of the picture being painted.
            ASSERT_TRUE(Eventually([&] { return Text(c.label) == c.chinese; })) << Text(c.label).toStdString();
            ASSERT_GE(pictures.size(), 2);
            chinesePicture = pictures.last().toImage();
            EXPECT_NE(chinesePicture, english);
        }
        ASSERT_TRUE(Eventually([&] { return Text(c.label) == englishText; })) << "and back";
        EXPECT_NE(pictures.last().toImage(), chinesePicture);
        // Both repaints, to Chinese and back, must have used the stored record, as the service saw
        // no further request.
        EXPECT_EQ(service.requests.size(), requests);
    }
}

TEST_F(HCreateImgWeatherDialogTest, RepeatedObservationOnlyRefreshesStatusAndTime)
{
    ASSERT_TRUE(Started());
    // The observation time is still 01:30 but the temperatures differ, so reading the values again
    // would show as a MaxTemp of 25.
    service.body = Reply(R"(<temp value="20" max="25" min="15"/>)");
    const int wantIntervals[] = {3000, 6000, 30000};
    for (int interval : wantIntervals) {
        local.AdvanceMs(1000000);
        // Set to a failure by hand, so that the 0 checked below must come from the new reply.
        weather.data.Status = 2;
        ASSERT_TRUE(AskedAgain());
        EXPECT_EQ(weather.data.Status, 0);
        EXPECT_EQ(weather.data.LastUpdateTime, Lumo::HMonotonicClock::LocalNow());
        EXPECT_EQ(weather.data.MaxTemp, 5) << "the stored values stay";
        EXPECT_EQ(RefreshInterval(), interval) << "the request counter goes on";
    }
    // Init reads the next reply in full, whatever its observation time.
    const int before = pictures.size();
    // Init forgets the last observation and starts the request counter again, hence the new values
    // and the shortest interval.
    generator->Init(&weather, false);
    ASSERT_TRUE(PicturesReach(before + 1));
    EXPECT_EQ(weather.data.MaxTemp, 25);
    EXPECT_EQ(RefreshInterval(), 3000);
}

TEST_F(HCreateImgWeatherDialogTest, ServiceClockComesFromTheDateHeader)
{
    struct Case {
        const char *name;
        QByteArray date;
        qint64 want;
        bool unreadable;
    };
    // The difference is the service's time minus the local time in seconds, so a service that is
    // behind gives -60. A date that is missing or cannot be read sets it to 0 rather than keeping
    // the last one, and the raw text is logged.
    const Case cases[] = {
        {"two hours ahead", HttpDate(start.addSecs(7200)), 7200, false},
        {"a minute behind, asctime form",
         QLocale::c().toString(start.addSecs(-60).toUTC(), "ddd MMM dd hh:mm:ss yyyy").toLatin1() + " +0000", -60,
         false},
        {"no such month", "Wed, 01 Foo 2024 02:00:00 GMT", 0, true},
        {"no header", "", 0, true},
    };
    generator->Init(&weather, false);
    ASSERT_TRUE(PicturesReach(1));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service.date = c.date;
        DebugLines debug;
        ASSERT_TRUE(AskedAgain());
        EXPECT_EQ(weather.data.TimeDiffWithServer, c.want);
        // Checked in both directions: a readable date must not write the line.
        EXPECT_EQ(debug.Has("unknow date:" + QString::fromLatin1(c.date)), c.unreadable);
    }
}

TEST_F(HCreateImgWeatherDialogTest, RefreshCheckAsksOnlyForOldWrongOrOutdatedData)
{
    struct Case {
        const char *name;
        qint64 ageSeconds;
        int status;
        QDateTime updateTime;
        qint64 serverAheadSeconds;
        const char *line; // null: no request
    };
    const QDateTime observed(QDate(2024, 5, 1), QTime(1, 30));
    // Data younger than 15 minutes (900 s) is left alone, even after a failure. Older data is
    // asked for again if it is over an hour old by the service's clock, as with 900 + 7200 = 8100
    // s, if the last request failed, or if the day has changed in the city. 15:30 UTC on 30 April
    // is 23:30 there with the zone of 8 hours, so by 1 May that observation is from the day
    // before.
    const Case cases[] = {
        {"fresh data, even after a failure", 899, 2, observed, 0, nullptr},
        {"older than 15 minutes, good and of today", 1000, 0, observed, 0, nullptr},
        {"an hour old by the service's clock", 3601, 0, observed, 0, "diff:3601"},
        {"the service's clock two hours ahead", 900, 0, observed, 7200, "diff:8100"},
        {"the last request failed", 1000, 2, observed, 0, "Status:2"},
        {"the city's date changed", 1000, 0, QDateTime(QDate(2024, 4, 30), QTime(15, 30)), 0,
         "current[2024-05-01], last[2024-04-30]"},
    };
    ASSERT_TRUE(Started());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto &data = weather.data;
        // An earlier case's reply may have changed these fields, so each case sets them all again.
        data.LastUpdateTime = start;
        data.Status = c.status;
        data.UpdateTime = c.updateTime;
        data.TimeZone = 8 * 3600;
        data.TimeDiffWithServer = c.serverAheadSeconds;
        // Set from the fixed start and not moved on from the last case, so the ages do not add up.
        local.Set(start.addSecs(c.ageSeconds));
        const int requests = service.requests.size();
        const int before = pictures.size();
        DebugLines debug;
        generator->CountNum();
        if (c.line) {
            EXPECT_TRUE(PicturesReach(before + 1));
            EXPECT_EQ(service.requests.size(), requests + 1);
            EXPECT_TRUE(debug.Has(c.line)) << debug.Taken().join('\n').toStdString();
        } else {
            // Without a request there is no picture to wait for, so the other generator's answered
            // request shows that enough time has passed.
            EXPECT_EQ(RequestsAfterAnotherGeneratorAsked(), requests);
        }
    }
}

TEST_F(HCreateImgWeatherDialogTest, FailedRequestsBackOffTheRefreshTimer)
{
    ASSERT_TRUE(Started());
    EXPECT_EQ(RefreshInterval(), 3000);
    service.Refuse();
    // The wait grows with the number of requests and stops at 300000 ms, five minutes. The first
    // entry is still 3000, so the second request does not lengthen it yet.
    const int wantIntervals[] = {3000, 6000, 30000, 60000, 120000, 300000, 300000};
    for (int interval : wantIntervals) {
        // The request is started directly, so the test does not wait for the timer whose interval
        // it reads.
        ASSERT_TRUE(AskedAgain());
        EXPECT_EQ(weather.data.Status, 2);
        EXPECT_EQ(RefreshInterval(), interval);
    }
}

TEST_F(HCreateImgWeatherDialogTest, WeatherLinesShowTheValues)
{
    ASSERT_TRUE(Started());
    EXPECT_EQ(Text("weatherLabel2"), "Beijing: Cloudy 2024/05/01 ");
    // The single line's text ends with two spaces and the row's with one.
    EXPECT_EQ(Text("weatherLabel"), "Beijing: Cloudy 2024/05/01  ");
    EXPECT_EQ(Text("temptureLabel2"), QString::fromUtf8("-3℃～5℃"));
    EXPECT_EQ(Text("windforceLabel2"), "North Wind 3Level");
    EXPECT_EQ(Text("humidityLabel2"), "45%");
    EXPECT_EQ(Text("pmLabel2"), "35 ug/m^3");
    EXPECT_EQ(Text("airQualityLabel2"), "Good");

    weather.data.temptureFixedText = "Temperature: ";
    weather.data.WeatherCode = 505;
    weather.data.WinDir = -1000;
    weather.data.AirQuality = 9;
    // GetImage fills the labels from the record as it is now, so values changed by hand show up
    // without a request.
    generator->GetImage();
    // An unknown code leaves its word empty but keeps the rest of the line, including the spaces
    // on both sides of the gap.
    EXPECT_EQ(Text("weatherLabel2"), "Beijing:  2024/05/01 ") << "a code without text";
    EXPECT_EQ(Text("temptureLabel2"), QString::fromUtf8("Temperature: -3℃～5℃"));
    EXPECT_EQ(Text("windforceLabel2"), " 3Level");
    EXPECT_EQ(Text("airQualityLabel2"), "");
}

TEST_F(HCreateImgWeatherDialogTest, OnlyTheSelectedRowsMakeTheMultiLinePicture)
{
    auto &data = weather.data;
    // Humidity is the one row not switched off, so it is the one that must remain.
    data.selectWeather = data.selectTempture = data.selectWindForce = data.selectPM = data.selectAirQuality = false;
    ASSERT_TRUE(Started());
    auto *rows = generator->findChild<QVBoxLayout *>("verticalLayoutMultiLine");
    // Rows that are not selected are taken out of the layout, not just hidden. The assertion also
    // guards itemAt(0), which gives null for an empty layout.
    ASSERT_EQ(rows->count(), 1);
    EXPECT_EQ(rows->itemAt(0)->layout()->objectName(), "horizontalLayoutHumidity2");
    for (const char *label : {"weatherLabel2", "temptureLabel2", "windforceLabel2", "pmLabel2", "airQualityLabel2"})
        EXPECT_TRUE(Label(label)->isHidden()) << label;
    QLabel *humidity = Label("humidityLabel2");
    EXPECT_FALSE(humidity->isHidden());
    EXPECT_EQ(pictures[0].height(), humidity->sizeHint().height() + 2) << "one row and the margins";

    // Selected again, the rows come back in their fixed order.
    data.selectAirQuality = data.selectWeather = true;
    generator->Init(&weather, false);
    // Checked straight after Init, so the rows are rebuilt there and not when the reply arrives.
    ASSERT_EQ(rows->count(), 3);
    EXPECT_EQ(rows->itemAt(0)->layout()->objectName(), "horizontalLayoutWeather2");
    EXPECT_EQ(rows->itemAt(1)->layout()->objectName(), "horizontalLayoutHumidity2");
    EXPECT_EQ(rows->itemAt(2)->layout()->objectName(), "horizontalLayoutAirQuality2");
}

TEST_F(HCreateImgWeatherDialogTest, SingleLinePutsTheLinesSideBySide)
{
    weather.data.multiLineChecked = false;
    ASSERT_TRUE(Started());
    const QPixmap single = pictures[0];
    weather.data.multiLineChecked = true;
    // The layout is chosen anew for each picture, so changing the flag is enough and no Init is
    // needed.
    const QPixmap stacked = generator->GetImage();
    EXPECT_GT(single.width(), stacked.width());
    // Six rows stand below each other against one line, hence more than five times the height.
    EXPECT_GT(stacked.height(), single.height() * 5);
    EXPECT_EQ(generator->findChild<QWidget *>("singleLineWidgetMainShow")->styleSheet(),
              "background-color:rgba(0, 0, 0, 0);");
    EXPECT_EQ(Label("pmLabel")->styleSheet(), "color:rgba(255, 255, 255, 255);");
}

TEST_F(HCreateImgWeatherDialogTest, NoPictureBeforeTheFirstFullReply)
{
    service.hold = true;
    generator->Init(&weather, false);
    EXPECT_TRUE(generator->GetImage().isNull());
    // The request must have arrived before the held reply is released, or there would be nothing
    // to answer.
    ASSERT_TRUE(Eventually([&] { return service.requests.size() == 1; }));
    EXPECT_TRUE(pictures.isEmpty());
    service.AnswerHeld();
    ASSERT_TRUE(PicturesReach(1));
    EXPECT_FALSE(pictures[0].isNull());
}

TEST_F(HCreateImgWeatherDialogTest, TheRequestKeyNeverReachesTheDebugOutput)
{
    DebugLines debug;
    ASSERT_TRUE(Started());
    service.status = 500;
    ASSERT_TRUE(AskedAgain());
    service.Refuse();
    ASSERT_TRUE(AskedAgain());
    // Without this check an empty log would pass the loop below and prove nothing. The lines come
    // from a good reply, a server error and a refused connection.
    ASSERT_FALSE(debug.Taken().isEmpty());
    for (const QString &line : debug.Taken())
        EXPECT_FALSE(line.contains(RequestKey)) << line.toStdString();
}

TEST_F(HCreateImgWeatherDialogTest, StopKeepsTheReplyUnderWayButSendsNoMore)
{
    service.hold = true;
    generator->Init(&weather, false);
    ASSERT_TRUE(Eventually([&] { return service.requests.size() == 1; }));
    // The request is already with the service, so stopping ends the timer but does not drop the
    // reply.
    generator->StopUpdateData();
    EXPECT_FALSE(generator->findChild<QTimer *>("refreshTimer")->isActive());
    service.AnswerHeld();
    ASSERT_TRUE(PicturesReach(1));
    EXPECT_EQ(weather.data.Status, 0);

    // Init after a stop restarts the timer but sends no request of its own.
    service.hold = false;
    generator->Init(&weather, false);
    EXPECT_TRUE(generator->findChild<QTimer *>("refreshTimer")->isActive());
    // The one request is the first Init's, so neither the stop nor the second Init has added
    // another.
    EXPECT_EQ(RequestsAfterAnotherGeneratorAsked(), 1);
}

TEST_F(HCreateImgWeatherDialogTest, ReleasedGeneratorLeavesTheRecordAlone)
{
    service.hold = true;
    generator->Init(&weather, false);
    ASSERT_TRUE(Eventually([&] { return service.requests.size() == 1; }));
    generator->Release();
    // A mark that no reply in these tests produces, so writing to the record after the release
    // would be noticed.
    weather.data.Status = 7;
    service.AnswerHeld();
    // A day old, so the refresh check below would ask the service if the generator were still in
    // use.
    weather.data.LastUpdateTime = start.addDays(-1);
    generator->CountNum();
    generator->SelectWebSource();
    // With the generator released, this call must return without using its null argument.
    generator->CallAnalyze(nullptr);
    service.hold = false;
    // Waiting for the other generator also gives the late reply time to arrive, which makes the
    // checks on the record below meaningful.
    EXPECT_EQ(RequestsAfterAnotherGeneratorAsked(), 1);
    EXPECT_EQ(weather.data.Status, 7);
    EXPECT_EQ(pictures.size(), 1) << "the other generator's picture only";
    EXPECT_FALSE(generator->findChild<QTimer *>("refreshTimer")->isActive());
}
