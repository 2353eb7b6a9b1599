/*
 * Collects the frames a player hands over, so that a test can wait for them and look at them.
 * Attach registers the static callback, which appends under the mutex and then wakes a waiting
 * WaitForCount.
 */
#include "FrameRecorder.h"

#include "HUpdateTextureHandle.h"
#include "Reelrunner.h"

#include <chrono>

FrameRecorder::~FrameRecorder()
{
    if (player)
        player->FrameCallback(nullptr, nullptr);
}

void FrameRecorder::Attach(Reelcore::Reelrunner &runner)
{
    // Set before registering, because the callback reads the player's progress through this
    // pointer.
    player = &runner;
    runner.FrameCallback(&FrameRecorder::Callback, this);
}

void FrameRecorder::Callback(void *user, void *frame, bool reopen, bool decoderFlag)
{
    auto *recorder = static_cast<FrameRecorder *>(user);
    const auto *handle = static_cast<const Lumo::HUpdateTextureHandle *>(frame);
    Frame kept{handle->handles[0], handle->format, reopen, decoderFlag, recorder->player->GetPlayProgress()};
    {
        // The progress was read above, so no player code runs here while the mutex is held.
        std::lock_guard<std::mutex> lock(recorder->mutex);
        recorder->frames.push_back(kept);
    }
    recorder->arrived.notify_all();
}

int FrameRecorder::Count() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return int(frames.size());
}

std::vector<FrameRecorder::Frame> FrameRecorder::Frames() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return frames;
}

bool FrameRecorder::WaitForCount(int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex);
    return arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return int(frames.size()) >= count; });
}
