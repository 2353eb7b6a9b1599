#pragma once

#include "HFfmpegHelper.h"

#include <functional>
#include <memory>
#include <optional>

namespace Lumo {

// One media probe on a thread of its own that its caller may stop waiting for.
// A host-name look-up inside the probe cannot be broken off, so the thread is
// detached: it owns a share of the state below, ends when its probe does and
// frees that share then, whatever became of the caller. It touches nothing
// of the caller's after Finish.
//
// Threads (the shared state, in the .cpp): the worker writes the answer and
// reads the finished callback, the caller reads the answer and clears the
// callback, both under its mutex; the stop flag is atomic, set by the caller
// and read by the worker's FFmpeg calls.
class HDetachedMediaProbe
{
public:
    // Starts the probe; `finished` runs on the worker thread once the answer is
    // there, unless Finish came first.
    HDetachedMediaProbe(const QString &source, int timeoutMs, std::function<void()> finished);
    // Finishes when the caller has not.
    ~HDetachedMediaProbe();
    HDetachedMediaProbe(const HDetachedMediaProbe &) = delete;
    HDetachedMediaProbe &operator=(const HDetachedMediaProbe &) = delete;

    bool Answered() const;
    // The caller waits no longer: the answer when there is one; otherwise the
    // probe is told to stop and nothing (its thread ends by itself).
    std::optional<MediaInfo> Finish();

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace Lumo
