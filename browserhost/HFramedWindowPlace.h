#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// The size and place of a top-level window that a window manager frames: the
// window with its frame fits the available area of its screen and opens
// centred over the window it was opened from. The frame is the one the
// manager announces, asked for before the first show: Qt learns a frame only
// once the window is on the screen, and at times not even then after a hide.
class HFramedWindowPlace : public QObject
{
public:
    // `minimum` is the smallest size the window takes where its screen has room.
    HFramedWindowPlace(QWidget *window, const QSize &minimum);

    // Sizes the window to `wanted` (without its frame) as far as it fits, frame
    // and all, in the available area of the opener's screen (else the screen
    // the window is on), and puts it centred over `opener` where one is given,
    // else moved as little as keeps it inside that area.
    void Fit(const QSize &wanted, const QRect &opener = QRect());

protected:
    // A window shown before its manager announced its frame is fitted again
    // with the frame it got, at its first exposure after the show.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMargins Frame();
    QRect AvailableArea(const QRect &opener) const;
    QPoint ClientPlace() const;

    QWidget *m_window;
    QSize m_minimum;
    std::optional<QMargins> m_announcedFrame;
    QMargins m_fittedFrame;
    bool m_frameCheckDue = false;
    QSize m_wanted;
    // The opener of the last fit, else where the frame was put.
    QRect m_centreOver;
};
