#pragma once

#include <QByteArray>
#include <QString>

// What the media benchmarks share: a 1080p H.264 clip made by the ffmpeg
// program, two cores for the run, and the ffmpeg program's own decoding of the
// clip as the peer figure.
namespace MediaRun {

// A seconds-long 1920x1080 H.264 clip at 25 fps (libx264, testsrc2); false when ffmpeg fails.
bool MakeClip(const QString &path, int seconds);

// Cores 0 and 1 for this thread and every thread and program started after it
// (taskset -c 0,1).
bool KeepToTwoCores();

// Processor time of this process's threads of that name.
double ThreadsCpuMs(const QByteArray &name);

struct Peer {
    double wallMs = 0;
    double cpuMs = 0;
};
// The ffmpeg program decoding the clip to nothing, as fast as it can.
Peer DecodeWithFfmpeg(const QString &clip);

} // namespace MediaRun
