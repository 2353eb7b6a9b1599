// Paints the clock faces at 03:30:00 on a lunar new year's day into PNG files, to
// be looked at: a digital clock on one line and on five lines, and an analog
// clock, each over a dark backdrop as an area shows it: clockfaces_look <output folder>.
#include "HMonotonicClock.h"
#include "generators/HAnalogClockRender.h"
#include "generators/HDigitalClockRender.h"
#include "resources/HAnalogClockResourceFile.h"
#include "resources/HDigitalClockResourceFile.h"

#include <HFontSubstitution.h>
#include <LookPicture.h>
#include <LookProgram.h>

namespace {

QDateTime LookTime()
{
    return QDateTime(QDate(2024, 2, 10), QTime(3, 30, 0));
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
