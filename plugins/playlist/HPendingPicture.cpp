/*
 * Passes a QImage between threads under a mutex: Offer waits for the lock, TryCopy gives up at
 * once.
 */
#include "HPendingPicture.h"

bool HPendingPicture::Offer(const QImage &offered)
{
    if (offered.isNull())
        return false;
    std::lock_guard<std::mutex> guard(lock);
    picture = offered;
    return true;
}

QImage HPendingPicture::TryCopy()
{
    std::unique_lock<std::mutex> guard(lock, std::try_to_lock);
    return guard ? picture : QImage();
}
