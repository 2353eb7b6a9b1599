/*
 * Builds a label and an icon button as children of the owner widget, so Qt deletes them with it
 * and this object must not be used afterwards. SetImage resizes the owner, and the owner's resize
 * handler passes the size on through Resize.
 */
#include "HPlayButtonParts.h"

#include <QLabel>
#include <QToolButton>

HPlayButtonParts::HPlayButtonParts(QWidget *owner)
    : thumbnail(new QLabel(owner))
    , iconButton(new QToolButton(owner))
    , m_owner(owner)
    , m_icons{QIcon(QStringLiteral(":/images/new/Attribute/progress_play.svg")),
              QIcon(QStringLiteral(":/images/new/Attribute/progress_pause.svg")),
              QIcon(QStringLiteral(":/images/new/Attribute/progress_playing.svg"))}
{
    thumbnail->setAlignment(Qt::AlignCenter);
    thumbnail->setScaledContents(true);
    iconButton->setObjectName(QStringLiteral("PlayListPlayBtn"));
    // Raised above the label so that it covers the thumbnail once shown.
    iconButton->raise();
    iconButton->hide();
    SetIcon(PlayIcon);
}

void HPlayButtonParts::SetIcon(Icon icon)
{
    // The enum value is the index, so m_icons must keep the order of Icon.
    iconButton->setIcon(m_icons[icon]);
    iconButton->setIconSize(QSize(32, 32));
}

void HPlayButtonParts::SetImage(const QPixmap &pixmap)
{
    thumbnail->setPixmap(pixmap);
    // A null pixmap has size 0x0 and shrinks the owner to nothing.
    m_owner->resize(pixmap.size());
}

QPixmap HPlayButtonParts::Image() const
{
    return thumbnail->pixmap(Qt::ReturnByValue);
}

void HPlayButtonParts::Resize(const QSize &size)
{
    thumbnail->resize(size);
    iconButton->resize(size);
}

bool HPlayButtonParts::PointerOnIconButton() const
{
    return iconButton->underMouse();
}
