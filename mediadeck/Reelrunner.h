#pragma once

#include "MediadeckGlobal.h"

#include <QtGlobal>

#include <memory>

namespace Reelcore {

class ReelPlayer;

// Plays one source (a file, a network stream or a device input) and hands every
// frame over as a Lumo::HUpdateTextureHandle of one shared texture. Nothing is
// opened before StartRun or EventLoop; a source that cannot be opened delivers
// nothing and reports duration 0. Every call is safe from any thread, getters
// never wait on decoding, and no exception leaves the class.
class MEDIADECK_EXPORT Reelrunner
{
public:
    // frame is a Lumo::HUpdateTextureHandle*; reopen is true when its texture is
    // new; decoderFlag is true for frames decoded in hardware (never here).
    using Callback = void (*)(void *user, void *frame, bool reopen, bool decoderFlag);

    // What playing took so far, for measuring.
    struct Statistics {
        int frames = 0; // handed over
        double busyMs = 0.0; // decoding, converting and uploading them
        int lateFrames = 0; // shown more than half a frame period after their time
        bool idle = false; // waiting for a request or for the end, with nothing to show until then
    };

    // playState: 0 playing, 1 paused. A live source never loops and plays
    // until it is paused or stopped: when it ends, fails or sends nothing for a
    // few seconds it is logged once and opened again at the reopen interval
    // (counted from each attempt's start) until it plays (while not paused);
    // a jump of its timestamps (its sender started again) restarts its clock;
    // paused, it is closed, and opened again when played, so that it goes on
    // from the source's present. A datagram stream (udp, rtp) that goes silent
    // is said as waited for and listened to on the same socket, so that a
    // sender started again is met at its first picture. A live source with a
    // length that seeks (a file over the network) plays as a file. The
    // hardware flag and the fifth flag are accepted and ignored: decoding is
    // done in software.
    Reelrunner(const char *source, bool hwDecode, int volume, int playState, bool, bool live);
    ~Reelrunner(); // ends playback and joins every thread

    // (null, null) stops delivery: once it returns, no callback runs or will start.
    void FrameCallback(Callback callback, void *user);
    // 0 play, 1 pause, 2 show the frame at the start position and hold it.
    void Play(int state);
    void SetVolume(int volume); // 0 to 100
    // Before StartRun: the start position (ms) and the passes already made.
    void SetStartTime(qint64 ms);
    void SetRepeatPlayTimes(int passes);
    // Before StartRun: how long after an attempt to open a live source that
    // ended or failed the next one starts, and how often a file that could not
    // be opened is looked at for a change; 3000 ms unless set.
    void SetReopenInterval(int ms);

    // Opens and plays on the player's own thread; returns at once.
    void StartRun();
    // Opens and plays on the caller's thread until ExitLoop.
    void EventLoop();
    // Ends playback: no frame comes afterwards and EventLoop returns.
    void ExitLoop();

    double GetPlayProgress() const; // ms into the current pass
    void SetPlayProgress(double ms); // seeks within the pass
    double GetDuration() const; // ms; 0 when unknown or not opened
    int GetRepeatPlayTimes() const; // passes completed
    bool WaitsForSource() const; // a live source ended or failed and does not play again yet
    // The source was refused, or, not live, could not be opened or read: it
    // plays no more and its progress stands where it stopped; a file that
    // could not be opened plays once it has changed (put back, written anew).
    bool SourceFailed() const;
    bool GetLimitedRange() const; // the frames use the limited colour range
    Statistics GetStatistics() const;

private:
    std::unique_ptr<ReelPlayer> player;
};

} // namespace Reelcore
