#pragma once

#include "IHResourceFileDetailData.h"

#include <QColor>
#include <QFont>

namespace Lumo {

// Settings of an analog clock face.
class ZONEKIT_EXPORT HAnalogClockResourceFileDetailData : public IHResourceFileDetailData
{
    Q_OBJECT
    Q_PROPERTY(QString iconFile MEMBER iconFile)
    Q_PROPERTY(double holdTime MEMBER holdTime)
    Q_PROPERTY(bool noClearScreen MEMBER noClearScreen)
    Q_PROPERTY(QString codecFormat MEMBER codecFormat)
    Q_PROPERTY(bool AutoPixel MEMBER AutoPixel)
    Q_PROPERTY(int renderPixel MEMBER renderPixel)
    Q_PROPERTY(int setDialDiameter MEMBER setDialDiameter)
    Q_PROPERTY(QFont setfont MEMBER setfont)
    Q_PROPERTY(int dialDiameter MEMBER dialDiameter)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(bool boldChecked MEMBER boldChecked)
    Q_PROPERTY(bool italicCecked MEMBER italicCecked)
    Q_PROPERTY(bool underlineChecked MEMBER underlineChecked)
    Q_PROPERTY(QColor fontColor MEMBER fontColor)
    Q_PROPERTY(QColor bgColor MEMBER bgColor)
    Q_PROPERTY(bool bgTransparentChecked MEMBER bgTransparentChecked)
    Q_PROPERTY(QColor hourScaleColor MEMBER hourScaleColor)
    Q_PROPERTY(QColor minuteScaleColor MEMBER minuteScaleColor)
    Q_PROPERTY(QColor hourHandColor MEMBER hourHandColor)
    Q_PROPERTY(QColor minuteHandColor MEMBER minuteHandColor)
    Q_PROPERTY(QColor secondHandColor MEMBER secondHandColor)
    Q_PROPERTY(QString fixedText MEMBER fixedText)
    Q_PROPERTY(bool fixedTextChecked MEMBER fixedTextChecked)
    Q_PROPERTY(bool dateChecked MEMBER dateChecked)
    Q_PROPERTY(bool weekChecked MEMBER weekChecked)
    Q_PROPERTY(bool calendarChecked MEMBER calendarChecked)
    Q_PROPERTY(bool multiLineChecked MEMBER multiLineChecked)

public:
    HAnalogClockResourceFileDetailData();
    HAnalogClockResourceFileDetailData(const HAnalogClockResourceFileDetailData &other);
    HAnalogClockResourceFileDetailData(HAnalogClockResourceFileDetailData &&other);
    ~HAnalogClockResourceFileDetailData() override;
    HAnalogClockResourceFileDetailData &operator=(const HAnalogClockResourceFileDetailData &other);
    HAnalogClockResourceFileDetailData &operator=(HAnalogClockResourceFileDetailData &&other);
    operator QVariant() const override;

    QString iconFile;
    double holdTime = 0;
    bool noClearScreen = false;
    QString codecFormat;
    bool AutoPixel = false;
    int renderPixel = 350;
    int setDialDiameter = 350;
    QFont setfont = QFont(QStringLiteral("Microsoft YaHei"), 20);
    int dialDiameter = 700;
    // Texts on the face.
    QFont font = QFont(QStringLiteral("Microsoft YaHei"), 10);
    bool boldChecked = false;
    bool italicCecked = false;
    bool underlineChecked = false;
    QColor fontColor = QColor(Qt::white);
    QColor bgColor = QColor(Qt::transparent);
    bool bgTransparentChecked = true;
    QColor hourScaleColor = QColor(Qt::red);
    QColor minuteScaleColor = QColor(Qt::green);
    QColor hourHandColor = QColor(Qt::red);
    QColor minuteHandColor = QColor(Qt::green);
    QColor secondHandColor = QColor(Qt::blue);
    QString fixedText = QStringLiteral("LED");
    bool fixedTextChecked = true;
    bool dateChecked = true;
    bool weekChecked = true;
    // Lunar calendar date.
    bool calendarChecked = false;
    bool multiLineChecked = true;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HAnalogClockResourceFileDetailData)
