#pragma once

#include "ZonekitGlobal.h"

#include <functional>

class QObject;
namespace Lumo {
struct IHAreaStateModel;
}

namespace Lumo {

// What the units of generated content (clocks, count, weather, playlist) share
// about their generators and state.
//
// Threads: a unit may be destroyed on a deletion thread while its generators
// live on the GUI thread. Their release then runs on the GUI thread, either from
// its event loop or, while the GUI thread waits for the deletion threads, from
// that wait (WaitServingReleases): the waiting thread never leaves the thread it
// waits for waiting on itself.
class ZONEKIT_EXPORT HGeneratedContent {
public:
    // Lets go of a generator that lives on another thread's event loop and keeps
    // a plain pointer to the unit's record, before the record is freed: on the
    // generator's thread it runs `unbind`, so no tick still queued there reaches
    // the freed record, and drops the events still queued to `unit`; the caller
    // waits for that, then hands the generator to deleteLater (a wait that ran
    // the release deletes it there at once). On the generator's own thread (or
    // when that thread no longer runs) this happens at once. A null generator
    // does nothing.
    static void ReleaseGenerator(QObject *generator, QObject *unit, const std::function<void()> &unbind);

    // Blocks the calling thread until `finished` holds, running meanwhile the
    // releases other threads ask of it. For a thread that waits for threads
    // which may destroy units. `finished` is asked under the releases' own lock;
    // whoever makes it true calls WakeReleaseWaiters() afterwards.
    static void WaitServingReleases(const std::function<bool()> &finished);
    static void WakeReleaseWaiters();

    // Marks the area's state as showing content the program paints.
    static void MarkState(IHAreaStateModel *state);
};

} // namespace Lumo
