#include "SingleApplication.h"

#include "AppFixturePrograms.h"
#include "SingleInstanceChannel.h"
#include "SingleInstanceNames.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/socket.h>

namespace {

constexpr int StartTimeoutMs = TestPatience::EffectMs;

QString fullNameOf(const QString& key)
{
    return SingleInstanceNames::fullName(SingleInstanceNames::sanitizedKey(key));
}

// Starts the probe as the first instance and waits until it serves.
void startFirstInstance(QProcess* process, const QString& key, const QStringList& extra = {})
{
    process->start(appFixtureProgram(QStringLiteral("single_instance_probe")), QStringList{key} + extra);
    ASSERT_TRUE(process->waitForStarted(StartTimeoutMs));
    ASSERT_TRUE(process->waitForReadyRead(StartTimeoutMs));
    ASSERT_EQ(process->readLine(), QByteArray("first\n"));
}

// Runs the probe as a second instance until it ends; "sent:1" or "sent:0".
QByteArray runSecondInstance(const QString& key, const QStringList& extra = {})
{
    QProcess second;
    second.start(appFixtureProgram(QStringLiteral("single_instance_probe")), QStringList{key} + extra);
    EXPECT_TRUE(second.waitForFinished(StartTimeoutMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    return second.readAllStandardOutput().trimmed();
}

// Collects what the probe printed after "first": its next line, then anything
// more until nothing comes for quietMs (short: a check that no more lines follow).
QByteArray drainOutput(QProcess* process, int quietMs)
{
    while (!process->canReadLine() && process->waitForReadyRead(TestPatience::EffectMs)) {
    }
    QByteArray output;
    while (process->waitForReadyRead(quietMs))
        output += process->readAllStandardOutput();
    return output + process->readAllStandardOutput();
}

void stop(QProcess* process)
{
    process->kill();
    process->waitForFinished(StartTimeoutMs);
}

// Collects the warnings Qt's message log receives while it lives.
class WarningCapture
{
public:
    WarningCapture() { previous_ = qInstallMessageHandler(&WarningCapture::record); }
    ~WarningCapture()
    {
        qInstallMessageHandler(previous_);
        warnings().clear();
    }
    static QStringList& warnings()
    {
        static QStringList list;
        return list;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg)
            warnings().append(message);
    }
    QtMessageHandler previous_ = nullptr;
};

// A stand-in for a running instance that greets and acknowledges with
// whatever bytes a test gives it, on a thread of its own so that the
// blocking client in the test thread gets answers.
class FakeInstanceServer : public QThread
{
public:
    FakeInstanceServer(const QString& name, const QByteArray& greeting, const QByteArray& acknowledgement)
        : name_(name), greeting_(greeting), acknowledgement_(acknowledgement)
    {
        start();
        while (!listening_.load())
            QThread::msleep(5);
    }
    ~FakeInstanceServer() override
    {
        quit();
        wait();
    }
    // Whether the server had to drop a sender that would not give up by itself.
    bool LetASenderGo() const { return letGo_.load(); }

protected:
    void run() override
    {
        QLocalServer server;
        QLocalServer::removeServer(name_);
        server.listen(name_);
        QObject::connect(&server, &QLocalServer::newConnection, [&] {
            QLocalSocket* socket = server.nextPendingConnection();
            // A sender that waited for the rest of a half message without a
            // deadline would be let go only here, after the patience.
            QTimer::singleShot(TestPatience::EffectMs, Qt::PreciseTimer, socket, [this, socket] {
                letGo_.store(true);
                socket->abort();
            });
            socket->write(greeting_);
            QObject::connect(socket, &QLocalSocket::readyRead, [this, socket] {
                socket->readAll();
                socket->write(acknowledgement_);
            });
        });
        listening_.store(true);
        exec();
    }

private:
    QString name_;
    QByteArray greeting_;
    QByteArray acknowledgement_;
    std::atomic<bool> listening_{false};
    std::atomic<bool> letGo_{false};
};

// Lock and socket files go to the test's own folder, and so do the ones a
// killed instance leaves behind; the probes inherit the setting. A probe that
// sends keeps trying for the test's patience: the program's deadlines are
// short, and this process, the receiver of some sends, may stall meanwhile.
class SingleApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("TMPDIR", TestEnvironment::TempRoot().toLocal8Bit());
        setProbePatience(TestPatience::EffectMs);
    }
    static void setProbePatience(int ms) { qputenv("SINGLE_INSTANCE_PROBE_PATIENCE_MS", QByteArray::number(ms)); }
};

} // namespace

TEST_F(SingleApplicationTest, SecondStartHandsOverOneEmptyMessageAndEnds)
{
    const QString key = uniqueInstanceKey();
    QProcess first;
    startFirstInstance(&first, key);

    // The hand-over is acknowledged, and the process ends on its own.
    EXPECT_EQ(runSecondInstance(key), QByteArray("sent:1"));

    EXPECT_EQ(drainOutput(&first, 500), QByteArray("message:\n"));
    stop(&first);
}

TEST_F(SingleApplicationTest, KilledInstanceIsTakenOverByTheNextStart)
{
    const QString key = uniqueInstanceKey();
    QProcess first;
    startFirstInstance(&first, key);
    stop(&first);

    QProcess next;
    startFirstInstance(&next, key);
    EXPECT_EQ(runSecondInstance(key, {QStringLiteral("hello")}), QByteArray("sent:1"));
    EXPECT_EQ(drainOutput(&next, 500), QByteArray("message:hello\n"));
    stop(&next);
}

TEST_F(SingleApplicationTest, GuardsOfOneProcessShareTheServer)
{
    const QString key = uniqueInstanceKey();
    SingleApplication first(key, nullptr);
    SingleApplication second(key, nullptr);
    EXPECT_FALSE(first.isRunning());
    EXPECT_FALSE(second.isRunning());
    QSignalSpy firstSpy(&first, &SingleApplication::messageReceived);
    QSignalSpy secondSpy(&second, &SingleApplication::messageReceived);

    QProcess sender;
    sender.start(appFixtureProgram(QStringLiteral("single_instance_probe")), {key, QStringLiteral("open")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstSpy.count() == 1 && secondSpy.count() == 1; }, StartTimeoutMs));
    // The event loop above may have seen the sender end already.
    ASSERT_TRUE(sender.state() == QProcess::NotRunning || sender.waitForFinished(StartTimeoutMs));
    EXPECT_TRUE(sender.readAllStandardOutput().startsWith("sent:1\n"));
    EXPECT_EQ(firstSpy.value(0).value(0).toString(), QStringLiteral("open"));
    EXPECT_EQ(secondSpy.value(0).value(0).toString(), QStringLiteral("open"));
}

TEST_F(SingleApplicationTest, MessageCutOffHalfWayIsNeitherAcknowledgedNorDelivered)
{
    const QString key = uniqueInstanceKey();
    SingleApplication guard(key, nullptr);
    QSignalSpy received(&guard, &SingleApplication::messageReceived);
    const QByteArray greeting = SingleInstanceChannel::encode(key);

    QLocalSocket client;
    QSignalSpy clientReady(&client, &QLocalSocket::readyRead);
    client.connectToServer(fullNameOf(key));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.bytesAvailable() >= greeting.size(); }, StartTimeoutMs));
    EXPECT_EQ(client.readAll(), greeting);

    const QByteArray message = SingleInstanceChannel::encode(QStringLiteral("hello"));
    client.write(message.left(message.size() - 4));
    ASSERT_TRUE(client.waitForBytesWritten(StartTimeoutMs));
    // The sender goes away mid-message. The server closes its end only after it
    // dealt with every byte it got, so by then any answer has arrived and any
    // delivery has been posted.
    QSignalSpy closedByServer(&client, &QLocalSocket::disconnected);
    ASSERT_EQ(::shutdown(int(client.socketDescriptor()), SHUT_WR), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closedByServer.count() == 1; }, StartTimeoutMs));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(client.bytesAvailable(), 0);
    EXPECT_EQ(received.count(), 0);

    // The server still serves a sender that finishes its messages.
    QLocalSocket next;
    next.connectToServer(fullNameOf(key));
    ASSERT_TRUE(QTest::qWaitFor([&] { return next.bytesAvailable() >= greeting.size(); }, StartTimeoutMs));
    next.readAll();
    next.write(message);
    ASSERT_TRUE(QTest::qWaitFor([&] { return next.bytesAvailable() >= greeting.size(); }, StartTimeoutMs));
    EXPECT_EQ(next.readAll(), greeting);
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.count() == 1; }, StartTimeoutMs));
    EXPECT_EQ(received.value(0).value(0).toString(), QStringLiteral("hello"));
}

TEST_F(SingleApplicationTest, SendSucceedsOnlyWithTheKeyAsGreetingAndAcknowledgement)
{
    const QString key = uniqueInstanceKey();
    const QByteArray keyMessage = SingleInstanceChannel::encode(key);
    const QByteArray otherKey = SingleInstanceChannel::encode(QStringLiteral("OtherProgram"));
    struct Case { const char* name; QByteArray greeting; QByteArray acknowledgement; bool want; };
    const Case cases[] = {
        {"greets and acknowledges", keyMessage, keyMessage, true},
        {"never acknowledges", keyMessage, QByteArray(), false},
        {"acknowledges half", keyMessage, keyMessage.left(6), false},
        {"acknowledges with another key", keyMessage, otherKey, false},
        {"greets with another key", otherKey, keyMessage, false},
        {"greets with half a message", keyMessage.left(6), keyMessage, false},
        {"never greets", QByteArray(), keyMessage, false},
    };
    // Holding the lock here makes the guard below a second instance.
    QLockFile lock(SingleInstanceNames::lockFilePath(fullNameOf(key)));
    ASSERT_TRUE(lock.tryLock(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeInstanceServer server(fullNameOf(key), c.greeting, c.acknowledgement);
        SingleApplication guard(key, nullptr);
        ASSERT_TRUE(guard.isRunning());
        EXPECT_EQ(guard.sendMessage(QStringLiteral("x")), c.want);
        // A half message holds the sender until the reader's deadline, not
        // until the server lets it go.
        EXPECT_FALSE(server.LetASenderGo());
    }
}

TEST_F(SingleApplicationTest, StaticConveniencesUseATemporaryGuard)
{
    const QString key = uniqueInstanceKey();
    const QByteArray keyMessage = SingleInstanceChannel::encode(key);
    QLockFile lock(SingleInstanceNames::lockFilePath(fullNameOf(key)));
    ASSERT_TRUE(lock.tryLock(0));
    FakeInstanceServer server(fullNameOf(key), keyMessage, keyMessage);
    EXPECT_TRUE(SingleApplication::isRunning(key));
    EXPECT_TRUE(SingleApplication::sendMessage(key, QStringLiteral("x"), TestPatience::EffectMs));
}

TEST_F(SingleApplicationTest, WithoutARunningInstanceNothingIsSent)
{
    const QString key = uniqueInstanceKey();
    EXPECT_FALSE(SingleApplication::isRunning(key));
    SingleApplication guard(key, nullptr);
    EXPECT_FALSE(guard.sendMessage(QStringLiteral("x")));
}

TEST_F(SingleApplicationTest, FailingToListenIsLoggedAndLeavesNoServer)
{
    // Longer than a local socket's path may be, while the lock file is fine.
    const QString key = uniqueInstanceKey() + QString(120, QLatin1Char('k'));
    const QString fullName = fullNameOf(key);
    WarningCapture capture;
    SingleApplication guard(key, nullptr);
    EXPECT_FALSE(guard.isRunning());
    ASSERT_EQ(WarningCapture::warnings().size(), 1);
    EXPECT_TRUE(WarningCapture::warnings().first().startsWith(QStringLiteral("QLocalServer::listen: ")));
    EXPECT_TRUE(WarningCapture::warnings().first().endsWith(QStringLiteral("(Used key is '%1')").arg(fullName)));

    // The lock is held all the same: another process finds an instance it
    // cannot reach, at its one try.
    setProbePatience(0);
    EXPECT_EQ(runSecondInstance(key), QByteArray("sent:0"));
}

TEST_F(SingleApplicationTest, LockThatCannotBeMadeIsLoggedAndNotTakenForAnInstance)
{
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray("/proc/self")); // a folder no one can create files in
    const QString key = uniqueInstanceKey();
    WarningCapture capture;
    SingleApplication guard(key, nullptr);
    qputenv("TMPDIR", savedTemp);
    EXPECT_FALSE(guard.isRunning());
    ASSERT_EQ(WarningCapture::warnings().size(), 1);
    EXPECT_TRUE(WarningCapture::warnings().first().startsWith(QStringLiteral("QSharedMemory::create: ")));
    EXPECT_TRUE(WarningCapture::warnings().first().endsWith(QStringLiteral("(Used key is '%1')").arg(fullNameOf(key))));
}

// The program ends through the frame's exit, which calls std::exit: the
// application object that owns the lock and the server is never destroyed.
TEST_F(SingleApplicationTest, ANormalExitRemovesTheLockAndTheSocket)
{
    const QString key = uniqueInstanceKey();
    QProcess first;
    startFirstInstance(&first, key, {QStringLiteral("--exit")});
    ASSERT_TRUE(first.waitForFinished(StartTimeoutMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(SingleInstanceNames::lockFilePath(fullNameOf(key))));
    EXPECT_FALSE(QFile::exists(QDir::tempPath() + QLatin1Char('/') + fullNameOf(key)));
}
