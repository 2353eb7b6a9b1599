/*
 * Fetches the weather of the record's city and writes it into the record. Init and the refresh
 * timer lead to SelectWebSource, which signs and sends a request; the finished reply comes back
 * through CallAnalyze, is read by ReadReply, and EndEvaluation sets the next interval and emits
 * the picture. The record's Status carries the outcome between these steps: 1 while nothing is
 * decided, 0 for good data, 2 for a network error and 3 for unusable data. A record must be bound
 * before the reading methods run, as they use it unchecked.
 */
#include "HCreateImgWeatherDialog.h"

#include "HMonotonicClock.h"
#include "resources/HWeatherResourceFile.h"
#include "ui_HCreateImgWeatherDialog.h"

#include <QCryptographicHash>
#include <QDomDocument>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtDebug>

using Lumo::HMonotonicClock;

namespace {

const int firstRefreshMs = 4000;
// Limits SendUpdateWeb alone; the timer's check calls SelectWebSource directly and is not held
// back by it.
const qint64 throttleSeconds = 7200;
// Data younger than this is never asked for again.
const int freshSeconds = 900;
// Data older than this by the service's clock is asked for again.
const int staleSeconds = 3600;
// Lies outside both ranges given to WithinOrZero, so there a missing value ends up as 0.
const int notRead = -1000;
// A reply that has not finished this long after its request has stalled.
const qint64 replyTimeoutNs = 30LL * 1000 * 1000 * 1000;
// The refresh interval after a reply, by the requests sent since the last full update.
const int backOffMs[] = {3000, 3000, 6000, 30000, 60000, 120000, 300000};
// The last index, not the number of entries: larger request counts stay at the 300000 ms entry.
const int backOffSteps = int(sizeof backOffMs / sizeof backOffMs[0]) - 1;
const char requestUrl[] = "http://%1/Rich/Weather/GetWeatherResult";
// Without an AM/PM marker "hh" reads hours from 00 to 23.
const char observationForm[] = "yyyy-MM-dd hh:mm";

// The service's clock from a "Date" header: RFC 2822 or asctime, taken as UTC.
QDateTime ServerClock(const QByteArray &header)
{
    return QDateTime::fromString(QString::fromLatin1(header), Qt::RFC2822Date);
}

// "+08:00" as 28800 seconds; empty or unreadable text gives 0.
int ZoneSeconds(const QString &tz)
{
    // The sign is cut off before parsing and applied at the end: "-03:30" is read as 03:30, 12600
    // s, and returned as -12600.
    const QTime offset = QTime::fromString(tz.mid(1), "hh:mm");
    if (!offset.isValid())
        return 0;
    const int seconds = QTime(0, 0).secsTo(offset);
    return tz.startsWith('-') ? -seconds : seconds;
}

int WithinOrZero(int value, int low, int high)
{
    return value < low || value > high ? 0 : value;
}

} // namespace

HCreateImgWeatherDialog::HCreateImgWeatherDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::HCreateImgWeatherDialog)
    , service(Lumo::HWeatherServiceSettings::Read())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    hide();
    refreshTimer.setObjectName("refreshTimer");
    connect(this, &HCreateImgWeatherDialog::UpdateWeb, this, &HCreateImgWeatherDialog::SelectWebSource);
}

HCreateImgWeatherDialog::~HCreateImgWeatherDialog()
{
    // The order matters. The timer and the finished signal are cut first, so that a reply ending
    // while the manager is deleted cannot reach CallAnalyze, and the loose rows go before the form
    // object that holds the pointers to them.
    StopUpdateData();
    if (network) {
        disconnect(network, &QNetworkAccessManager::finished, this, &HCreateImgWeatherDialog::CallAnalyze);
        delete network;
    }
    DeleteRowsOutOfTheLayout();
    delete ui;
}

void HCreateImgWeatherDialog::Init(Lumo::IHResourceFile *resource, bool)
{
    if (released)
        return;
    this->resource = resource;
    Weather()->data.Status = 1;
    // Values of an earlier binding are not drawn any more: GetImage gives a null picture until a
    // full reply sets this again, unless there is an error to show.
    hasData = false;
    if (!network) {
        network = new QNetworkAccessManager(this);
        connect(network, &QNetworkAccessManager::finished, this, &HCreateImgWeatherDialog::CallAnalyze);
    }
    if (!refreshTimer.isActive()) {
        // StopUpdateData cuts this connection, so it is made again on a restart; the unique flag
        // keeps a connection that still exists from doubling the checks.
        connect(&refreshTimer, &QTimer::timeout, this, &HCreateImgWeatherDialog::CountNum, Qt::UniqueConnection);
        refreshTimer.start(firstRefreshMs);
    }
    // The form first: a request that cannot go out draws its error picture at
    // once, and that picture too is in the record's font and colours.
    ApplyFormSettings();
    // Lifts the two-hour limit and also makes ReadObservationTime accept an observation time it
    // already has. It stays set until a reply gets past that check.
    forceUpdate = true;
    SendUpdateWeb();
}

void HCreateImgWeatherDialog::SendUpdateWeb()
{
    const QDateTime now = HMonotonicClock::LocalNow();
    if (requestStamp.isValid() && requestStamp.secsTo(now) < throttleSeconds && !forceUpdate)
        return;
    requestStamp = now;
    emit UpdateWeb();
}

void HCreateImgWeatherDialog::CountNum()
{
    // This comes first because it also aborts a stalled reply, and the check then ends without
    // sending a second request.
    if (WaitingForReply())
        return;
    if (!resource)
        return;
    const auto &data = Weather()->data;
    // An area that has never had a good reply asks on every check, which the
    // back-off spaces out.
    if (data.LastUpdateTime.isNull()) {
        qDebug("no reply yet");
        SelectWebSource();
        return;
    }
    const QDateTime now = HMonotonicClock::LocalNow();
    const QDateTime serverNow = now.addSecs(data.TimeDiffWithServer);
    const qint32 age = qint32(data.LastUpdateTime.secsTo(now));
    // A negative age means that the local clock was set back after the last update; it falls
    // through to the drift test, which decides.
    if (age >= 0 && age < freshSeconds)
        return;
    bool due = false;
    // Equals the age plus the clock difference. With the service 3000 s ahead, data 1200 s old has
    // a drift of 4200 and is due, though its age alone is below 3600.
    const qint32 drift = qint32(data.LastUpdateTime.secsTo(serverNow));
    if (drift > staleSeconds || drift < 0) {
        qDebug("diff:%d", drift);
        due = true;
    } else {
        // Picks up failures and also replies that decided nothing and left the 1.
        if (data.Status != 0) {
            qDebug("Status:%d", data.Status);
            due = true;
        }
        const QDate last = data.UpdateTime.addSecs(data.TimeZone).date();
        const QDate current = serverNow.addSecs(data.TimeZone).date();
        if (current != last) {
            qDebug("current[%s], last[%s]", qPrintable(current.toString("yyyy-MM-dd")),
                   qPrintable(last.toString("yyyy-MM-dd")));
            due = true;
        }
    }
    if (due)
        SelectWebSource();
}

void HCreateImgWeatherDialog::SelectWebSource()
{
    if (!resource)
        return;
    auto &data = Weather()->data;
    if (data.AreaId.isEmpty())
        return;
    // Counted before the settings are checked, so a request that cannot go out lengthens the
    // interval as well.
    ++requestCounter;
    // One reading serves both the hash and the "Time" header, which must carry the same text. The
    // C locale keeps the digits plain whatever the user's language.
    const QByteArray time = QLocale::c().toString(HMonotonicClock::LocalNow(), "yyyyMMddhhmmss").toLatin1();
    data.Status = 1;
    const QString missing = service.MissingForWeather();
    if (!missing.isEmpty()) {
        qDebug("weather request not sent: the setting \"Weather/%s\" is empty", qPrintable(missing));
        // Reported like a network error, and evaluated here because no reply will come to do it.
        data.Status = 2;
        EndEvaluation();
        return;
    }
    const QByteArray areaId = data.AreaId.toUtf8();
    const QByteArray signature =
        QCryptographicHash::hash(time + "|" + areaId + "|" + service.requestKey.toUtf8(), QCryptographicHash::Md5)
            .toHex();
    QNetworkRequest request(QUrl(QString(requestUrl).arg(service.host), QUrl::TolerantMode));
    request.setRawHeader("CityCode", areaId);
    request.setRawHeader("AuthKey", signature);
    request.setRawHeader("Time", time);
    RequestData(request);
}

void HCreateImgWeatherDialog::RequestData(QNetworkRequest request)
{
    // The network manager does not delete finished replies by default, so the previous one is
    // freed when the next takes its place.
    if (currentReply)
        currentReply->deleteLater();
    requestSentNs = HMonotonicClock::NowNs();
    currentReply = network->get(request);
}

bool HCreateImgWeatherDialog::WaitingForReply()
{
    if (!currentReply || !currentReply->isRunning())
        return false;
    if (HMonotonicClock::NowNs() - requestSentNs < replyTimeoutNs)
        return true;
    // Ends at once as a network error, which the evaluation reads like any other.
    qDebug("no reply within %lld s", replyTimeoutNs / 1000000000);
    // The abort emits the finished signal before it returns, so CallAnalyze has already run, set
    // the next interval and sent the error picture. The result is still true, which leaves the
    // next request to a later check.
    currentReply->abort();
    return true;
}

void HCreateImgWeatherDialog::CallAnalyze(QNetworkReply *t_web_data)
{
    if (!resource)
        return;
    Weather()->data.Status = 1;
    // A reply that has been replaced is not read, so it cannot overwrite the record's values; the
    // evaluation still ends with a picture.
    if (t_web_data == currentReply)
        ReadReply(t_web_data);
    EndEvaluation();
}

int HCreateImgWeatherDialog::XmlAttributeToInt(QDomElement &element, QString name)
{
    if (element.isNull() || !element.hasAttribute(name))
        return notRead;
    bool ok = false;
    const int value = element.attribute(name).toInt(&ok, 10);
    return ok ? value : notRead;
}

void HCreateImgWeatherDialog::StopUpdateData()
{
    refreshTimer.stop();
    disconnect(&refreshTimer, &QTimer::timeout, this, &HCreateImgWeatherDialog::CountNum);
    // After this SendUpdateWeb still emits, but the signal no longer leads to a request.
    disconnect(this, &HCreateImgWeatherDialog::UpdateWeb, this, &HCreateImgWeatherDialog::SelectWebSource);
}

void HCreateImgWeatherDialog::Release()
{
    // The record is forgotten before the abort below, because that runs CallAnalyze at once.
    released = true;
    resource = nullptr;
    StopUpdateData();
    // Finishes at once; the evaluation sees no record and reads nothing.
    if (currentReply)
        currentReply->abort();
}

Lumo::HWeatherResourceFile *HCreateImgWeatherDialog::Weather() const
{
    return static_cast<Lumo::HWeatherResourceFile *>(resource);
}

void HCreateImgWeatherDialog::ReadReply(QNetworkReply *reply)
{
    auto &data = Weather()->data;
    const QByteArray dateHeader = reply->rawHeader("Date");
    const QDateTime serverTime = ServerClock(dateHeader);
    const bool clockRead = serverTime.date().isValid() && serverTime.time().isValid();
    if (!clockRead)
        qDebug("unknow date:%s", dateHeader.constData());
    // A service clock at 10:00:30 against a local 10:00:00 gives 30. With an unreadable header the
    // difference is 0, and the local clock stands in for the service's.
    data.TimeDiffWithServer = clockRead ? HMonotonicClock::LocalNow().secsTo(serverTime) : 0;
    if (reply->error() != QNetworkReply::NoError) {
        data.Status = 2;
        qDebug("error [%s]", qPrintable(reply->errorString()));
        return;
    }
    const QByteArray body = reply->readAll();
    qDebug("read_data = [%s]", body.constData());
    // An empty body leaves the Status at 1, so the data already held is still drawn and a later
    // check asks again.
    if (body.isEmpty())
        return;
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(body, &message, &line, &column)) {
        if (currentReply && currentReply->isRunning()) {
            qDebug("not finish");
            return;
        }
        data.Status = 3;
        qDebug("xml analyze failed! errorMsg[%s], errorLine:%d, errorColumn:%d", qPrintable(message), line, column);
        return;
    }
    const QDomElement root = document.documentElement();
    const QString areaId = root.attribute("areaid");
    // Settings may have changed the city while the request was under way; a reply for another area
    // must not fill this record.
    if (areaId != data.AreaId) {
        qDebug("xml ereaId[%s], need[%s]", qPrintable(areaId), qPrintable(data.AreaId));
        data.Status = 3;
        return;
    }
    // A repeated observation ends here: the values stay, and the request counter is not reset, so
    // the back-off goes on.
    if (!ReadObservationTime(root))
        return;
    forceUpdate = false;
    // Empty when the reply gave no readable observation time and none was held before. The "utc"
    // element is tried next, then the service's clock.
    if (data.UpdateTime.isNull()) {
        const QDomElement utc = root.firstChildElement("utc");
        if (!utc.isNull())
            data.UpdateTime = QDateTime::fromString(utc.attribute("date"), observationForm);
        if (data.UpdateTime.isNull())
            data.UpdateTime = serverTime;
    }
    ReadValues(root);
    data.LastUpdateTime = HMonotonicClock::LocalNow();
    data.AreaId = areaId;
    data.Status = 0;
    requestCounter = 0;
    hasData = true;
}

bool HCreateImgWeatherDialog::ReadObservationTime(const QDomElement &root)
{
    const QDomElement dateTime = root.firstChildElement("dateTime");
    if (dateTime.isNull())
        return true;
    auto &data = Weather()->data;
    // Taken over even if the observation turns out to be a repeat.
    data.TimeZone = ZoneSeconds(dateTime.attribute("tz"));
    const QDateTime observed = QDateTime::fromString(dateTime.attribute("utc"), observationForm);
    if (observed == data.UpdateTime && !forceUpdate) {
        // The same observation again: only its freshness changes.
        data.Status = 0;
        data.LastUpdateTime = HMonotonicClock::LocalNow();
        return false;
    }
    data.UpdateTime = observed;
    return true;
}

void HCreateImgWeatherDialog::ReadValues(const QDomElement &root)
{
    auto &data = Weather()->data;
    QDomElement weather = root.firstChildElement("weather");
    QDomElement temp = root.firstChildElement("temp");
    QDomElement speed = root.firstChildElement("speed");
    QDomElement dir = root.firstChildElement("dir");
    QDomElement humidity = root.firstChildElement("humidity");
    QDomElement air = root.firstChildElement("air");
    data.WeatherCode = XmlAttributeToInt(weather, "cond");
    data.CurrentTemp = XmlAttributeToInt(temp, "value");
    data.MaxTemp = XmlAttributeToInt(temp, "max");
    data.MinTemp = XmlAttributeToInt(temp, "min");
    data.WinSpeed = XmlAttributeToInt(speed, "spd");
    data.WinDir = XmlAttributeToInt(dir, "code");
    data.Humidity = XmlAttributeToInt(humidity, "value");
    // The range matches the six texts that AirText picks from by index.
    data.AirQuality = WithinOrZero(XmlAttributeToInt(air, "quality"), 0, 5);
    data.Aqi = XmlAttributeToInt(air, "aqi");
    data.PM25 = WithinOrZero(XmlAttributeToInt(air, "pm25"), 0, 1000);
}

void HCreateImgWeatherDialog::EndEvaluation()
{
    // Setting the interval of a running timer restarts it, so the wait counts from this
    // evaluation. After three requests without a full update it is 30000 ms, from the sixth on
    // 300000 ms. After a full update it is 3000 ms, but those checks return early while the data
    // is fresh.
    refreshTimer.setInterval(backOffMs[qMin(requestCounter, backOffSteps)]);
    emit UpdateImageDataSingal(GetImage());
}
