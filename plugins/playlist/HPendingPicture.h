#pragma once

#include <QImage>

#include <mutex>

// The latest picture a generator painted on the GUI thread, kept for the
// texture thread, which only tries the lock and never waits for the GUI thread.
class HPendingPicture
{
public:
    // A null picture is dropped; false then.
    bool Offer(const QImage &picture);
    // A copy of the picture; null when there is none or the lock is held. The picture stays.
    QImage TryCopy();

private:
    std::mutex lock;
    QImage picture;
};
