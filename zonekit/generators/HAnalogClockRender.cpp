/*
 * Paints an analogue clock with the current local time into a square pixmap, using the settings of
 * a resource object that must be set beforehand. GetPixmap leads: it fixes the diameter, derives
 * the geometry members from it, moves the origin to the dial's centre, then draws ticks, numbers,
 * texts and hands, later parts covering earlier ones. The drawing steps read those members, so
 * ComputeGeometry has to run before them. Scaling and font styling are written back into the
 * resource's data.
 */
#include "HAnalogClockRender.h"

#include "HMonotonicClock.h"
#include "resources/HAnalogClockResourceFile.h"

#include <HLunarCalendarHelper.h>
#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

using Lumo::HAnalogClockResourceFile;
using Lumo::HMonotonicClock;

namespace {

// Text angles run clockwise from 3 o'clock, so 90 is the bottom of the dial and -90 the top.
const int textHalfTurn = 90;

// A hand is a kite around the pivot at (0, 0), with its tip towards +y, its tail towards -y and
// its broadest point slightly on the tip's side.
void SetHand(QPoint (&hand)[4], int halfWidth, int widest, int tail, int tip)
{
    hand[0] = QPoint(halfWidth, widest);
    hand[1] = QPoint(0, -tail);
    hand[2] = QPoint(-halfWidth, widest);
    hand[3] = QPoint(0, tip);
}

// GetLunarDay fills seven strings, of which only the last is wanted here.
QString LunarMonthDay(const QDate &date)
{
    QString unused[6];
    QString monthDay;
    Lumo::HLunarCalendarHelper().GetLunarDay(date, unused[0], unused[1], unused[2], unused[3], unused[4], unused[5],
                                             monthDay);
    return monthDay;
}

QPen TickPen(const QColor &colour, int width)
{
    // The square cap lengthens a tick by half its width at both ends.
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

HAnalogClockRender::HAnalogClockRender() = default;

HAnalogClockRender::HAnalogClockRender(HAnalogClockResourceFile *resource)
    : resource(resource)
{
}

void HAnalogClockRender::Init(HAnalogClockResourceFile *resource)
{
    this->resource = resource;
}

HAnalogClockResourceFile *HAnalogClockRender::GetResourceFile()
{
    return resource;
}

// The three box methods differ in what lies on the point at the given radius and angle: here the
// box's centre, in textUpVerticalRectF its top edge, in textDownVerticalRectF its bottom edge. For
// a point at y = -100 and a height of 20 the tops are -110, -100 and -120.
QRectF HAnalogClockRender::textRectF(double radius, double angleDegrees, QFont font, QString text)
{
    const QRectF box = textDownVerticalRectF(radius, angleDegrees, font, text);
    return box.translated(0, box.height() / 2);
}

QRectF HAnalogClockRender::textUpVerticalRectF(double radius, double angleDegrees, QFont font, QString text)
{
    const QRectF box = textDownVerticalRectF(radius, angleDegrees, font, text);
    return box.translated(0, box.height());
}

QRectF HAnalogClockRender::textDownVerticalRectF(double radius, double angleDegrees, QFont font, QString text)
{
    const QFontMetrics metrics(font);
    const QString last = text.isEmpty() ? QString() : text.right(1);
    // Half of the last character's advance is added as slack: a text 40 wide ending in a character
    // 10 wide gets a box of 45.
    const int width = int(metrics.horizontalAdvance(text) + metrics.horizontalAdvance(last) * 0.5);
    const int height = metrics.ascent() + metrics.descent();
    const double radians = angleDegrees * M_PI / 180;
    return QRectF(radius * qCos(radians) - width / 2.0, radius * qSin(radians) - height, width, height);
}

void HAnalogClockRender::ScaleToRenderPixel()
{
    auto &data = resource->data;
    // The reference diameter is the one the reference font was chosen for; 0
    // gives no scale to apply.
    if (!data.AutoPixel || data.setDialDiameter <= 0)
        return;
    const float factor = float(data.renderPixel) / float(data.setDialDiameter);
    // Starts from setfont, not from the font written below, so repeated renders do not compound
    // the scale. With renderPixel 300, setDialDiameter 200 and 12 points, the factor 1.5 gives 18.
    const int pointSize = int(float(data.setfont.pointSize()) * factor);
    // A tiny scale can truncate to 0, and a font sized in pixels reports -1; the font then keeps
    // its size.
    if (pointSize > 0)
        data.font.setPointSize(pointSize);
    data.dialDiameter = data.renderPixel;
}

// Values are truncated and then built on each other, so their order matters. A radius of 215 gives
// hour ticks 4 wide and 21 long, minute ticks 2 wide and 14 long, an innerRadius of 201, and hand
// tips at 100, 140 and 201.
void HAnalogClockRender::ComputeGeometry(int diameter)
{
    radius = int(diameter * 0.5 - margin);
    hourTickWidth = int(radius * 0.022);
    minuteTickWidth = int(hourTickWidth * 0.6);
    hourTickLength = int(radius * 0.1);
    minuteTickLength = int(hourTickLength * 0.7);
    innerRadius = radius - minuteTickLength;
    const int halfWidth = int(radius * 0.018);
    const int widest = int(radius * 0.029);
    SetHand(hourHand, halfWidth, widest, int(radius * 0.0765), int(innerRadius * 0.5));
    SetHand(minuteHand, halfWidth, widest, int(radius * 0.094), int(innerRadius * 0.7));
    SetHand(secondHand, halfWidth, widest, int(radius * 0.1059), innerRadius);
}

// The arguments are ignored; the size comes from the resource, and a diameter of 0 or less gives a
// null pixmap.
QPixmap HAnalogClockRender::GetPixmap(bool, int, int)
{
    ScaleToRenderPixel();
    const auto &data = resource->data;
    const int diameter = data.dialDiameter;
    if (diameter <= 0)
        return QPixmap();
    QPixmap pixmap(diameter, diameter);
    // A new pixmap's content is undefined, so it is filled even when the background is
    // transparent.
    pixmap.fill(data.bgTransparentChecked ? QColor(Qt::transparent) : data.bgColor);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    ComputeGeometry(diameter);
    painter.translate(radius + margin, radius + margin);
    DrawTicks(painter);
    const int numberHeight = DrawNumbers(painter);
    // Leaves the texts the space inside both the hour ticks and the ring of numbers.
    const double textRadius = radius - hourTickLength - numberHeight;
    // Has to follow DrawNumbers, which sets a font of its own, and precede the texts, whose boxes
    // are measured with data.font.
    ApplyTextFont(painter);
    DrawFixedText(painter, textRadius);
    DrawLowerTexts(painter, textRadius);
    DrawHands(painter);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::black);
    // Covers the pivot where the hands cross. DrawHands leaves the painter turned, which a circle
    // around the origin does not show.
    painter.drawEllipse(-3, -3, 6, 6);
    return pixmap;
}

void HAnalogClockRender::DrawTicks(QPainter &painter)
{
    const QPen hourPen = TickPen(resource->data.hourScaleColor, hourTickWidth);
    const QPen minutePen = TickPen(resource->data.minuteScaleColor, minuteTickWidth);
    for (int i = 1; i <= 60; ++i) {
        const bool hour = i % 5 == 0;
        painter.save();
        // Save and restore keep the turns from adding up. Tick 60 lies at 360 degrees, 12 o'clock,
        // and counts as an hour tick.
        painter.rotate(6.0 * i);
        painter.setPen(hour ? hourPen : minutePen);
        painter.drawLine(0, -radius, 0, -radius + (hour ? hourTickLength : minuteTickLength));
        painter.restore();
    }
}

int HAnalogClockRender::DrawNumbers(QPainter &painter)
{
    const int pointSize = resource->data.font.pointSize();
    QFont numberFont(QStringLiteral("Microsoft YaHei"));
    // Only the size comes from the resource font; family, weight and slant are fixed for the
    // numbers.
    if (pointSize > 0)
        numberFont.setPointSize(pointSize);
    numberFont.setWeight(QFont::Normal);
    numberFont.setItalic(false);
    painter.setFont(numberFont);
    painter.setPen(resource->data.fontColor);
    QRectF box;
    for (int j = 0; j < 12; ++j) {
        // Angle 0 is 3 o'clock, so counting starts there: j = 0 gives 3, j = 9 gives 12 and j = 10
        // gives 1, at 300 degrees.
        const int number = j + 3 > 12 ? j + 3 - 12 : j + 3;
        box = textRectF(radius - hourTickLength - pointSize * 0.8, j * 30, numberFont, QString::number(number));
        painter.drawText(box, Qt::AlignCenter, QString::number(number));
    }
    // The height depends on the font alone, so the last box speaks for all twelve.
    return int(box.height());
}

void HAnalogClockRender::ApplyTextFont(QPainter &painter)
{
    auto &data = resource->data;
    // 75 and 50 are QFont's bold and normal weights on its 0 to 99 scale. The style goes into
    // data.font itself so that measuring and painting use the same font.
    data.font.setWeight(data.boldChecked ? 75 : 50);
    data.font.setItalic(data.italicCecked);
    data.font.setUnderline(data.underlineChecked);
    painter.setFont(data.font);
}

void HAnalogClockRender::DrawFixedText(QPainter &painter, double textRadius)
{
    const auto &data = resource->data;
    if (!data.fixedTextChecked || data.fixedText.trimmed().isEmpty())
        return;
    // The top edge sits on the point at 12 o'clock, so the text hangs inwards from the numbers.
    painter.drawText(textUpVerticalRectF(textRadius, -textHalfTurn, data.font, data.fixedText), Qt::AlignCenter,
                     data.fixedText);
}

void HAnalogClockRender::DrawLowerTexts(QPainter &painter, double textRadius)
{
    const auto &data = resource->data;
    // Read once, so date, weekday and lunar day agree even around midnight.
    const QDateTime now = HMonotonicClock::LocalNow();
    const QString date = now.toString("MM-dd");
    const QString week = Lumo::HLunarCalendarHelper::GetWeekStringFromInt(now.date().dayOfWeek(), false);
    const QString calendar = data.calendarChecked ? LunarMonthDay(now.date()) : QString();
    if (!data.multiLineChecked) {
        QStringList parts;
        if (data.dateChecked)
            parts << date;
        if (data.weekChecked)
            parts << week;
        if (data.calendarChecked)
            parts << calendar;
        const QString line = parts.join(' ');
        if (!line.isEmpty())
            painter.drawText(textDownVerticalRectF(textRadius, textHalfTurn, data.font, line), Qt::AlignCenter, line);
        return;
    }
    // Stacked from the rim inwards: calendar, weekday, date.
    double rowRadius = textRadius;
    const auto drawRow = [&](bool shown, const QString &text) {
        if (!shown)
            return;
        const QRectF box = textDownVerticalRectF(rowRadius, textHalfTurn, data.font, text);
        painter.drawText(box, Qt::AlignCenter, text);
        // Only a row that is drawn uses up space. From 150 with rows 20 high, the three stand at
        // 150, 130 and 110; without the weekday, the date moves out to 130.
        rowRadius -= int(box.height());
    };
    drawRow(data.calendarChecked, calendar);
    drawRow(data.weekChecked, week);
    drawRow(data.dateChecked, date);
}

void HAnalogClockRender::DrawHands(QPainter &painter)
{
    // One reading serves all three hands, so they cannot disagree when a minute turns over.
    const QTime time = HMonotonicClock::LocalTime();
    const auto &data = resource->data;
    // Turned half round, +y points to 12 o'clock.
    painter.rotate(180);
    // The minutes move the hour hand on between numbers: 15:30 gives 15.5 * 30 = 465 degrees, the
    // same as 105, halfway between 3 and 4.
    DrawHand(painter, hourHand, data.hourHandColor, (time.hour() + time.minute() / 60.0) * 30);
    DrawHand(painter, minuteHand, data.minuteHandColor, (time.minute() + time.second() / 60.0) * 6);
    DrawHand(painter, secondHand, data.secondHandColor, time.second() * 6.0);
}

void HAnalogClockRender::DrawHand(QPainter &painter, const QPoint (&hand)[4], const QColor &colour, double degrees)
{
    painter.setBrush(QBrush(colour));
    painter.setPen(colour);
    // Undoes the turn after drawing, so the next hand again starts from 12 o'clock.
    painter.save();
    painter.rotate(degrees);
    painter.drawConvexPolygon(hand, 4);
    painter.restore();
}
