/*
 * Lays an animation and an icon button over a thumbnail and swaps them as the pointer comes and
 * goes. setImage(state) picks the icon and records the state; leaveEvent reads that record to
 * decide whether the animation runs again. The look passed to the protected constructor switches
 * the details in which derived buttons may differ, and the public constructor fills in the
 * playlist's own values.
 */
#include "HPlayListImageButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QToolButton>

HPlayListImageButton::HPlayListImageButton(QWidget *parent)
    : HPlayListImageButton(Look{QMargins(10, 2, 10, 2), true, true, false}, parent)
{
}

HPlayListImageButton::HPlayListImageButton(const Look &look, QWidget *parent)
    : QWidget(parent)
    , m_movie(new QMovie(QStringLiteral(":/images/new/Animation/playing.gif")))
    , m_animationLabel(new QLabel)
    , m_parts(this)
    , m_look(look)
{
    m_animationLabel->setContentsMargins(look.animationMargins);
    m_animationLabel->setAlignment(Qt::AlignCenter);
    m_animationLabel->setScaledContents(true);
    m_animationLabel->setMovie(m_movie.data());
    setAttribute(Qt::WA_StyledBackground);
    SetThumbnailBackground(this, true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0); // the animation's own margins frame it
    layout->addWidget(m_animationLabel.data());
    if (look.centredIconButton)
        m_parts.iconButton->setFixedSize(32, 32);
    // The layout has just made the label a child of this widget, later than the icon button and so
    // above it; raise() puts the button back on top.
    m_parts.iconButton->raise();
    connect(m_parts.iconButton, &QToolButton::clicked, this, &HPlayListImageButton::playButtonClicked);
}

// The label goes before the movie it shows; both before the widget.
HPlayListImageButton::~HPlayListImageButton() = default;

void HPlayListImageButton::setImage(const QPixmap &pixmap)
{
    m_parts.SetImage(pixmap);
}

QPixmap HPlayListImageButton::image() const
{
    return m_parts.Image();
}

void HPlayListImageButton::setImage(HPlayListItemState state)
{
    if (state == ICON_PLAY) {
        m_parts.SetIcon(HPlayButtonParts::PlayIcon);
        m_movie->stop();
        m_animationLabel->hide();
    } else if (state == ICON_PAUSE) {
        // Under the pointer the icon button has the place, so the animation waits; leaveEvent
        // starts it from the recorded state.
        m_parts.SetIcon(HPlayButtonParts::PauseIcon);
        if (!underMouse())
            RunAnimation();
    } else if (state == ICON_PLAYING) {
        m_parts.SetIcon(HPlayButtonParts::PlayingIcon);
        if (m_look.playingStopsAnimation)
            m_movie->stop();
    }
    m_status = state;
}

// Replaces the widget's whole style sheet, so a sheet set elsewhere lasts only until the next
// call.
void HPlayListImageButton::SetThumbnailBackground(QWidget *widget, bool transparent)
{
    if (!widget)
        return;
    widget->setStyleSheet(transparent ? QStringLiteral("background: transparent;border: 0px solid #424959;")
                                      : QStringLiteral("background-color: rgba(0, 0, 0, 0.5);border: 0px solid #424959;"));
}

void HPlayListImageButton::enterEvent(QEvent *event)
{
    if (m_look.hoverVeil)
        SetThumbnailBackground(this, false);
    m_animationLabel->hide();
    m_parts.iconButton->show();
    QWidget::enterEvent(event);
}

void HPlayListImageButton::leaveEvent(QEvent *event)
{
    if (m_look.hoverVeil)
        SetThumbnailBackground(this, true);
    m_parts.iconButton->hide();
    if (m_status != ICON_PLAY)
        RunAnimation();
    QWidget::leaveEvent(event);
}

void HPlayListImageButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The parts are sized first and the button is centred after that: in a 100 x 60 thumbnail a 32
    // x 32 button goes to (34, 14).
    m_parts.Resize(size());
    if (m_look.centredIconButton)
        m_parts.iconButton->move((width() - m_parts.iconButton->width()) / 2,
                                 (height() - m_parts.iconButton->height()) / 2);
}

void HPlayListImageButton::RunAnimation()
{
    m_animationLabel->show();
    m_movie->start();
}
