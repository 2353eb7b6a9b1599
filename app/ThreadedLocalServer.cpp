/*
 * Runs each accepted connection in a LocalThread that is a child of the server, passes its
 * messages on as the server's own signal and has it deleted once finished.
 */
#include "ThreadedLocalServer.h"

#include "LocalThread.h"

ThreadedLocalServer::ThreadedLocalServer(const QString& key, QObject* parent)
    : QLocalServer(parent)
    , key_(key)
{
}

ThreadedLocalServer::~ThreadedLocalServer()
{
    // Connections still open would otherwise outlive their thread objects.
    for (LocalThread* thread : findChildren<LocalThread*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The base destructor deletes child objects, and a QThread must not be destroyed while
        // running.
        thread->quit();
        thread->wait();
    }
}

void ThreadedLocalServer::incomingConnection(quintptr socketDescriptor)
{
    auto* thread = new LocalThread(socketDescriptor, key_, this);
    connect(thread, &LocalThread::messageReceived, this, &ThreadedLocalServer::messageReceived);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
}
