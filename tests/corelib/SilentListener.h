#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

// A TCP port on 127.0.0.1 that takes connections (the kernel completes them
// into the listen queue) and never answers a byte. After giveUpMs it closes,
// which resets every connection still waiting, so a reader without a time-out
// fails then instead of hanging the test for good.
class SilentListener
{
public:
    explicit SilentListener(int giveUpMs = 20000);
    ~SilentListener();

    int Port() const { return port; }
    // An address of the scheme on this port, with user-info when given.
    QString Url(const QString &scheme, const QString &userInfo = QString()) const;

private:
    void CloseWhenDone(int giveUpMs);

    int socketFd = -1;
    int port = 0;
    std::mutex lock;
    std::condition_variable wake;
    bool done = false; // guarded by lock
    std::thread closer;
};

// The threads of this process, counted from /proc.
int ProcessThreadCount();
