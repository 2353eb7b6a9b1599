#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>
#include <string>

// The media player of a playlist's video entry, as the area drives it. The
// area makes its players through a factory, which tests replace.
class IHPlaylistPlayer
{
public:
    using Callback = void (*)(void *user, void *frame, bool reopen, bool decoderFlag);
    struct Options {
        std::string source; // UTF-8, as the entry stores it (usually in double quotes)
        bool hardwareDecoding = false;
        int volume = 0; // effective, 0 to 100
        int playState = 0; // 1 when the area is paused, else 0
    };
    using Factory = std::function<std::unique_ptr<IHPlaylistPlayer>(const Options &)>;

    virtual ~IHPlaylistPlayer() = default;

    // (null, null) stops the delivery: once it returns, no callback runs or will start.
    virtual void FrameCallback(Callback callback, void *user) = 0;
    // 0 play, 1 pause, 2 hold the frame at the start position.
    virtual void Play(int state) = 0;
    virtual void SetVolume(int volume) = 0;
    // Before StartRun: the start position (ms) and the passes already made.
    virtual void SetStartTime(qint64 ms) = 0;
    virtual void SetRepeatPlayTimes(int passes) = 0;
    // Starts playing on the player's own thread; returns at once.
    virtual void StartRun() = 0;
    // No frame comes afterwards.
    virtual void ExitLoop() = 0;
    virtual double GetPlayProgress() const = 0; // ms into the current pass
    virtual double GetDuration() const = 0; // ms of one pass
    virtual int GetRepeatPlayTimes() const = 0; // passes completed
    // Whether the frames use the limited colour range.
    virtual bool GetLimitedRange() const = 0;
    // The source could not be read, at its start or while it played: it plays no more.
    virtual bool SourceFailed() const = 0;
};
