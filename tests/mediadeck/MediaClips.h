#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// Short clips made with the ffmpeg program from its test sources, once per
// process, in the test's temporary folder.
namespace MediaClips {

// A testsrc picture with a sine tone, H.264 at 25 frames a second, in MP4.
// pixelFormat picks how the pictures are stored (yuv420p, yuv444p, ...).
QString Testsrc(int width, int height, double seconds, const QString &pixelFormat = "yuv420p",
                const QString &fileName = QString());
// A still picture made by the ffmpeg program's filters (a lavfi source, such as
// "smptebars=size=320x240"), one second of it as 8-bit 4:2:0 H.264 in MP4,
// encoded with the further arguments (colour tags), then copied into its file
// with the marking arguments (a rotation's tag) when given; made once under the name.
QString Still(const QString &name, const QString &source, const QStringList &encoding,
              const QStringList &marking = QStringList());
// The clip's first picture as the ffmpeg program shows it (turned upright),
// through the filters when given; null when it fails.
QImage FirstPicture(const QString &clip, const QString &filters = QString());
// Colour bars (smptebars) of one colour encoding a file may be tagged with,
// and the picture the ffmpeg program shows of it.
struct TaggedBars {
    QString name;
    QString clip; // empty when it could not be made
    QSize size;
    QImage shown; // null when it could not be decoded
};
// BT.601 and BT.709 in limited and full range, and untagged in SD and HD
// (shown as a player takes them: by their size, as BT.601 and as BT.709).
QList<TaggedBars> TaggedColourBars();
// How far a picture we draw may be from the ffmpeg program's, per channel: our
// conversions round apart from its own by a step or two.
constexpr int kShownTolerance = 6;
// A Matroska clip of 64x48 whose header promises `seconds` of pictures, cut
// before its first cluster of pictures; made once.
QString HeaderOnly(double seconds);
// An MPEG-TS stream of 64x48 pictures from two runs of the x264 encoder at its
// default key frame spacing (one every 250 pictures), the second stamped
// `gapSeconds` after the first one's end, as an encoder that stops a while and
// starts again sends; sent at its pace, it falls silent for the gap. Made once.
QString GappedStream(double beforeSeconds, double gapSeconds, double afterSeconds);
// Runs the ffmpeg program with the arguments; false when it fails.
bool RunFfmpeg(const QStringList &arguments);
// Writes bytes of a fixed noise over the whole file in place, as an operator
// overwriting a clip that plays does; false when they were not all written.
bool Garble(const QString &path);
// Copies of a Testsrc clip broken off as a failed copy leaves them, at `path`:
// an MKV of its header alone (up to its first cluster of pictures), and an MP4
// of its first half (its index, written last, missing); empty when not written.
QString HeaderOnlyMkv(const QString &path);
QString TruncatedMp4(const QString &path);

} // namespace MediaClips
