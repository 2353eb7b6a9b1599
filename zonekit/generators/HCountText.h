#pragma once

#include "ZonekitGlobal.h"

#include <QDateTime>
#include <QString>

namespace Lumo {
class HCountResourceFileDetailData;
}

// The count of a count record at a moment, as its day part and its time part,
// in the units the record shows. The callers hand in the unit words in their
// own translation.
class ZONEKIT_EXPORT HCountText {
public:
    struct Words {
        QString day;
        QString hour;
        QString min;
        QString sec;
    };
    struct Parts {
        QString day;
        QString time;
    };

    // Counting up, the seconds since the record's moment; counting down, those
    // left until it (never below 0). With a format other than 0, the hour and
    // minute words become ":" and the second word goes; a trailing ":" stays.
    static Parts Compute(const Lumo::HCountResourceFileDetailData &data, const QDateTime &now, const Words &words);
    // Values 0 to 9 get a leading "0".
    static QString AddZeroOnNumber(qint64 value);

private:
    static QString CountTime(const Lumo::HCountResourceFileDetailData &data, qint64 seconds, const Words &words);
};
