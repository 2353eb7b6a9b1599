/*
 * Paints the test pattern afresh from the current size at each paint event: bars in the upper two
 * thirds, the ramp in the lower third.
 */
#include "LookPatternWindow.h"

#include <QLinearGradient>
#include <QPainter>

LookPatternWindow::LookPatternWindow(const QString &caption) : caption_(caption)
{
    setWindowFlags(Qt::FramelessWindowHint);
}

void LookPatternWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue};
    // Whole pixels only: at a width of 1920 each bar gets 274, and the seventh ends at 1918.
    const int barWidth = width() / 7;
    for (int i = 0; i < 7; ++i)
        painter.fillRect(i * barWidth, 0, barWidth, height() * 2 / 3, bars[i]);
    QLinearGradient ramp(0, 0, width(), 0);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    painter.fillRect(0, height() * 2 / 3, width(), height() / 3, ramp);
    painter.setPen(Qt::black);
    painter.setFont(QFont("DejaVu Sans", 28, QFont::Bold));
    // Cutting a third off the bottom centres the caption on the bars.
    painter.drawText(rect().adjusted(0, 0, 0, -height() / 3), Qt::AlignCenter, caption_);
}
