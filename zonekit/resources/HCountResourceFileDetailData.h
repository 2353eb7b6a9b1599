#pragma once

#include "IHResourceFileDetailData.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QTextCharFormat>

namespace Lumo {

// Settings of a panel counting up from or down to a moment.
class ZONEKIT_EXPORT HCountResourceFileDetailData : public IHResourceFileDetailData
{
    Q_OBJECT
    Q_PROPERTY(QDateTime currentDate MEMBER currentDate)
    Q_PROPERTY(QString tipsText MEMBER tipsText)
    Q_PROPERTY(bool isCount MEMBER isCount)
    Q_PROPERTY(QString iconFile MEMBER iconFile)
    Q_PROPERTY(bool noClearScreen MEMBER noClearScreen)
    Q_PROPERTY(QString codecFormat MEMBER codecFormat)
    Q_PROPERTY(QFont selectedFont MEMBER selectedFont)
    Q_PROPERTY(QColor selectTextColor MEMBER selectTextColor)
    Q_PROPERTY(QColor selectBgColor MEMBER selectBgColor)
    Q_PROPERTY(bool selectBold MEMBER selectBold)
    Q_PROPERTY(bool selectItalic MEMBER selectItalic)
    Q_PROPERTY(bool selectUnderline MEMBER selectUnderline)
    Q_PROPERTY(bool multiLineChecked MEMBER multiLineChecked)
    Q_PROPERTY(int showFormat MEMBER showFormat)
    Q_PROPERTY(int hAlign MEMBER hAlign)
    Q_PROPERTY(int vAlign MEMBER vAlign)
    Q_PROPERTY(bool isEmptyText MEMBER isEmptyText)
    Q_PROPERTY(bool selectDay MEMBER selectDay)
    Q_PROPERTY(bool selectHour MEMBER selectHour)
    Q_PROPERTY(bool selectMin MEMBER selectMin)
    Q_PROPERTY(bool selectSec MEMBER selectSec)

public:
    HCountResourceFileDetailData();
    HCountResourceFileDetailData(const HCountResourceFileDetailData &other);
    HCountResourceFileDetailData(HCountResourceFileDetailData &&other);
    ~HCountResourceFileDetailData() override;
    HCountResourceFileDetailData &operator=(const HCountResourceFileDetailData &other);
    HCountResourceFileDetailData &operator=(HCountResourceFileDetailData &&other);
    operator QVariant() const override;

    // The target moment, 2000-01-01 00:00:00 when new.
    QDateTime currentDate;
    QString tipsText = QStringLiteral("");
    // True counts up from currentDate, false down to it.
    bool isCount = true;
    QString iconFile;
    bool noClearScreen = false;
    QString codecFormat;
    // The default font at 30 points.
    QFont selectedFont;
    QColor selectTextColor = QColor(Qt::white);
    QColor selectBgColor = QColor(0, 0, 0, 0);
    bool selectBold = false;
    bool selectItalic = false;
    bool selectUnderline = false;
    bool multiLineChecked = true;
    // 0 shows unit words, otherwise ":" separates hours, minutes and seconds.
    int showFormat = 0;
    int hAlign = 0;
    int vAlign = 1;
    bool isEmptyText = false;
    bool selectDay = true;
    bool selectHour = true;
    bool selectMin = true;
    bool selectSec = true;
    // Copied with the record, never saved.
    QFont textFont;
    QTextCharFormat textCharFormat;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HCountResourceFileDetailData)
