#pragma once

#include "SceneArea.h"

#include <QByteArray>
#include <QVector>

// The scene of a playing video area: a full-screen NV12 picture that changes
// every frame under two rotated, partly transparent picture areas.
struct VideoScene {
    static VideoScene make();

    int width = 1920;
    int height = 1080;
    double opacity = 0.8;
    // Decoded frames shown in turn: NV12, limited range, the Y rows then the
    // interleaved Cb Cr rows, `width` bytes a row.
    QVector<QByteArray> frames;
    QVector<SceneArea> areas;
};
