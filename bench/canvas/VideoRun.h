#pragma once

#include <QString>

#include <functional>

namespace Lumo {
class IHD3DAreaUnit;
}

// The canvas's scene with a video area beside it: a 1080p H.264 clip at 25 fps,
// made at run time, played through Mediadeck's player while the canvas draws at
// 20 fps; then the ffmpeg program decodes the same clip to null on the same cores.
namespace VideoRun {

constexpr int ClipSeconds = 10;

// addArea makes the video area of a resource file on the canvas; frame draws one
// canvas frame at a monotonic time in ns. Prints the figures; false on a failure.
bool Run(const std::function<Lumo::IHD3DAreaUnit *(const QString &lmpr)> &addArea,
         const std::function<void(qint64 nowNs)> &frame);

} // namespace VideoRun
