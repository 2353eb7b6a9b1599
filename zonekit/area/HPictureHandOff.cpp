/*
 * Keeps one picture between two threads; a newer one replaces it even if not yet uploaded.
 */
#include "HPictureHandOff.h"

namespace Lumo {

void HPictureHandOff::Offer(const QImage &picture)
{
    if (picture.isNull())
        return;
    {
        std::lock_guard<std::mutex> guard(pictureLock);
        pending = picture;
    }
    // Requested after the guard is released, so this call's lock cannot fail the woken pass's try.
    wakeup.Request();
}

void HPictureHandOff::WakeAll()
{
    wakeup.WakeAll();
}

void HPictureHandOff::Serve(const std::function<bool()> &goesOn, const std::function<void(const QImage &)> &upload)
{
    wakeup.Serve(goesOn, [&] {
        QImage picture;
        std::unique_lock<std::mutex> lock(pictureLock, std::try_to_lock);
        if (!lock.owns_lock())
            return;
        // QImage shares its pixels, so this copy is cheap and uploading needs no pictureLock.
        picture = pending;
        lock.unlock();
        if (!picture.isNull())
            upload(picture);
    });
}

void HPictureHandOff::Locked(const std::function<void()> &work)
{
    wakeup.Locked(work);
}

} // namespace Lumo
