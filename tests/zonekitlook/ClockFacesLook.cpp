// Paints the clock faces at 03:30:00 on a lunar new year's day into PNG files, to
// be looked at: a digital clock on one line and on five lines, and an analog
// clock, each over a dark backdrop as an area shows it: clockfaces_look <output folder>.
#include "HMonotonicClock.h"
#include "generators/HAnalogClockRender.h"
#include "generators/HDigitalClockRender.h"
#include "resources/HAnalogClockResourceFile.h"
#include "resources/HDigitalClockResourceFile.h"

#include <HFontSubstitution.h>
#include <LookProgram.h>

#include <QPainter>

namespace {

QDateTime LookTime()
{
    return QDateTime(QDate(2024, 2, 10), QTime(3, 30, 0));
}

// The picture over the dark canvas colour, with a margin around it.
QImage OnBackdrop(const QPixmap &face)
{
    QImage canvas(face.size() + QSize(40, 40), QImage::Format_ARGB32);
    canvas.fill(QColor(26, 28, 33));
    QPainter painter(&canvas);
    painter.drawPixmap(20, 20, face);
    return canvas;
}

} // namespace

int main(int argc, char **argv)
{
    LookProgram look(argc, argv, LookProgram::PlainStyle);
    Lumo::HFontSubstitution::Install();
    Lumo::HMonotonicClock::SetLocalSource(&LookTime);

    Lumo::HDigitalClockResourceFile digital;
    digital.data.singleMultiLineChecked = true;
    HDigitalClockRender digitalPainter(&digital);
    look.Save(OnBackdrop(digitalPainter.GetPixmap()), "digital-single-line.png");
    digital.data.singleMultiLineChecked = false;
    digital.data.BgColor = QColor(40, 40, 40);
    look.Save(OnBackdrop(digitalPainter.GetPixmap()), "digital-lines.png");

    Lumo::HAnalogClockResourceFile analog;
    analog.data.calendarChecked = true;
    HAnalogClockRender analogPainter(&analog);
    look.Save(OnBackdrop(analogPainter.GetPixmap(false, -1, -1)), "analog.png");
    return look.ExitCode();
}
