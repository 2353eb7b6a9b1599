/*
 * Turns a clock record into a picture. Init binds the record, takes a time stamp and builds the
 * texts; GetPixmap then renews the stamp, rebuilds the texts when they are stale, measures them
 * and paints them. The date, week and lunar texts all come from that one stamp, while the time
 * text reads the clock itself and is refreshed again during painting. Measuring and painting both
 * take their pieces from ShownElements, so the two passes agree on what is shown. A record must be
 * bound before a text, size or picture is asked for.
 */
#include "HDigitalClockRender.h"

#include "HMonotonicClock.h"
#include "resources/HDigitalClockResourceFile.h"

#include <HLanguageSwitches.h>
#include <HLunarCalendarHelper.h>
#include <HStringHelper.h>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

using Lumo::HDigitalClockResourceFile;
using Lumo::HMonotonicClock;

// One piece of text with its colour. isTime marks the piece whose text the paint methods replace
// with the current time just before drawing it.
struct HDigitalClockRender::Element {
    QString text;
    QColor colour;
    bool isTime = false;
};

namespace {

// The highest index handled by the switch in SetDateStr; a new date format needs both changed
// together.
const int lastDateFormat = 6;

// True for one whole second at midnight and at noon: 12:00:00 matches, 12:00:01 does not. Each
// picture taken within that second rebuilds the texts.
bool IsRefreshMoment(const QTime &time)
{
    return (time.hour() == 0 || time.hour() == 12) && time.minute() == 0 && time.second() == 0;
}

// Qt shows "H" and "HH" in 24-hour time even beside an AM/PM marker, so a
// 12-hour clock turns them into "h" and "hh"; quoted literals stay as written.
QString TwelveHourPattern(QString pattern)
{
    bool literal = false;
    // The pattern is a copy, so editing it in place leaves the caller's text alone. For example,
    // HH:mm 'H' becomes hh:mm 'H'. A doubled quote flips the flag twice and so changes nothing.
    for (QChar &c : pattern) {
        if (c == '\'')
            literal = !literal;
        else if (!literal && c == 'H')
            c = 'h';
    }
    return pattern;
}

// The pattern of a fixed time format; empty for an unknown index.
QString TimePattern(int index, const QString &customFormat)
{
    // Without the quotes, toString would read letters of the translated word as fields, such as
    // the "h" in "hour".
    const auto quoted = [](const QString &word) { return "'" + word + "'"; };
    const QString hour = quoted(HDigitalClockRender::tr("hour"));
    const QString minute = quoted(HDigitalClockRender::tr("minute"));
    const QString second = quoted(HDigitalClockRender::tr("second"));
    switch (index) {
    case -1: return customFormat;
    case 0: return "hh:mm:ss";
    case 1: return "hh:mm";
    case 2: return "hh" + hour + "mm" + minute + "ss" + second;
    case 3: return "hh" + hour + "mm" + minute;
    default: return QString();
    }
}

} // namespace

HDigitalClockRender::HDigitalClockRender() = default;

HDigitalClockRender::HDigitalClockRender(HDigitalClockResourceFile *resource)
{
    Init(resource);
}

HDigitalClockRender::~HDigitalClockRender() = default;

void HDigitalClockRender::Init(HDigitalClockResourceFile *resource)
{
    this->resource = resource;
    // The stamp has to be set before SetText, because the date, week and lunar texts are built
    // from it.
    stamp = HMonotonicClock::LocalNow();
    SetText();
}

HDigitalClockResourceFile *HDigitalClockRender::GetResourceFile()
{
    return resource;
}

void HDigitalClockRender::SetText()
{
    SetDateStr();
    SetWeekStr();
    SetTimeStr();
    SetCalendarStr();
    // These two values mark the texts as fresh. TextsAreStale compares against them, so they must
    // be set wherever the texts are rebuilt.
    textsDate = stamp.date();
    textsLanguage = Lumo::HLanguageSwitches::Count();
}

void HDigitalClockRender::SetDateStr()
{
    // Only the upper end is corrected: 7 becomes 0, while -1 passes this test and reaches the
    // default case, which clears the text.
    if (resource->data.dateFormatIndex > lastDateFormat)
        resource->data.dateFormatIndex = 0;
    const QDate date = stamp.date();
    switch (resource->data.dateFormatIndex) {
    case 0: dateText = date.toString("yyyy/MM/dd"); break;
    case 1: dateText = date.toString("yyyy-MM-dd"); break;
    case 2: dateText = date.toString("dd/MM/yyyy"); break;
    case 3: dateText = date.toString("MM/dd/yyyy"); break;
    case 4:
        // Each number is formatted on its own, so the translated words never pass through
        // toString, where their letters could be taken for fields.
        dateText = date.toString("yyyy") + tr("Year") + date.toString("MM") + tr("Month") + date.toString("dd")
                   + tr("Day");
        break;
    case 5:
    case 6:
        // Indexes 5 and 6 become 0 and 1, the helper's own numbering.
        dateText = Lumo::HStringHelper::GetEnglishDateFormateStr(resource->data.dateFormatIndex - 5, date.year(),
                                                                 date.month(), date.day());
        break;
    default: dateText.clear(); break;
    }
    // The space is part of the text when it is measured, so it also widens the box the date is
    // drawn in.
    if (resource->data.italic)
        dateText += ' ';
}

void HDigitalClockRender::SetWeekStr()
{
    // Qt counts from 1 for Monday to 7 for Sunday.
    const int day = stamp.date().dayOfWeek();
    switch (resource->data.weekFormatIndex) {
    case 0: weekText = Lumo::HStringHelper::GetWeekStringFromInt(day, false); break;
    case 1: weekText = Lumo::HStringHelper::GetWeekStringFromInt(day, true); break;
    case 2:
        // The day name itself is the translation source, so a name with no translation is shown
        // unchanged. The temporary UTF-8 bytes live until the whole statement ends, which keeps
        // the pointer valid during the call.
        weekText = QCoreApplication::translate("HDigitalClockRender",
                                               Lumo::HStringHelper::GetWeekStringFromInt(day, false).toUtf8().constData());
        break;
    default: weekText.clear(); break;
    }
}

void HDigitalClockRender::SetTimeStr()
{
    QString pattern = TimePattern(resource->data.timeFormatIndex, resource->data.timeFormat);
    // The marker is added after the hour letters are converted. At 15:04:05, format 0 becomes
    // hh:mm:ssAP and gives 03:04:05PM.
    if (resource->data.use12hour)
        pattern = TwelveHourPattern(pattern) + "AP";
    timeText = HMonotonicClock::LocalTime().toString(pattern);
}

void HDigitalClockRender::SetCalendarStr()
{
    // GetLunarDay fills seven texts; just the last is shown, and the other six are dropped.
    QString unused[6];
    Lumo::HLunarCalendarHelper().GetLunarDay(stamp.date(), unused[0], unused[1], unused[2], unused[3], unused[4],
                                             unused[5], calendarText);
}

QSize HDigitalClockRender::GetTextAreaSize(QString text)
{
    const QFontMetrics metrics(resource->data.font);
    // An empty text has no width but still the full line height, so a shown element without text
    // keeps its row.
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

QList<HDigitalClockRender::Element> HDigitalClockRender::ShownElements(bool forPainting)
{
    const auto &data = resource->data;
    const Element date{dateText, data.dateColor, false};
    const Element week{weekText, data.weekColor, false};
    // When painting, the week comes before the date unless weekDateSwap is set. When measuring,
    // the date always comes first.
    const bool dateFirst = forPainting && data.weekDateSwap;
    const bool weekBeforeDate = forPainting && !data.weekDateSwap;
    QList<Element> elements;
    if (data.titleChecked)
        elements.append({titleText, data.titleColor, false});
    if (data.weekChecked && weekBeforeDate)
        elements.append(week);
    if (data.dateChecked)
        elements.append(date);
    // This is the exact opposite of weekBeforeDate, so a checked week is added once, whichever
    // side of the date it lands on.
    if (data.weekChecked && (dateFirst || !forPainting))
        elements.append(week);
    if (data.timeChecked)
        elements.append({timeText, data.timeColor, true});
    if (data.calendarChecked)
        elements.append({calendarText, data.calendarColor, false});
    return elements;
}

QSize HDigitalClockRender::GetPixmapSize()
{
    // The title is read from the record here, and ShownElements uses this copy, so measuring has
    // to come before painting.
    titleText = resource->data.tilteText;
    const QList<Element> elements = ShownElements(false);
    if (elements.isEmpty())
        return QSize();
    const int pointSize = resource->data.font.pointSize();
    // There is one gap fewer than elements: three elements with a space of 10 need 20. The empty
    // case has already returned, so the count is at least one.
    const int gaps = (elements.size() - 1) * resource->data.space;
    int width = 0;
    int height = 0;
    for (const Element &element : elements) {
        const QSize text = GetTextAreaSize(element.text);
        if (resource->data.singleMultiLineChecked) {
            // The same box widths are used in PaintSingleLine. With point size 12, space 10 and
            // texts 40 and 60 wide, the picture is 46 + 66 + 10 = 122 wide.
            width += text.width() + pointSize / 2;
            height = qMax(height, text.height());
        } else {
            // The kept width already includes the padding, so the order matters: with point size
            // 12, a text of 100 gives 112, and a following text of 105 leaves it at 112.
            if (text.width() > width)
                width = text.width() + pointSize;
            height += text.height();
        }
    }
    return resource->data.singleMultiLineChecked ? QSize(width + gaps, height) : QSize(width, height + gaps);
}

bool HDigitalClockRender::TextsAreStale() const
{
    // A painter that misses the midnight second would otherwise show
    // yesterday's date until noon, and a language switch until then.
    return IsRefreshMoment(stamp.time()) || stamp.date() != textsDate
           || textsLanguage != Lumo::HLanguageSwitches::Count();
}

QPixmap HDigitalClockRender::GetPixmap()
{
    stamp = HMonotonicClock::LocalNow();
    // Staleness is judged against the new stamp, and any rebuild must happen before measuring so
    // that the size fits the texts being drawn.
    if (TextsAreStale())
        SetText();
    const QSize size = GetPixmapSize();
    // The default QSize returned for no elements counts as empty, as does a width or height of
    // zero.
    if (size.isEmpty())
        return QPixmap();
    QPixmap pixmap(size);
    // A new pixmap holds undefined content, so it must be filled even when no valid background
    // colour is set.
    pixmap.fill(resource->data.BgColor.isValid() ? resource->data.BgColor : QColor(Qt::transparent));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The style is applied to a copy, which leaves the record's font as stored.
    QFont font = resource->data.font;
    font.setBold(resource->data.bold);
    font.setItalic(resource->data.italic);
    font.setUnderline(resource->data.underline);
    painter.setFont(font);
    const QList<Element> elements = ShownElements(true);
    if (resource->data.singleMultiLineChecked)
        PaintSingleLine(painter, elements);
    else
        PaintLines(painter, elements, size.width());
    return pixmap;
}

void HDigitalClockRender::PaintSingleLine(QPainter &painter, const QList<Element> &elements)
{
    const int half = resource->data.font.pointSize() / 2;
    int x = 0;
    // The loop works on copies, so the time text can be replaced without touching the list.
    for (Element element : elements) {
        if (element.isTime) {
            SetTimeStr();
            element.text = timeText;
        }
        // Measured after the time refresh, so the elements behind the time move with its new
        // width, although the picture's size is already fixed.
        const QSize text = GetTextAreaSize(element.text);
        painter.setPen(element.colour);
        painter.drawText(x, 0, text.width() + half, text.height(), Qt::AlignCenter, element.text);
        x += text.width() + half + resource->data.space;
    }
}

void HDigitalClockRender::PaintLines(QPainter &painter, const QList<Element> &elements, int pictureWidth)
{
    const int pointSize = resource->data.font.pointSize();
    int y = 0;
    for (Element element : elements) {
        // The time's box keeps the width of the text measured before this refresh.
        const QSize text = GetTextAreaSize(element.text);
        if (element.isTime) {
            SetTimeStr();
            element.text = timeText;
        }
        // Centres the padded box: a picture 212 wide, a text of 100 and point size 12 give x = 50.
        const int x = int((pictureWidth - text.width() - pointSize) * 0.5);
        painter.setPen(element.colour);
        painter.drawText(x, y, text.width() + pointSize, text.height(), Qt::AlignCenter, element.text);
        y += text.height() + resource->data.space;
    }
}
