#pragma once

#include "HQObjectBase.h"

#include <QDate>
#include <QTime>

namespace Lumo {

// A timed plan switch as the project stores it: switch to `planId` at `time`,
// optionally only between two dates or on some weekdays (1 Monday .. 7 Sunday).
class CORELIB_EXPORT HPlanTimingSettingItem : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString planId MEMBER planId)
    Q_PROPERTY(QString planName MEMBER planName)
    Q_PROPERTY(QTime time MEMBER time)
    Q_PROPERTY(bool dateUnlimited MEMBER dateUnlimited)
    Q_PROPERTY(QDate startDate MEMBER startDate)
    Q_PROPERTY(QDate endDate MEMBER endDate)
    Q_PROPERTY(bool weekUnlimited MEMBER weekUnlimited)
    Q_PROPERTY(QVariantList weekdays READ GetWeekdayList WRITE SetWeekdayList)
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(QString dateText MEMBER dateText)
    Q_PROPERTY(QString weekText MEMBER weekText)

public:
    HPlanTimingSettingItem();

    QVariantList GetWeekdayList() const;
    void SetWeekdayList(const QVariantList &days);
    operator QVariant() const override;

    QString name;
    QString planId;
    QString planName;
    QTime time;
    bool dateUnlimited = true;
    QDate startDate;
    QDate endDate;
    bool weekUnlimited = true;
    QList<int> weekdays;
    bool enabled = true;
    QString dateText;
    QString weekText;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HPlanTimingSettingItem)
