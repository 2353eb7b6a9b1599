#pragma once

#include "ZonekitGlobal.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class QMovie;

namespace Lumo {

class IHD3DAreaUnitBase;
enum class HSourceState : qint32;

// Shows one picture file as an area's texture, on the area's texture thread: a
// still picture is decoded once at most 3840 pixels on its longer side; a GIF
// plays frame by frame with each frame's own delay, following the area's play
// state (0 playing, 1 paused, 2 rewound to its first frame) until the thread is
// told to stop. The image and the document units show their single pictures so.
class ZONEKIT_EXPORT HPicturePlayer
{
public:
    // What the player needs of its area.
    struct Area {
        std::function<void(const QImage &)> upload;
        std::function<int()> playState;
        // False once the texture thread is told to stop.
        std::function<bool()> goesOn;
        std::function<void(int milliseconds)> wait;
    };

    // Uploads to the unit's texture, follows its state record and its texture
    // thread's exit flag, waits in a wait that the thread's stop ends, and
    // reports to the unit whether Show's picture can be shown.
    explicit HPicturePlayer(IHD3DAreaUnitBase &unit);
    explicit HPicturePlayer(Area area);

    // A stored picture path as a file path: without its double quotes.
    static QString PathOf(QString stored);
    // Ends in ".gif" in any letter case: "a.GIF" is a GIF, "a.gif.png" is not.
    static bool IsGif(const QString &path);
    // The sizes at which a picture of that size is decoded, in order, each tried
    // when the one before gave nothing: the size itself, or its fit into
    // 3840 x 3840 when larger, then fits into a halved limit while the limit stays
    // at 1024 or more and the smaller side at 8 or more.
    static QList<QSize> DecodeSizes(QSize size);
    // The picture decoded at the first of its DecodeSizes that reads; null when
    // none does or the file tells no size.
    static QImage DecodeStill(const QString &path);

    // Nothing for an empty path, else the GIF loop or the still picture, after
    // reporting whether the file is there and can be read. A picture that cannot
    // be read uploads nothing: the area keeps what it showed.
    void Show(const QString &path);
    // Uploads the still picture once; an unreadable picture uploads nothing.
    void ShowStill(const QString &path);
    // Plays the GIF until goesOn() turns false; a file without frames, or that
    // cannot be read, plays nothing. A GIF of one frame is uploaded once.
    void PlayGif(const QString &path);

private:
    void Report(HSourceState sourceState, const QString &path);
    void Play(QMovie &movie);

    Area area;
    // Whether the picture Show was given can be shown; empty unless on a unit.
    std::function<void(HSourceState, const QString &path)> report;
};

} // namespace Lumo
