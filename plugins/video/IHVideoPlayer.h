#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

namespace Lumo {

// The media player a video area drives: Mediadeck's player in the program, a
// fake in tests. Every call is safe from any thread.
class IHVideoPlayer
{
public:
    // frame is a Lumo::HUpdateTextureHandle*; reopen is true when its textures
    // are new; hardwareDecoded is true for frames decoded in hardware.
    using FrameCallbackProc = void (*)(void *user, void *frame, bool reopen, bool hardwareDecoded);

    // What a player is made with.
    struct Options {
        QByteArray source; // UTF-8
        bool hardwareDecoding = false;
        int volume = 0; // effective, 0 to 100
        int playState = 0; // 0 playing, 1 paused
        bool live = false;
    };
    using Factory = std::function<std::unique_ptr<IHVideoPlayer>(const Options &options)>;

    virtual ~IHVideoPlayer() = default; // only after EventLoop has returned

    // (null, null) stops delivery: once it returns, no callback runs or will start.
    virtual void FrameCallback(FrameCallbackProc callback, void *user) = 0;
    // Plays on the caller's thread until ExitLoop; returns at once after it.
    virtual void EventLoop() = 0;
    virtual void ExitLoop() = 0;
    virtual void Play(int playState) = 0; // 0 play, 1 pause
    virtual void SetVolume(int volume) = 0;
    virtual double GetDuration() const = 0; // ms
    virtual double GetPlayProgress() const = 0; // ms
    virtual void SetPlayProgress(double ms) = 0;
    virtual bool GetLimitedRange() const = 0;
    // A live source ended or failed and is waited for: the player opens it again until it plays.
    virtual bool WaitsForSource() const = 0;
    // A file could not be opened, or its reading broke off: it plays no more
    // and its position stands where it stopped.
    virtual bool SourceFailed() const = 0;
};

} // namespace Lumo
