#pragma once

#include "ZonekitGlobal.h"
#include "areapanels/HPlayButtonParts.h"

#include <QPixmap>
#include <QWidget>

class QLabel;

// The thumbnail button of a playlist entry row. While the pointer is over it, an
// icon button over the thumbnail shows what a click does; a click toggles the
// entry between playing and paused and reports the new state.
class ZONEKIT_EXPORT HPlayListSubImageButton : public QWidget
{
    Q_OBJECT

public:
    enum HPlayListItemState {
        HPLAYLIST_PLAYING = 0, // this entry is the one being played
        HPLAYLIST_PAUSE = 1,   // another entry is current, or the area is paused
        HPLAYLIST_IDLE = 2,    // no state yet
    };
    Q_ENUM(HPlayListItemState)

    explicit HPlayListSubImageButton(QWidget *parent = nullptr);

    void setImage(const QPixmap &pixmap);
    QPixmap image() const;
    QLabel *GetLabel() const { return m_parts.thumbnail; }
    void setImage(HPlayListSubImageButton::HPlayListItemState state);

signals:
    void playButtonClicked(HPlayListSubImageButton::HPlayListItemState state);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void playButtonClickedSlot();

private:
    // Pause while the pointer is on the icon button, else the playing icon.
    void ShowPlayingIcon();

    HPlayButtonParts m_parts;
    HPlayListItemState m_state = HPLAYLIST_IDLE;
};
