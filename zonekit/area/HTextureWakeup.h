#pragma once

#include "ZonekitGlobal.h"

#include <condition_variable>
#include <functional>
#include <mutex>

namespace Lumo {

// Wakes a unit's texture thread for one more picture and holds the unit's lock
// through each paint and upload, so writes to the unit's record made under the
// same lock never overlap a paint. A request made while the thread paints is
// kept for the next pass, so none is lost.
//
// Guarded by the lock: the request flag, and whatever a pass and Locked touch.
class ZONEKIT_EXPORT HTextureWakeup {
public:
    // Asks for one more pass and wakes the thread.
    void Request();
    // Wakes the thread without a request, so that it sees its stop flag.
    void WakeAll();
    // The texture thread's loop: waits for a request while goesOn() holds, clears
    // it and runs `pass` with the lock held; returns once goesOn() is false.
    void Serve(const std::function<bool()> &goesOn, const std::function<void()> &pass);
    // Sleeps up to `ms` outside the lock; a WakeAll ends it early.
    void Pause(int ms, const std::function<bool()> &goesOn);
    // Runs `work` under the lock, between passes.
    void Locked(const std::function<void()> &work);

private:
    std::mutex mutex;
    std::condition_variable wake;
    bool requested = false;
};

} // namespace Lumo
