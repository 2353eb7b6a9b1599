#pragma once

#include "ZonekitGlobal.h"
#include "areapanels/HPlayButtonParts.h"

#include <QMargins>
#include <QPixmap>
#include <QScopedPointer>
#include <QWidget>

class QLabel;
class QMovie;

// The thumbnail button of an area row: the area's thumbnail, a running
// "playing" animation while the area plays, and a play/pause icon button while
// the pointer is over it. A click changes nothing here: the owner decides and
// then calls setImage(state).
class ZONEKIT_EXPORT HPlayListImageButton : public QWidget
{
    Q_OBJECT

public:
    // What the button shows; the row sets ICON_PLAY for a paused area and
    // ICON_PAUSE for a playing one.
    enum HPlayListItemState {
        ICON_PLAYING = 0, // the playing icon; the animation stops
        ICON_PLAY = 1,    // the play icon; the animation stops and hides
        ICON_PAUSE = 2,   // the pause icon; the animation runs while not hovered
    };
    Q_ENUM(HPlayListItemState)

    explicit HPlayListImageButton(QWidget *parent = nullptr);
    ~HPlayListImageButton() override;

    void setImage(const QPixmap &pixmap);
    QPixmap image() const;
    QLabel *GetLabel() const { return m_parts.thumbnail; }
    void setImage(HPlayListImageButton::HPlayListItemState state);
    int getStatus() const { return m_status; }

    // The dark veil under the icon while hovered (transparent = false), or none.
    static void SetThumbnailBackground(QWidget *widget, bool transparent);

signals:
    void playButtonClicked();

protected:
    // How a kind's thumbnail button differs from the playlist's.
    struct Look {
        QMargins animationMargins; // the animation's frame inside the thumbnail
        bool playingStopsAnimation; // ICON_PLAYING stops the animation
        bool hoverVeil; // the dark veil while hovered
        bool centredIconButton; // a 32 x 32 icon button in the middle, not one covering the thumbnail
    };
    HPlayListImageButton(const Look &look, QWidget *parent);

    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void RunAnimation();

    QScopedPointer<QMovie> m_movie;
    QScopedPointer<QLabel> m_animationLabel;
    HPlayButtonParts m_parts;
    // Play icon and no animation until the owner's first setImage(state).
    int m_status = ICON_PLAY;
    const Look m_look;
};
