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
