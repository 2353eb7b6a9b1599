#pragma once

#include "ZonekitGlobal.h"

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QString>

class QPainter;

namespace Lumo {
class HAnalogClockResourceFile;
}

// Paints an analog clock resource into a square: 60 ticks, the numbers, a fixed
// text, the date, weekday and lunar day, three hands and a centre dot. Each
// picture writes the text font's style (and, with AutoPixel, its size and the
// diameter) back into the bound record, which it does not own. Not thread-safe:
// each caller keeps its own painter and keeps the record still while it paints.
class ZONEKIT_EXPORT HAnalogClockRender
{
public:
    HAnalogClockRender();
    explicit HAnalogClockRender(Lumo::HAnalogClockResourceFile *resource);

    void Init(Lumo::HAnalogClockResourceFile *resource);
    Lumo::HAnalogClockResourceFile *GetResourceFile();

    // The face at the current local time; null for a diameter of 0 or less. The
    // arguments are not used.
    QPixmap GetPixmap(bool, int, int);

    // Boxes of a text whose reference point lies at `radius` and `angleDegrees`
    // (0 at 3 o'clock, clockwise): at the box centre, on the middle of its top
    // edge, on the middle of its bottom edge.
    QRectF textRectF(double radius, double angleDegrees, QFont font, QString text);
    QRectF textUpVerticalRectF(double radius, double angleDegrees, QFont font, QString text);
    QRectF textDownVerticalRectF(double radius, double angleDegrees, QFont font, QString text);

private:
    void ScaleToRenderPixel();
    void ComputeGeometry(int diameter);
    void DrawTicks(QPainter &painter);
    // Returns the height of the last number's box.
    int DrawNumbers(QPainter &painter);
    // Writes the style flags into the record's font and paints with it from then on.
    void ApplyTextFont(QPainter &painter);
    void DrawFixedText(QPainter &painter, double radius);
    void DrawLowerTexts(QPainter &painter, double radius);
    void DrawHands(QPainter &painter);
    void DrawHand(QPainter &painter, const QPoint (&hand)[4], const QColor &colour, double degrees);

    Lumo::HAnalogClockResourceFile *resource = nullptr;
    int radius = 0;
    int margin = 10;
    int hourTickWidth = 0;
    int hourTickLength = 0;
    int minuteTickWidth = 0;
    int minuteTickLength = 0;
    int innerRadius = 0;
    QPoint hourHand[4];
    QPoint minuteHand[4];
    QPoint secondHand[4];
};
