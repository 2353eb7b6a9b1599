/*
 * Makes test clips and pictures by running the ffmpeg program, and breaks some clips on purpose by
 * cutting or overwriting bytes. Testsrc, Still, HeaderOnly and GappedStream return a file that
 * already lies in the clips folder under the test's temporary root, so a name must stand for one
 * set of parameters. Failure travels as an empty path, a null picture or false. TaggedColourBars
 * builds on Still and FirstPicture; the header-only and truncated copies start from Testsrc.
 */
#include "MediaClips.h"

#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

namespace MediaClips {

bool RunFfmpeg(const QStringList &arguments)
{
    QProcess ffmpeg;
    // Without -y ffmpeg would not simply overwrite an output that exists, as it must when
    // FirstPicture runs again on a clip.
    ffmpeg.start("ffmpeg", QStringList{"-v", "error", "-y"} + arguments);
    return ffmpeg.waitForFinished(TestPatience::EffectMs) && ffmpeg.exitStatus() == QProcess::NormalExit
           && ffmpeg.exitCode() == 0;
}

QString Testsrc(int width, int height, double seconds, const QString &pixelFormat, const QString &fileName)
{
    const QString size = QString("%1x%2").arg(width).arg(height);
    // 320x240 for 1.0 second in yuv420p gives testsrc-320x240-1-yuv420p.mp4. A given fileName is
    // used as it is, so the caller has to keep it to one set of parameters; its ending also picks
    // the container.
    const QString name = fileName.isEmpty() ? QString("testsrc-%1-%2-%3.mp4").arg(size).arg(seconds).arg(pixelFormat)
                                            : fileName;
    const QString folder = TestEnvironment::TempRoot() + "/clips";
    QDir().mkpath(folder);
    const QString path = folder + "/" + name;
    if (QFile::exists(path))
        return path;
    const QString length = QString::number(seconds);
    const bool made = RunFfmpeg({"-f", "lavfi", "-i", QString("testsrc=size=%1:rate=25:duration=%2").arg(size, length),
                                 "-f", "lavfi", "-i", QString("sine=frequency=440:duration=%1").arg(length), "-c:v",
                                 "libx264", "-preset", "ultrafast", "-pix_fmt", pixelFormat, "-c:a", "aac", path});
    return made ? path : QString();
}

QString Still(const QString &name, const QString &source, const QStringList &encoding, const QStringList &marking)
{
    const QString folder = TestEnvironment::TempRoot() + "/clips";
    QDir().mkpath(folder);
    const QString path = folder + "/" + name + ".mp4";
    if (QFile::exists(path))
        return path;
    // With marking arguments the encode goes to a file of its own, and a stream copy then writes
    // the final one with the marks, leaving the encoded pictures as they are.
    const QString encoded = marking.isEmpty() ? path : folder + "/" + name + "-unmarked.mp4";
    bool made = RunFfmpeg(QStringList{"-f", "lavfi", "-i", source, "-t", "1", "-r", "25", "-c:v", "libx264", "-preset",
                                      "ultrafast", "-pix_fmt", "yuv420p"}
                          + encoding + QStringList{encoded});
    if (made && !marking.isEmpty())
        made = RunFfmpeg(QStringList{"-i", encoded, "-c", "copy"} + marking + QStringList{path});
    return made ? path : QString();
}

QImage FirstPicture(const QString &clip, const QString &filters)
{
    // The filters' hash keeps pictures of one clip under different filters in separate files.
    const QString picture = clip + (filters.isEmpty() ? QString() : "-" + QString::number(qHash(filters))) + ".png";
    QStringList arguments{"-i", clip, "-frames:v", "1"};
    if (!filters.isEmpty())
        arguments << "-vf" << filters;
    return RunFfmpeg(arguments + QStringList{picture}) ? QImage(picture) : QImage();
}

QList<TaggedBars> TaggedColourBars()
{
    struct Kind {
        const char *name;
        QSize size;
        QStringList tags;
        QString shownAs; // filters that tell the ffmpeg program what the file is, where it does not take it so
    };
    const QStringList bt601{"-colorspace", "smpte170m", "-color_primaries", "smpte170m", "-color_trc", "smpte170m"};
    const QStringList bt709{"-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709"};
    const QStringList limited{"-color_range", "tv"}, full{"-color_range", "pc"};
    const Kind kinds[] = {
        {"BT.601, limited range", QSize(320, 240), bt601 + limited, {}},
        {"BT.601, full range", QSize(320, 240), bt601 + full, {}},
        {"BT.709, limited range", QSize(320, 240), bt709 + limited, {}},
        {"BT.709, full range", QSize(320, 240), bt709 + full, "scale=in_range=full:in_color_matrix=bt709"},
        {"untagged SD, as BT.601", QSize(320, 240), {}, {}},
        {"untagged HD, as BT.709", QSize(1280, 720), {}, "scale=in_color_matrix=bt709"},
    };
    QList<TaggedBars> bars;
    for (const Kind &kind : kinds) {
        const QString size = QString("%1x%2").arg(kind.size.width()).arg(kind.size.height());
        // The joined tags go into the name, so that Still does not return one encoding's clip for
        // another of the same size; the untagged one at 320x240 has nothing after the size.
        const QString clip = Still("bars-" + size + "-" + kind.tags.join(""), "smptebars=size=" + size, kind.tags);
        bars.append({kind.name, clip, kind.size, clip.isEmpty() ? QImage() : FirstPicture(clip, kind.shownAs)});
    }
    return bars;
}

bool Garble(const QString &path)
{
    // ReadWrite keeps the file's length, where WriteOnly would cut it to nothing first, so a
    // player that has it open meets the noise in place.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray noise(int(file.size()), '\0');
    // The fixed seed gives the same noise in every run.
    QRandomGenerator generator(146);
    for (char &byte : noise)
        byte = char(generator.generate());
    return file.write(noise) == noise.size() && file.flush();
}

namespace {

QString WrittenPart(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() ? path : QString();
}

QByteArray BytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Matroska file's header alone, up to its first cluster (which holds the pictures).
QString HeaderOf(const QString &mkv, const QString &path)
{
    const QByteArray whole = BytesOf(mkv);
    const int cluster = whole.indexOf(QByteArray("\x1f\x43\xb6\x75", 4));
    // No cluster found (-1) and a cluster at the very start (0) both leave no header to write, so
    // the result is empty.
    return cluster > 0 ? WrittenPart(path, whole.left(cluster)) : QString();
}

} // namespace

QString HeaderOnly(double seconds)
{
    // The .mkv ending makes ffmpeg write Matroska directly. Each length has its own whole file,
    // such as whole-2.5.mkv for 2.5 seconds.
    const QString whole = Testsrc(64, 48, seconds, "yuv420p", QString("whole-%1.mkv").arg(seconds));
    const QString path = TestEnvironment::TempRoot() + QString("/clips/header-only-%1.mkv").arg(seconds);
    if (whole.isEmpty())
        return QString();
    return QFile::exists(path) ? path : HeaderOf(whole, path);
}

QString HeaderOnlyMkv(const QString &path)
{
    const QString mkv = TestEnvironment::TempRoot() + "/clips/whole.mkv";
    const QString source = Testsrc(320, 240, 1.0);
    // Testsrc runs first because it makes the clips folder the MKV goes into. The MKV is kept
    // between calls, while the cut copy is written anew to the caller's path.
    if (source.isEmpty() || (!QFile::exists(mkv) && !RunFfmpeg({"-i", source, "-c", "copy", mkv})))
        return QString();
    return HeaderOf(mkv, path);
}

QString TruncatedMp4(const QString &path)
{
    const QByteArray whole = BytesOf(Testsrc(320, 240, 1.0));
    return whole.isEmpty() ? QString() : WrittenPart(path, whole.left(whole.size() / 2));
}

QString GappedStream(double beforeSeconds, double gapSeconds, double afterSeconds)
{
    const QString folder = TestEnvironment::TempRoot() + "/clips";
    const QString name = QString("gapped-%1-%2-%3").arg(beforeSeconds).arg(gapSeconds).arg(afterSeconds);
    const QString path = folder + "/" + name + ".ts";
    if (QFile::exists(path))
        return path;
    QDir().mkpath(folder);
    auto encoded = [&](const QString &part, double seconds, double offsetSeconds) {
        return RunFfmpeg({"-f", "lavfi", "-i", QString("testsrc=size=64x48:rate=25:duration=%1").arg(seconds), "-c:v",
                          "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-output_ts_offset",
                          QString::number(offsetSeconds), "-f", "mpegts", part});
    };
    const QString before = folder + "/" + name + "-before.ts";
    const QString after = folder + "/" + name + "-after.ts";
    // For 2, 3 and 2 seconds the second run is offset by 2 + 3 = 5, which leaves 3 seconds without
    // pictures after the first.
    if (!encoded(before, beforeSeconds, 0) || !encoded(after, afterSeconds, beforeSeconds + gapSeconds))
        return QString();
    const QByteArray first = BytesOf(before);
    const QByteArray second = BytesOf(after);
    if (first.isEmpty() || second.isEmpty())
        return QString();
    // MPEG-TS has no index or overall header, so two streams can be joined byte by byte.
    return WrittenPart(path, first + second);
}

} // namespace MediaClips
