// Shows the desktop input of the media player in an area of a render window: a
// test pattern window is captured with the rest of the screen, and the first
// frame is held: desktop_input_look <output folder>. Run it through
// run-look.sh --screen 1280x720 (Xvfb); LUMO_APP_DIR names the application folder.
#include "PlayerAreaLook.h"
#include "ScreenShows.h"

#include <LookProgram.h>

#include <QLinearGradient>
#include <QPainter>
#include <QTest>
#include <QWidget>

namespace {

// Colour bars over a gradient, with a caption.
class PatternWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue};
        const int barWidth = width() / 7;
        for (int i = 0; i < 7; ++i)
            painter.fillRect(i * barWidth, 0, barWidth, height() * 2 / 3, bars[i]);
        QLinearGradient ramp(0, 0, width(), 0);
        ramp.setColorAt(0, Qt::black);
        ramp.setColorAt(1, Qt::white);
        painter.fillRect(0, height() * 2 / 3, width(), height() / 3, ramp);
        painter.setPen(Qt::black);
        painter.setFont(QFont("DejaVu Sans", 28, QFont::Bold));
        painter.drawText(rect().adjusted(0, 0, 0, -height() / 3), Qt::AlignCenter, "Desktop input");
    }
};

} // namespace

int main(int argc, char *argv[])
{
    LookProgram look(argc, argv, LookProgram::PlainStyle);
    PatternWindow pattern;
    pattern.setWindowFlags(Qt::FramelessWindowHint);
    pattern.setGeometry(720, 400, 480, 270);
    pattern.show();
    if (!QTest::qWaitForWindowExposed(&pattern))
        return 1;
    if (!WaitUntilTheScreenShows(pattern))
        return 1;
    PlayerAreaLook area(QSize(640, 360));
    if (!area.Ready())
        return 1;
    area.Hold("-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto", 0);
    area.Capture(look, "desktop-input.png");
    return look.ExitCode();
}
