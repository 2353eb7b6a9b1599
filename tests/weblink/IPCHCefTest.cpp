/*
 * Plays the browser host against a link over loopback and checks the opening token, frame order,
 * callbacks, blocking waits and loss reports. A folder supplies the host executable and usually
 * records its start instead of making it; the tests take the token from there, and a raw socket
 * client connects to the port of the started link. What that client sends reaches the callbacks on
 * another thread, so counters are atomic and the tests poll them. A cookie both receives the call
 * and identifies the registration. The last tests use gates to fix the order of dispatching and
 * unregistering.
 */
#include "DispatchGate.h"
#include "HHostProcess.h"
#include "IPCHCef.h"
#include "LinkTestSupport.h"

#include <HBaseIPCType.h>
#include <HIPCFrameCodec.h>
#include <HLinkToken.h>
#include <HLogger.h>
#include <HUpdateWebTextureHandle.h>
#include <HWebCallHeartbeatSetting.h>
#include <HWebOnClose.h>
#include <HWebOnOk.h>
#include <HWebsiteIPCHType.h>

#include "TestEnvironment.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <thread>

using namespace Lumo;

namespace {

// Parses the piece as the base record only, which is enough to tell frames apart before one is
// read as its full type.
int TypeOf(const QByteArray &piece)
{
    HBaseIPCType base;
    base.FromJson(QString::fromUtf8(piece));
    return base.type;
}

// Flushes the logger first, so that lines it still buffers are in the text. The log can hold lines
// from earlier tests, so checks for a repeatable message compare its count before and after.
QString TodaysLog()
{
    if (HLogger *logger = HLogger::Existing())
        logger->flush();
    return TestEnvironment::ModuleLog(QString::fromStdString(HLogger::ModuleName()));
}

// Counts the loss reports, and separately those that came with the failed flag: a link closed by
// its owner ends at count 1 and failures 0, a host that dies at 1 and 1.
struct LostCalls {
    std::atomic<int> count{0};
    std::atomic<int> failures{0};
};

void CountLost(void *cookie, bool failed)
{
    auto *lost = static_cast<LostCalls *>(cookie);
    ++lost->count;
    lost->failures += failed ? 1 : 0;
}

// A link on a loopback listener whose host start is recorded, not made.
class LinkTest : public ::testing::Test
{
protected:
    // Only prepares the start. Each test calls StartServer itself, so that it can register
    // callbacks or set deadlines first; the executable and the recorder have to be in place before
    // that call.
    void SetUp() override
    {
        HLogger::Instance();
        folder.AddHostExecutable("Browserhost/Browserhost");
        folder.RecordStarts(link);
    }

    // A stand-in host that opened with the launch's token.
    std::unique_ptr<RawHost> ConnectHost() { return std::make_unique<RawHost>(link.Port(), folder.Token()); }

    // Declared before the link and so destroyed after it: the link is set up to record its starts
    // in this folder.
    HostFolder folder;
    // The 800 x 600 is also the size that texture callbacks get until a record with a page size
    // has arrived.
    IPCHCef link{"res-1", "https://example.org/", "/tmp/t.png", "/tmp/f.ico", 800, 600};
};

struct Calls {
    std::atomic<int> textures{0};
    std::atomic<qint32> lastHandle{0};
    std::atomic<int> lastWidth{0};
    std::atomic<int> lastHeight{0};
    std::atomic<int> oks{0};
};

// The counter goes up last, so a test that has waited for the nth texture reads the handle and
// size of that call and not of the one before.
void OnTexture(void *cookie, qint32 handle, bool, int width, int height)
{
    auto *calls = static_cast<Calls *>(cookie);
    calls->lastHandle = handle;
    calls->lastWidth = width;
    calls->lastHeight = height;
    ++calls->textures;
}

void OnOk(void *cookie) { ++static_cast<Calls *>(cookie)->oks; }

} // namespace

TEST_F(LinkTest, StartsTheHostWithNineArgumentsAndTheTokenInItsEnvironment)
{
    link.StartServer();
    ASSERT_GT(link.Port(), 0);
    EXPECT_TRUE(ListensOnLoopbackOnly(link.Port()));
    ASSERT_EQ(folder.Starts().size(), 1);
    const HostFolder::Start start = folder.Starts().first();
    EXPECT_EQ(start.program, "./Browserhost/Browserhost");
    // The ninth argument is compared with itself, so this list checks the number of arguments and
    // the first eight values; the ninth only has to be non-empty.
    const QStringList expected = {"https://example.org/", "res-1", "/tmp/t.png", "/tmp/f.ico",
                                  QString::number(link.Port()),
                                  QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), "800", "600",
                                  start.arguments.value(8)};
    EXPECT_EQ(start.arguments, expected);
    EXPECT_FALSE(start.arguments.value(8).isEmpty());
    const QByteArray token = folder.Token();
    EXPECT_GE(token.size(), 32);
    // Command lines can commonly be read by other processes on the machine, so the token must not
    // appear in any argument.
    EXPECT_FALSE(start.arguments.join(' ').contains(QString::fromLatin1(token)));
    link.Close(true);
    // Checked after the close, so that lines logged while closing are covered too.
    EXPECT_FALSE(TodaysLog().contains(QString::fromLatin1(token)));
}

TEST_F(LinkTest, QueuedFramesFollowTheHeartbeatSettingInOrder)
{
    link.StartServer();
    // False means not written yet: without a connected host both frames are queued, and they
    // arrive below in the order of these calls.
    EXPECT_FALSE(link.SetPageSize(1280, 720));
    EXPECT_FALSE(link.ShowHostWindow(true));
    std::unique_ptr<RawHost> host = ConnectHost();
    ASSERT_TRUE(host->Connected());
    const QList<QByteArray> pieces =
        FramePieces(host->ReadUntil([](const QByteArray &read) { return FramePieces(read).size() >= 3; }));
    ASSERT_GE(pieces.size(), 3);
    // The heartbeat setting comes first although the page size and show frames were queued before
    // the host connected.
    EXPECT_EQ(TypeOf(pieces[0]), HBaseIPCType::WebHeartbeatSetting);
    HWebCallHeartbeatSetting setting;
    ASSERT_TRUE(setting.FromJson(QString::fromUtf8(pieces[0])));
    EXPECT_TRUE(setting.enabled);
    EXPECT_EQ(setting.millisecond, 10000);
    EXPECT_EQ(TypeOf(pieces[1]), HBaseIPCType::WebPageSize);
    EXPECT_EQ(TypeOf(pieces[2]), HBaseIPCType::WebShow);
    // Once connected, a send is written at once.
    EXPECT_TRUE(link.ShowHostWindow(false));
    // The listener took its one connection and is gone.
    EXPECT_FALSE(RawHost(link.Port(), folder.Token()).Connected());
}

TEST_F(LinkTest, AConnectionWithoutTheTokenIsClosedUnheard)
{
    Calls calls;
    link.SetOkCallback(OnOk, &calls);
    link.StartServer();
    // An OK frame stands where the token belongs. Its closing zero byte is cut off because the
    // constructor takes the opening frame bare, as it takes the token elsewhere.
    RawHost stranger(link.Port(), HIPCFrameCodec::Encode(HWebOnOk()).chopped(1));
    ASSERT_TRUE(stranger.Connected());
    stranger.Send(HIPCFrameCodec::Encode(HWebOnOk()));
    EXPECT_TRUE(stranger.PeerClosed());
    // Collects what has already arrived without waiting for more: the stranger must not have been
    // sent a single frame, not even the heartbeat setting that a proper host gets first.
    EXPECT_EQ(FramePieces(stranger.ReadUntil([](const QByteArray &) { return false; }, 0)).size(), 0);
    EXPECT_EQ(calls.oks, 0);
    // No second chance: the host that comes later finds no listener.
    EXPECT_FALSE(ConnectHost()->Connected());
}

TEST(IPCHCefToken, AWrongOrCutTokenIsRefused)
{
    struct Case {
        const char *name;
        // Receives the real token of the launch, so a case can spoil it by one character. Both a
        // prefix and an extension must fail, which rules out a comparison that stops at the
        // shorter length.
        std::function<QByteArray(const QByteArray &)> firstFrame;
    };
    HLogger::Instance();
    const Case cases[] = {
        {"another token", [](const QByteArray &) { return HLinkToken::Make(); }},
        {"the token cut short", [](const QByteArray &token) { return token.chopped(1); }},
        {"the token with more after it", [](const QByteArray &token) { return token + "x"; }},
        {"an empty frame", [](const QByteArray &) { return QByteArray(""); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own folder and link, because a listener takes one connection and is
        // then gone.
        HostFolder caseFolder;
        caseFolder.AddHostExecutable("Browserhost");
        IPCHCef caseLink("r", "u", "t", "f", 800, 600);
        caseFolder.RecordStarts(caseLink);
        Calls calls;
        caseLink.SetOkCallback(OnOk, &calls);
        caseLink.StartServer();
        RawHost host(caseLink.Port(), c.firstFrame(caseFolder.Token()));
        host.Send(HIPCFrameCodec::Encode(HWebOnOk()));
        EXPECT_TRUE(host.PeerClosed());
        EXPECT_EQ(calls.oks, 0);
    }
}

TEST_F(LinkTest, CallbacksGetTheHandleWithThePageSizeOfTheLastValidResource)
{
    Calls calls, unregistered, nullCookie;
    link.SetTextureHandleCallback(OnTexture, &calls);
    // The next line takes this registration back: a null function removes the one made with the
    // same cookie and leaves that of the other cookie alone.
    link.SetTextureHandleCallback(OnTexture, &unregistered);
    link.SetTextureHandleCallback(nullptr, &unregistered);
    // A registration with a null cookie must be ignored, since OnTexture would write through it at
    // the first texture.
    link.SetTextureHandleCallback(OnTexture, nullptr);
    link.StartServer();
    std::unique_ptr<RawHost> host = ConnectHost();
    // The page is 1280 x 768; the host's window around it is larger.
    HWebsiteIPCHType resource;
    resource.resolutionWidth = 1280;
    resource.resolutionHeight = 768;
    resource.width = 1282;
    resource.height = 855;
    HWebsiteIPCHType noPage;
    noPage.width = 2;
    noPage.height = 87;
    // This record leaves its resolution unset, so the handle behind it is reported with the 800 x
    // 600 of the constructor, not with the window's 2 x 87. Sending both in one write fixes their
    // order.
    host->Send(HIPCFrameCodec::Encode(noPage) + HIPCFrameCodec::Encode(HUpdateWebTextureHandle(false, 0x1234)));
    ASSERT_TRUE(WaitUntil([&] { return calls.textures == 1; }));
    EXPECT_EQ(calls.lastWidth, 800);
    EXPECT_EQ(calls.lastHeight, 600);
    host->Send(HIPCFrameCodec::Encode(resource) + HIPCFrameCodec::Encode(HUpdateWebTextureHandle(false, 0x5678)));
    ASSERT_TRUE(WaitUntil([&] { return calls.textures == 2; }));
    EXPECT_EQ(calls.lastHandle, 0x5678);
    // The page's resolution counts, not the 1282 x 855 of the window around it.
    EXPECT_EQ(calls.lastWidth, 1280);
    EXPECT_EQ(calls.lastHeight, 768);
    // A later record without a page must not reset the size: the third handle still comes with
    // 1280 x 768.
    host->Send(HIPCFrameCodec::Encode(noPage) + HIPCFrameCodec::Encode(HUpdateWebTextureHandle(false, 0x9abc)));
    ASSERT_TRUE(WaitUntil([&] { return calls.textures == 3; }));
    EXPECT_EQ(calls.lastWidth, 1280);
    EXPECT_EQ(calls.lastHeight, 768);
    EXPECT_EQ(unregistered.textures, 0);
    EXPECT_EQ(nullCookie.textures, 0);
}

TEST_F(LinkTest, AnUnknownTypeIsLoggedAndTheNextFrameHandled)
{
    Calls calls;
    link.SetOkCallback(OnOk, &calls);
    link.StartServer();
    std::unique_ptr<RawHost> host = ConnectHost();
    // The frame is built by hand from 11 characters of JSON and the zero byte that ends a frame.
    // The OK follows in the same write, so it is heard only if the reader carries on past the
    // unknown type.
    host->Send(QByteArray("{\"type\":42}", 11) + '\0' + HIPCFrameCodec::Encode(HWebOnOk()));
    // Frames are handled in order, so once the OK is counted the unknown one before it has been
    // dealt with and its log line can be looked for.
    ASSERT_TRUE(WaitUntil([&] { return calls.oks == 1; }));
    EXPECT_TRUE(TodaysLog().contains("HBaseIPCType unkown [{\"type\":42}]"));
}

TEST_F(LinkTest, ExitHostAndWaitReturnsWhenTheHostGoes)
{
    link.StartServer();
    std::unique_ptr<RawHost> host = ConnectHost();
    // The host needs a thread of its own because ExitHostAndWait blocks this one. It hangs up only
    // after reading the exit frame, so the wait's return also shows that the frame was sent.
    std::thread hostSide([&] {
        host->ReadUntil([](const QByteArray &read) {
            for (const QByteArray &piece : FramePieces(read)) {
                if (TypeOf(piece) == HBaseIPCType::WebExit)
                    return true;
            }
            return false;
        });
        host->Close();
    });
    LostCalls lost;
    link.SetLostCallback(CountLost, &lost);
    // The wait outlasts the test's time-out: only the host's going ends it in time.
    link.ExitHostAndWait(600000);
    hostSide.join();
    // The host went as its owner asked, before the owner closed the link: lost, nothing failed.
    EXPECT_EQ(lost.count, 1);
    EXPECT_EQ(lost.failures, 0);
}

TEST_F(LinkTest, RequestResourceInfoWaitsForTheReplyOrNotAtAll)
{
    // The waits outlast the test's time-out: only the reply (or no wait) ends them in time.
    link.RequestResourceInfo(0);
    link.RequestResourceInfo(600000); // not connected: queued, nothing to wait for

    link.StartServer();
    std::unique_ptr<RawHost> host = ConnectHost();
    std::thread hostSide([&] {
        // The two queued requests, then the one that waits.
        host->ReadUntil([](const QByteArray &read) {
            int requests = 0;
            for (const QByteArray &piece : FramePieces(read))
                requests += TypeOf(piece) == HBaseIPCType::WebsiteResource ? 1 : 0;
            // Answering after fewer than three would spend the reply on the queued requests,
            // perhaps before the third has begun to wait, and then nothing would end that wait in
            // time.
            return requests >= 3;
        });
        HWebsiteIPCHType reply;
        reply.resolutionWidth = 1024;
        reply.resolutionHeight = 768;
        host->Send(HIPCFrameCodec::Encode(reply));
    });
    // Connected now (the two requests above were flushed): this one waits for the reply.
    ASSERT_TRUE(WaitUntil([&] { return link.ShowHostWindow(true); }));
    link.RequestResourceInfo(600000);
    hostSide.join();
}

TEST_F(LinkTest, ClosingFromACallbackOnTheReceiveThreadReturns)
{
    struct Closer {
        IPCHCef *link;
        std::atomic<bool> returned{false};
    } closer{&link};
    link.SetCloseCallback(
        [](void *cookie) {
            auto *c = static_cast<Closer *>(cookie);
            // Runs on the thread that delivers the link's callbacks. If Close waited here for that
            // thread to end, it would wait for itself and the flag below would never be set.
            c->link->Close(true);
            c->returned = true;
        },
        &closer);
    link.StartServer();
    std::unique_ptr<RawHost> host = ConnectHost();
    host->Send(HIPCFrameCodec::Encode(HWebOnClose()));
    EXPECT_TRUE(WaitUntil([&] { return closer.returned.load(); }));
    EXPECT_TRUE(host->PeerClosed());
}

TEST(IPCHCefWithoutHost, NoExecutableLogsTheCandidatesAndStillCloses)
{
    HLogger::Instance();
    // No executable is added, so every candidate is missing and the recorder must see no start at
    // all.
    HostFolder folder;
    IPCHCef link("r", "u", "t", "f", 800, 600);
    folder.RecordStarts(link);
    link.StartServer();
    EXPECT_TRUE(folder.Starts().isEmpty());
    EXPECT_TRUE(TodaysLog().contains("looked for " + IPCHCef::HostCandidates().join(", ")));
    link.ShowHostWindow(true);
    // Closing twice must be harmless, also for a link that never had a host and still holds an
    // unsent frame.
    link.Close(true);
    link.Close(true);
}

TEST(IPCHCefWithoutHost, AFailedStartIsLogged)
{
    HLogger::Instance();
    HostFolder folder;
    folder.AddHostExecutable("Browserhost/Browserhost");
    IPCHCef link("r", "u", "t", "f", 800, 600);
    int starts = 0;
    // A null process is how a starter tells the link that the start failed. The counter shows that
    // it was asked once and not tried again.
    link.SetHostStarter([&](const QString &, const QStringList &, const QProcessEnvironment &) {
        ++starts;
        return std::shared_ptr<HHostProcess>();
    });
    const int linesBefore = TodaysLog().count("the browser host could not be started");
    link.StartServer();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(TodaysLog().count("the browser host could not be started"), linesBefore + 1);
}

TEST(IPCHCefLost, ALostCallbackRegisteredAfterTheLossIsCalledAtOnce)
{
    HLogger::Instance();
    HostFolder folder; // no host program: lost as it starts
    IPCHCef link("r", "u", "t", "f", 800, 600);
    // The link is lost within this call, before anyone has registered, so the report has to be
    // kept for whoever comes later.
    link.StartServer();
    LostCalls lost;
    link.SetLostCallback(CountLost, &lost);
    // With a null cookie nothing may be called, although the link is already lost: CountLost would
    // write through the null pointer.
    link.SetLostCallback(CountLost, nullptr);
    // Read without waiting, because the late registration makes the call before it returns.
    EXPECT_EQ(lost.count, 1);
    EXPECT_EQ(lost.failures, 1);
    link.Close(true);
    EXPECT_EQ(lost.count, 1) << "announced once";

    // Closed by its owner: lost, but nothing failed.
    IPCHCef closed("r", "u", "t", "f", 800, 600);
    // The link was never started, yet its close counts as the loss, so the callback registered
    // afterwards is still called, with the failed flag unset.
    closed.Close(true);
    LostCalls late;
    closed.SetLostCallback(CountLost, &late);
    EXPECT_EQ(late.count, 1);
    EXPECT_EQ(late.failures, 0);
}

TEST(IPCHCefLost, AHostThatEndsOrStaysSilentLosesTheLinkWithTheReasonLogged)
{
    struct Case {
        const char *name;
        // Plays the host once the link listens; the folder has its start recorded.
        std::function<void(IPCHCef &, HostFolder &, std::unique_ptr<RawHost> &)> host;
        const char *logged;
        // Long enough to stay out of the way of the other cases; the one about the missing window
        // sets 300 instead.
        int windowMs = 30000;
    };
    const Case cases[] = {
        {"never connects", [](IPCHCef &, HostFolder &, std::unique_ptr<RawHost> &) {},
         "the browser host did not connect within 300 ms"},
        {"ends before it connects",
         [](IPCHCef &, HostFolder &folder, std::unique_ptr<RawHost> &) {
             // A wait status carries the exit code in its second byte: 3 << 8 is 768 and reads
             // back as code 3.
             folder.Starts().last().process->SetEnded(3 << 8);
         },
         "the browser host exited with code 3 before it connected"},
        {"connects and stays silent",
         [](IPCHCef &link, HostFolder &, std::unique_ptr<RawHost> &host) {
             // A null array sends no opening frame at all, unlike the empty but non-null one of
             // the token test, which goes out as an empty frame and is refused.
             host = std::make_unique<RawHost>(link.Port(), QByteArray());
         },
         "the browser host did not send its token within 300 ms"},
        {"opens with another token",
         [](IPCHCef &link, HostFolder &, std::unique_ptr<RawHost> &host) {
             host = std::make_unique<RawHost>(link.Port(), HLinkToken::Make());
         },
         "the connection to the browser host did not open with its token"},
        {"sends its token and never reports its window",
         [](IPCHCef &link, HostFolder &folder, std::unique_ptr<RawHost> &host) {
             host = std::make_unique<RawHost>(link.Port(), folder.Token());
             // A page record without a window does not count.
             HWebsiteIPCHType noWindow;
             noWindow.resolutionWidth = 800;
             noWindow.resolutionHeight = 600;
             host->Send(HIPCFrameCodec::Encode(noWindow));
         },
         "the browser host did not report its window within 300 ms", 300},
        {"is killed after its token",
         [](IPCHCef &link, HostFolder &folder, std::unique_ptr<RawHost> &host) {
             host = std::make_unique<RawHost>(link.Port(), folder.Token());
             // The link's first frame comes only after it has accepted the token, so waiting for
             // it places the death in the connected phase.
             host->ReadUntil([](const QByteArray &read) { return !FramePieces(read).isEmpty(); });
             // A bare signal number is the wait status of a process killed by it, here 11. It is
             // set before the connection closes, so the link finds the cause when it notices the
             // hang-up.
             folder.Starts().last().process->SetEnded(SIGSEGV);
             host->Close();
         },
         "the connection to the browser host ended; the host ended by signal 11"},
    };
    HLogger::Instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HostFolder folder;
        folder.AddHostExecutable("Browserhost");
        IPCHCef link("r", "u", "t", "f", 800, 600);
        folder.RecordStarts(link);
        // The first deadline is for connecting and the second for the token, both short so that
        // the silent cases end quickly.
        link.SetDeadlines(300, 300);
        link.SetWindowDeadline(c.windowMs);
        LostCalls lost;
        link.SetLostCallback(CountLost, &lost);
        const int before = TodaysLog().count(c.logged);
        link.StartServer();
        std::unique_ptr<RawHost> host;
        // Runs after StartServer because the cases need the port, the recorded process or the
        // token of this launch.
        c.host(link, folder, host);
        EXPECT_TRUE(WaitUntil([&] { return lost.count == 1; }));
        EXPECT_EQ(TodaysLog().count(c.logged), before + 1);
        link.Close(true);
        // The close after the loss must not announce it a second time.
        EXPECT_EQ(lost.count, 1);
        EXPECT_EQ(lost.failures, 1);
    }
}

TEST(IPCHCefLost, AStartedHostThatExitsAtOnceIsSeenWithItsCode)
{
    HLogger::Instance();
    HostFolder folder;
    // The program is a script that really runs: no recorder is installed, so the link uses its own
    // starter and the code 7 comes from an actual process.
    folder.AddHostExecutable("Browserhost", "exit 7\n");
    IPCHCef link("r", "u", "t", "f", 800, 600);
    LostCalls lost;
    link.SetLostCallback(CountLost, &lost);
    const QString logged = "the browser host exited with code 7 before it connected";
    const int before = TodaysLog().count(logged);
    link.StartServer();
    EXPECT_TRUE(WaitUntil([&] { return lost.count == 1; }));
    EXPECT_EQ(TodaysLog().count(logged), before + 1);
}

TEST_F(LinkTest, AReportedWindowEndsTheWaitForIt)
{
    link.SetWindowDeadline(300);
    LostCalls lost;
    link.SetLostCallback(CountLost, &lost);
    link.StartServer();
    std::unique_ptr<RawHost> host = ConnectHost();
    HWebsiteIPCHType record;
    record.resolutionWidth = 800;
    record.resolutionHeight = 600;
    // The window id makes the difference: the same record without one leaves the window deadline
    // running in the case table above.
    record.winId = 77;
    host->Send(HIPCFrameCodec::Encode(record));
    // Well past the deadline, the link is still there. A check that nothing
    // comes: its wait stays short.
    EXPECT_FALSE(WaitUntil([&] { return lost.count > 0; }, 1500));
    // The fixture closes the link after `lost` is gone.
    link.SetLostCallback(nullptr, &lost);
}

namespace {

// A receiver that must not be called once it has unregistered.
struct Receiver {
    std::atomic<int> calls{0};
    // Set once unregistering has returned. From then on an owner could destroy its cookie, so any
    // later call is counted separately as a mistake.
    std::atomic<bool> gone{false};
    std::atomic<int> callsWhenGone{0};
};

void OnReceiverLost(void *cookie, bool)
{
    auto *receiver = static_cast<Receiver *>(cookie);
    ++receiver->calls;
    if (receiver->gone)
        ++receiver->callsWhenGone;
}

} // namespace

TEST_F(LinkTest, AReceiverThatUnregistersWhileALossIsDispatchedIsNotCalled)
{
    Receiver receiver;
    link.SetLostCallback(OnReceiverLost, &receiver);
    DispatchGate gate;
    // Stops the closing thread in the middle of the dispatch, so that the receiver can unregister
    // in between.
    link.SetDispatchHook([&] { gate.Hold(); });
    std::thread closing([&] { link.Close(false); });
    ASSERT_TRUE(gate.WaitHeld());
    // Has to return while the dispatch is held: the gate opens only further down, so waiting here
    // for the whole dispatch would block for good.
    link.SetLostCallback(nullptr, &receiver);
    receiver.gone = true;
    gate.Open();
    closing.join();
    EXPECT_EQ(receiver.callsWhenGone, 0);
}

TEST_F(LinkTest, UnregisteringWaitsForTheReceiversCallUnderWay)
{
    struct Slow {
        DispatchGate gate;
        std::atomic<bool> returned{false};
    } slow;
    link.SetLostCallback(
        [](void *cookie, bool) {
            auto *s = static_cast<Slow *>(cookie);
            s->gate.Hold();
            s->returned = true;
        },
        &slow);
    std::thread closing([&] { link.Close(false); });
    // From here on the callback is known to be running, so the unregistration below meets a call
    // under way and not one still to come.
    ASSERT_TRUE(slow.gate.WaitHeld());
    std::atomic<bool> unregistered{false};
    std::atomic<bool> callEndedFirst{false};
    std::thread unregistering([&] {
        link.SetLostCallback(nullptr, &slow);
        // Taken the moment the unregistration returns: false would mean that the callback was
        // still using a cookie its owner already believed free.
        callEndedFirst = slow.returned.load();
        unregistered = true;
    });
    // Given its chance, the unregistration does not return while the call runs.
    // A check that nothing comes: its wait stays short.
    EXPECT_FALSE(WaitUntil([&] { return unregistered.load(); }, 300));
    slow.gate.Open();
    unregistering.join();
    closing.join();
    EXPECT_TRUE(callEndedFirst);
}

TEST_F(LinkTest, ACallbackMayUnregisterItselfWhileItRuns)
{
    struct Self {
        IPCHCef *link;
        std::atomic<int> calls{0};
    } self{&link};
    link.SetCloseCallback(
        [](void *cookie) {
            auto *s = static_cast<Self *>(cookie);
            ++s->calls;
            // Unregistering normally waits for a call under way, but here that call is the
            // caller's own, and waiting for it would never end.
            s->link->SetCloseCallback(nullptr, s);
            // The same cookie is registered for losses too; removing that from inside the close
            // callback must not block either.
            s->link->SetLostCallback(nullptr, s);
        },
        &self);
    link.SetLostCallback([](void *, bool) {}, &self);
    Calls after;
    link.SetOkCallback(OnOk, &after);
    link.StartServer();
    std::unique_ptr<RawHost> host = ConnectHost();
    host->Send(HIPCFrameCodec::Encode(HWebOnClose()) + HIPCFrameCodec::Encode(HWebOnClose())
               + HIPCFrameCodec::Encode(HWebOnOk()));
    // The OK comes after both closes: the second found nobody.
    ASSERT_TRUE(WaitUntil([&] { return after.oks == 1; }));
    EXPECT_EQ(self.calls, 1);
    // The fixture's link outlives this body, so it is closed while the counters still registered
    // with it exist.
    link.Close(true);
}
