#pragma once

#include "StagecoreGlobal.h"

#include <QCursor>
#include <QImage>

#include <array>
#include <cstdint>

namespace Lumo {

// The canvas's pointer cursors: the move, resize and rotate images turned to a
// direction, or the system shape that stands for them.
class STAGECORE_EXPORT HAreaCursor
{
public:
    // 32 x 32 monochrome masks, one bit a pixel, rows of 4 bytes, the leftmost
    // pixel in the highest bit. AND 1 keeps the screen; where it is 0, XOR 1 is
    // white and XOR 0 black.
    struct Masks {
        std::array<std::uint8_t, 128> andMask;
        std::array<std::uint8_t, 128> xorMask;
    };

    // Modes: 1 move, 2 resize, 3 rotate, anything else the arrow.
    enum Mode { Move = 1, Resize = 2, Rotate = 3 };

    // The angle in [0, 360).
    static float NormalisedAngle(float angle);
    // The system shape for a mode; a resize takes the sizing shape of the angle's sector.
    static Qt::CursorShape SystemShape(int mode, float angle);
    // The image (which points at 45 degrees) turned to angle, as masks.
    static Masks BuildMasks(const QImage &image, float angle);
    // The cursor of BuildMasks with its hotspot in the middle.
    static QCursor BuildRotatedCursor(const QImage &image, float angle);
};

} // namespace Lumo
