#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Lumo {

// The wait between ending a removed batch's texture threads and destroying its
// units, on the batch's own thread. Cut() ends the running waits and every later
// one at once. Tests derive from it to end the period when they choose.
class HDeletionGrace
{
public:
    virtual ~HDeletionGrace();

    // Blocks for period, or until Cut().
    virtual void Wait(std::chrono::milliseconds period);
    virtual void Cut();

protected:
    std::mutex mutex;
    std::condition_variable wake;
    bool cut = false;
};

} // namespace Lumo
