#pragma once

#include "HTextureWakeup.h"
#include "ZonekitGlobal.h"

#include <QImage>

#include <functional>
#include <mutex>

namespace Lumo {

// Hands pictures that a generator paints on the GUI thread to a unit's texture
// thread. The GUI thread holds the picture lock only to store a picture; the
// texture thread only tries it and never waits for the GUI thread. A picture
// stored while the texture thread holds the lock is taken on the next pass:
// the request follows the store.
//
// Guarded by pictureLock: pending. The wake-up guards the request.
class ZONEKIT_EXPORT HPictureHandOff {
public:
    // From the GUI thread: keeps the picture for the texture thread; a null one is dropped.
    void Offer(const QImage &picture);
    // Wakes the texture thread so that it sees its stop flag.
    void WakeAll();
    // The texture thread's loop: each woken pass uploads the pending picture
    // when the lock is free (the wait lock held); returns once goesOn() is false.
    void Serve(const std::function<bool()> &goesOn, const std::function<void(const QImage &)> &upload);
    // Runs `work` between two passes of the texture thread.
    void Locked(const std::function<void()> &work);

private:
    HTextureWakeup wakeup;
    std::mutex pictureLock;
    QImage pending;
};

} // namespace Lumo
