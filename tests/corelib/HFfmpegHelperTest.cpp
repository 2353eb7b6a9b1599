// Media information of pictures, a clip made by the ffmpeg program, a missing
// file, network hosts that refuse or never answer, and a source whose first
// read outlasts the deadline.
#include "SilentListener.h"
#include "TestEnvironment.h"
#include "TestPatience.h"
#include "ThreadProbe.h"

#include "HFfmpegHelper.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A one-second clip of the given container made by the ffmpeg program.
QByteArray MakeClip(const QString &name, const QString &format)
{
    const QString clip = TempFile(name);
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=duration=1:size=160x120:rate=25",
                            "-c:v", "mpeg4", "-f", format, clip});
    if (!ffmpeg.waitForFinished(TestPatience::EffectMs) || ffmpeg.exitCode() != 0)
        return QByteArray();
    QFile file(clip);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A named pipe whose writer hands its bytes over only once the reader waits in
// its first read and the probe's deadline has passed, as a slow disk or share
// does on its first read. The deadline is the probe's stop flag, which the
// probe takes as its deadline: the writer sets it, then writes.
class SlowFirstRead
{
public:
    SlowFirstRead(const QString &name, const QByteArray &bytes, std::atomic<bool> &deadlinePassed)
        : path(QFile::encodeName(TempFile(name))), reader(ThreadProbe::CurrentThreadId())
    {
        ok = mkfifo(path.constData(), 0600) == 0;
        if (ok)
            writer = std::thread([this, bytes, &deadlinePassed] { Write(bytes, deadlinePassed); });
    }
    ~SlowFirstRead()
    {
        // A reader that never came would leave the writer in its open.
        const int unblock = open(path.constData(), O_RDONLY | O_NONBLOCK);
        if (writer.joinable())
            writer.join();
        if (unblock >= 0)
            close(unblock);
        unlink(path.constData());
    }
    bool Made() const { return ok; }
    QString Path() const { return QFile::decodeName(path); }

private:
    void Write(const QByteArray &bytes, std::atomic<bool> &deadlinePassed)
    {
        const int fd = open(path.constData(), O_WRONLY);
        if (fd < 0)
            return;
        ThreadProbe::WaitUntilReading(reader);
        deadlinePassed = true;
        // Less than the pipe holds: the write never waits for the reader.
        [[maybe_unused]] const ssize_t written = write(fd, bytes.constData(), size_t(bytes.size()));
        close(fd);
    }

    QByteArray path;
    pid_t reader;
    bool ok = false;
    std::thread writer;
};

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
    ASSERT_TRUE(ffmpeg.waitForFinished(TestPatience::EffectMs));
    ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
    const Lumo::MediaInfo info = Lumo::HFfmpegHelper::GetMediaInfo(clip);
    EXPECT_EQ(info.codec, "mpeg4");
    EXPECT_EQ(info.width, 160);
    EXPECT_EQ(info.height, 120);
    EXPECT_NEAR(info.duration, 1000, 100);
}

// A phone stores its portrait video wide and marks it to be turned: its size is the one shown.
TEST(HFfmpegHelper, AClipMarkedToBeTurnedGivesTheSizeItIsShownAt)
{
    struct Case {
        int rotate;
        int width, height;
    };
    const Case cases[] = {{0, 160, 120}, {90, 120, 160}, {180, 160, 120}, {270, 120, 160}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rotate);
        const QString plain = TempFile(QString("unturned-%1.mp4").arg(c.rotate));
        const QString clip = TempFile(QString("turned-%1.mp4").arg(c.rotate));
        // The tag is written as the file is copied: an encoding drops it.
        const QStringList steps[] = {
            {"-f", "lavfi", "-i", "testsrc=duration=1:size=160x120:rate=25", "-c:v", "mpeg4", plain},
            {"-i", plain, "-c", "copy", "-metadata:s:v:0", QString("rotate=%1").arg(c.rotate), clip}};
        for (const QStringList &step : steps) {
            QProcess ffmpeg;
            ffmpeg.start("ffmpeg", QStringList{"-v", "error", "-y"} + step);
            ASSERT_TRUE(ffmpeg.waitForFinished(TestPatience::EffectMs));
            ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
        }
        const Lumo::MediaInfo info = Lumo::HFfmpegHelper::GetMediaInfo(clip);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
    }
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
    for (const QString scheme : {"rtsp", "http"}) {
        SCOPED_TRACE(scheme.toStdString());
        const Lumo::MediaInfo info = Lumo::HFfmpegHelper::GetMediaInfo(silent.Url(scheme), 300);
        EXPECT_TRUE(info.timedOut);
        EXPECT_TRUE(info.codec.isEmpty());
        EXPECT_EQ(info.width, 0);
    }
    EXPECT_EQ(ProcessThreadCount(), threadsBefore) << "the probe leaves no thread behind";
}

// A caller that stops waiting ends the probe as the deadline would, long
// before that deadline.
TEST(HFfmpegHelper, AStopFlagEndsTheProbeAsItsDeadlineWould)
{
    SilentListener silent;
    const std::atomic<bool> stop{true};
    const Lumo::MediaInfo info = Lumo::HFfmpegHelper::GetMediaInfo(silent.Url("rtsp"), 600000, &stop);
    EXPECT_TRUE(info.timedOut);
    EXPECT_TRUE(info.codec.isEmpty());
}

TEST(HFfmpegHelper, ASourceThatAnswersIsNoTimeOut)
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    const QString file = TempFile("answers.png");
    ASSERT_TRUE(picture.save(file));
    for (const QString &source : {file, TempFile("absent.mp4"), "rtsp://127.0.0.1:" + QString::number(ClosedPort())}) {
        SCOPED_TRACE(source.toStdString());
        EXPECT_FALSE(Lumo::HFfmpegHelper::GetMediaInfo(source, TestPatience::EffectMs).timedOut);
    }
}

// The first read returns only after the deadline: what the header gave is no
// full answer, since the stream analysis after it was broken off at once.
TEST(HFfmpegHelper, AnAnalysisCutByTheDeadlineIsATimeOut)
{
    const QByteArray clip = MakeClip("cut.ts", "mpegts");
    ASSERT_FALSE(clip.isEmpty());
    std::atomic<bool> deadlinePassed{false};
    SlowFirstRead source("cut-fifo.ts", clip.left(16 * 1024), deadlinePassed);
    ASSERT_TRUE(source.Made());
    // The time-out outlasts the test's: only the flag the writer sets ends the probe.
    const Lumo::MediaInfo info = Lumo::HFfmpegHelper::GetMediaInfo(source.Path(), 600000, &deadlinePassed);
    EXPECT_TRUE(info.timedOut) << "codec " << info.codec.toStdString() << ", " << info.width << " x " << info.height;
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
