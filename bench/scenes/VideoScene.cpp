/*
 * Generates eight NV12 frames whose pattern shifts with the frame index, and two turned picture
 * areas to lie over them.
 */
#include "VideoScene.h"

#include <cmath>

namespace {

// A moving colour field: smooth luma ramps and slowly turning chroma.
QByteArray VideoFrame(int width, int height, int index)
{
    // A full plane of luma and a half-height plane of chroma: 1920 x 1080 takes 3110400 bytes.
    QByteArray frame(width * height * 3 / 2, Qt::Uninitialized);
    uint8_t *luma = reinterpret_cast<uint8_t *>(frame.data());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            luma[y * width + x] = uint8_t(16 + ((x + y / 2 + index * 24) % 440) / 2);
    // Half as many Cb Cr pairs at two bytes each fill a row of `width` bytes, so both planes share
    // one stride. Luma stays within 16 to 235, chroma within 80 to 176.
    uint8_t *chroma = luma + width * height;
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width / 2; ++x) {
            const double phase = (x + y + index * 12) * 0.01;
            chroma[y * width + 2 * x] = uint8_t(128 + std::lround(48 * std::cos(phase)));
            chroma[y * width + 2 * x + 1] = uint8_t(128 + std::lround(48 * std::sin(phase * 0.7)));
        }
    return frame;
}

} // namespace

VideoScene VideoScene::make()
{
    VideoScene scene;
    for (int i = 0; i < 8; ++i)
        scene.frames.append(VideoFrame(scene.width, scene.height, i));
    scene.areas.append(SceneArea::rotated(QPointF(500, 330), 15, ScenePicture(640, 360, 1)));
    scene.areas.append(SceneArea::rotated(QPointF(1420, 750), -10, ScenePicture(640, 360, 2)));
    return scene;
}
