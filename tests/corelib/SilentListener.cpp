/*
 * Opens a loopback TCP listener and leaves a thread to close it. The constructor listens before it
 * starts that thread; the destructor sets the flag under the lock, wakes the thread and joins it,
 * so the thread never outlives the members it uses.
 */
#include "SilentListener.h"

#include <QDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

SilentListener::SilentListener(int giveUpMs)
{
    socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The zeroed address asks for port 0, so the kernel picks a free port and getsockname reads it
    // back.
    if (::bind(socketFd, reinterpret_cast<sockaddr *>(&address), length) == 0 && ::listen(socketFd, 16) == 0
        && ::getsockname(socketFd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    closer = std::thread([this, giveUpMs] { CloseWhenDone(giveUpMs); });
}

SilentListener::~SilentListener()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        done = true;
    }
    wake.notify_all();
    closer.join();
}

void SilentListener::CloseWhenDone(int giveUpMs)
{
    std::unique_lock<std::mutex> guard(lock);
    // The predicate covers a flag set before the wait began and a spurious wake-up.
    wake.wait_for(guard, std::chrono::milliseconds(giveUpMs), [this] { return done; });
    ::close(socketFd);
}

QString SilentListener::Url(const QString &scheme, const QString &userInfo) const
{
    const QString user = userInfo.isEmpty() ? QString() : userInfo + '@';
    return scheme + "://" + user + "127.0.0.1:" + QString::number(port) + "/live";
}

int ProcessThreadCount()
{
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}
