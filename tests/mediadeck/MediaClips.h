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
// A Matroska clip of 64x48 whose header promises `seconds` of pictures, cut a
// few bytes into its first cluster, before any picture.
QString HeaderOnly(double seconds);
// Runs the ffmpeg program with the arguments; false when it fails.
bool RunFfmpeg(const QStringList &arguments);
// Writes bytes of a fixed noise over the whole file in place, as an operator
// overwriting a clip that plays does; false when they were not all written.
bool Garble(const QString &path);

} // namespace MediaClips
