#pragma once

#include "CorelibGlobal.h"

#include <QString>
#include <QTime>

class QColor;
class QFont;

namespace Lumo {

// Text helpers shared by every module.
class CORELIB_EXPORT HStringHelper
{
public:
    // A new UUID, 36 lower-case characters without braces.
    static QString CreateUUidString();
    // The current time as "yyyyMMddhhmmss": usable inside file and project names.
    static QString GetCurrentTimeStr();
    // The current time for display, "yyyy-MM-dd hh:mm:ss".
    static QString GetCurrentTimeStr2();
    // The text shortened with an ellipsis to fit `width` pixels in `font`.
    static QString GetElidedText(const QString &text, const QFont &font, int width);
    // A duration as "mm:ss" when `compact`, from an hour on "h:mm:ss"; else "hh:mm:ss".
    static QString MillisecondToStringShort(qint64 ms, bool compact);
    // The hours, minutes and seconds of a duration under a day; 1000 gives 00:00:01.
    static QTime MillisecondToQTime(qint64 ms);
    // A file size in B, KB, MB, GB or TB (steps of 1024), two decimals above bytes.
    static QString ByteToSizeStr(qint64 bytes);
    // The translated name of weekday 1 (Monday) to 7 (Sunday), short when `abbreviated`;
    // empty for other numbers.
    static QString GetWeekStringFromInt(int dayOfWeek, bool abbreviated);
    // One complete declaration, "property:rgba(r, g, b, a);" with every part 0 to
    // 255, so that callers can put other declarations before it; an invalid
    // colour is fully transparent.
    static QString GetQColorStyleSheet(const QString &property, const QColor &colour);
    // An English date: style 0 British ("5 March 2024"), style 1 American
    // ("March 5, 2024"); empty for another style or an invalid date.
    static QString GetEnglishDateFormateStr(int style, int year, int month, int day);
};

} // namespace Lumo
