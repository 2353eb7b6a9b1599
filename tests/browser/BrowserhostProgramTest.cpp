/*
 * Runs the Browserhost program as a child process and checks what it sends over its link and how
 * it ends. The token goes in through the environment; the page, the file paths and the listener's
 * port are arguments. The listener collects the messages, from which the fixture picks the latest
 * record and handle. A test that ends the host by a message or a signal calls ExpectEnd first,
 * because WaitUntil fails on an end nobody announced.
 */
#include "BrowserTestSupport.h"
#include "FixtureWebServer.h"
#include "HostLinkListener.h"
#include "d3d11/Device.h"
#include "d3d11/Texture2D.h"

#include <D3D11TestHooks.h>
#include <HBaseIPCType.h>
#include <HLinkToken.h>
#include <HUpdateWebTextureHandle.h>
#include <HWebCallExit.h>
#include <HWebsiteIPCHType.h>
#include <TestEnvironment.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

using BrowserTestSupport::WaitUntil;

namespace {

const char kToken[] = "program-test-token";
const char kBluePage[] = "<html><body style='margin:0;background:#204060'></body></html>";

// Browserhost started as the website plug-in starts it, against a test listener.
class BrowserhostProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!BrowserTestSupport::HasWindows())
            GTEST_SKIP() << "needs an X server";
        server.AddPage("/blue.html", kBluePage);
    }

    void TearDown() override
    {
        // Comes before the kill, so that the listener does not take it for an unasked end.
        plugin.ExpectEnd();
        // TearDown also runs after a skip in SetUp; then, as after a host that ended by itself,
        // there is nothing to kill.
        if (host.state() != QProcess::NotRunning) {
            host.kill();
            EXPECT_TRUE(host.waitForFinished(TestPatience::EffectMs));
        }
    }

    // `asanOptions` are added to the host's own sanitizer options.
    void Start(const QByteArray &token, const QString &asanOptions = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(Lumo::HLinkToken::EnvironmentName(), QString::fromLatin1(token));
        if (!asanOptions.isEmpty()) {
            const QString before = environment.value("ASAN_OPTIONS");
            // Appended after a colon, since the later of two settings of one option wins:
            // "handle_segv=1" becomes "handle_segv=1:handle_segv=0".
            environment.insert("ASAN_OPTIONS", before.isEmpty() ? asanOptions : before + ':' + asanOptions);
        }
        host.setProcessEnvironment(environment);
        // The host's error output, such as a sanitizer report, shows up in the test's own, while
        // its standard output is discarded.
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.setStandardOutputFile(QProcess::nullDevice());
        host.start(TestEnvironment::AppDir() + "/Browserhost/Browserhost",
                   {server.Url("/blue.html"), "resource-id", Thumbnail(), folder.path() + "/favicon.ico",
                    QString::number(plugin.Port()), folder.path(), "1024", "768", "en"});
        ASSERT_TRUE(host.waitForStarted(TestPatience::EffectMs));
    }

    QString Thumbnail() const { return folder.path() + "/thumbnail.png"; }

    // The process state changes only as Qt handles events, which WaitUntil does between its
    // checks.
    bool Ended() { return WaitUntil([&] { return host.state() == QProcess::NotRunning; }); }

    // The last resource record with the page's size and the last non-zero handle.
    Lumo::HWebsiteIPCHType LastResource() const
    {
        // Each piece is read into the same record, so the last one decides. Before any has
        // arrived, the caller gets a default record.
        Lumo::HWebsiteIPCHType record;
        for (const QString &piece : plugin.Pieces(Lumo::HBaseIPCType::WebsiteResource))
            record.FromJson(piece);
        return record;
    }
    int LastHandle() const
    {
        Lumo::HUpdateWebTextureHandle handle;
        // Zero handles are passed over: 0, 7, 0 gives 7.
        for (const QString &piece : plugin.Pieces(Lumo::HBaseIPCType::WebTextureHandle)) {
            Lumo::HUpdateWebTextureHandle read;
            if (read.FromJson(piece) && read.textureHandle != 0)
                handle.textureHandle = read.textureHandle;
        }
        return handle.textureHandle;
    }

    FixtureWebServer server;
    HostLinkListener plugin{kToken};
    QTemporaryDir folder;
    QProcess host;
};

// Opens the shared texture on a device of its own. Returns 0 when the device or texture cannot be
// had, which cannot be mistaken for an opaque colour, whose alpha is ff.
QRgb PixelBehind(int handle)
{
    const std::shared_ptr<d3d11::Device> reader = d3d11::CreateDevice();
    const std::shared_ptr<d3d11::Texture2D> texture =
        reader ? reader->OpenSharedTexture(reinterpret_cast<HANDLE>(quintptr(handle))) : nullptr;
    return texture ? D3D11Test::ReadTexture(texture->Texture()).pixel(10, 10) : 0;
}

} // namespace

TEST_F(BrowserhostProgramTest, PublishesThePageAndAnswersThePlugin)
{
    Start(kToken);
    ASSERT_TRUE(WaitUntil([&] { return plugin.messages.size() >= 2; }));
    EXPECT_EQ(plugin.messages[0].first, int(Lumo::HBaseIPCType::WebsiteResource));
    EXPECT_EQ(plugin.messages[1].first, int(Lumo::HBaseIPCType::WebTextureHandle));

    // The expected value is the page's background #204060 at full alpha. The pixel is polled along
    // with the handle, as a handle may arrive before the page is painted.
    ASSERT_TRUE(WaitUntil([&] { return LastHandle() != 0 && PixelBehind(LastHandle()) == 0xff204060u; }));
    ASSERT_TRUE(WaitUntil([&] { return LastResource().resolutionWidth == 1024; }));
    EXPECT_EQ(LastResource().resolutionHeight, 768);
    EXPECT_NE(LastResource().winId, 0);

    plugin.Send(Lumo::HWebsiteIPCHType());
    // QImage stays null while the file is missing or cannot be read yet, so polling covers both.
    EXPECT_TRUE(WaitUntil([&] { return !QImage(Thumbnail()).isNull(); }));

    plugin.ExpectEnd();
    plugin.Send(Lumo::HWebCallExit());
    ASSERT_TRUE(Ended());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0);
}

TEST_F(BrowserhostProgramTest, WithoutAHeartbeatTheHostEndsWithZero)
{
    Start(kToken);
    // Silence begins only once the link stands, so the missing heartbeat ends the host and not a
    // failed connection.
    ASSERT_TRUE(WaitUntil([&] { return plugin.Connected(); }));
    plugin.FallSilent();
    // The watchdog's budget is 15 s from the last heartbeat.
    ASSERT_TRUE(Ended());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0);
}

TEST_F(BrowserhostProgramTest, AWrongTokenIsDroppedAndTheWatchdogEndsTheHost)
{
    // Differs from the kToken the listener was built with, so the listener drops the link and
    // records no message from it.
    Start("not-the-token");
    ASSERT_TRUE(WaitUntil([&] { return plugin.Dropped(); }));
    EXPECT_TRUE(plugin.messages.isEmpty());
    ASSERT_TRUE(Ended());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0);
}

TEST_F(BrowserhostProgramTest, ACrashEndsTheHostWithItsSignal)
{
    // Under AddressSanitizer its own SEGV handler would end the host with 1 instead.
    Start(kToken, "handle_segv=0");
    // Both first messages must be in, so the signal hits a host that is up and linked, not one
    // still starting.
    ASSERT_TRUE(WaitUntil([&] { return plugin.messages.size() >= 2; }));
    plugin.ExpectEnd();
    ::kill(pid_t(host.processId()), SIGSEGV);
    ASSERT_TRUE(Ended());
    // QProcess reports CrashExit when a signal ended the process; a handler that called exit would
    // show as NormalExit.
    EXPECT_EQ(host.exitStatus(), QProcess::CrashExit);
}
