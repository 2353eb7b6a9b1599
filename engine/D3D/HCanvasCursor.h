#pragma once

#include "StagecoreGlobal.h"

#include <QCursor>
#include <QImage>
#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace Lumo {

// A canvas's pointer cursor: the move, resize and rotate images of the
// application folder turned to a handle's direction, or the system shapes that
// stand for them, handed to whoever shows the canvas (its surface widget).
class STAGECORE_EXPORT HCanvasCursor
{
public:
    // Reads "images/Cursor/..." of applicationFolder; an image that does not
    // load is left out and its mode falls back to the system shape.
    explicit HCanvasCursor(const QString &applicationFolder);

    void SetSetter(std::function<void(const QCursor &)> setter);
    // Mode 1 move, 2 resize, 3 rotate, anything else the arrow; angle in degrees.
    // Always true.
    bool Update(int mode, float angle);
    void Apply(const QCursor &cursor);
    // Keyed by mode.
    const std::map<int, QImage> &Images() const { return images; }

private:
    std::map<int, QImage> images;
    // The last cursor built from an image.
    std::unique_ptr<QCursor> custom;
    std::function<void(const QCursor &)> setter;
};

} // namespace Lumo
