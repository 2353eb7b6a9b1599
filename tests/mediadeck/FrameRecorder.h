#pragma once

#include "TestPatience.h"

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace Reelcore {
class Reelrunner;
}

// Counts and keeps what a player hands to its frame callback.
class FrameRecorder
{
public:
    struct Frame {
        HANDLE handle = nullptr;
        int format = 0;
        bool reopen = false;
        bool decoderFlag = false;
        double progress = 0.0; // the player's progress while the frame is handed over
    };

    FrameRecorder() = default;
    // Stops the delivery, so that a player that outlives the recorder calls it no more.
    ~FrameRecorder();

    // Registers the recorder as the player's callback.
    void Attach(Reelcore::Reelrunner &player);
    static void Callback(void *user, void *frame, bool reopen, bool decoderFlag);

    int Count() const;
    std::vector<Frame> Frames() const;
    // Waits until count frames came; false when they did not within timeoutMs
    // (the test's patience unless told).
    bool WaitForCount(int count, int timeoutMs = TestPatience::EffectMs) const;

private:
    Reelcore::Reelrunner *player = nullptr;
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::vector<Frame> frames;
};
