/*
 * Puts the host's link client through its heartbeat budget, its ending, its token and its socket
 * handling. The budget tests hand chunks straight to ParseData without a connection, while the
 * others connect over loopback to a bare listener, to nothing at all, or to a real IPCHCef. A
 * client's own ending ends its process, so two tests run it in a forked child and read the exit
 * code, and the connected clients inside the test process get an ending callback before Connect.
 * Where a token matters, it must be in the environment before the client is constructed, because
 * the constructor takes it out.
 */
#include "IPCHCef.h"
#include "IPCHServerCef.h"
#include "LinkTestSupport.h"

#include <HIPCFrameCodec.h>
#include <HLinkToken.h>
#include <HUpdateWebTextureHandle.h>
#include <HWebCallExit.h>
#include <HWebCallHeartbeatSetting.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Lumo;

namespace {

QByteArray Frame(const HQObjectBase &record) { return HIPCFrameCodec::Encode(record); }

// Runs a host link client in a child process, which ends only as the client
// ends it; returns the child's id.
pid_t ForkClient(int port, int tickMs, int budgetMs)
{
    // A failed fork gives -1, which goes back to the caller like a child's id, so callers check
    // for a value above zero before they wait on it.
    const pid_t child = fork();
    if (child != 0)
        return child;
    alarm(30); // a client that never ends is killed, and the test sees it
    auto *client = new IPCHServerCef(port);
    client->SetWatchdogTiming(tickMs, budgetMs, 10000);
    client->Connect();
    // The client works on its own threads. pause returns once a signal handler has run, so the
    // loop puts this thread back to sleep.
    for (;;)
        pause();
}

// The number of this process's socket at the other end of `accepted`, -1 when
// there is none.
int LocalSocketFor(int accepted)
{
    // The accepted socket's peer port is the connecting socket's own port. If the peer is port
    // 40000, the number sought belongs to the socket whose local port is 40000.
    sockaddr_in peer{};
    socklen_t length = sizeof(peer);
    if (getpeername(accepted, reinterpret_cast<sockaddr *>(&peer), &length) != 0)
        return -1;
    for (int number = 0; number < 1024; ++number) {
        sockaddr_in local{};
        // getsockname overwrites the length, so it is set again for each number. Numbers that are
        // closed or are no sockets make the call fail and are passed over.
        length = sizeof(local);
        if (number != accepted && getsockname(number, reinterpret_cast<sockaddr *>(&local), &length) == 0
            && local.sin_family == AF_INET && local.sin_port == peer.sin_port)
            return number;
    }
    return -1;
}

// A plain listener on 127.0.0.1 standing in for the plug-in.
struct Listener {
    int socket = -1;
    int port = 0;
    Listener()
    {
        socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // The port is still zero here, so the kernel picks a free one, and getsockname reads it
        // back below.
        bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof(address));
        listen(socket, 1);
        getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~Listener() { close(socket); }
};

} // namespace

TEST(IPCHServerCef, EveryChunkRefillsTheBudgetFromTheAnnouncedPeriod)
{
    struct Case {
        const char *name;
        QByteArray chunk;
        bool enabled;
        int budget;
        int period;
    };
    // A refill is one and a half periods: 10000 gives 15000, 2000 gives 3000, and 1001 gives
    // 1501.5, cut to 1501. With the watchdog off the new period is still noted, but the budget
    // stays at its starting 123.
    const Case cases[] = {
        {"a lone NUL", QByteArray(1, '\0'), true, 15000, 10000},
        {"NUL bytes only", QByteArray(5, '\0'), true, 15000, 10000},
        {"a period of 2000 ms", Frame(HWebCallHeartbeatSetting(true, 2000)), true, 3000, 2000},
        {"an odd period truncates", Frame(HWebCallHeartbeatSetting(true, 1001)), true, 1501, 1001},
        {"the watchdog switched off", Frame(HWebCallHeartbeatSetting(false, 2000)), false, 123, 2000},
        {"a message for the window", Frame(HUpdateWebTextureHandle(false, 5)), true, 15000, 10000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IPCHServerCef client(0);
        // The starting budget of 123 equals none of the refills, so a chunk that failed to refill
        // it would show.
        client.SetWatchdogTiming(1, 123, 10000);
        client.ParseData(c.chunk);
        EXPECT_EQ(client.HeartbeatEnabled(), c.enabled);
        EXPECT_EQ(client.HeartbeatBudget(), c.budget);
        EXPECT_EQ(client.HeartbeatPeriod(), c.period);
    }
}

TEST(IPCHServerCef, ASettingCutBetweenChunksCountsWhenWhole)
{
    IPCHServerCef client(0);
    const QByteArray frame = Frame(HWebCallHeartbeatSetting(true, 4000));
    // Ten bytes hold no whole setting, so the default period stands. The client must keep them
    // until the rest arrives; only then does 4000 apply, with a budget of 6000.
    client.ParseData(frame.left(10));
    EXPECT_EQ(client.HeartbeatPeriod(), 10000);
    client.ParseData(frame.mid(10));
    EXPECT_EQ(client.HeartbeatPeriod(), 4000);
    EXPECT_EQ(client.HeartbeatBudget(), 6000);
}

TEST(IPCHServerCef, AClientWithoutAListenerEndsWithCodeZeroWhenItsBudgetIsSpent)
{
    // With nothing to connect to, no chunk ever refills the 150 ms, and the 10 ms tick uses them
    // up. A child killed by its alarm would give -1, not 0.
    const pid_t child = ForkClient(UnusedPort(), 10, 150);
    ASSERT_GT(child, 0);
    EXPECT_EQ(ChildExitCode(child, TestPatience::EffectMs), 0);
}

TEST(IPCHServerCef, AnExitMessageEndsTheClientAtOnceWithCodeZero)
{
    Listener plugin;
    const QByteArray token = HLinkToken::Make();
    // The child gets its copy of the environment at the fork. The parent then drops the variable,
    // so that later tests do not inherit it.
    qputenv(HLinkToken::EnvironmentName(), token);
    // The default budget of 15 s is far beyond the wait below.
    const pid_t child = ForkClient(plugin.port, 300, 15000);
    qunsetenv(HLinkToken::EnvironmentName());
    ASSERT_GT(child, 0);
    const int connection = accept(plugin.socket, nullptr, nullptr);
    ASSERT_GE(connection, 0);
    // The buffer is zeroed and its last byte is never received into, so the comparison below reads
    // up to the first NUL, which ends the token.
    char first[256] = {};
    ASSERT_GT(recv(connection, first, sizeof(first) - 1, 0), 0);
    EXPECT_EQ(QByteArray(first), token);
    // The setting behind the exit would stretch the budget to 90 s if it won, so the child ends in
    // time only when the exit decides.
    const QByteArray frames = Frame(HWebCallExit()) + Frame(HWebCallHeartbeatSetting(true, 60000));
    ASSERT_EQ(send(connection, frames.constData(), frames.size(), MSG_NOSIGNAL), frames.size());
    EXPECT_EQ(ChildExitCode(child, TestPatience::EffectMs), 0);
    close(connection);
}

TEST(IPCHServerCef, TheHeartbeatKeepsTheHostAliveUntilThePluginCloses)
{
    HostFolder folder;
    folder.AddHostExecutable("Browserhost");
    IPCHCef link("r", "u", "t", "f", 800, 600);
    // The link must have its recording starter before StartServer. No host process runs then, and
    // the client below takes the host's place.
    folder.RecordStarts(link);
    link.SetHeartbeatTiming(10, 400);
    link.StartServer();

    struct Seen {
        std::atomic<int> heartbeats{0};
        std::atomic<int> endings{0};
    } seen;
    // The recorded start carries the token the link made for its host, so the client opens the
    // connection with the one this link handed out.
    qputenv(HLinkToken::EnvironmentName(), folder.Token());
    IPCHServerCef client(link.Port());
    qunsetenv(HLinkToken::EnvironmentName());
    client.SetWatchdogTiming(10, 1000, 10000);
    client.SetEnding([&] { ++seen.endings; });
    client.SetDataCallback(
        [](void *user, const QByteArray &chunk) {
            // Several heartbeats can arrive in one chunk, so a chunk of NULs counts by its size.
            // Chunks with anything else in them are not heartbeats.
            if (chunk.count('\0') == chunk.size())
                static_cast<Seen *>(user)->heartbeats += chunk.size();
        },
        &seen);
    client.Connect();
    ASSERT_TRUE(client.HasWatchdog());
    // The setting's 400 ms period gives 600 ms budgets; heartbeats come every 410 ms.
    ASSERT_TRUE(WaitUntil([&] { return client.HeartbeatPeriod() == 400; }));
    // Three heartbeats span two gaps, about 820 ms, which is longer than one 600 ms budget. No
    // ending by then means the heartbeats refill it.
    ASSERT_TRUE(WaitUntil([&] { return seen.heartbeats >= 3; }));
    EXPECT_EQ(seen.endings, 0);
    link.Close(true);
    EXPECT_TRUE(WaitUntil([&] { return seen.endings == 1; }));
}

TEST(IPCHServerCef, TheTokenLeavesTheEnvironmentOnceRead)
{
    Listener plugin;
    const QByteArray token = HLinkToken::Make();
    qputenv(HLinkToken::EnvironmentName(), token);
    IPCHServerCef client(plugin.port);
    EXPECT_FALSE(qEnvironmentVariableIsSet(HLinkToken::EnvironmentName()));
    // Without a callback of its own, the client's ending would end the test process.
    client.SetEnding([] {});
    client.Connect();
    const int connection = accept(plugin.socket, nullptr, nullptr);
    ASSERT_GE(connection, 0);
    char first[256] = {};
    ASSERT_GT(recv(connection, first, sizeof(first) - 1, 0), 0);
    EXPECT_EQ(QByteArray(first), token) << "the link still opens with it";
    client.Stop();
    close(connection);
}

// Holds the client's reader inside the data callback while the watchdog ends the link, then lets
// another socket take the link's old number. Neither the reader, once let go, nor SendData may
// touch that socket.
TEST(IPCHServerCef, AClosedSocketsNumberIsNeverReadAgain)
{
    Listener plugin;
    auto client = std::make_unique<IPCHServerCef>(plugin.port);
    // Shared by the client's reading thread and the test, under the mutex: `inside` says that the
    // callback holds a chunk, and `release` lets it return.
    struct Reader {
        std::mutex mutex;
        std::condition_variable changed;
        bool inside = false;
        bool release = false;
        QByteArray chunks;
    } reader;
    std::atomic<int> endings{0};
    client->SetWatchdogTiming(10, 15000, 10000);
    client->SetEnding([&] { ++endings; });
    client->SetDataCallback(
        [](void *user, const QByteArray &chunk) {
            auto *r = static_cast<Reader *>(user);
            std::unique_lock<std::mutex> lock(r->mutex);
            r->chunks += chunk;
            r->inside = true;
            r->changed.notify_all();
            // `release` stays true once set, so later chunks pass through without blocking and
            // still end up in `chunks`.
            r->changed.wait(lock, [r] { return r->release; });
        },
        &reader);
    // A socket that is no link's, made before the link's number comes free.
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    client->Connect();
    const int connection = accept(plugin.socket, nullptr, nullptr);
    ASSERT_GE(connection, 0);
    // A 20 ms period: the watchdog gives up 30 ms after this chunk, while the
    // reader still holds it.
    const QByteArray setting = Frame(HWebCallHeartbeatSetting(true, 20));
    ASSERT_EQ(send(connection, setting.constData(), setting.size(), MSG_NOSIGNAL), setting.size());
    {
        std::unique_lock<std::mutex> lock(reader.mutex);
        ASSERT_TRUE(reader.changed.wait_for(lock, std::chrono::milliseconds(TestPatience::EffectMs),
                                            [&] { return reader.inside; }));
    }
    // The number has to be looked up while the link is still open; after the ending there would be
    // no local socket to match.
    const int linkNumber = LocalSocketFor(connection);
    ASSERT_GE(linkNumber, 0);
    ASSERT_TRUE(WaitUntil([&] { return endings == 1; }));
    // Another socket of this process takes the link's number when it is free.
    const int moved = fcntl(pair[0], F_DUPFD_CLOEXEC, linkNumber);
    // The duplicate gets the lowest free number from the link's upwards: the link's own if the
    // client has let go of it, a higher one if it still holds it. The checks below must pass
    // either way.
    ASSERT_GE(moved, 0);
    close(pair[0]);
    pair[0] = moved;
    // These bytes now wait on the moved socket, so a read from a stale number would put them into
    // `chunks`.
    ASSERT_EQ(send(pair[1], "foreign", 7, MSG_NOSIGNAL), 7);
    EXPECT_FALSE(client->SendData("link bytes"));
    {
        std::lock_guard<std::mutex> guard(reader.mutex);
        reader.release = true;
    }
    reader.changed.notify_all();
    // The reader gets its chance at the number; then nothing holds it any longer.
    // A check that nothing comes: its wait stays short.
    const auto readForeign = [&] {
        std::lock_guard<std::mutex> guard(reader.mutex);
        return reader.chunks.contains("foreign");
    };
    EXPECT_FALSE(WaitUntil(readForeign, 1000));
    char left[16] = {};
    // Anything written to the moved socket would arrive at this end of the pair. With nothing
    // queued, the non-blocking recv gives -1.
    EXPECT_EQ(recv(pair[1], left, sizeof(left), MSG_DONTWAIT), -1) << "nobody wrote link bytes to them";
    close(pair[1]);
    client.reset(); // waits for the reader
    // Closed only after the client is gone, so the number stays taken for as long as a reader
    // could still use it.
    close(pair[0]);
    close(connection);
}
