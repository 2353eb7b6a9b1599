// Writes the pictures of the weather generator, fed by a weather service on
// loopback, to PNG files: the single line on an opaque background, the lines one
// under another on a transparent one, and the network and data error pictures;
// then the weather dialog with its preview and the city drop-down open, as the
// screen shows it: weather_look <output folder>. Run it through
// look-at-weather.sh (Xvfb).
#include "WeatherServiceFixtures.h"

#include "HEditWeatherDialog.h"
#include "generators/HCreateImgWeatherDialog.h"
#include "resources/HWeatherResourceFile.h"

#include <HFontSubstitution.h>
#include <LookPicture.h>
#include <LookProgram.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace WeatherServiceFixtures;

namespace {

const char reply[] = R"(<resp areaid="CH101010100"><dateTime tz="+08:00" utc="2024-05-01 01:30"/>)"
                     R"(<weather cond="101"/><temp value="2" max="5" min="-3"/><speed spd="3"/><dir code="8"/>)"
                     R"(<humidity value="45"/><air quality="1" aqi="60" pm25="35"/></resp>)";

// Runs the events until `done` holds, at most ten seconds.
template<class Condition>
bool RunUntil(Condition done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// The dialog on the record with its preview shown, then with the city
// drop-down opened by typing.
void LookAtDialog(LookSession &look, Lumo::HWeatherResourceFile &record)
{
    HEditWeatherDialog dialog;
    dialog.LoadResource(&record, true);
    dialog.show();
    auto *preview = dialog.findChild<QLabel *>("labelImg");
    if (!RunUntil([&] { return !preview->pixmap(Qt::ReturnByValue).isNull(); }))
        std::printf("no preview arrived\n");
    look.Save(LookSession::ScreenArea(dialog), "weather-dialog.png");
    auto *search = dialog.findChild<QLineEdit *>("lineEditSearchKeyWord");
    search->clear();
    search->setFocus();
    QTest::keyClicks(search, "an");
    RunUntil([&] { return search->completer()->popup()->isVisible(); });
    if (!QTest::qWaitForWindowExposed(search->completer()->popup()))
        std::printf("the city list was not exposed\n");
    look.Save(LookSession::ScreenArea(dialog, QMargins(0, 0, 0, 260)), "weather-dialog-cities.png");
}

// The next picture of the generator after Init; null after ten seconds.
QPixmap NextPicture(HCreateImgWeatherDialog &generator, Lumo::HWeatherResourceFile &record)
{
    QPixmap taken;
    bool arrived = false;
    const auto connection = QObject::connect(&generator, &HCreateImgWeatherDialog::UpdateImageDataSingal,
                                             [&](const QPixmap &picture) { taken = picture, arrived = true; });
    generator.Init(&record, false);
    RunUntil([&] { return arrived; });
    QObject::disconnect(connection);
    return taken;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.path() + "/config"));
    LookProgram look(argc, argv);
    Lumo::HFontSubstitution::Install();

    FakeWeatherService service;
    Configure(service.Host());
    service.date = HttpDate(QDateTime::currentDateTime());
    service.body = reply;

    Lumo::HWeatherResourceFile record;
    auto &data = record.data;
    data.AreaId = "CH101010100";
    data.AreaName = "Beijing";
    data.temptureFixedText = "Temperature: ";
    data.humidityFixedText = "Humidity: ";
    data.PMFixedText = "PM2.5: ";
    data.airQualityFixedText = "Air quality: ";
    data.selectTextColor = QColor(255, 230, 120);
    data.selectBgColor = QColor(20, 40, 90);
    data.multiLineChecked = false;
    data.selectedFont.setPointSize(16);

    struct Shot {
        const char *file;
        bool multiLine;
        QColor background;
        int status;
        QByteArray body;
    };
    const Shot shots[] = {
        {"weather-single-line.png", false, QColor(20, 40, 90), 200, reply},
        {"weather-multi-line.png", true, QColor(0, 0, 0, 0), 200, reply},
        {"weather-network-error.png", false, QColor(0, 0, 0, 0), 500, reply},
        {"weather-data-error.png", true, QColor(0, 0, 0, 0), 200, "<resp areaid=\"CH101010100\"><temp"},
    };
    for (const Shot &shot : shots) {
        // A generator each, so that every Init reads its reply in full.
        HCreateImgWeatherDialog generator;
        data.multiLineChecked = shot.multiLine;
        data.selectBgColor = shot.background;
        service.status = shot.status;
        service.body = shot.body;
        const QPixmap picture = NextPicture(generator, record);
        if (picture.isNull()) {
            look.Report(false, shot.file);
            continue;
        }
        std::printf("%s: %d x %d\n", shot.file, picture.width(), picture.height());
        look.Save(OnBackdrop(picture), shot.file);
    }
    QDir::setCurrent(LookSession::AppDir());
    data.selectBgColor = QColor(0, 0, 0, 0);
    data.multiLineChecked = true;
    service.status = 200;
    service.body = reply;
    LookAtDialog(look, record);
    return look.ExitCode();
}
