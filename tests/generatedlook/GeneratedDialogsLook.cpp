// Shows the digital clock, analog clock and count edit dialogs with their
// previews and saves what the screen shows of each.
#include "HEditAnalogClockDialog.h"
#include "HEditCountDialog.h"
#include "HEditDigitalClockDialog.h"
#include "HFontSubstitution.h"

#include <LookProgram.h>

#include <QLabel>
#include <QTest>

namespace {

const QMargins shadow(12, 12, 12, 12);

// The cache key of the preview's picture; 0 without one.
qint64 PreviewKey(QDialog &dialog)
{
    const QLabel *preview = dialog.findChild<QLabel *>("labelImg");
    return preview ? preview->pixmap(Qt::ReturnByValue).cacheKey() : 0;
}

bool ShowsPicture(QDialog &dialog)
{
    const QLabel *preview = dialog.findChild<QLabel *>("labelImg");
    return preview && !preview->pixmap(Qt::ReturnByValue).isNull();
}

// Shows the dialog until its preview holds a picture and saves the screen around it.
void Capture(LookSession &look, QDialog &dialog, const QString &fileName)
{
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        qWarning("the dialog was not exposed; its picture may be empty");
    // The previews repaint each second, the analog one at the viewport's size
    // once shown: wait for the second picture painted after the showing.
    bool painted = true;
    for (int repaint = 0; repaint < 2 && painted; ++repaint) {
        const qint64 before = PreviewKey(dialog);
        painted = QTest::qWaitFor([&] { return ShowsPicture(dialog) && PreviewKey(dialog) != before; }, 5000);
    }
    if (!painted)
        qWarning("%s shows no preview", qPrintable(fileName));
    look.Save(LookSession::ScreenArea(dialog, shadow), fileName);
    dialog.hide();
}

} // namespace

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);
    Lumo::HFontSubstitution::Install();

    Lumo::HDigitalClockResourceFile digital;
    digital.name = "Lobby clock";
    digital.data.singleMultiLineChecked = true;
    HEditDigitalClockDialog digitalDialog;
    digitalDialog.LoadResource(&digital);
    Capture(look, digitalDialog, "digital_clock_dialog.png");

    Lumo::HAnalogClockResourceFile analog;
    analog.name = "Hall clock";
    HEditAnalogClockDialog analogDialog;
    analogDialog.LoadResource(&analog, true);
    Capture(look, analogDialog, "analog_clock_dialog.png");

    Lumo::HCountResourceFile count;
    count.name = "Count";
    HEditCountDialog countDialog;
    countDialog.LoadResource(&count, false);
    Capture(look, countDialog, "count_dialog.png");
    return look.ExitCode();
}
