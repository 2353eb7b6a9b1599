#pragma once

#include <QString>
#include <QStringList>

// Short clips made with the ffmpeg program from its test sources, once per
// process, in the test's temporary folder.
namespace MediaClips {

// A testsrc picture with a sine tone, H.264 at 25 frames a second, in MP4.
// pixelFormat picks how the pictures are stored (yuv420p, yuv444p, ...).
QString Testsrc(int width, int height, double seconds, const QString &pixelFormat = "yuv420p",
                const QString &fileName = QString());
// Runs the ffmpeg program with the arguments; false when it fails.
bool RunFfmpeg(const QStringList &arguments);

} // namespace MediaClips
