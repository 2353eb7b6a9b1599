#include "SingleInstanceChannel.h"

#include "AppFixturePrograms.h"
#include "TestPatience.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

constexpr int ConnectTimeoutMs = TestPatience::EffectMs;
// A negative deadline is none: the reader waits as long as the message needs.
constexpr int NoDeadline = -1;

QByteArray lengthOnly(quint32 length)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(length, bytes.data());
    return bytes;
}

// A reading end in the test's thread and a peer that writes on a thread of
// its own, as another process would: the reader blocks while the peer writes.
class ChannelPair
{
public:
    explicit ChannelPair(std::function<void(QLocalSocket*)> peer)
    {
        const QString name = uniqueInstanceKey();
        QLocalServer::removeServer(name);
        server_.listen(name);
        peer_ = std::thread([name, peer = std::move(peer), this] {
            QLocalSocket socket;
            socket.connectToServer(name);
            if (socket.waitForConnected(ConnectTimeoutMs))
                peer(&socket);
            // Stays connected until the reading end is done or closes.
            while (!done_.load() && socket.state() == QLocalSocket::ConnectedState)
                socket.waitForDisconnected(50);
        });
        if (server_.waitForNewConnection(ConnectTimeoutMs))
            reader_ = server_.nextPendingConnection();
    }
    ~ChannelPair()
    {
        done_.store(true);
        peer_.join();
    }
    QLocalSocket* reader() const { return reader_; }

private:
    QLocalServer server_;
    QLocalSocket* reader_ = nullptr;
    std::atomic<bool> done_{false};
    std::thread peer_;
};

void send(QLocalSocket* socket, const QByteArray& bytes)
{
    socket->write(bytes);
    socket->waitForBytesWritten(ConnectTimeoutMs);
}

} // namespace

TEST(SingleInstanceChannelTest, EncodesLengthThenStreamedText)
{
    struct Case { const char* name; QString text; QByteArray want; };
    const Case cases[] = {
        {"empty", QStringLiteral(""), QByteArray::fromHex("0000000400000000")},
        {"two letters", QStringLiteral("hi"), QByteArray::fromHex("000000080000000400680069")},
        {"null", QString(), QByteArray::fromHex("00000004ffffffff")},
        {"beyond Latin-1", QStringLiteral(u"\u20ac"), QByteArray::fromHex("000000060000000220ac")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SingleInstanceChannel::encode(c.text).toHex(), c.want.toHex());
    }
}

TEST(SingleInstanceChannelTest, WriteNeedsAConnectedSocket)
{
    EXPECT_FALSE(SingleInstanceChannel::write(nullptr, QStringLiteral("x"), 100));
}

TEST(SingleInstanceChannelTest, SenderThatPausesAfterTheLengthIsReadOnce)
{
    const QByteArray first = SingleInstanceChannel::encode(QStringLiteral("open plan.lmpp"));
    const QByteArray second = SingleInstanceChannel::encode(QStringLiteral("next"));
    ChannelPair pair([&](QLocalSocket* socket) {
        send(socket, first.left(4));
        // The pause is the fault under test (a loaded machine), not a wait for
        // a result: it outlasts the step a reader once gave the rest.
        std::this_thread::sleep_for(std::chrono::milliseconds(SingleInstanceChannel::ReadStepMs * 2));
        send(socket, first.mid(4) + second);
    });
    ASSERT_NE(pair.reader(), nullptr);

    bool complete = false;
    EXPECT_EQ(SingleInstanceChannel::read(pair.reader(), &complete), QStringLiteral("open plan.lmpp"));
    EXPECT_TRUE(complete);
    // What follows is the next message, not the first one's rest taken as a length.
    EXPECT_EQ(SingleInstanceChannel::read(pair.reader(), &complete), QStringLiteral("next"));
    EXPECT_TRUE(complete);
}

TEST(SingleInstanceChannelTest, LengthPastTheBoundClosesTheConnectionAtOnce)
{
    ChannelPair pair([](QLocalSocket* socket) {
        send(socket, lengthOnly(SingleInstanceChannel::MaxMessageBytes + 1) + QByteArray(64, 'x'));
    });
    ASSERT_NE(pair.reader(), nullptr);

    // At once: without a deadline, a reader that waited for the rest of the
    // message would never return (and the test run's time limit fails it).
    bool complete = true;
    EXPECT_TRUE(SingleInstanceChannel::read(pair.reader(), &complete, NoDeadline).isEmpty());
    EXPECT_FALSE(complete);
    EXPECT_EQ(pair.reader()->state(), QLocalSocket::UnconnectedState);
}

TEST(SingleInstanceChannelTest, MessageUnfinishedByTheDeadlineClosesTheConnection)
{
    const QByteArray message = SingleInstanceChannel::encode(QStringLiteral("hello"));
    ChannelPair pair([&](QLocalSocket* socket) { send(socket, message.left(message.size() - 2)); });
    ASSERT_NE(pair.reader(), nullptr);

    QElapsedTimer clock;
    clock.start();
    bool complete = true;
    EXPECT_TRUE(SingleInstanceChannel::read(pair.reader(), &complete).isEmpty());
    EXPECT_FALSE(complete);
    EXPECT_GE(clock.elapsed(), SingleInstanceChannel::MessageDeadlineMs);
    EXPECT_EQ(pair.reader()->state(), QLocalSocket::UnconnectedState);
}

TEST(SingleInstanceChannelTest, NothingSentGivesUpAfterOneStepAndKeepsTheConnection)
{
    ChannelPair pair([](QLocalSocket*) {});
    ASSERT_NE(pair.reader(), nullptr);

    bool complete = true;
    EXPECT_TRUE(SingleInstanceChannel::read(pair.reader(), &complete).isEmpty());
    EXPECT_FALSE(complete);
    EXPECT_EQ(pair.reader()->state(), QLocalSocket::ConnectedState);
}
