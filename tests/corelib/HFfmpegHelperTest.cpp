// Media information of pictures, a clip made by the ffmpeg program, a missing
// file and network hosts that refuse or never answer.
#include "SilentListener.h"
#include "TestEnvironment.h"

#include "HFfmpegHelper.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

QString TempFile(const QString &name)
{
    return QDir(TestEnvironment::TempRoot()).filePath(name);
}

// A loopback port nothing listens on.
quint16 ClosedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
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

TEST(HFfmpegHelper, AHostThatNeverAnswersEndsTheProbeAtItsDeadline)
{
    SilentListener silent;
    ASSERT_NE(silent.Port(), 0);
    const int threadsBefore = ProcessThreadCount();
    for (const QString &scheme : {"rtsp", "http"}) {
        SCOPED_TRACE(scheme.toStdString());
        const Lumo::MediaInfo info = Lumo::HFfmpegHelper::GetMediaInfo(silent.Url(scheme), 300);
        EXPECT_TRUE(info.timedOut);
        EXPECT_TRUE(info.codec.isEmpty());
        EXPECT_EQ(info.width, 0);
    }
    EXPECT_EQ(ProcessThreadCount(), threadsBefore) << "the probe leaves no thread behind";
}

TEST(HFfmpegHelper, ASourceThatAnswersIsNoTimeOut)
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    const QString file = TempFile("answers.png");
    ASSERT_TRUE(picture.save(file));
    for (const QString &source : {file, TempFile("absent.mp4"), "rtsp://127.0.0.1:" + QString::number(ClosedPort())}) {
        SCOPED_TRACE(source.toStdString());
        EXPECT_FALSE(Lumo::HFfmpegHelper::GetMediaInfo(source, 300).timedOut);
    }
}

// Every log file of the run, read after probes of addresses with user-info
// that failed both ways: refused at once and never answered.
TEST(HFfmpegHelper, NoLogLineNamesThePasswordOfAnAddress)
{
    SilentListener silent;
    const QString closed = QString::number(ClosedPort());
    const QString refused = "rtsp://viewer:Secr3tWord@127.0.0.1:" + closed + "/live";
    EXPECT_TRUE(Lumo::HFfmpegHelper::GetMediaInfo(refused, 300).codec.isEmpty());
    EXPECT_TRUE(Lumo::HFfmpegHelper::GetMediaInfo(silent.Url("rtsp", "viewer:Secr3tWord"), 300).timedOut);

    const QString logs = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/logs";
    QString written;
    QDirIterator files(logs, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_FALSE(text.contains("Secr3tWord")) << file.fileName().toStdString();
        written += text;
    }
    EXPECT_TRUE(written.contains("rtsp://***@127.0.0.1:" + closed + "/live"));
    EXPECT_TRUE(written.contains("rtsp://***@127.0.0.1:" + QString::number(silent.Port()) + "/live"));
}
