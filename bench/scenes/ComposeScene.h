#pragma once

#include "SceneArea.h"

#include <QImage>
#include <QVector>

// The scene of the compose benchmark: a full-screen background picture and
// eight rotated, partly transparent areas with colour adjustments.
struct ComposeScene {
    static ComposeScene make();

    // The picture with the scene's colour adjustments applied once, for the
    // peers that cannot adjust per draw.
    QImage adjusted(const QImage &picture) const;

    int width = 1920;
    int height = 1080;
    double angleDegrees = 15;
    double opacity = 0.8;
    float luminance = 1.1f, saturation = 1.2f, contrast = 1.1f;
    QImage background; // Format_RGB32
    QVector<SceneArea> areas;
};
