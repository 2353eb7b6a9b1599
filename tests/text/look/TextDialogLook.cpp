// Shows the text dialog with two styled lines, centred, moving left in the preview,
// and saves what the screen shows twice, a moment apart.
#include "HEditTextDialog.h"
#include "HFontSubstitution.h"

#include <LookProgram.h>

#include <QTemporaryDir>
#include <QTest>

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);
    Lumo::HFontSubstitution::Install();
    QTemporaryDir dir;

    Lumo::HTextResourceFile record;
    record.name = "Welcome";
    record.data.file = dir.filePath("text.png");
    record.data.fontSize = 40;
    record.data.hAlign = 1;
    record.data.effectInt = 1;
    record.data.moveSpeed = 1;
    record.data.html = "<p><span style='color:#ffffff; font-weight:700;'>Welcome to the lobby</span></p>"
                       "<p><span style='color:#ffb000;'>Doors open at nine</span></p>";
    HEditTextDialog dialog;
    dialog.SetResourceFile(&record, true);
    QMetaObject::invokeMethod(&dialog, "GenerateTextImgSlot");
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        qWarning("the dialog was not exposed; its picture may be empty");
    const QMargins shadow(12, 12, 12, 12);
    // The picture is drawn once the render timer has fired; the preview then moves on.
    if (!QTest::qWaitFor([&] { return !dialog.GenerationTimer().isActive(); }, 5000))
        qWarning("the render timer kept running");
    QCoreApplication::processEvents();
    const QImage first = LookSession::ScreenArea(dialog, shadow);
    look.Save(first, "text_dialog_1.png");
    QImage second = first;
    if (!QTest::qWaitFor([&] { second = LookSession::ScreenArea(dialog, shadow); return second != first; }, 5000))
        qWarning("the preview did not move on");
    look.Save(second, "text_dialog_2.png");
    return look.ExitCode();
}
