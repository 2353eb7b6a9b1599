#pragma once

#include "ReelAudio.h"

namespace Reelcore {

// The sink of a machine without an output device: sound is not decoded and the
// monotonic clock keeps the time.
class ReelSilentAudio : public ReelAudio
{
public:
    bool Audible() const override { return false; }
    bool Start(const AVCodecContext *) override { return true; }
    void Write(const AVFrame *, double) override {}
    bool Clock(double *) const override { return false; }
    bool WaitsLessThan(double) const override { return false; }
    void SetVolume(int) override {}
    void Pause(bool) override {}
    void Flush() override {}
};

} // namespace Reelcore
