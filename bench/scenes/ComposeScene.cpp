/*
 * Builds a fixed scene of a background and eight turned pictures, and offers the scene's colour
 * adjustment as a per-pixel pass on the processor.
 */
#include "ComposeScene.h"

#include <algorithm>

ComposeScene ComposeScene::make()
{
    ComposeScene scene;
    scene.background = ScenePicture(scene.width, scene.height, 0).convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 8; ++i) {
        // Four columns and two rows: i = 5 is column 1, row 1, centred at (730, 780).
        const QPointF centre(260 + (i % 4) * 470, 300 + (i / 4) * 480);
        scene.areas.append(SceneArea::rotated(centre, scene.angleDegrees, ScenePicture(640, 360, i + 1)));
    }
    return scene;
}

QImage ComposeScene::adjusted(const QImage &picture) const
{
    auto clamp = [](double c) { return std::min(1.0, std::max(0.0, c)); };
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            double c[3] = {qRed(row[x]) / 255.0, qGreen(row[x]) / 255.0, qBlue(row[x]) / 255.0};
            // Contrast turns about mid-grey: with 1.1 for both factors, 0.5 becomes (0.55 - 0.5) *
            // 1.1 + 0.5 = 0.555.
            for (double &v : c)
                v = clamp((v * luminance - 0.5) * contrast + 0.5);
            // Taken from the adjusted channels, so a grey pixel stays grey at any saturation.
            const double luma = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
            int byte[3];
            for (int k = 0; k < 3; ++k)
                byte[k] = int(clamp(luma + (c[k] - luma) * saturation) * 255 + 0.5);
            row[x] = qRgba(byte[0], byte[1], byte[2], qAlpha(row[x]));
        }
    }
    return out;
}
