// The player's sound on a sound server of the test's own: the sound leads the
// pictures' clock, so where the beeps of a clip fall in what the server played
// tells the speed it played at, measured by the server's samples.
#include "FrameRecorder.h"
#include "MediaClips.h"
#include "SoundServer.h"
#include "TestEnvironment.h"

#include "Reelrunner.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr double ClipSeconds = 2.0;
constexpr int FramesAPass = 50; // at 25 frames a second

// A clip of ClipSeconds with a beep of 50 ms a second, from firstBeep seconds on, made once.
QString BeepingClip(const QString &name, double firstBeep, const QStringList &encoding)
{
    const QString folder = TestEnvironment::TempRoot() + "/clips";
    const QString path = folder + "/" + name;
    if (QFile::exists(path))
        return path;
    const QString length = QString::number(ClipSeconds);
    const bool made = QDir().mkpath(folder)
                      && MediaClips::RunFfmpeg(
                          QStringList{"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=" + length, "-f",
                                      "lavfi", "-i",
                                      "aevalsrc='if(lt(mod(t+" + QString::number(1.0 - firstBeep)
                                          + ",1),0.05),0.5*sin(2*PI*1000*t),0)':s=48000:d=" + length}
                          + encoding + QStringList{path});
    return made ? path : QString();
}

// Where the beeps start in the recording, in samples.
std::vector<long> BeepStarts(const std::vector<qint16> &samples)
{
    constexpr int Loud = 1500; // a beep at the player's volume of 50 peaks near 8000
    constexpr long Apart = SoundServer::Rate / 2;
    std::vector<long> starts;
    for (long i = 0; i < long(samples.size()); ++i) {
        if (std::abs(samples[size_t(i)]) > Loud) {
            starts.push_back(i);
            i += Apart;
        }
    }
    return starts;
}

class ReelrunnerSoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString reason;
        if (!server.Start(&reason))
            GTEST_SKIP() << "no sound server of the test's own: " << reason.toStdString();
    }

    SoundServer server;
};

} // namespace

TEST_F(ReelrunnerSoundTest, EveryCodecPlaysItsSoundAtItsSpeedAndLoopsWithoutAGap)
{
    struct Case {
        const char *name;
        const char *file;
        double firstBeep; // a beep at 0 is heard only when the next pass's sound joins on whole
        QStringList encoding;
    };
    const Case cases[] = {
        {"MPEG-2 with MP2 in TS", "beeps-mpeg2-mp2.ts", 0.25, {"-c:v", "mpeg2video", "-bf", "2", "-c:a", "mp2"}},
        {"MPEG-2 with MP2 in MKV", "beeps-mpeg2-mp2.mkv", 0.25, {"-c:v", "mpeg2video", "-bf", "2", "-c:a", "mp2"}},
        {"MPEG-2 with AAC in MKV", "beeps-mpeg2-aac.mkv", 0.25, {"-c:v", "mpeg2video", "-bf", "2", "-c:a", "aac"}},
        {"H.264 with AAC in MP4", "beeps-h264-aac.mp4", 0.25,
         {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"}},
        {"MPEG-2 with MP2 in TS, a beep at its start", "beeps-at-0-mpeg2-mp2.ts", 0.0,
         {"-c:v", "mpeg2video", "-bf", "2", "-c:a", "mp2"}},
        {"H.264 with AAC in MP4, a beep at its start", "beeps-at-0-h264-aac.mp4", 0.0,
         {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString clip = BeepingClip(c.file, c.firstBeep, c.encoding);
        ASSERT_FALSE(clip.isEmpty());
        ASSERT_TRUE(server.StartRecording());
        {
            Reelcore::Reelrunner player(('"' + clip + '"').toUtf8().constData(), false, 50, 0, false, false);
            FrameRecorder recorder;
            recorder.Attach(player);
            player.StartRun();
            // Past the second pass's start, so that the join is heard.
            ASSERT_TRUE(recorder.WaitForCount(FramesAPass * 5 / 2));
        }
        const std::vector<long> starts = BeepStarts(server.StopRecording());
        ASSERT_GE(starts.size(), 4u) << "the beeps of more than a pass";
        for (size_t i = 1; i < starts.size(); ++i) {
            const double apartMs = (starts[i] - starts[i - 1]) * 1000.0 / SoundServer::Rate;
            EXPECT_NEAR(apartMs, 1000.0, 30.0) << "between beeps " << i << " and " << i + 1;
        }
    }
}
