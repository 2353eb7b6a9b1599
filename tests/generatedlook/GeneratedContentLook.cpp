// Shows the generated kinds on a render window in a real window: a digital clock
// on one line, an analog clock whose face follows its square area and a count-down
// to a new year, each on its own area; captured once every area shows its picture
// and again once the clocks have moved on: generated_look <output folder>. Run it
// through look-at-generated.sh (Xvfb). The units are made directly, as their
// plug-in objects will make them.
#include "HD3DAnalogClockAreaUnit.h"
#include "HD3DCountAreaUnit.h"
#include "HD3DDigitalClockAreaUnit.h"
#include "HD3DWindows.h"
#include "resources/HAnalogClockResourceFile.h"
#include "resources/HCountResourceFile.h"
#include "resources/HDigitalClockResourceFile.h"

#include <HFontSubstitution.h>

#include <LookFrames.h>
#include <LookCanvasWindow.h>
#include <LookProgram.h>
#include <LookSurface.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Saves the record beside the others and returns its path.
QString Saved(Lumo::IHResourceFile &record, const QString &folder, const QString &name)
{
    record.fileDes = folder + "/" + name + ".lmpr";
    return record.Save(record.fileDes) ? record.fileDes : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.path() + "/config"));
    LookProgram look(argc, argv, LookProgram::PlainStyle);
    Lumo::HFontSubstitution::Install();

    Lumo::HDigitalClockResourceFile digital;
    digital.data.singleMultiLineChecked = true;
    digital.data.BgColor = QColor(20, 24, 40);
    Lumo::HAnalogClockResourceFile analog;
    analog.data.AutoPixel = true;
    analog.data.calendarChecked = true;
    Lumo::HCountResourceFile count;
    count.pluginType = "countdown";
    count.data.isCount = false;
    count.data.tipsText = "New year in";
    count.data.selectTextColor = QColor(255, 220, 90);
    count.data.multiLineChecked = false;
    count.data.currentDate = QDateTime(QDate(QDate::currentDate().year() + 1, 1, 1), QTime(0, 0));
    const QString digitalFile = Saved(digital, work.path(), "digital");
    const QString analogFile = Saved(analog, work.path(), "analog");
    const QString countFile = Saved(count, work.path(), "count");
    if (digitalFile.isEmpty() || analogFile.isEmpty() || countFile.isEmpty()) {
        std::printf("could not save the resources\n");
        return 1;
    }

    LookSurface surface(QSize(1100, 600));
    surface.ShowOnScreen();
    LookCanvasWindow window(surface.Handle(), surface.size(), LookSession::AppDir());
    if (FAILED(window.Start())) {
        std::printf("InitDevice failed\n");
        return 1;
    }
    Lumo::HD3DDigitalClockAreaUnit digitalUnit(1, QFile::encodeName(digitalFile).constData());
    Lumo::HD3DAnalogClockAreaUnit analogUnit(2, QFile::encodeName(analogFile).constData());
    Lumo::HD3DCountAreaUnit countUnit(3, QFile::encodeName(countFile).constData());
    if (!window.AdoptAt(digitalUnit, LookCanvasWindow::Box(40, 40, 620, 70))
        || !window.AdoptAt(analogUnit, LookCanvasWindow::Box(700, 40, 360, 360))
        || !window.AdoptAt(countUnit, LookCanvasWindow::Box(40, 160, 620, 60))) {
        std::printf("could not place the areas\n");
        return 1;
    }
    Lumo::HD3DWindows::UnitList units = {&digitalUnit, &analogUnit, &countUnit};
    window.SetUnitItems(units);
    // The engine's second, on the GUI thread.
    QTimer second;
    QObject::connect(&second, &QTimer::timeout, [&] {
        for (Lumo::IHD3DAreaUnitBase *unit : units)
            unit->TimerSecondChanging();
    });
    second.start(1000);

    const auto render = [&] { window.UpdateFrame(Lumo::HD3DAreaBase::GetSysTimeNano(), false); };
    LookFrames::ShowUntil(surface.Handle(), render, [&] {
        return std::all_of(units.begin(), units.end(), [](auto *unit) { return unit->GetAreaTexSize().cx > 0; });
    });
    const QImage first = LookFrames::Steady(surface.Handle(), render, [&] { return surface.Shown(); });
    look.Save(first, "generated-1.png");
    const QRect analogArea(700, 40, 360, 360);
    QImage moved;
    LookFrames::ShowUntil(surface.Handle(), render, [&] {
        moved = surface.Shown();
        return moved.copy(analogArea) != first.copy(analogArea);
    });
    look.Save(moved, "generated-2.png");
    window.SetUnitItems({});
    for (Lumo::IHD3DAreaUnitBase *unit : units)
        unit->ExitUpdateTextrueThread();
    return look.ExitCode();
}
