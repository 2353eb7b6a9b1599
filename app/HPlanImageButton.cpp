/*
 * Fills the widget with a picture and centres a play button over it, shown on enter and hidden on
 * leave. SetPixmap does not resize the widget; the picture is stretched to whatever size the
 * widget is given, without regard to its proportions. resizeEvent places both children.
 */
#include "HPlanImageButton.h"

#include <QLabel>
#include <QToolButton>

namespace {
const QSize PlayButtonSize(64, 64);
}

HPlanImageButton::HPlanImageButton(QWidget *parent)
    : QWidget(parent)
    , labelImage(new QLabel(this))
    , playButton(new QToolButton(this))
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background: transparent;"));
    labelImage->setAlignment(Qt::AlignCenter);
    labelImage->setScaledContents(true);
    // Not "toolButtonPlay": the entry connects its slots by name over its
    // descendants, and a match would play twice.
    playButton->setObjectName(QStringLiteral("PlanPlayBtn"));
    playButton->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    playButton->setFixedSize(PlayButtonSize);
    playButton->setIcon(QIcon(QStringLiteral(":/images/new/Plan/btn_play.svg")));
    playButton->setIconSize(PlayButtonSize);
    playButton->hide();
    playButton->raise();
    // A click on the play button goes out under the name deleteClicked; nothing is deleted here.
    connect(playButton, &QToolButton::clicked, this, &HPlanImageButton::deleteClicked);
}

void HPlanImageButton::SetPixmap(const QPixmap &pixmap)
{
    labelImage->setPixmap(pixmap);
}

QPixmap HPlanImageButton::Pixmap() const
{
    return labelImage->pixmap(Qt::ReturnByValue);
}

void HPlanImageButton::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    playButton->show();
}

void HPlanImageButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    playButton->hide();
}

void HPlanImageButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    labelImage->resize(size());
    // A 200 by 120 widget puts the button at (68, 28); a width below 64 gives a negative x, and
    // the button overhangs both sides.
    playButton->move((width() - playButton->width()) / 2, (height() - playButton->height()) / 2);
}
