#include "ReelPlayer.h"

#include "ReelAudio.h"
#include "ReelInput.h"
#include "ReelSilentAudio.h"
#include "ReelSource.h"
#include "ReelTexture.h"

#include "HLogger.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/frame.h>
}

#include <cmath>
#include <limits>
#include <memory>

namespace Reelcore {

namespace {

struct FrameFree {
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};

} // namespace

ReelPlayer::ReelPlayer(const char *source, int volume, int playState, bool live)
    : source(source ? source : "")
    , live(live)
    , state(ToState(playState))
    , volume(volume)
{
}

ReelPlayer::~ReelPlayer()
{
    ExitLoop();
    if (runThread.joinable()) {
        if (runThread.get_id() == std::this_thread::get_id())
            runThread.detach(); // destroyed from its own callback: the loop ends on its own
        else
            runThread.join();
    }
}

ReelPlayer::State ReelPlayer::ToState(int playState)
{
    return playState == Paused ? Paused : playState == Holding ? Holding : Playing;
}

void ReelPlayer::SetCallback(Reelrunner::Callback newCallback, void *newUser)
{
    std::lock_guard<std::recursive_mutex> lock(deliveryMutex);
    callback = newCallback;
    user = newUser;
    receiverNeedsReopen = true; // a new receiver has not opened the texture yet
}

void ReelPlayer::Play(int playState)
{
    const State wanted = ToState(playState);
    {
        std::lock_guard<std::mutex> lock(mutex);
        state = wanted;
        if (wanted != Playing)
            clock.Run(false); // the progress stands still from this call on
        if (wanted == Holding) {
            holdShown = false;
            seekToStart = true;
        }
        requestPending = true;
    }
    wake.notify_all();
}

void ReelPlayer::Seek(double ms)
{
    if (live)
        return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        seekMs = std::max(0.0, ms);
        requestPending = true;
    }
    wake.notify_all();
}

double ReelPlayer::Progress() const
{
    const double position = std::max(0.0, clock.Now());
    const double length = duration;
    return length > 0.0 ? std::min(position, length) : position;
}

void ReelPlayer::StartRun()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (loopEntered || runThread.joinable() || exiting)
        return;
    runThread = std::thread([this] { EventLoop(); });
}

void ReelPlayer::EventLoop()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (loopEntered || exiting)
            return;
        loopEntered = true;
    }
    try {
        Run();
    } catch (const std::exception &error) {
        LogFailure("Media playback ended", error.what());
    } catch (...) {
        LogFailure("Media playback ended", "unknown failure");
    }
}

void ReelPlayer::ExitLoop()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        exiting = true;
        requestPending = true;
    }
    wake.notify_all();
    // A frame being handed over finishes before this returns.
    std::lock_guard<std::recursive_mutex> lock(deliveryMutex);
}

void ReelPlayer::Run()
{
    ReelSource parsed;
    std::string reason;
    if (!ReelSource::Parse(source, &parsed, &reason) || !parsed.Resolve(&reason)) {
        LogFailure("Cannot open media source", reason);
        WaitForExit();
        return;
    }
    std::unique_ptr<ReelAudio> audio = ReelAudio::ForDefaultDevice(volume);
    ReelInput input;
    const AVIOInterruptCB interrupt{&ReelPlayer::Interrupted, this};
    if (!input.Open(parsed, interrupt, audio->Audible(), &reason)) {
        if (!exiting)
            LogFailure("Cannot open media source", reason);
        WaitForExit();
        return;
    }
    if (input.HasAudio() && !audio->Start(input.AudioCodec()))
        audio = std::make_unique<ReelSilentAudio>(); // the pictures play without sound
    duration = input.DurationMs();
    // Devices and live streams set their own pace; they neither loop nor seek.
    Playback(input, *audio, live || parsed.IsDevice());
}

void ReelPlayer::Playback(ReelInput &input, ReelAudio &audio, bool realTime)
{
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    ReelTexture texture;
    const double framePeriod = input.FramePeriodMs();
    const ReelInput::AudioSink toAudio = [&audio](const AVFrame *samples, double ptsMs) { audio.Write(samples, ptsMs); };
    double skipBeforeMs = -1.0; // frames before it are decoded but not shown (after a seek)
    double framePts = 0.0;
    bool frameReady = false; // a prepared frame waits for its time
    bool clockAnchored = false;
    if (startMs > 0.0) {
        std::lock_guard<std::mutex> lock(mutex);
        seekToStart = true;
    }
    for (;;) {
        const Step step = TakeStep();
        if (step.exit)
            return;
        audio.SetVolume(volume);
        if (step.seekMs >= 0.0 && !realTime) {
            input.Seek(step.seekMs);
            audio.Flush();
            clock.Set(step.seekMs);
            skipBeforeMs = step.seekMs - 0.5; // the first frame shown is at or after the position
            frameReady = false;
            clockAnchored = false;
        }
        const bool playing = step.state == Playing;
        if (playing && clockAnchored)
            RunClockWhilePlaying();
        audio.Pause(!playing);
        if (step.state == Paused || (step.state == Holding && step.holdShown)) {
            WaitForRequest();
            continue;
        }
        if (!frameReady) {
            std::string reason;
            const ReelInput::Result result = input.NextVideoFrame(frame.get(), toAudio, &reason);
            if (result == ReelInput::Result::Failed && !exiting)
                LogFailure("Media source stopped", reason);
            if (result != ReelInput::Result::Frame && realTime)
                return WaitForExit(); // a live source ends with its stream
            if (result == ReelInput::Result::Failed)
                return WaitForExit();
            if (result == ReelInput::Result::End) {
                // The last frame stays up to the end of the pass, then the file goes on from its start.
                if (!WaitUntil(clock.When(duration)))
                    continue;
                ++passes;
                input.Seek(0.0);
                audio.Flush();
                clock.Set(0.0);
                skipBeforeMs = -1.0;
                clockAnchored = false;
                continue;
            }
            framePts = input.PtsMs(frame.get());
            const bool shown = framePts >= skipBeforeMs;
            if (shown)
                frameReady = texture.Prepare(frame.get(), &reason);
            av_frame_unref(frame.get());
            if (!frameReady)
                continue;
            skipBeforeMs = -1.0;
        }
        if (step.state == Holding) {
            clock.Set(framePts);
            Deliver(texture);
            frameReady = false;
            std::lock_guard<std::mutex> lock(mutex);
            holdShown = true;
            continue;
        }
        if (!clockAnchored) {
            clock.Set(framePts);
            RunClockWhilePlaying();
            clockAnchored = true;
        }
        double heard = 0.0;
        if (audio.Clock(&heard))
            clock.Set(heard);
        if (!WaitUntil(clock.When(framePts)))
            continue;
        if (realTime && clock.Now() - framePts > framePeriod)
            clock.Set(framePts); // a late live frame restarts the time: the source sets the pace
        Deliver(texture);
        frameReady = false;
    }
}

ReelPlayer::Step ReelPlayer::TakeStep()
{
    std::lock_guard<std::mutex> lock(mutex);
    Step step;
    step.exit = exiting;
    step.state = state;
    step.holdShown = holdShown;
    step.seekMs = seekMs >= 0.0 ? seekMs : seekToStart ? double(startMs) : -1.0;
    seekMs = -1.0;
    seekToStart = false;
    requestPending = false;
    return step;
}

void ReelPlayer::RunClockWhilePlaying()
{
    std::lock_guard<std::mutex> lock(mutex); // a pause cannot slip in between the check and the start
    clock.Run(state == Playing);
}

void ReelPlayer::WaitForRequest()
{
    std::unique_lock<std::mutex> lock(mutex);
    wake.wait(lock, [this] { return requestPending; });
}

bool ReelPlayer::WaitUntil(ReelClock::TimePoint when)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (when == ReelClock::TimePoint::max())
        wake.wait(lock, [this] { return requestPending; });
    else
        wake.wait_until(lock, when, [this] { return requestPending; });
    return !requestPending;
}

void ReelPlayer::WaitForExit()
{
    std::unique_lock<std::mutex> lock(mutex);
    wake.wait(lock, [this] { return bool(exiting); });
}

void ReelPlayer::Deliver(ReelTexture &texture)
{
    std::lock_guard<std::recursive_mutex> lock(deliveryMutex);
    std::string reason;
    if (exiting)
        return;
    if (!texture.Upload(&reason)) {
        LogFailure("Media frame lost", reason);
        return;
    }
    if (texture.TakeNewTexture())
        receiverNeedsReopen = true;
    limitedRange = texture.LimitedRange();
    if (!callback)
        return;
    const bool reopen = receiverNeedsReopen;
    receiverNeedsReopen = false;
    callback(user, const_cast<Lumo::HUpdateTextureHandle *>(texture.Handle()), reopen, false);
}

void ReelPlayer::LogFailure(const char *what, const std::string &reason) const
{
    HLogger::Instance()->log(HLogLevel::Error, "{} {}: {}", what, ReelSource::Printable(source), reason);
}

int ReelPlayer::Interrupted(void *player)
{
    return static_cast<ReelPlayer *>(player)->exiting ? 1 : 0;
}

} // namespace Reelcore
