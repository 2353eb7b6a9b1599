#include "ReelPlayer.h"

#include "ReelAudio.h"
#include "ReelInput.h"
#include "ReelSilentAudio.h"
#include "ReelSource.h"
#include "ReelTexture.h"

#include "HLogger.h"
#include "HMediaAddress.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/frame.h>
}

#include <chrono>
#include <cmath>
#include <memory>

#include <pthread.h>
#include <sys/stat.h>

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
    runThread = std::thread([this] {
        // Named for profilers and thread lists; the decoder's threads take the name over.
        pthread_setname_np(pthread_self(), "Reelrunner");
        EventLoop();
    });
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
        sourceFailed = true;
        WaitForExit();
        return;
    }
    listensThroughSilence = live && parsed.IsDatagramStream();
    const std::string file = parsed.LocalFile();
    // A live source plays on: once it ends or fails it is opened again until it
    // plays; paused, it is closed, and opened again at its live edge when played.
    // A file that could not be opened is opened again once it changes (it comes
    // back, or is written anew): one that stays as it was would fail as before.
    for (;;) {
        const auto attempted = std::chrono::steady_clock::now();
        const FileStamp stamp = file.empty() ? FileStamp() : StampOf(file);
        const Ending ending = PlayOnce(parsed);
        if (ending == Ending::Exit)
            break;
        if (!live && ending == Ending::NotOpened && !file.empty()) {
            clock.Run(false);
            sourceFailed = true;
            if (!WaitForChange(file, stamp))
                break;
            Log(HLogLevel::Info, "Media source changed", "opening it again");
            continue;
        }
        if (!live) {
            // Not opened, or its reading broke off: the position stands where the
            // source stopped, and nothing plays until the player is made again.
            clock.Run(false);
            sourceFailed = true;
            break;
        }
        if (!(ending == Ending::Paused ? WaitWhilePaused() : WaitToReopen(attempted)))
            break;
    }
    WaitForExit();
}

ReelPlayer::Ending ReelPlayer::PlayOnce(const ReelSource &parsed)
{
    std::unique_ptr<ReelAudio> audio = ReelAudio::ForDefaultDevice(volume);
    ReelInput input;
    std::string reason;
    const AVIOInterruptCB interrupt{&ReelPlayer::Interrupted, this};
    // A live source is read as it comes: one gone silent is lost, not waited for.
    if (!input.Open(parsed, interrupt, audio->Audible(), live ? SilenceLimitMs : 0, &reason)) {
        if (exiting)
            return Ending::Exit;
        if (!sourceFailed || live)
            SourceLost("Cannot open media source", reason); // a file failing again as it did is said once
        return Ending::NotOpened;
    }
    if (waitingForSource.exchange(false) || sourceFailed.exchange(false))
        Log(HLogLevel::Info, "Media source plays again", "opened");
    if (input.HasAudio() && !audio->Start(input.AudioCodec()))
        audio = std::make_unique<ReelSilentAudio>(); // the pictures play without sound
    duration = input.DurationMs();
    // Devices and live streams set their own pace; they neither loop nor seek.
    // A file fetched over the network has a length and plays as a file.
    const bool realTime = parsed.IsDevice() || (live && !input.HasLengthAndSeeks());
    return Playback(input, *audio, realTime);
}

ReelPlayer::Ending ReelPlayer::Playback(ReelInput &input, ReelAudio &audio, bool realTime)
{
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    ReelTexture texture;
    PassState run;
    run.framePeriod = input.FramePeriodMs();
    run.quarterTurns = input.QuarterTurns();
    run.devicePaced = input.IsDevice();
    const ReelInput::AudioSink toAudio = [&audio, &run](const AVFrame *samples, double ptsMs) {
        audio.Write(samples, ptsMs + run.passBase + run.ReadOffset());
    };
    if (startMs > 0.0) {
        std::lock_guard<std::mutex> lock(mutex);
        seekToStart = true;
    }
    for (;;) {
        const Step step = TakeStep();
        if (step.exit)
            return Ending::Exit;
        audio.SetVolume(volume);
        if (step.seekMs >= 0.0 && !realTime) {
            input.Seek(step.seekMs);
            audio.Flush();
            texture.Clear();
            clock.Set(step.seekMs);
            run.Restart();
            run.skipBeforeMs = step.seekMs - 0.5; // the first frame shown is at or after the position
        }
        const bool playing = step.state == Playing;
        if (playing && run.clockAnchored)
            RunClockWhilePlaying();
        audio.Pause(!playing);
        if (step.state == Paused && realTime && live)
            return Ending::Paused;
        if (step.state == Paused || (step.state == Holding && step.holdShown)) {
            WaitForRequest();
            continue;
        }
        if (playing && !realTime && !run.inputEnded)
            input.ReadSoundAhead(toAudio, [&] { return audio.WaitsLessThan(SoundAheadMs + run.framePeriod); });
        if (WantsFrame(step.state, run, texture)) {
            const auto started = std::chrono::steady_clock::now();
            double pts = 0.0;
            const Next next = PrepareNext(input, texture, frame.get(), toAudio, realTime, run, &pts);
            if (next == Next::Silent) {
                ForgetShown(run, texture, audio);
                if (!listensThroughSilence)
                    return Ending::SourceLost; // opened anew: a connection gone silent brings nothing more
                continue;
            }
            if (next == Next::Ready || next == Next::Skipped)
                run.lastPts = std::max(run.lastPts, pts);
            if (next == Next::Ready) {
                run.due.push_back(pts + run.ReadOffset());
                busyNs += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started)
                              .count();
            }
            if (next == Next::PassEnded && run.decoded && run.nextPassAt < 0.0) {
                ReadNextPass(input, run);
                continue;
            }
            run.inputEnded = next == Next::PassEnded || next == Next::Stopped;
            run.stopped = next == Next::Stopped;
            run.decoded = run.decoded || next == Next::Ready || next == Next::Skipped;
            continue;
        }
        if (run.due.empty()) {
            if (run.stopped)
                return Ending::SourceLost; // a live source or a device ends with its stream
            // A file whose header promises pictures that never come (cut after
            // its header) would start over for ever, its length counting on.
            if (run.inputEnded && !run.decoded && !realTime) {
                SourceLost("Media source has no pictures", "it ended before its first picture");
                return Ending::SourceLost;
            }
            if (FinishPass(input, audio))
                run.Restart();
            continue;
        }
        if (run.nextPassAt >= 0.0 && run.shownLeft == 0) {
            EnterNextPass(run);
            continue;
        }
        if (step.state == Holding) {
            clock.Set(run.due.front());
            run.PopFront();
            Deliver(texture);
            std::lock_guard<std::mutex> lock(mutex);
            holdShown = true;
            continue;
        }
        ShowWhenDue(run, texture, audio, realTime);
    }
}

bool ReelPlayer::WantsFrame(State playState, const PassState &run, const ReelTexture &texture) const
{
    if (texture.IsFull() || run.inputEnded)
        return false;
    if (run.due.empty())
        return true;
    if (playState == Holding || run.devicePaced)
        return false; // the held frame shows at once, and so does a device's
    if (!run.clockAnchored)
        return true; // fills up before the clock starts, so the first frames are not late
    // One more only while the next due frame leaves time for it.
    const auto spare = clock.When(run.due.front()) - std::chrono::steady_clock::now();
    return spare > std::chrono::duration<double, std::milli>(run.framePeriod / 2);
}

void ReelPlayer::ShowWhenDue(PassState &run, ReelTexture &texture, ReelAudio &audio, bool realTime)
{
    const double framePts = run.due.front();
    if (realTime && run.clockAnchored && std::abs(framePts - clock.Now()) > std::max(1000.0, 5 * run.framePeriod)) {
        // A live source whose sender started again counts its time anew: the clock follows it.
        audio.Flush();
        run.clockAnchored = false;
    }
    if (!run.clockAnchored || run.devicePaced) {
        clock.Set(framePts);
        RunClockWhilePlaying();
        run.clockAnchored = true;
    }
    double heard = 0.0;
    if (audio.Clock(&heard))
        clock.Set(heard - run.passBase);
    if (!WaitUntil(clock.When(framePts)))
        return;
    const double lateMs = clock.Now() - framePts;
    lateFrames += lateMs > run.framePeriod / 2 ? 1 : 0;
    if (realTime && lateMs > run.framePeriod)
        clock.Set(framePts); // a late live frame restarts the time: the source sets the pace
    run.PopFront();
    Deliver(texture);
}

ReelPlayer::Next ReelPlayer::PrepareNext(ReelInput &input, ReelTexture &texture, AVFrame *frame,
                                         const ReelInput::AudioSink &toAudio, bool realTime, PassState &run,
                                         double *framePts)
{
    std::string reason;
    const ReelInput::Result result = input.NextVideoFrame(frame, toAudio, &reason);
    if (result == ReelInput::Result::Silent) {
        clock.Run(false); // the position stands from the moment the silence is said
        SourceLost("Media source went silent", reason);
        if (listensThroughSilence)
            input.DropHeld();
        return Next::Silent;
    }
    if (result == ReelInput::Result::Frame && waitingForSource && waitingForSource.exchange(false))
        Log(HLogLevel::Info, "Media source plays again", "it sends again");
    if (result == ReelInput::Result::Failed && !exiting)
        SourceLost("Media source stopped", reason);
    if (result == ReelInput::Result::End && realTime && live)
        SourceLost("Media source ended", "end of the stream");
    if (result == ReelInput::Result::Failed || (result == ReelInput::Result::End && realTime))
        return Next::Stopped; // a live source or a device ends with its stream
    if (result == ReelInput::Result::End)
        return Next::PassEnded;
    *framePts = input.PtsMs(frame);
    bool ready = false;
    if (*framePts >= run.skipBeforeMs)
        ready = texture.Prepare(frame, run.quarterTurns, &reason);
    av_frame_unref(frame);
    if (!ready)
        return Next::Skipped;
    run.skipBeforeMs = -1.0;
    return Next::Ready;
}

void ReelPlayer::ForgetShown(PassState &run, ReelTexture &texture, ReelAudio &audio)
{
    // Nothing from before the silence is shown or heard after it, and the
    // position stands until the source sends again.
    clock.Run(false);
    run.due.clear();
    run.clockAnchored = false;
    texture.Clear();
    audio.Flush();
}

bool ReelPlayer::FinishPass(ReelInput &input, ReelAudio &audio)
{
    // The last frame stays up to the end of the pass, then the file goes on from its start.
    if (!WaitUntil(clock.When(duration)))
        return false;
    ++passes;
    input.Seek(0.0);
    audio.Flush();
    clock.Set(0.0);
    return true;
}

void ReelPlayer::ReadNextPass(ReelInput &input, PassState &run)
{
    // The last frame stays up to the end of the pass, as long as the file says or a frame's time.
    double passMs = 0.0;
    const bool readOn = input.TakeRewoundPass(&passMs); // its sound already follows on
    run.nextPassAt = readOn ? passMs : std::max(double(duration), run.lastPts + run.framePeriod);
    run.shownLeft = int(run.due.size());
    run.lastPts = 0.0;
    run.skipBeforeMs = -1.0; // a seek past the last frame shows the next pass from its start
    if (!readOn)
        input.Seek(0.0);
}

bool ReelPlayer::EnterNextPass(PassState &run)
{
    if (!WaitUntil(clock.When(run.nextPassAt)))
        return false;
    ++passes;
    for (double &pts : run.due)
        pts -= run.nextPassAt;
    run.passBase += run.nextPassAt;
    clock.Set(clock.Now() - run.nextPassAt);
    run.nextPassAt = -1.0;
    run.inputEnded = false; // a file shorter than the waiting frames ended again meanwhile
    return true;
}

Reelrunner::Statistics ReelPlayer::GetStatistics() const
{
    Reelrunner::Statistics statistics;
    statistics.frames = framesShown;
    statistics.busyMs = busyNs / 1e6;
    statistics.lateFrames = lateFrames;
    statistics.idle = idle;
    return statistics;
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

template <typename Condition>
void ReelPlayer::WaitIdle(std::unique_lock<std::mutex> &lock, Condition condition)
{
    idle = true;
    wake.wait(lock, condition);
    idle = false;
}

void ReelPlayer::WaitForRequest()
{
    std::unique_lock<std::mutex> lock(mutex);
    WaitIdle(lock, [this] { return requestPending; });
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

bool ReelPlayer::WaitToReopen(std::chrono::steady_clock::time_point attempted)
{
    clock.Run(false); // nothing plays meanwhile
    {
        // An attempt that listened for the source a while counts into the interval,
        // so that a source coming back is met by the next attempt at once.
        std::unique_lock<std::mutex> lock(mutex);
        const auto next = attempted + std::chrono::milliseconds(reopenIntervalMs.load());
        wake.wait_until(lock, next, [this] { return bool(exiting); });
    }
    // A paused player keeps the source closed until it is played again.
    return WaitWhilePaused();
}

ReelPlayer::FileStamp ReelPlayer::StampOf(const std::string &path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return FileStamp();
    return FileStamp{true, status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec,
                     status.st_ctim.tv_sec, status.st_ctim.tv_nsec};
}

bool ReelPlayer::WaitForChange(const std::string &path, const FileStamp &attempted)
{
    std::unique_lock<std::mutex> lock(mutex);
    idle = true; // nothing to show until the file changes
    for (;;) {
        const auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(reopenIntervalMs.load());
        if (wake.wait_until(lock, next, [this] { return bool(exiting); }))
            break;
        lock.unlock();
        const bool changed = StampOf(path) != attempted;
        lock.lock();
        if (changed && !exiting) {
            idle = false;
            return true;
        }
    }
    idle = false;
    return false;
}

bool ReelPlayer::WaitWhilePaused()
{
    std::unique_lock<std::mutex> lock(mutex);
    WaitIdle(lock, [this] { return exiting || state != Paused; });
    return !exiting;
}

void ReelPlayer::WaitForExit()
{
    std::unique_lock<std::mutex> lock(mutex);
    WaitIdle(lock, [this] { return bool(exiting); });
}

void ReelPlayer::Deliver(ReelTexture &texture)
{
    std::lock_guard<std::recursive_mutex> lock(deliveryMutex);
    std::string reason;
    if (exiting)
        return;
    const auto started = std::chrono::steady_clock::now();
    if (!texture.Upload(&reason)) {
        LogFailure("Media frame lost", reason);
        return;
    }
    busyNs += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started).count();
    ++framesShown;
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
    Log(HLogLevel::Error, what, reason);
}

void ReelPlayer::Log(HLogLevel level, const char *what, const std::string &reason) const
{
    const std::string printable = Lumo::HMediaAddress::Printable(QString::fromStdString(source)).toStdString();
    HLogger::Instance()->log(level, "{} {}: {}", what, printable, reason);
}

void ReelPlayer::SourceLost(const char *what, const std::string &reason)
{
    if (!live) {
        LogFailure(what, reason);
        return;
    }
    // Said once: the attempts to open it again are quiet until it plays.
    if (!waitingForSource.exchange(true))
        LogFailure(what, reason + "; opening it again every " + std::to_string(reopenIntervalMs.load()) + " ms");
}

int ReelPlayer::Interrupted(void *player)
{
    return static_cast<ReelPlayer *>(player)->exiting ? 1 : 0;
}

} // namespace Reelcore
