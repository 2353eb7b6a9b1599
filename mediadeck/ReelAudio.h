#pragma once

#include <memory>

struct AVCodecContext;
struct AVFrame;

namespace Reelcore {

// Where a player's sound goes. With an output device it is played through Qt
// Multimedia and its position leads the playback clock; without one (a machine
// without sound) it is dropped and the monotonic clock leads.
class ReelAudio
{
public:
    // For the default output device, or the silent sink when there is none.
    static std::unique_ptr<ReelAudio> ForDefaultDevice(int volume);
    virtual ~ReelAudio() = default;

    // Whether sound is wanted at all: the silent sink spares the decoding.
    virtual bool Audible() const = 0;
    virtual bool Start(const AVCodecContext *codec) = 0;
    virtual void Write(const AVFrame *frame, double ptsMs) = 0; // ptsMs: NaN when unknown
    // The media position being heard; false while nothing is heard.
    virtual bool Clock(double *ms) const = 0;
    // Whether less than ms of sound waits for the device: more is to be decoded.
    virtual bool WaitsLessThan(double ms) const = 0;
    virtual void SetVolume(int volume) = 0; // 0 to 100
    virtual void Pause(bool paused) = 0;
    virtual void Flush() = 0; // before a seek or a new pass
};

} // namespace Reelcore
