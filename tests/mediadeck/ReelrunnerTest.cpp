#include "FrameRecorder.h"
#include "LoopbackFileServer.h"
#include "LoopbackStream.h"
#include "MediaClips.h"
#include "PlayerChecks.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include "HTextureFormat.h"
#include "Reelrunner.h"

#include <d3d11.h>
#include <wrl/client.h>

#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <thread>

using Reelcore::Reelrunner;

using namespace PlayerChecks;

TEST(ReelrunnerTest, FirstFrameOpensOnAnotherDeviceAndLaterFramesKeepItsTexture)
{
    struct Case {
        const char *name;
        int width, height;
        const char *pixelFormat;
        int format;
        DXGI_FORMAT dxgiFormat;
        bool limitedRange;
    };
    const Case cases[] = {
        // Untagged, an HD picture is taken as BT.709, the matrix the device shows NV12 with; an SD one as BT.601.
        {"8-bit 4:2:0 HD as NV12", 1280, 720, "yuv420p", Lumo::TextureYuvTwoPlane, DXGI_FORMAT_NV12, true},
        {"8-bit 4:2:0 SD as RGBA", 64, 48, "yuv420p", Lumo::TextureRgba8888, DXGI_FORMAT_R8G8B8A8_UNORM, false},
        {"4:4:4 as RGBA", 320, 240, "yuv444p", Lumo::TextureRgba8888, DXGI_FORMAT_R8G8B8A8_UNORM, false},
    };
    Microsoft::WRL::ComPtr<ID3D11Device> device;
    ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                device.GetAddressOf(), nullptr, nullptr),
              S_OK);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString clip = MediaClips::Testsrc(c.width, c.height, 1, c.pixelFormat);
        ASSERT_FALSE(clip.isEmpty());
        auto player = MakePlayer(Quoted(clip));
        FrameRecorder recorder;
        recorder.Attach(*player);
        player->StartRun();
        ASSERT_TRUE(recorder.WaitForCount(4));
        const auto frames = recorder.Frames();
        EXPECT_TRUE(frames[0].reopen);
        EXPECT_EQ(frames[0].format, c.format);
        for (std::size_t i = 1; i < frames.size(); ++i) {
            EXPECT_FALSE(frames[i].reopen);
            EXPECT_EQ(frames[i].handle, frames[0].handle);
        }
        EXPECT_FALSE(frames[0].decoderFlag);
        EXPECT_EQ(player->GetLimitedRange(), c.limitedRange);
        Microsoft::WRL::ComPtr<ID3D11Texture2D> texture;
        ASSERT_EQ(device->OpenSharedResource(frames[0].handle, __uuidof(ID3D11Texture2D),
                                             reinterpret_cast<void **>(texture.GetAddressOf())),
                  S_OK);
        D3D11_TEXTURE2D_DESC desc{};
        texture->GetDesc(&desc);
        EXPECT_EQ(int(desc.Width), c.width);
        EXPECT_EQ(int(desc.Height), c.height);
        EXPECT_EQ(desc.Format, c.dxgiFormat);
    }
}

TEST(ReelrunnerTest, ReportsTheClipLengthAndCountsPassesWhileItLoops)
{
    auto player = MakePlayer(Quoted(MediaClips::Testsrc(64, 48, 1)));
    FrameRecorder recorder;
    recorder.Attach(*player);
    player->StartRun();
    ASSERT_TRUE(recorder.WaitForCount(1));
    EXPECT_NEAR(player->GetDuration(), 1000.0, 50.0);
    // 25 frames a pass: the 63rd frame is due 2.5 s after the first.
    ASSERT_TRUE(recorder.WaitForCount(63));
    EXPECT_EQ(player->GetRepeatPlayTimes(), 2);
    EXPECT_TRUE(recorder.WaitForCount(recorder.Count() + 3));
}

TEST(ReelrunnerTest, StartTimeAndPassesSetBeforeTheRunAreWhereItStarts)
{
    auto player = MakePlayer(Quoted(MediaClips::Testsrc(64, 48, 1)));
    FrameRecorder recorder;
    recorder.Attach(*player);
    player->SetStartTime(500);
    player->SetRepeatPlayTimes(3);
    player->StartRun();
    ASSERT_TRUE(recorder.WaitForCount(1));
    EXPECT_GE(recorder.Frames()[0].progress, 500.0);
    EXPECT_LT(recorder.Frames()[0].progress, 1000.0);
    EXPECT_EQ(player->GetRepeatPlayTimes(), 3);
}

TEST(ReelrunnerTest, PauseFreezesTheProgressAndTheFrames)
{
    auto player = MakePlayer(Quoted(MediaClips::Testsrc(64, 48, 2)));
    FrameRecorder recorder;
    recorder.Attach(*player);
    player->StartRun();
    ASSERT_TRUE(recorder.WaitForCount(5));
    player->Play(1);
    const double paused = player->GetPlayProgress();
    const int count = recorder.Count();
    ASSERT_TRUE(WaitUntilIdle(*player));
    EXPECT_EQ(player->GetPlayProgress(), paused);
    EXPECT_LE(recorder.Count(), count + 1); // at most the frame that was being handed over
    player->Play(0);
    EXPECT_TRUE(recorder.WaitForCount(recorder.Count() + 3));
    EXPECT_GT(player->GetPlayProgress(), paused);
}

TEST(ReelrunnerTest, SeekGoesOnFromThePositionInThePass)
{
    auto player = MakePlayer(Quoted(MediaClips::Testsrc(64, 48, 2)));
    FrameRecorder recorder;
    recorder.Attach(*player);
    player->StartRun();
    ASSERT_TRUE(recorder.WaitForCount(2));
    player->SetPlayProgress(1500);
    const int before = recorder.Count();
    ASSERT_TRUE(recorder.WaitForCount(before + 2));
    const double after = recorder.Frames().back().progress;
    EXPECT_GE(after, 1500.0);
    EXPECT_LT(after, 1800.0);
    EXPECT_EQ(player->GetRepeatPlayTimes(), 0);
}

TEST(ReelrunnerTest, PausedPlayerHoldsOneFrameAtTheStartUntilPlayed)
{
    auto player = MakePlayer(Quoted(MediaClips::Testsrc(64, 48, 1)), 1);
    FrameRecorder recorder;
    recorder.Attach(*player);
    player->Play(2); // in the order the playlist gives them: hold first, then the start time
    player->SetStartTime(400);
    player->StartRun();
    ASSERT_TRUE(recorder.WaitForCount(1));
    EXPECT_NEAR(recorder.Frames()[0].progress, 400.0, 20.0);
    ASSERT_TRUE(WaitUntilIdle(*player));
    EXPECT_EQ(recorder.Count(), 1);
    EXPECT_NEAR(player->GetPlayProgress(), 400.0, 20.0);
    player->Play(0);
    EXPECT_TRUE(recorder.WaitForCount(4));
}

// The clip outlasts the test's time-out: only the exit can end the loop in time.
TEST(ReelrunnerTest, EventLoopReturnsAfterExitLoopFromAnotherThread)
{
    auto player = MakePlayer(Quoted(MediaClips::Testsrc(64, 48, 600)));
    FrameRecorder recorder;
    recorder.Attach(*player);
    std::thread loop([&] { player->EventLoop(); });
    ASSERT_TRUE(recorder.WaitForCount(3));
    player->ExitLoop();
    const int count = recorder.Count();
    loop.join();
    EXPECT_EQ(recorder.Count(), count); // the loop's thread is joined: nothing more can come
}

TEST(ReelrunnerTest, NoCallbackAfterTheCallbackIsCleared)
{
    auto player = MakePlayer(Quoted(MediaClips::Testsrc(64, 48, 1)));
    FrameRecorder recorder;
    recorder.Attach(*player);
    player->StartRun();
    ASSERT_TRUE(recorder.WaitForCount(3));
    player->FrameCallback(nullptr, nullptr);
    const int count = recorder.Count();
    ASSERT_TRUE(WaitForHandedOver(*player, 2));
    EXPECT_EQ(recorder.Count(), count);
}

TEST(ReelrunnerTest, SourcesThatPlayAndSourcesThatAreRefused)
{
    const QString clip = MediaClips::Testsrc(64, 48, 1, "yuv420p", "a clip.mp4");
    ASSERT_FALSE(clip.isEmpty());
    const QByteArray closedPort = QByteArray::number(LoopbackStream::ClosedPort());
    struct Case {
        const char *name;
        QByteArray source;
        bool plays;
        QString logged; // what the error line shows of the source; the source itself when empty
    };
    const Case cases[] = {
        {"quoted path with a space", Quoted(clip), true, {}},
        {"bare path", clip.toUtf8(), true, {}},
        {"file URL", QUrl::fromLocalFile(clip).toEncoded(), true, {}},
        {"missing file", Quoted(clip + ".missing"), false, {}},
        // The async protocol would read the file: only listed protocols open.
        {"protocol outside the list", ("async://" + clip).toUtf8(), false, {}},
        {"closed loopback port", "\"http://127.0.0.1:" + closedPort + "/s\"", false, {}},
        {"device name no device carries", "-f dshow -i video=\"No Such Camera\"", false, {}},
        {"desktop without a display", "-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto", false, {}},
        {"address with user-info", "rtsp://u:secret@127.0.0.1:" + closedPort + "/s", false,
         "rtsp://***@127.0.0.1:" + closedPort + "/s"},
    };
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto player = MakePlayer(c.source);
        FrameRecorder recorder;
        recorder.Attach(*player);
        player->StartRun();
        if (c.plays) {
            EXPECT_TRUE(recorder.WaitForCount(1));
            continue;
        }
        const QString logged = c.logged.isEmpty() ? QString::fromUtf8(c.source) : c.logged;
        EXPECT_TRUE(QTest::qWaitFor([&] { return ErrorLinesWith(logged) > 0; }, TestPatience::EffectMs));
        ASSERT_TRUE(WaitUntilIdle(*player));
        EXPECT_EQ(ErrorLinesWith(logged), 1);
        EXPECT_EQ(recorder.Count(), 0);
        EXPECT_EQ(player->GetDuration(), 0.0);
    }
    if (!display.isEmpty())
        qputenv("DISPLAY", display);
    EXPECT_FALSE(TestEnvironment::ModuleLog("Mediadeck").contains("secret"));
}

TEST(ReelrunnerTest, LiveStreamPlaysUntilItEndsWhileTheSameClipAsAFileLoops)
{
    const QString clip = MediaClips::Testsrc(64, 48, 1);
    LoopbackStream stream(clip);
    ASSERT_TRUE(stream.Listening());
    auto live = MakePlayer(stream.Url().toUtf8(), 0, true);
    FrameRecorder liveFrames;
    liveFrames.Attach(*live);
    live->StartRun();
    auto file = MakePlayer(Quoted(clip));
    FrameRecorder fileFrames;
    fileFrames.Attach(*file);
    file->StartRun();

    // All 25 frames of the clip come, and then no more.
    ASSERT_TRUE(liveFrames.WaitForCount(25));
    ASSERT_TRUE(stream.WaitForEnd());
    ASSERT_TRUE(fileFrames.WaitForCount(30)); // into its second pass
    // The file plays on in real time while the stream ends: on a loaded machine
    // it may be in a later pass by now.
    EXPECT_GE(file->GetRepeatPlayTimes(), 1);
    ASSERT_TRUE(TestPatience::Eventually([&] { return live->WaitsForSource(); }));
    EXPECT_EQ(liveFrames.Count(), 25);
    EXPECT_EQ(live->GetRepeatPlayTimes(), 0);
}

// A file fetched over HTTP by a player told its source is live, as a network
// area's player is: it has a length and seeks, so it loops as a file does.
TEST(ReelrunnerTest, AFileServedOverHttpLoopsFromItsStart)
{
    const QString clip = MediaClips::Testsrc(64, 48, 1);
    LoopbackFileServer server(clip);
    ASSERT_TRUE(server.Listening());
    auto player = MakePlayer(server.Url().toUtf8(), 0, true);
    FrameRecorder recorder;
    recorder.Attach(*player);
    player->StartRun();

    ASSERT_TRUE(recorder.WaitForCount(40)) << "it plays on past the clip's 25 frames";
    EXPECT_GE(player->GetRepeatPlayTimes(), 1);
    EXPECT_NEAR(player->GetDuration(), 1000.0, 50.0);
    const std::vector<FrameRecorder::Frame> frames = recorder.Frames();
    const auto restart = std::adjacent_find(frames.begin(), frames.end(), [](const auto &before, const auto &next) {
        return next.progress < before.progress;
    });
    ASSERT_NE(restart, frames.end());
    EXPECT_LT(std::next(restart)->progress, 80.0) << "the second pass starts at the clip's start";
    EXPECT_FALSE(player->WaitsForSource());
}

// A live stream that ends: the end is logged once, the player waits for the
// source and opens it again at its interval, and plays again by itself once the
// source is back, where the attempts that found nothing stay quiet.
TEST(ReelrunnerTest, ALiveSourceThatEndsIsLoggedAndPlaysAgainOnceItIsBack)
{
    const QString clip = MediaClips::Testsrc(64, 48, 1);
    auto first = std::make_unique<LoopbackStream>(clip, LoopbackStream::ClosedServerPort());
    ASSERT_TRUE(first->Listening());
    const QString url = first->Url();
    auto player = MakePlayer(url.toUtf8(), 0, true);
    player->SetReopenInterval(20);
    FrameRecorder recorder;
    recorder.Attach(*player);
    player->StartRun();
    ASSERT_TRUE(recorder.WaitForCount(25));
    ASSERT_TRUE(first->WaitForEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ErrorLinesWith("Media source ended " + url) == 1; },
                                TestPatience::EffectMs));
    EXPECT_TRUE(player->WaitsForSource());

    // Not waited for: the player's next attempt may take its one client before
    // the test sees it listen.
    LoopbackStream second(clip, first->Port());
    EXPECT_TRUE(recorder.WaitForCount(35)) << "it plays again without being asked";
    EXPECT_FALSE(player->WaitsForSource());
    EXPECT_EQ(ErrorLinesWith(url), 1) << "only the end is an error line";
}

// A live stream paused is closed, so it reads and sounds nothing; played again
// it is opened again and goes on from the source's present, here a new stream
// at the same address.
TEST(ReelrunnerTest, APausedLiveSourceIsClosedAndOpenedAgainWhenPlayed)
{
    const QString clip = MediaClips::Testsrc(64, 48, 1);
    auto first = std::make_unique<LoopbackStream>(MediaClips::Testsrc(64, 48, 60), LoopbackStream::ClosedServerPort());
    ASSERT_TRUE(first->Listening());
    auto player = MakePlayer(first->Url().toUtf8(), 0, true);
    FrameRecorder recorder;
    recorder.Attach(*player);
    player->StartRun();
    ASSERT_TRUE(recorder.WaitForCount(5));

    player->Play(1);
    ASSERT_TRUE(first->WaitForEnd());
    EXPECT_FALSE(first->SentWholeClip()) << "its server saw the client go";
    ASSERT_TRUE(WaitUntilIdle(*player));
    EXPECT_FALSE(player->WaitsForSource()) << "a pause is no loss of the source";
    EXPECT_EQ(ErrorLinesWith(first->Url()), 0) << "the close of a pause is no error";
    const int shown = recorder.Count();
    LoopbackStream second(clip, first->Port());
    ASSERT_TRUE(second.Listening());
    player->Play(0);
    EXPECT_TRUE(second.WaitForEnd()) << "played again, it opened the source again";
    EXPECT_TRUE(recorder.WaitForCount(shown + 20));
    // The second stream is short: its own end may be logged by now, once, as it
    // is for any live source that ends. The opening again is no error.
    const int endLines = ErrorLinesWith("Media source ended " + first->Url());
    EXPECT_LE(endLines, 1);
    EXPECT_EQ(ErrorLinesWith(first->Url()), endLines);
}
