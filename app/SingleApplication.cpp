/*
 * Decides at construction whether this process is the first with a given key, and passes text to
 * the holder if it is not. The constructor derives the names and then calls acquire(), which takes
 * the lock and listens, or marks the guard as running elsewhere. Sending works only in that second
 * case: connect, read the holder's key as a greeting, write the message, then read the key again
 * as the receipt. A process-wide table under one lock lets several guards share a server and lets
 * the exit handler find what must be released.
 */
#include "SingleApplication.h"

#include "SingleInstanceChannel.h"
#include "SingleInstanceLock.h"
#include "SingleInstanceNames.h"
#include "ThreadedLocalServer.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocalSocket>
#include <QPointer>
#include <QReadWriteLock>

#include <cstdlib>

namespace {

constexpr int ConnectTimeoutMs = 200;

// Guards of one process with the same key share the server of the first one.
struct ServerTable
{
    QReadWriteLock lock;
    QHash<QString, QPointer<ThreadedLocalServer>> servers;
    QList<QPointer<SingleInstanceLock>> locks;
};

ServerTable& serverTable()
{
    static ServerTable table;
    return table;
}

// The program's ordinary exit is std::exit, which destroys no application
// object: without this the next start would find a lock and a socket file of a
// holder that is gone. After a return from main both are gone already.
void releaseAtExit()
{
    // Servers close before the locks go: once a lock is free, another start may create a socket
    // file of the same name, which a later close here could remove.
    ServerTable& table = serverTable();
    QWriteLocker locker(&table.lock);
    for (const QPointer<ThreadedLocalServer>& server : qAsConst(table.servers)) {
        if (server)
            server->close();
    }
    for (const QPointer<SingleInstanceLock>& lock : qAsConst(table.locks)) {
        if (lock)
            lock->release();
    }
}

void keepForExit(ServerTable& table, SingleInstanceLock* lock)
{
    // Entries are never removed, so the handler is registered once. The table is already
    // constructed by then, so the handler runs before the table's destructor.
    if (table.locks.isEmpty())
        std::atexit(releaseAtExit);
    table.locks.append(lock);
}

ThreadedLocalServer* listenOn(const QString& key, const QString& fullName)
{
    // Call only while holding the instance lock, since the removal below would otherwise take a
    // live holder's socket file.
    auto* server = new ThreadedLocalServer(key, QCoreApplication::instance());
    // A socket file left behind by a crashed holder would block listening.
    QLocalServer::removeServer(fullName);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (server->listen(fullName))
        return server;
    qWarning("QLocalServer::listen: %s (Used key is '%s')", qPrintable(server->errorString()), qPrintable(fullName));
    delete server;
    // The caller stores this null too, so later guards in the process neither retry nor count as
    // running elsewhere.
    return nullptr;
}

} // namespace

SingleApplication::SingleApplication(const QString& key, QObject* parent)
    : QObject(parent)
{
    state_.owner = this;
    // The full name is built from the sanitised key, so "My App-2" and "MyApp2" name the same
    // guard.
    state_.key = SingleInstanceNames::sanitizedKey(key);
    state_.fullName = SingleInstanceNames::fullName(state_.key);
    acquire();
}

SingleApplication::SingleApplication(QObject* parent)
    : SingleApplication(QCoreApplication::applicationName(), parent)
{
}

bool SingleApplication::isRunning() const
{
    return state_.running;
}

bool SingleApplication::isRunning(const QString& key)
{
    // The temporary guard goes through acquire() as well: if nobody holds the key, this process
    // takes it and keeps it after the temporary is gone.
    return SingleApplication(key, nullptr).isRunning();
}

bool SingleApplication::sendMessage(const QString& key, const QString& message, int timeoutMs)
{
    return SingleApplication(key, nullptr).sendMessage(message, timeoutMs);
}

bool SingleApplication::sendMessage(const QString& message)
{
    return sendMessage(message, DefaultTimeoutMs);
}

bool SingleApplication::sendMessage(const QString& message, int timeoutMs)
{
    if (!state_.running || !connectToRunningInstance())
        return false;
    if (!SingleInstanceChannel::write(state_.clientSocket, message, timeoutMs))
        return false;
    return receivedKey();
}

void SingleApplication::acquire()
{
    ServerTable& table = serverTable();
    // Held through look-up and insertion, so two threads cannot both miss the entry and compete
    // for the same lock file.
    QWriteLocker locker(&table.lock);
    ThreadedLocalServer* server = nullptr;
    const auto known = table.servers.constFind(state_.fullName);
    if (known != table.servers.constEnd()) {
        server = known.value();
    } else {
        // The lock and the server belong to the application object, so they
        // outlive this guard.
        auto* lock = new SingleInstanceLock(SingleInstanceNames::lockFilePath(state_.fullName), QCoreApplication::instance());
        const SingleInstanceLock::Result result = lock->tryAcquire();
        if (result == SingleInstanceLock::Result::Acquired) {
            server = listenOn(state_.key, state_.fullName);
            table.servers.insert(state_.fullName, server);
            keepForExit(table, lock);
        } else {
            // A failed lock attempt leaves running false, so the start goes on as if it were
            // alone.
            state_.running = result == SingleInstanceLock::Result::HeldElsewhere;
            if (result == SingleInstanceLock::Result::Failed)
                qWarning("QSharedMemory::create: %s (Used key is '%s')", qPrintable(lock->errorString()), qPrintable(state_.fullName));
            delete lock;
        }
    }
    if (server != nullptr)
        connect(server, &ThreadedLocalServer::messageReceived, this, &SingleApplication::messageReceived, Qt::QueuedConnection);
}

bool SingleApplication::connectToRunningInstance()
{
    // A reference, so that a socket created below is kept in the state for the next message.
    QLocalSocket*& socket = state_.clientSocket;
    if (socket != nullptr && socket->state() == QLocalSocket::ConnectedState)
        return true;
    if (socket == nullptr)
        socket = new QLocalSocket(state_.owner);
    socket->connectToServer(state_.fullName, QIODevice::ReadWrite);
    if (socket->waitForConnected(ConnectTimeoutMs)) {
        if (receivedKey())
            return true;
        // A wrong or missing greeting means the peer is not accepted as the holder; the abort
        // below leaves the socket ready for a fresh attempt.
        socket->disconnectFromServer();
        if (socket->state() != QLocalSocket::UnconnectedState)
            socket->waitForDisconnected(ConnectTimeoutMs);
    }
    socket->abort();
    return false;
}

bool SingleApplication::receivedKey()
{
    bool complete = false;
    const QString reply = SingleInstanceChannel::read(state_.clientSocket, &complete);
    return complete && reply == state_.key;
}
