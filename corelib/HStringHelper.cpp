/*
 * Stateless functions that turn times, sizes, colours and dates into values for display or naming.
 * Negative durations and sizes count as zero, and an unknown weekday, date or style gives an empty
 * string, so callers test for emptiness rather than an error.
 */
#include "HStringHelper.h"

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QUuid>

namespace Lumo {

namespace {

const qint64 msPerDay = 24LL * 3600 * 1000;

QString TwoDigits(qint64 value)
{
    // Two is the minimum width: 5 gives "05", while 120 stays "120".
    return QString("%1").arg(value, 2, 10, QChar('0'));
}

} // namespace

QString HStringHelper::CreateUUidString()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString HStringHelper::GetCurrentTimeStr()
{
    return QDateTime::currentDateTime().toString("yyyyMMddhhmmss");
}

QString HStringHelper::GetCurrentTimeStr2()
{
    return QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
}

QString HStringHelper::GetElidedText(const QString &text, const QFont &font, int width)
{
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, qMax(width, 0));
}

QString HStringHelper::MillisecondToStringShort(qint64 ms, bool compact)
{
    // Fractions of a second are dropped. 6527000 ms become 6527 s: 1 hour, 108 % 60 = 48 minutes
    // and 47 seconds.
    const qint64 seconds = qMax<qint64>(ms, 0) / 1000;
    if (compact && seconds < 3600)
        return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
    // A row has room for a short hour: "1:48:47", not "108:47".
    if (compact)
        return QString::number(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
    // Hours do not wrap at a day: 100 hours give "100:00:00".
    return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

QTime HStringHelper::MillisecondToQTime(qint64 ms)
{
    // Dividing and multiplying by 1000 clears the milliseconds. QTime cannot hold 24 hours, so the
    // remainder of a day is used: 25 hours give 01:00:00.
    const qint64 wholeSeconds = qMax<qint64>(ms, 0) / 1000 * 1000;
    return QTime::fromMSecsSinceStartOfDay(int(wholeSeconds % msPerDay));
}

QString HStringHelper::ByteToSizeStr(qint64 bytes)
{
    const char *const units[] = {"KB", "MB", "GB", "TB"};
    if (bytes < 1024)
        return QString("%1 B").arg(qMax<qint64>(bytes, 0));
    double size = double(bytes) / 1024;
    int unit = 0;
    // Stops at index 3, TB, so larger sizes just grow in number. 1572864 bytes become 1536 KB,
    // then "1.50 MB".
    while (size >= 1024 && unit < 3) {
        size /= 1024;
        ++unit;
    }
    return QString("%1 %2").arg(size, 0, 'f', 2).arg(units[unit]);
}

QString HStringHelper::GetWeekStringFromInt(int dayOfWeek, bool abbreviated)
{
    // The macro only marks the names for translation; the lookup at the end uses the same context,
    // so a language change applies on the next call.
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("HStringHelper", "Monday"),   QT_TRANSLATE_NOOP("HStringHelper", "Tuesday"),
        QT_TRANSLATE_NOOP("HStringHelper", "Wednesday"), QT_TRANSLATE_NOOP("HStringHelper", "Thursday"),
        QT_TRANSLATE_NOOP("HStringHelper", "Friday"),   QT_TRANSLATE_NOOP("HStringHelper", "Saturday"),
        QT_TRANSLATE_NOOP("HStringHelper", "Sunday")};
    static const char *const shortNames[] = {
        QT_TRANSLATE_NOOP("HStringHelper", "Mon"), QT_TRANSLATE_NOOP("HStringHelper", "Tue"),
        QT_TRANSLATE_NOOP("HStringHelper", "Wed"), QT_TRANSLATE_NOOP("HStringHelper", "Thu"),
        QT_TRANSLATE_NOOP("HStringHelper", "Fri"), QT_TRANSLATE_NOOP("HStringHelper", "Sat"),
        QT_TRANSLATE_NOOP("HStringHelper", "Sun")};
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return QString();
    const char *name = abbreviated ? shortNames[dayOfWeek - 1] : names[dayOfWeek - 1];
    return QCoreApplication::translate("HStringHelper", name);
}

QString HStringHelper::GetQColorStyleSheet(const QString &property, const QColor &colour)
{
    // An invalid QColor reports opaque black, so transparency has to be set explicitly.
    const QColor shown = colour.isValid() ? colour : QColor(0, 0, 0, 0);
    return QString("%1:rgba(%2, %3, %4, %5);")
        .arg(property)
        .arg(shown.red())
        .arg(shown.green())
        .arg(shown.blue())
        .arg(shown.alpha());
}

QString HStringHelper::GetEnglishDateFormateStr(int style, int year, int month, int day)
{
    static const char *const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    // Also keeps `month` within 1 to 12 for the array below; 29 February 2023 gives an empty
    // string.
    if (!QDate(year, month, day).isValid())
        return QString();
    const QString monthName = QString::fromLatin1(months[month - 1]);
    if (style == 0)
        return QString("%1 %2 %3").arg(day).arg(monthName).arg(year);
    if (style == 1)
        return QString("%1 %2, %3").arg(monthName).arg(day).arg(year);
    return QString();
}

} // namespace Lumo
