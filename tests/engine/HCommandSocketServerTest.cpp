/*
 * Drives a real command socket server through local client sockets: length-prefixed messages go
 * in, and the tests watch the CommandReceived signal, the state of the connections and the engine
 * log. The fixture starts the server at its default path before each test, and the last test
 * starts servers at paths of its own. Most checks follow a bounded wait that runs the event loop,
 * which gives the server's handlers their turn.
 */
#include "HCommandSocketServer.h"

#include "HExternalCommand.h"
#include "HLengthPrefixedFrame.h"
#include "HResourceAdd.h"
#include "RenderWindowFixtures.h"
#include "TestPatience.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <vector>

using namespace Lumo;
using RenderWindowFixtures::EngineLog;

namespace {

constexpr int TimeoutMs = TestPatience::EffectMs;

QByteArray Frame(const QByteArray &body)
{
    return HLengthPrefixedFrame::Encode(body);
}

// A big-endian count with no body behind it, so a test can announce a length that does not match
// what follows: 40 becomes the bytes 00 00 00 28.
QByteArray CountOnly(quint32 count)
{
    QByteArray bytes(HLengthPrefixedFrame::HeaderBytes, '\0');
    qToBigEndian<quint32>(count, bytes.data());
    return bytes;
}

class CommandSocket : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    std::unique_ptr<QLocalSocket> Connect()
    {
        auto client = std::make_unique<QLocalSocket>();
        client->connectToServer(server.fullServerName());
        EXPECT_TRUE(client->waitForConnected(TimeoutMs));
        return client;
    }
    static void Send(QLocalSocket *client, const QByteArray &bytes)
    {
        client->write(bytes);
        // Pushes the bytes out before returning, so two calls in a row are two separate writes.
        EXPECT_TRUE(client->waitForBytesWritten(TimeoutMs));
    }
    // The server has closed every connection it served (or never served one).
    bool AllConnectionsGone() const { return server.findChildren<QLocalSocket *>().isEmpty(); }
    static bool ClosedByServer(QLocalSocket *client)
    {
        // The state is looked at first, because a disconnection that has already happened emits no
        // second signal and the spy would wait in vain.
        return client->state() == QLocalSocket::UnconnectedState
               || QSignalSpy(client, &QLocalSocket::disconnected).wait(TimeoutMs);
    }
    // Waits until the spy holds `count` messages and returns them in order.
    static QStringList Received(QSignalSpy &spy, int count)
    {
        // Waits for at least the count, and a time-out does not end the test: whatever came is
        // returned, so a missing or surplus message shows up in the caller's comparison.
        EXPECT_TRUE(QTest::qWaitFor([&] { return spy.count() >= count; }, TimeoutMs)) << count << " messages";
        QStringList messages;
        for (const QList<QVariant> &arguments : spy)
            messages << arguments.at(0).toString();
        return messages;
    }

    HCommandSocketServer server;
};

} // namespace

TEST_F(CommandSocket, LiesInTheRuntimeFolderWithOwnerOnlyAccess)
{
    const QString path = server.fullServerName();
    EXPECT_EQ(path, HCommandSocketServer::DefaultPath());
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(qEnvironmentVariable("XDG_RUNTIME_DIR")).absoluteFilePath());
    ASSERT_TRUE(QFileInfo::exists(path));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    // Only the bits of group and others are judged; the owner's own are left open.
    EXPECT_EQ(QFile::permissions(path) & others, QFile::Permissions());
}

TEST_F(CommandSocket, ASameUserClientsMessagesArriveWholeAndInOrder)
{
    QSignalSpy spy(&server, &HCommandSocketServer::CommandReceived);
    const QByteArray split = Frame(R"({"type": 13, "language": "en"})");
    auto client = Connect();
    // Two messages in one write, then one in two writes.
    Send(client.get(), Frame(u8R"({"type": 29, "key": "Ctrl+V", "note": "Grüße €"})") + Frame("{}"));
    // Seven bytes are the count and the first three of the body, so the message has to be put
    // together from two writes.
    Send(client.get(), split.left(7));
    Send(client.get(), split.mid(7));

    EXPECT_EQ(Received(spy, 3), (QStringList{QString::fromUtf8(u8R"({"type": 29, "key": "Ctrl+V", "note": "Grüße €"})"),
                                             "{}", R"({"type": 13, "language": "en"})"}));
}

TEST_F(CommandSocket, ADroppedResourceReachesTheHandlerAsItsCommand)
{
    std::unique_ptr<HBaseCmdType> handled;
    // The handler runs inside the wait below, when the event loop delivers the message.
    QObject::connect(&server, &HCommandSocketServer::CommandReceived,
                     [&](const QString &json) { handled = HExternalCommand::FromJson(json); });
    auto client = Connect();
    Send(client.get(), Frame(HResourceAdd("/r/clip.lmpr", HQPoint(10, 20)).Serialize().toUtf8()));

    ASSERT_TRUE(QTest::qWaitFor([&] { return handled != nullptr; }, TimeoutMs));
    const auto *add = qobject_cast<HResourceAdd *>(handled.get());
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->type, HBaseCmdType::ResourceAdd);
    EXPECT_EQ(add->filePath, "/r/clip.lmpr");
    EXPECT_EQ(add->point.ToQPoint(), QPoint(10, 20));
}

TEST_F(CommandSocket, APeerFailingTheCheckIsDroppedUnread)
{
    std::vector<uid_t> checked;
    server.SetPeerCheck([&](uid_t peerUid) {
        checked.push_back(peerUid);
        return checked.size() > 1; // refuses the first connection only
    });
    QSignalSpy spy(&server, &HCommandSocketServer::CommandReceived);

    auto refused = Connect();
    Send(refused.get(), Frame(R"({"type": 2, "filePath": "/r/refused.lmpr"})"));
    EXPECT_TRUE(ClosedByServer(refused.get()));
    // A later connection is served, and its message is the only one that comes.
    auto accepted = Connect();
    Send(accepted.get(), Frame(R"({"type": 2, "filePath": "/r/accepted.lmpr"})"));

    // Had the refused message been read, it would stand in the list as well and break the
    // equality.
    EXPECT_EQ(Received(spy, 1), QStringList{R"({"type": 2, "filePath": "/r/accepted.lmpr"})"});
    // Two entries for two connections: the check runs once for each, with the user id of this very
    // process, which is at both ends.
    EXPECT_EQ(checked, (std::vector<uid_t>{geteuid(), geteuid()}));
    EXPECT_TRUE(EngineLog().contains(QString("Command socket: connection from user %1").arg(geteuid())));
}

TEST_F(CommandSocket, BadCountsEndTheirConnectionWithoutAMessage)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool senderLeaves;   // else the server must close the connection itself
        const char *logged;
    };
    // The first count would be -1 as a signed 32-bit number, so it also catches a signed
    // comparison. The second sends no body at all: the count alone must be enough to refuse it.
    // The last two are valid beginnings, which become errors only when the sender leaves.
    const Case cases[] = {
        {"count far past the bound", CountOnly(0xffffffffu) + QByteArray(64, 'x'), false, "longer than"},
        {"count one past the bound", CountOnly(HCommandSocketServer::MaxMessageBytes + 1), false, "longer than"},
        {"half a count", QByteArray("\0\0", 2), true, "cut short"},
        {"body shorter than its count", CountOnly(40) + "{\"type\": 2", true, "cut short"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy spy(&server, &HCommandSocketServer::CommandReceived);
        auto client = Connect();
        Send(client.get(), c.bytes);
        if (c.senderLeaves)
            client->disconnectFromServer();
        else
            EXPECT_TRUE(ClosedByServer(client.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return AllConnectionsGone(); }, TimeoutMs));
        EXPECT_EQ(spy.count(), 0);
        EXPECT_TRUE(EngineLog().contains(c.logged));
    }
}

TEST_F(CommandSocket, AStalledSenderHoldsUpNoOne)
{
    QSignalSpy spy(&server, &HCommandSocketServer::CommandReceived);
    const QByteArray slow = Frame(R"({"type": 18})");
    auto stalled = Connect();
    // Two bytes end inside the count itself, so the server does not even know the length yet.
    Send(stalled.get(), slow.left(2));
    auto other = Connect();
    Send(other.get(), Frame(R"({"type": 1})"));
    EXPECT_EQ(Received(spy, 1), QStringList{R"({"type": 1})"});

    // The rest completes the first message, which shows that its beginning was kept apart from the
    // other connection's bytes.
    Send(stalled.get(), slow.mid(2));
    EXPECT_EQ(Received(spy, 2), (QStringList{R"({"type": 1})", R"({"type": 18})"}));
}

TEST(CommandSocketStart, AFolderThatIsNotThereIsAnErrorAndALeftoverSocketIsReplaced)
{
    HCommandSocketServer missing;
    EXPECT_FALSE(missing.Start(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/no-such-folder/commands"));

    const QString leftover = qEnvironmentVariable("XDG_RUNTIME_DIR") + "/leftover-commands";
    {
        // A plain file stands in for the leftover; the braces close it, but it stays on disk at
        // the path the server is to use.
        QFile file(leftover);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    HCommandSocketServer server;
    EXPECT_TRUE(server.Start(leftover));
    QLocalSocket client;
    client.connectToServer(leftover);
    EXPECT_TRUE(client.waitForConnected(TimeoutMs));
}
