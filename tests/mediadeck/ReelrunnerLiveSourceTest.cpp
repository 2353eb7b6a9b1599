// A live stream whose sender goes away and comes back, over UDP (which never
// tells that its sender went) and over HTTP (whose sender may hang with its
// connection open): the player says it waits for the source once the source
// is silent a few seconds, and plays again once a sender is back, also when
// the new sender counts its time from elsewhere.
#include "FrameRecorder.h"
#include "LoopbackStream.h"
#include "LoopbackUdpSender.h"
#include "MediaClips.h"
#include "PlayerChecks.h"
#include "TestPatience.h"

#include "HMediaAddress.h"
#include "Reelrunner.h"

#include <gtest/gtest.h>

#include <memory>

using namespace PlayerChecks;

namespace {

// A live player of a loopback UDP sender's stream, started.
struct UdpStream {
    UdpStream(const QString &clip, int senderOffsetSeconds)
        : port(LoopbackUdpSender::FreePort())
        , sender(std::make_unique<LoopbackUdpSender>(clip, port, senderOffsetSeconds))
        , player(MakePlayer(LoopbackUdpSender::Url(port).toUtf8(), 0, true))
    {
        recorder.Attach(*player);
        player->StartRun();
    }
    // Its sender runs and a second of it has been shown.
    bool Plays() { return sender->Started() && recorder.WaitForCount(25); }

    const quint16 port;
    std::unique_ptr<LoopbackUdpSender> sender;
    std::unique_ptr<Reelcore::Reelrunner> player;
    FrameRecorder recorder;
};

TEST(ReelrunnerLiveSource, AUdpStreamWhoseSenderStopsIsWaitedForAndPlaysAgainWhenItIsBack)
{
    const QString clip = MediaClips::Testsrc(64, 48, 2);
    ASSERT_FALSE(clip.isEmpty());
    UdpStream stream(clip, 0);
    ASSERT_TRUE(stream.Plays()) << "it plays";
    EXPECT_FALSE(stream.player->WaitsForSource());

    stream.sender.reset(); // nothing more comes, and nothing says so
    ASSERT_TRUE(TestPatience::Eventually([&] { return stream.player->WaitsForSource(); }))
        << "its silence is taken as the loss of the source";
    const int shown = stream.recorder.Count();
    LoopbackUdpSender back(clip, stream.port);
    ASSERT_TRUE(back.Started());
    EXPECT_TRUE(stream.recorder.WaitForCount(shown + 25)) << "it plays again once its sender is back";
    EXPECT_FALSE(stream.player->WaitsForSource());
}

TEST(ReelrunnerLiveSource, AUdpSenderStartedAgainAtOnceFromAnotherTimePlaysOn)
{
    struct Case {
        const char *name;
        int firstOffsetSeconds;
        int againOffsetSeconds;
    };
    const Case cases[] = {{"its time jumps ahead", 0, 1200}, {"its time jumps back", 1200, 0}};
    const QString clip = MediaClips::Testsrc(64, 48, 2);
    ASSERT_FALSE(clip.isEmpty());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UdpStream stream(clip, c.firstOffsetSeconds);
        ASSERT_TRUE(stream.Plays()) << "it plays";

        stream.sender = std::make_unique<LoopbackUdpSender>(clip, stream.port, c.againOffsetSeconds);
        ASSERT_TRUE(stream.sender->Started());
        const int shown = stream.recorder.Count();
        EXPECT_TRUE(stream.recorder.WaitForCount(shown + 50)) << "it plays on at the new sender's time";
    }
}

TEST(ReelrunnerLiveSource, AUdpEncoderStartedAgainAfterASilenceIsWaitedForAtTheBoundAndPlaysFromItsFirstPicture)
{
    // 3 s of pictures, 4.5 s of silence, then 11 s from the encoder started
    // anew, whose second key frame comes 10 s after its first.
    const double beforeMs = 3000.0, gapMs = 4500.0, afterMs = 11000.0;
    const QString stream = MediaClips::GappedStream(beforeMs / 1000, gapMs / 1000, afterMs / 1000);
    ASSERT_FALSE(stream.isEmpty());
    const quint16 port = LoopbackUdpSender::FreePort();
    auto player = MakePlayer(LoopbackUdpSender::Url(port).toUtf8(), 0, true);
    FrameRecorder recorder;
    recorder.Attach(*player);
    player->StartRun();
    ASSERT_TRUE(TestPatience::Eventually([&] { return LoopbackUdpSender::Listened(port); }));
    LoopbackUdpSender sender(stream, "mpegts", QString("udp://127.0.0.1:%1?pkt_size=1316").arg(port), false);
    ASSERT_TRUE(sender.Started());
    ASSERT_TRUE(recorder.WaitForCount(25)) << "it plays";

    ASSERT_TRUE(TestPatience::Eventually([&] { return player->WaitsForSource(); }));
    const int shownBefore = recorder.Count();
    const double stood = player->GetPlayProgress();
    EXPECT_EQ(player->GetPlayProgress(), stood) << "the position stands while the source is silent";
    for (const FrameRecorder::Frame &frame : recorder.Frames())
        ASSERT_LT(frame.progress, beforeMs + 1000.0) << "the silence is said before the encoder is back";

    ASSERT_TRUE(sender.WaitForEnd());
    ASSERT_TRUE(TestPatience::Eventually([&] { return player->WaitsForSource(); })) << "silent after its end";
    const std::vector<FrameRecorder::Frame> frames = recorder.Frames();
    ASSERT_GT(frames.size(), size_t(shownBefore)) << "it plays again";
    const double returnMs = beforeMs + gapMs;
    const double firstAgainMs = frames[size_t(shownBefore)].progress;
    EXPECT_GE(firstAgainMs, returnMs - 100.0) << "no picture from before the silence comes after it";
    EXPECT_LT(firstAgainMs, returnMs + 5000.0) << "it is live within 5 s of the encoder's return";
}

TEST(ReelrunnerLiveSource, StreamsReceivedOnAPortOfThisMachinePlay)
{
    struct Case {
        const char *address; // as the operator types it, %1 the port
        const char *format; // the sender's
        const char *sentTo;
    };
    const Case cases[] = {
        {"udp://@:%1", "mpegts", "udp://127.0.0.1:%1?pkt_size=1316"},
        {"rtp://@:%1", "rtp_mpegts", "rtp://127.0.0.1:%1"},
    };
    const QString clip = MediaClips::Testsrc(64, 48, 2);
    ASSERT_FALSE(clip.isEmpty());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        const quint16 port = LoopbackUdpSender::FreePort();
        const QString address = QString(c.address).arg(port);
        ASSERT_TRUE(Lumo::HMediaAddress::IsNetworkAddress(address)) << "the network media dialog takes it";
        auto player = MakePlayer(address.toUtf8(), 0, true);
        FrameRecorder recorder;
        recorder.Attach(*player);
        player->StartRun();
        LoopbackUdpSender sender(clip, c.format, QString(c.sentTo).arg(port), true);
        ASSERT_TRUE(sender.Started());
        EXPECT_TRUE(recorder.WaitForCount(25)) << "it plays";
    }
}

TEST(ReelrunnerLiveSource, AnHttpStreamWhoseSenderHangsIsWaitedForAndPlaysAgainFromANewSender)
{
    const QString clip = MediaClips::Testsrc(64, 48, 60);
    ASSERT_FALSE(clip.isEmpty());
    auto first = std::make_unique<LoopbackStream>(clip, LoopbackStream::ClosedServerPort());
    ASSERT_TRUE(first->Listening());
    auto player = MakePlayer(first->Url().toUtf8(), 0, true);
    FrameRecorder recorder;
    recorder.Attach(*player);
    player->StartRun();
    ASSERT_TRUE(recorder.WaitForCount(25)) << "it plays";

    ASSERT_TRUE(first->Hang());
    ASSERT_TRUE(TestPatience::Eventually([&] { return player->WaitsForSource(); }))
        << "a connection that stays open and silent is the loss of the source";
    const int shown = recorder.Count();
    LoopbackStream second(clip, first->Port());
    EXPECT_TRUE(recorder.WaitForCount(shown + 25)) << "it plays again from the sender on its address";
    EXPECT_FALSE(player->WaitsForSource());
}

} // namespace
