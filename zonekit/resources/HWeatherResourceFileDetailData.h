/*
 * Keeps a weather panel's appearance, its chosen place and its latest readings in one record.
 * Apart from the two text format fields at the end, each field has a property of the same name,
 * through which it can be found by name. The class only stores values: it does not check ranges,
 * fetch readings or keep related fields in step. A new field therefore needs a property too if it
 * is to be found by name.
 */
#pragma once

#include "IHResourceFileDetailData.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QTextCharFormat>

namespace Lumo {

// Settings and last readings of a weather panel.
class ZONEKIT_EXPORT HWeatherResourceFileDetailData : public IHResourceFileDetailData
{
    Q_OBJECT
    Q_PROPERTY(QDateTime currentDate MEMBER currentDate)
    Q_PROPERTY(QString tipsText MEMBER tipsText)
    Q_PROPERTY(QString iconFile MEMBER iconFile)
    Q_PROPERTY(bool noClearScreen MEMBER noClearScreen)
    Q_PROPERTY(QString codecFormat MEMBER codecFormat)
    Q_PROPERTY(QString temptureFixedText MEMBER temptureFixedText)
    Q_PROPERTY(QString windForceFixedText MEMBER windForceFixedText)
    Q_PROPERTY(QString humidityFixedText MEMBER humidityFixedText)
    Q_PROPERTY(QString PMFixedText MEMBER PMFixedText)
    Q_PROPERTY(QString airQualityFixedText MEMBER airQualityFixedText)
    Q_PROPERTY(int Status MEMBER Status)
    Q_PROPERTY(QString AreaId MEMBER AreaId)
    Q_PROPERTY(QString AreaName MEMBER AreaName)
    Q_PROPERTY(int countryIndex MEMBER countryIndex)
    Q_PROPERTY(int provinceIndex MEMBER provinceIndex)
    Q_PROPERTY(int cityIndex MEMBER cityIndex)
    Q_PROPERTY(QDateTime UpdateTime MEMBER UpdateTime)
    Q_PROPERTY(int TimeZone MEMBER TimeZone)
    Q_PROPERTY(QDateTime LastUpdateTime MEMBER LastUpdateTime)
    Q_PROPERTY(qint64 TimeDiffWithServer MEMBER TimeDiffWithServer)
    Q_PROPERTY(QFont selectedFont MEMBER selectedFont)
    Q_PROPERTY(QColor selectTextColor MEMBER selectTextColor)
    Q_PROPERTY(QColor selectBgColor MEMBER selectBgColor)
    Q_PROPERTY(bool selectBold MEMBER selectBold)
    Q_PROPERTY(bool selectItalic MEMBER selectItalic)
    Q_PROPERTY(bool selectUnderline MEMBER selectUnderline)
    Q_PROPERTY(bool multiLineChecked MEMBER multiLineChecked)
    Q_PROPERTY(int hAlign MEMBER hAlign)
    Q_PROPERTY(int vAlign MEMBER vAlign)
    Q_PROPERTY(bool selectWeather MEMBER selectWeather)
    Q_PROPERTY(bool selectTempture MEMBER selectTempture)
    Q_PROPERTY(bool selectWindForce MEMBER selectWindForce)
    Q_PROPERTY(bool selectHumidity MEMBER selectHumidity)
    Q_PROPERTY(bool selectAirQuality MEMBER selectAirQuality)
    Q_PROPERTY(bool selectPM MEMBER selectPM)
    Q_PROPERTY(int WeatherCode MEMBER WeatherCode)
    Q_PROPERTY(int CurrentTemp MEMBER CurrentTemp)
    Q_PROPERTY(int MaxTemp MEMBER MaxTemp)
    Q_PROPERTY(int MinTemp MEMBER MinTemp)
    Q_PROPERTY(int WinSpeed MEMBER WinSpeed)
    Q_PROPERTY(int WinDir MEMBER WinDir)
    Q_PROPERTY(int Humidity MEMBER Humidity)
    Q_PROPERTY(int AirQuality MEMBER AirQuality)
    Q_PROPERTY(int Aqi MEMBER Aqi)
    Q_PROPERTY(int PM25 MEMBER PM25)

public:
    HWeatherResourceFileDetailData();
    // Copies take every field, including the two without a property.
    HWeatherResourceFileDetailData(const HWeatherResourceFileDetailData &other);
    HWeatherResourceFileDetailData(HWeatherResourceFileDetailData &&other);
    ~HWeatherResourceFileDetailData() override;
    HWeatherResourceFileDetailData &operator=(const HWeatherResourceFileDetailData &other);
    HWeatherResourceFileDetailData &operator=(HWeatherResourceFileDetailData &&other);
    operator QVariant() const override;

    // Null until set, like the two update times below, so check isValid() before calculating with
    // it.
    QDateTime currentDate;
    QString tipsText = QStringLiteral("");
    QString iconFile;
    bool noClearScreen = false;
    QString codecFormat;
    // Field and property names agree letter for letter. Respelling a property changes the name by
    // which its value is looked up.
    QString temptureFixedText;
    QString windForceFixedText;
    QString humidityFixedText;
    QString PMFixedText;
    QString airQualityFixedText;
    // State of the last update: 0 good, 2 network error, 3 data error.
    int Status = 0;
    // City code sent to the weather service.
    QString AreaId;
    // Stored beside AreaId and not derived from it, so a change of city has to set both.
    QString AreaName;
    // Choices of the city chooser; -1 none.
    int countryIndex = -1;
    // Changing a higher level does not reset the lower ones here; the code that changes the
    // country must also set province and city.
    int provinceIndex = -1;
    int cityIndex = -1;
    // Independent of LastUpdateTime; assigning one does not move the other.
    QDateTime UpdateTime;
    int TimeZone = 0;
    QDateTime LastUpdateTime;
    // Seconds between local and server time.
    qint64 TimeDiffWithServer = 0;
    // The default font at 30 points.
    QFont selectedFont;
    QColor selectTextColor = QColor(Qt::white);
    // The fourth number is alpha. Without it QColor would take 255 and the background would be
    // opaque black.
    QColor selectBgColor = QColor(0, 0, 0, 0);
    // The three style flags are held apart from selectedFont, and setting them does not alter that
    // font.
    bool selectBold = false;
    bool selectItalic = false;
    bool selectUnderline = false;
    bool multiLineChecked = true;
    int hAlign = 0;
    // Starts at 1, unlike hAlign, so the two defaults cannot be swapped.
    int vAlign = 1;
    // The six switches from here to selectPM start on, so a new panel has each of them selected.
    bool selectWeather = true;
    bool selectTempture = true;
    bool selectWindForce = true;
    bool selectHumidity = true;
    bool selectAirQuality = true;
    bool selectPM = true;
    // Readings of the weather service.
    int WeatherCode = 0;
    // 0 is the starting value and also a possible temperature, so a 0 alone does not show whether
    // a reading has arrived.
    int CurrentTemp = 0;
    // Not compared with MinTemp or CurrentTemp here, so code that needs them in order must check.
    int MaxTemp = 0;
    int MinTemp = 0;
    int WinSpeed = 0;
    int WinDir = 0;
    int Humidity = 0;
    int AirQuality = 0;
    // Stored separately from AirQuality; neither is worked out from the other in this class.
    int Aqi = 0;
    int PM25 = 0;
    // Copied with the record, never saved.
    QFont textFont;
    // Has no property, like textFont, so access by property name does not reach it.
    QTextCharFormat textCharFormat;
};

} // namespace Lumo

// Lets the record be used as a QVariant value, which the conversion operator relies on. It must
// follow the complete class and stand outside the namespace.
Q_DECLARE_METATYPE(Lumo::HWeatherResourceFileDetailData)
