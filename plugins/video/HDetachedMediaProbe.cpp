/*
 * Runs one media probe on a detached thread and hands its answer over through a State that the
 * thread and the caller own jointly. The constructor starts the probe, Answered polls it, and
 * Finish ends the caller's interest. Without a thread the constructor probes itself, so the
 * callback then runs before it returns.
 */
#include "HDetachedMediaProbe.h"

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace Lumo {

struct HDetachedMediaProbe::State {
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::optional<MediaInfo> answer; // guarded by lock
    std::function<void()> finished;  // guarded by lock
};

HDetachedMediaProbe::HDetachedMediaProbe(const QString &source, int timeoutMs, std::function<void()> finished)
    : state(std::make_shared<State>())
{
    state->finished = std::move(finished);
    const auto answer = [](State &shared, const MediaInfo &info) {
        std::lock_guard<std::mutex> guard(shared.lock);
        shared.answer = info;
        // Called with the lock held, so once Finish has returned the callback neither runs nor
        // will run. The callback must not call Answered or Finish, which take the same
        // non-recursive mutex.
        if (shared.finished)
            shared.finished();
    };
    try {
        std::thread([shared = state, source, timeoutMs, answer] {
            answer(*shared, HFfmpegHelper::GetMediaInfo(source, timeoutMs, &shared->stop));
        }).detach();
    } catch (const std::system_error &) {
        // No thread to be had: the caller's thread probes, within the deadline
        // the library keeps for everything but a look-up.
        answer(*state, HFfmpegHelper::GetMediaInfo(source, timeoutMs));
    }
}

HDetachedMediaProbe::~HDetachedMediaProbe()
{
    Finish();
}

bool HDetachedMediaProbe::Answered() const
{
    std::lock_guard<std::mutex> guard(state->lock);
    return state->answer.has_value();
}

std::optional<MediaInfo> HDetachedMediaProbe::Finish()
{
    std::lock_guard<std::mutex> guard(state->lock);
    state->finished = nullptr;
    if (!state->answer)
        state->stop = true;
    return state->answer;
}

} // namespace Lumo
