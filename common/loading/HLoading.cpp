#include "HLoading.h"

#include "WindowInUse.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QShowEvent>

#include <algorithm>

namespace Lumo {

HLoading::HLoading(QWidget *parent)
    : QWidget(parent)
{
    // ForeignWindow and Desktop add type bits that the window system treats as a
    // plain frameless top-level window that stays on top.
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                   | Qt::ForeignWindow | Qt::NoDropShadowWindowHint | Qt::Desktop);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);
    setWindowOpacity(0.8);

    connect(&refreshTimer_, &QTimer::timeout, this, &HLoading::RefreshSlot);
    text_ = tr("Loading");
    RunLayoutPass();
}

void HLoading::Start()
{
    refreshTimer_.setInterval(refreshInterval_);
    refreshTimer_.start();
}

void HLoading::Stop()
{
    refreshTimer_.stop();
}

void HLoading::SetText(const QString &text)
{
    text_ = text;
    repaint();
}

void HLoading::SetColor(const QColor &color)
{
    color_ = color;
}

void HLoading::SetDotCount(int count)
{
    if (count < 2)
        return;
    dotCount_ = count;
}

void HLoading::SetMaxDotDiameter(float diameter)
{
    maxDotDiameter_ = diameter;
    automaticDiameter_ = false;
}

void HLoading::SetMinDotDiameter(float diameter)
{
    minDotDiameter_ = diameter;
}

void HLoading::RefreshSlot()
{
    repaint();
}

void HLoading::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(color_);
    painter.setBrush(QBrush(color_, Qt::SolidPattern));
    const QFont font = TextFont();
    painter.setFont(font);

    // A count change waits for the next layout pass, so walk what was laid out.
    const int count = layout_.radii.size();
    for (int i = 0; i < count; ++i) {
        const qreal r = layout_.radii.at((frame_ + count - i) % count);
        painter.drawEllipse(layout_.centres.at(i), r, r);
    }
    ++frame_;

    const QFontMetricsF metrics(font);
    const qreal textWidth = metrics.horizontalAdvance(text_);
    const qreal lineHeight = metrics.height();
    painter.drawText(QPointF(layout_.centre.x() - textWidth * 0.5, layout_.centre.y() - lineHeight * 0.5),
                     text_);
}

QFont HLoading::TextFont() const
{
    constexpr qreal SmallestPointSize = 6;
    constexpr qreal Step = 0.5;
    const qreal room = 2 * (layout_.orbitRadius - layout_.maxDiameter * 0.5);
    QFont font = font_;
    // Text width does not shrink quite in step with the size (hinting), so the size
    // comes down in steps until the text fits.
    while (room > 0 && font.pointSizeF() > SmallestPointSize
           && QFontMetricsF(font).horizontalAdvance(text_) > room)
        font.setPointSizeF(std::max(SmallestPointSize, font.pointSizeF() - Step));
    return font;
}

void HLoading::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    RunLayoutPass();
}

// Before the window is mapped, so the keyboard is still where the operator left
// it, or about to be given back there: the window the operator works in (a
// dialog just gone, as that of the opening, leaves the main window).
void HLoading::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        keyboardOwner_ = WindowInUse(this);
}

void HLoading::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        QTimer::singleShot(0, this, &HLoading::GiveKeyboardBack);
}

// The window system hands the keyboard of a modal window that goes to nobody
// of the program, or to the window manager's own window. Once the hide is done;
// nothing while the indicator is up again or another window of the program
// took the keyboard. The window system refuses the request when the operator
// went to another program meanwhile.
void HLoading::GiveKeyboardBack()
{
    if (isVisible())
        return;
    QWidget *owner = keyboardOwner_;
    keyboardOwner_ = nullptr;
    QWidget *active = QApplication::activeWindow();
    if (active && active != this && active != owner && IsWorkWindow(active))
        return;
    ::GiveKeyboardBack(owner, this);
}

void HLoading::RunLayoutPass()
{
    layout_ = HLoadingLayout::Compute(size(), maxDotDiameter_, minDotDiameter_, dotCount_,
                                      automaticDiameter_);
    maxDotDiameter_ = layout_.maxDiameter;
}

} // namespace Lumo
