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
class ZONEKIT_EXPORT HGeneratedContent {
public:
    // Lets go of a generator that lives on another thread's event loop and keeps
    // a plain pointer to the unit's record, before the record is freed: on the
    // generator's thread (at once when called there, else by a blocking queued
    // call, so that thread's event loop must run) it runs `unbind`, so no tick
    // still queued there reaches the freed record, and drops the events still
    // queued to `unit`; then hands the generator to deleteLater. A null
    // generator does nothing.
    static void ReleaseGenerator(QObject *generator, QObject *unit, const std::function<void()> &unbind);

    // Marks the area's state as showing content the program paints.
    static void MarkState(IHAreaStateModel *state);
};

} // namespace Lumo
