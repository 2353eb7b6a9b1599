// Media information of pictures, a clip made by the ffmpeg program and a missing file.
#include "TestEnvironment.h"

#include "HFfmpegHelper.h"

#include <QDir>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

QString TempFile(const QString &name)
{
    return QDir(TestEnvironment::TempRoot()).filePath(name);
}

} // namespace

TEST(HFfmpegHelper, PictureGivesItsSizeAndACodec)
{
    QImage picture(320, 200, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    const QString file = TempFile("probe.png");
    ASSERT_TRUE(picture.save(file));
    const Lumo::MediaInfo info = Lumo::HFfmpegHelper::GetMediaInfo(file);
    EXPECT_EQ(info.width, 320);
    EXPECT_EQ(info.height, 200);
    EXPECT_FALSE(info.codec.isEmpty());
}

TEST(HFfmpegHelper, OneSecondClipGivesItsSizeAndDuration)
{
    const QString clip = TempFile("second.mp4");
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=duration=1:size=160x120:rate=25",
                            "-c:v", "mpeg4", clip});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000));
    ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
    const Lumo::MediaInfo info = Lumo::HFfmpegHelper::GetMediaInfo(clip);
    EXPECT_EQ(info.codec, "mpeg4");
    EXPECT_EQ(info.width, 160);
    EXPECT_EQ(info.height, 120);
    EXPECT_NEAR(info.duration, 1000, 100);
}

TEST(HFfmpegHelper, FilesItCannotReadGiveNothing)
{
    const QString text = TempFile("notes.txt");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain words, no pictures");
    file.close();
    for (const QString &path : {TempFile("missing.mp4"), text}) {
        SCOPED_TRACE(path.toStdString());
        const Lumo::MediaInfo info = Lumo::HFfmpegHelper::GetMediaInfo(path);
        EXPECT_TRUE(info.codec.isEmpty());
        EXPECT_EQ(info.width, 0);
        EXPECT_EQ(info.height, 0);
    }
}

TEST(HFfmpegHelper, ProtocolsOutsideTheWhitelistAreRefused)
{
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    const QString file = TempFile("refused.png");
    ASSERT_TRUE(picture.save(file));
    ASSERT_EQ(Lumo::HFfmpegHelper::GetMediaInfo(file).width, 32);
    for (const QString &source : {"concat:" + file, "subfile,,start,0,end,0,,:" + file}) {
        SCOPED_TRACE(source.toStdString());
        const Lumo::MediaInfo info = Lumo::HFfmpegHelper::GetMediaInfo(source);
        EXPECT_TRUE(info.codec.isEmpty());
        EXPECT_EQ(info.width, 0);
    }
}
