/*
 * Draws a title bar for a frameless window and lets the user move that window by dragging the bar.
 * A press records the pointer's global position, each move shifts the parent by the distance since
 * then, and a release ends the drag. The close button only emits a signal, so closing is left to
 * whoever connects to it. The bar adjusts its width to the parent while painting.
 */
#include "HCefTitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

HCefTitleBar::HCefTitleBar(QWidget *parent)
    : QWidget(parent)
{
    // Registers the compiled-in resources before the close icon is loaded from its ":/" path.
    Q_INIT_RESOURCE(website);
    m_iconLabel = new QLabel(this);
    m_titleLabel = new QLabel(this);
    // The expanding title takes the spare width and so keeps the close button at the right end.
    m_titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_closeButton = new QPushButton(this);
    m_closeButton->setFixedSize(30, 30);
    m_closeButton->setIcon(QIcon(QStringLiteral(":/images/close.png")));
    m_closeButton->setIconSize(QSize(48, 48));
    m_closeButton->setToolTip(tr("close"));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_closeButton);
    layout->setContentsMargins(2, 1, 2, 0);
    layout->setSpacing(0);
    setFixedHeight(30);
    setWindowFlags(Qt::FramelessWindowHint);
    connect(m_closeButton, &QPushButton::clicked, this, &HCefTitleBar::onButtonCloseClicked);
}

void HCefTitleBar::SetBackgroundColor(const QColor &color, bool transparent)
{
    m_red = color.red();
    m_green = color.green();
    m_blue = color.blue();
    m_transparent = transparent;
    update();
}

void HCefTitleBar::SetTitleIcon(const QString &path, const QSize &size)
{
    SetTitleIcon(QPixmap(path), size);
}

void HCefTitleBar::SetTitleIcon(const QPixmap &picture, const QSize &size)
{
    // The picture is stretched to exactly this size: a 100 x 50 one shown at 20 x 20 loses its
    // proportions.
    m_iconLabel->setPixmap(picture.scaled(size, Qt::IgnoreAspectRatio));
}

void HCefTitleBar::SetTitleContent(int pointSize)
{
    m_titleLabel->setFont(QFont(QStringLiteral("微软雅黑"), pointSize));
    m_titleLabel->setStyleSheet(QStringLiteral("color:black;"));
    m_titleLabel->setText(tr(" Add Website"));
}

void HCefTitleBar::onButtonCloseClicked()
{
    emit ButtonCloseClickedSignal();
}

void HCefTitleBar::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_lastPosition = event->globalPos();
    QWidget::mousePressEvent(event);
}

void HCefTitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void HCefTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed && parentWidget()) {
        const QPoint now = event->globalPos();
        // Adds only the latest step: with the parent at (100, 100), a pointer going from (500,
        // 300) to (510, 305) moves it to (110, 105). The stored position must then advance, or the
        // same step would be added again on the next move.
        parentWidget()->move(parentWidget()->pos() + now - m_lastPosition);
        m_lastPosition = now;
    }
    QWidget::mouseMoveEvent(event);
}

void HCefTitleBar::paintEvent(QPaintEvent *event)
{
    if (!m_transparent) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(rect(), 3, 3);
        painter.fillPath(path, QColor(m_red, m_green, m_blue, 255));
    }
    // A parent 800 wide with a margin of 10 gives a bar of 790; the comparison avoids setting the
    // width again on every paint.
    if (parentWidget() && width() != parentWidget()->width() - m_rightMargin)
        setFixedWidth(parentWidget()->width() - m_rightMargin);
    QWidget::paintEvent(event);
}
