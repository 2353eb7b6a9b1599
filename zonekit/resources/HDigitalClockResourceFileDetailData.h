#pragma once

#include "IHResourceFileDetailData.h"

#include <QColor>
#include <QFont>

namespace Lumo {

// Settings of a digital clock.
class ZONEKIT_EXPORT HDigitalClockResourceFileDetailData : public IHResourceFileDetailData
{
    Q_OBJECT
    Q_PROPERTY(QString iconFile MEMBER iconFile)
    Q_PROPERTY(double holdTime MEMBER holdTime)
    Q_PROPERTY(bool noClearScreen MEMBER noClearScreen)
    Q_PROPERTY(QString codecFormat MEMBER codecFormat)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(bool titleChecked MEMBER titleChecked)
    Q_PROPERTY(bool dateChecked MEMBER dateChecked)
    Q_PROPERTY(bool timeChecked MEMBER timeChecked)
    Q_PROPERTY(bool weekChecked MEMBER weekChecked)
    Q_PROPERTY(bool calendarChecked MEMBER calendarChecked)
    Q_PROPERTY(bool use12hour MEMBER use12hour)
    Q_PROPERTY(bool weekDateSwap MEMBER weekDateSwap)
    Q_PROPERTY(int space MEMBER space)
    Q_PROPERTY(QString tilteText MEMBER tilteText)
    Q_PROPERTY(QColor titleColor MEMBER titleColor)
    Q_PROPERTY(QColor dateColor MEMBER dateColor)
    Q_PROPERTY(QColor timeColor MEMBER timeColor)
    Q_PROPERTY(QColor weekColor MEMBER weekColor)
    Q_PROPERTY(QColor calendarColor MEMBER calendarColor)
    Q_PROPERTY(QColor ampmColor MEMBER ampmColor)
    Q_PROPERTY(bool singleMultiLineChecked MEMBER singleMultiLineChecked)
    Q_PROPERTY(int dateFormatIndex MEMBER dateFormatIndex)
    Q_PROPERTY(int timeFormatIndex MEMBER timeFormatIndex)
    Q_PROPERTY(int weekFormatIndex MEMBER weekFormatIndex)
    Q_PROPERTY(bool useAMPM MEMBER useAMPM)
    Q_PROPERTY(QString timeFormat MEMBER timeFormat)
    Q_PROPERTY(QColor BgColor MEMBER BgColor)
    Q_PROPERTY(QColor fontColor MEMBER fontColor)
    Q_PROPERTY(bool bold MEMBER bold)
    Q_PROPERTY(bool italic MEMBER italic)
    Q_PROPERTY(bool underline MEMBER underline)

public:
    HDigitalClockResourceFileDetailData();
    HDigitalClockResourceFileDetailData(const HDigitalClockResourceFileDetailData &other);
    HDigitalClockResourceFileDetailData(HDigitalClockResourceFileDetailData &&other);
    ~HDigitalClockResourceFileDetailData() override;
    HDigitalClockResourceFileDetailData &operator=(const HDigitalClockResourceFileDetailData &other);
    HDigitalClockResourceFileDetailData &operator=(HDigitalClockResourceFileDetailData &&other);
    operator QVariant() const override;

    QString iconFile;
    double holdTime = 0;
    bool noClearScreen = false;
    QString codecFormat;
    QFont font = QFont(QStringLiteral("Microsoft YaHei"), 20);
    bool titleChecked = true;
    bool dateChecked = true;
    bool timeChecked = true;
    bool weekChecked = true;
    // Lunar calendar date.
    bool calendarChecked = true;
    bool use12hour = false;
    bool weekDateSwap = false;
    int space = 10;
    QString tilteText = QStringLiteral("LED");
    QColor titleColor = QColor(Qt::red);
    QColor dateColor = QColor(Qt::blue);
    QColor timeColor = QColor(Qt::red);
    QColor weekColor = QColor(Qt::green);
    QColor calendarColor = QColor(Qt::yellow);
    QColor ampmColor = QColor(Qt::red);
    bool singleMultiLineChecked = false;
    // 0 to 6.
    int dateFormatIndex = 0;
    // 0 to 3.
    int timeFormatIndex = 0;
    int weekFormatIndex = 2;
    bool useAMPM = true;
    QString timeFormat = QStringLiteral("hh:mm:ss:zzz");
    QColor BgColor;
    QColor fontColor;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HDigitalClockResourceFileDetailData)
