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

QString HeaderOnly(double seconds)
{
    const QString whole = Testsrc(64, 48, seconds, "yuv420p", QString("whole-%1.mkv").arg(seconds));
    const QString path = TestEnvironment::TempRoot() + QString("/clips/header-only-%1.mkv").arg(seconds);
    if (whole.isEmpty() || QFile::exists(path))
        return whole.isEmpty() ? QString() : path;
    QFile source(whole);
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = source.readAll();
    // The Matroska element id of a cluster, which holds the pictures.
    const int cluster = bytes.indexOf(QByteArray::fromHex("1F43B675"));
    QFile cut(path);
    if (cluster < 0 || !cut.open(QIODevice::WriteOnly) || cut.write(bytes.left(cluster + 16)) != cluster + 16) {
        cut.remove();
        return QString();
    }
    return path;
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

} // namespace MediaClips
