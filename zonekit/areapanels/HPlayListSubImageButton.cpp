/*
 * Keeps the play state of one playlist entry and picks the icon from that state and the pointer's
 * place. The state comes in through setImage(state) or is flipped by a click, which changes the
 * icon and the state before it tells the owner. Entering and leaving change the icon, the veil and
 * the button's visibility, but not the state.
 */
#include "HPlayListSubImageButton.h"

#include "HPlayListImageButton.h"

#include <QToolButton>
#include <QtDebug>

namespace {

void ReportHover()
{
    qDebug().noquote() << QStringLiteral("鼠标正在悬停在控件上");
}

} // namespace

HPlayListSubImageButton::HPlayListSubImageButton(QWidget *parent)
    : QWidget(parent)
    , m_parts(this)
{
    // Signals carrying the state connect by signature text and may be queued,
    // spelt with or without the class.
    qRegisterMetaType<HPlayListItemState>("HPlayListSubImageButton::HPlayListItemState");
    qRegisterMetaType<HPlayListItemState>("HPlayListItemState");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background: transparent;"));
    connect(m_parts.iconButton, &QToolButton::clicked, this, &HPlayListSubImageButton::playButtonClickedSlot);
}

void HPlayListSubImageButton::setImage(const QPixmap &pixmap)
{
    m_parts.SetImage(pixmap);
}

QPixmap HPlayListSubImageButton::image() const
{
    return m_parts.Image();
}

void HPlayListSubImageButton::setImage(HPlayListItemState state)
{
    // A repeated state is dropped here, so an owner that answers playButtonClicked by setting the
    // state it was given causes no further work.
    if (state == m_state)
        return;
    m_state = state;
    if (state == HPLAYLIST_PLAYING) {
        if (m_parts.PointerOnIconButton())
            ReportHover();
        ShowPlayingIcon();
    } else if (state == HPLAYLIST_PAUSE) {
        // An idle state is recorded but leaves the icon as it was.
        m_parts.SetIcon(HPlayButtonParts::PlayIcon);
    }
}

void HPlayListSubImageButton::playButtonClickedSlot()
{
    // An idle entry has nothing to toggle: it takes the last branch, and its click is not
    // reported.
    if (m_state == HPLAYLIST_PLAYING) {
        ReportHover();
        m_parts.SetIcon(HPlayButtonParts::PlayIcon);
        m_state = HPLAYLIST_PAUSE;
    } else if (m_state == HPLAYLIST_PAUSE) {
        if (m_parts.PointerOnIconButton())
            ReportHover();
        ShowPlayingIcon();
        m_state = HPLAYLIST_PLAYING;
    } else {
        return;
    }
    // Sent last, so that a slot which calls back into this button finds the new state in place.
    emit playButtonClicked(m_state);
}

void HPlayListSubImageButton::ShowPlayingIcon()
{
    m_parts.SetIcon(m_parts.PointerOnIconButton() ? HPlayButtonParts::PauseIcon : HPlayButtonParts::PlayingIcon);
}

void HPlayListSubImageButton::enterEvent(QEvent *event)
{
    if (m_state == HPLAYLIST_PLAYING)
        m_parts.SetIcon(HPlayButtonParts::PauseIcon);
    else if (m_state == HPLAYLIST_PAUSE)
        m_parts.SetIcon(HPlayButtonParts::PlayIcon);
    HPlayListImageButton::SetThumbnailBackground(this, false);
    m_parts.iconButton->show();
    QWidget::enterEvent(event);
}

void HPlayListSubImageButton::leaveEvent(QEvent *event)
{
    // Without the pointer the icon tells the state and not the action: a playing entry goes from
    // the pause icon back to the playing icon.
    if (m_state == HPLAYLIST_PLAYING)
        m_parts.SetIcon(HPlayButtonParts::PlayingIcon);
    else if (m_state == HPLAYLIST_PAUSE)
        m_parts.SetIcon(HPlayButtonParts::PlayIcon);
    HPlayListImageButton::SetThumbnailBackground(this, true);
    m_parts.iconButton->hide();
    QWidget::leaveEvent(event);
}

void HPlayListSubImageButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_parts.Resize(size());
}
