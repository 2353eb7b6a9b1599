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
    ffmpeg.start("ffmpeg", QStringList{"-v", "error", "-y"} + arguments);
    return ffmpeg.waitForFinished(TestPatience::EffectMs) && ffmpeg.exitStatus() == QProcess::NormalExit
           && ffmpeg.exitCode() == 0;
}

QString Testsrc(int width, int height, double seconds, const QString &pixelFormat, const QString &fileName)
{
    const QString size = QString("%1x%2").arg(width).arg(height);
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

bool Garble(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray noise(int(file.size()), '\0');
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

} // namespace

QString HeaderOnlyMkv(const QString &path)
{
    const QString mkv = TestEnvironment::TempRoot() + "/clips/whole.mkv";
    const QString source = Testsrc(320, 240, 1.0);
    if (source.isEmpty() || (!QFile::exists(mkv) && !RunFfmpeg({"-i", source, "-c", "copy", mkv})))
        return QString();
    const QByteArray whole = BytesOf(mkv);
    const int cluster = whole.indexOf(QByteArray("\x1f\x43\xb6\x75", 4));
    return cluster > 0 ? WrittenPart(path, whole.left(cluster)) : QString();
}

QString TruncatedMp4(const QString &path)
{
    const QByteArray whole = BytesOf(Testsrc(320, 240, 1.0));
    return whole.isEmpty() ? QString() : WrittenPart(path, whole.left(whole.size() / 2));
}

} // namespace MediaClips
