// The tests' stand-in for the plug-in keeps the link as the plug-in does, as
// the host's own end of the link receives it.
#include "BrowserTestSupport.h"
#include "HostLinkListener.h"
#include "IPCHServerCef.h"

#include <HIPCWebShow.h>
#include <HLinkToken.h>
#include <HWebCallHeartbeatSetting.h>
#include <HWebsiteWebPageSizeType.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

using BrowserTestSupport::WaitUntil;

namespace {

const char kToken[] = "listener-test-token";

// The host's end of the link, keeping every byte it receives.
class RecordingHost
{
public:
    explicit RecordingHost(quint16 port)
    {
        qputenv(Lumo::HLinkToken::EnvironmentName(), kToken);
        link = std::make_unique<Lumo::IPCHServerCef>(port);
        link->SetEnding([] {});
        link->SetDataCallback(&RecordingHost::Keep, this);
        link->Connect();
    }
    ~RecordingHost() { link->Stop(); }

    QByteArray Received() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_received;
    }

    std::unique_ptr<Lumo::IPCHServerCef> link;

private:
    static void Keep(void *user, const QByteArray &chunk)
    {
        auto *host = static_cast<RecordingHost *>(user);
        std::lock_guard<std::mutex> guard(host->m_lock);
        host->m_received += chunk;
    }

    mutable std::mutex m_lock;
    QByteArray m_received;
};

} // namespace

// The heartbeat setting, what the test sent before the host came, a heartbeat
// at once, then what the test sends on the open link.
TEST(HostLinkListenerTest, TheHostReceivesTheSettingThenWhatWasSentBeforeThenAHeartbeat)
{
    HostLinkListener plugin(kToken);
    plugin.Send(Lumo::HWebsiteWebPageSizeType(1280, 720));
    plugin.Send(Lumo::HIPCWebShow(true));
    RecordingHost host(plugin.Port());
    const QByteArray opening = Lumo::HIPCFrameCodec::Encode(Lumo::HWebCallHeartbeatSetting(true, 10000))
                               + Lumo::HIPCFrameCodec::Encode(Lumo::HWebsiteWebPageSizeType(1280, 720))
                               + Lumo::HIPCFrameCodec::Encode(Lumo::HIPCWebShow(true))
                               + Lumo::HIPCFrameCodec::Heartbeat();
    ASSERT_TRUE(WaitUntil([&] { return host.Received().size() >= opening.size(); }));
    EXPECT_EQ(host.Received().left(opening.size()), opening);
    EXPECT_TRUE(host.link->HeartbeatEnabled());
    EXPECT_EQ(host.link->HeartbeatPeriod(), 10000);

    const QByteArray later = Lumo::HIPCFrameCodec::Encode(Lumo::HIPCWebShow(false));
    plugin.Send(Lumo::HIPCWebShow(false));
    ASSERT_TRUE(WaitUntil([&] { return host.Received().contains(later); }));
    const QByteArray between = host.Received().mid(opening.size(), host.Received().indexOf(later) - opening.size());
    EXPECT_EQ(between.count('\0'), between.size()) << "nothing but heartbeats before it";
}

// A host that ends its link under a test fails the test's next wait at once,
// saying so; a test that ends it on purpose says so first.
TEST(HostLinkListenerTest, AnEndTheTestDidNotExpectFailsTheNextWaitAtOnce)
{
    for (const bool expected : {false, true}) {
        SCOPED_TRACE(expected ? "expected" : "unasked");
        HostLinkListener plugin(kToken);
        RecordingHost host(plugin.Port());
        ASSERT_TRUE(WaitUntil([&] { return !host.Received().isEmpty(); }));
        if (expected) {
            plugin.ExpectEnd();
            host.link->Stop();
            EXPECT_TRUE(WaitUntil([&] { return plugin.LinkEnded(); }));
            continue;
        }
        host.link->Stop();
        EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(WaitUntil([] { return false; })),
                                "the browser host ended its link to the plug-in under the test");
        EXPECT_TRUE(plugin.LinkEnded());
    }
}
