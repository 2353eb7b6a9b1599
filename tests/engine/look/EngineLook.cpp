// Renders the canvas widgets with the dark style into PNG files, to be looked at:
// engine_look <output folder>. LUMO_APP_DIR names the application folder.
#include "HD3DMainScrollArea.h"
#include "HD3dWidget.h"
#include "HMessageDialog.h"
#include "HScalButtonWin.h"
#include "HSlider.h"

#include <LookProgram.h>

#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);
    if (!look.Ready())
        return 1;

    HD3DMainScrollArea scrollArea(nullptr);
    // setWidget() hands the canvas to the scroll area, which deletes it; its 2400 x 1400 exceeds
    // the 640 x 420 view, so there is something to scroll.
    auto *canvas = new HD3dWidget(nullptr);
    canvas->setFixedSize(2400, 1400);
    scrollArea.setWidget(canvas);
    scrollArea.setGeometry(100, 100, 640, 420);
    auto *strip = new HScalButtonWin(&scrollArea);
    strip->UpdatedScaleText(0.25f);
    scrollArea.show();
    // No layout places the strip, so it is set by hand: 14 pixels in from the right edge and 420 -
    // 14 = 406 high.
    strip->setGeometry(scrollArea.width() - strip->width() - 14, 0, strip->width(), scrollArea.height() - 14);
    strip->show();

    QWidget toolBar;
    toolBar.setGeometry(900, 400, 240, 48);
    auto *layout = new QHBoxLayout(&toolBar);
    auto *volumeButton = new QToolButton(&toolBar);
    volumeButton->setText("Vol");
    volumeButton->setFixedSize(40, 30);
    layout->addWidget(volumeButton);
    layout->addStretch(1);
    toolBar.show();
    HSlider volume(volumeButton, &toolBar);
    volume.SetValue(65);

    HMessageDialog message(nullptr, "tips", "The screen layout was saved.", "OK");
    message.move(1300, 200);
    message.show();

    // The timers run only inside exec() below, giving the windows 400 ms to appear and the slider
    // another 400 ms. Capturing locals by reference works because main() stays in exec() until
    // exit().
    QTimer::singleShot(400, qApp, [&] {
        volume.ShowSlider();
        QTimer::singleShot(400, qApp, [&] {
            look.Save(LookSession::ScreenArea(scrollArea), "scrollarea.png");
            // The toolbar starts at y 400; the top margin of 170 makes room for what shows above
            // it.
            look.Save(LookSession::ScreenArea(toolBar, QMargins(0, 170, 0, 0)), "volume.png");
            look.Save(message, "messagedialog.png");
            qApp->exit(look.ExitCode());
        });
    });
    return qApp->exec();
}
