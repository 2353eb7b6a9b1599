#pragma once

#include <QIcon>

class QLabel;
class QPixmap;
class QSize;
class QToolButton;
class QWidget;

// What the two thumbnail play buttons share: the thumbnail label, the icon
// button that covers it while the pointer is over the thumbnail, and the icons
// that button shows. Both children cover the owner from its top-left corner.
class HPlayButtonParts
{
public:
    enum Icon { PlayIcon, PauseIcon, PlayingIcon };

    explicit HPlayButtonParts(QWidget *owner);

    void SetIcon(Icon icon);
    // Shows the pixmap and sizes the owner to it.
    void SetImage(const QPixmap &pixmap);
    QPixmap Image() const;
    // The owner's resize handler: both children follow its size.
    void Resize(const QSize &size);
    bool PointerOnIconButton() const;

    QLabel *thumbnail;
    QToolButton *iconButton;

private:
    QWidget *m_owner;
    QIcon m_icons[3];
};
