#pragma once

#include "ReelClock.h"
#include "ReelInput.h"
#include "Reelrunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

struct AVFrame;
enum class HLogLevel : int;

namespace Reelcore {

class ReelAudio;
class ReelTexture;
struct ReelSource;

// The player behind Reelrunner: one loop that opens the source, decodes,
// waits for each frame's time on the playback clock and hands it over.
//
// Threads: the loop runs on the thread of EventLoop (the run thread after
// StartRun); every other call may come from any thread.
// - `mutex` guards the requests (play state, seek, exit, the loop's start) and
//   pairs with `wake`, which the loop waits on;
// - `deliveryMutex` guards the callback and is held while a frame is handed
//   over, so that clearing the callback or exiting waits for that frame;
// - the getters read atomics and the clock, which has its own lock.
class ReelPlayer
{
public:
    ReelPlayer(const char *source, int volume, int playState, bool live);
    ~ReelPlayer();

    void SetCallback(Reelrunner::Callback callback, void *user);
    void Play(int state);
    void SetVolume(int value) { volume = value; }
    void SetStartTime(qint64 ms) { startMs = double(ms); }
    void SetRepeatPlayTimes(int value) { passes = value; }
    void SetReopenInterval(int ms) { reopenIntervalMs = std::max(ms, 1); }
    bool WaitsForSource() const { return waitingForSource; }
    bool SourceFailed() const { return sourceFailed; }
    void StartRun();
    void EventLoop();
    void ExitLoop();
    double Progress() const;
    void Seek(double ms);
    double Duration() const { return duration; }
    int Passes() const { return passes; }
    bool LimitedRange() const { return limitedRange; }
    Reelrunner::Statistics GetStatistics() const;

private:
    // A live source from which nothing comes this long is taken as lost and opened again.
    static constexpr int SilenceLimitMs = 3000;
    // Sound decoded ahead of what the device has taken, beyond a frame's wait.
    static constexpr double SoundAheadMs = 300.0;

    enum State { Playing = 0, Paused = 1, Holding = 2 };
    enum class Next { Ready, Skipped, PassEnded, Stopped, Silent };
    enum class Ending { Exit, NotOpened, SourceLost, Paused };
    // What tells that a file changed: present or not, which file, its size and times.
    struct FileStamp {
        bool present = false;
        unsigned long long inode = 0;
        long long size = 0;
        long long modifiedSeconds = 0;
        long long modifiedNs = 0;
        long long changedSeconds = 0;
        long long changedNs = 0;

        bool operator!=(const FileStamp &other) const
        {
            return present != other.present || inode != other.inode || size != other.size
                   || modifiedSeconds != other.modifiedSeconds || modifiedNs != other.modifiedNs
                   || changedSeconds != other.changedSeconds || changedNs != other.changedNs;
        }
    };
    // What the loop keeps between its steps while it plays one pass.
    struct PassState {
        double framePeriod = 40.0;
        int quarterTurns = 0; // that show the pictures upright
        std::deque<double> due; // the times of the converted frames that wait, oldest first
        double skipBeforeMs = -1.0; // frames before it are decoded but not shown (after a seek)
        bool clockAnchored = false;
        bool inputEnded = false; // no more frames in this pass
        bool stopped = false; // nor any later: the stream or the device ended
        bool decoded = false; // a picture came out of the input in this pass
        double lastPts = 0.0; // of the latest picture read in this pass
        // A file that loops is read on from its start before its pass ends, so
        // that its sound and pictures go on without a gap. The times of the next
        // pass are then counted on from the end of the shown one.
        double nextPassAt = -1.0; // where the next pass starts in the shown one's time; negative: not read yet
        int shownLeft = 0; // waiting frames of the shown pass, while the next is read
        double passBase = 0.0; // where the shown pass starts in the sound's time (since its last flush)
        // A capture device sets the pace: each frame is shown as it comes, none
        // waits behind others, so the picture is as fresh as the device's.
        bool devicePaced = false;

        double ReadOffset() const { return nextPassAt >= 0.0 ? nextPassAt : 0.0; }
        void PopFront()
        {
            due.pop_front();
            shownLeft -= shownLeft > 0 ? 1 : 0;
        }
        void Restart() { *this = PassState{framePeriod, quarterTurns, {}, -1.0, false, false, false, false}; }
    };
    struct Step {
        bool exit = false;
        State state = Playing;
        bool holdShown = false;
        double seekMs = -1.0; // negative: no seek
    };

    static State ToState(int playState);
    void Run();
    // Opens the source and plays it until the player exits, the source is lost,
    // or (a live source) the player is paused.
    Ending PlayOnce(const ReelSource &parsed);
    Ending Playback(ReelInput &input, ReelAudio &audio, bool realTime);
    // Decodes the next frame and converts it when it is to be shown.
    Next PrepareNext(ReelInput &input, ReelTexture &texture, AVFrame *frame, const ReelInput::AudioSink &toAudio,
                     bool realTime, PassState &run, double *framePts);
    bool WantsFrame(State playState, const PassState &run, const ReelTexture &texture) const;
    void ShowWhenDue(PassState &run, ReelTexture &texture, ReelAudio &audio, bool realTime);
    // The source went silent: what waits to be shown is dropped and the position stands.
    void ForgetShown(PassState &run, ReelTexture &texture, ReelAudio &audio);
    // Waits for the end of the pass and goes back to the start; false when a request came first.
    bool FinishPass(ReelInput &input, ReelAudio &audio);
    // Reads the file on from its start while the last frames of the pass wait.
    void ReadNextPass(ReelInput &input, PassState &run);
    // Waits for the end of the shown pass and shows the next one, read on already;
    // false when a request came first.
    bool EnterNextPass(PassState &run);
    Step TakeStep();
    void RunClockWhilePlaying();
    void WaitForRequest();
    // Waits on `wake` until the condition holds, marked idle meanwhile.
    template <typename Condition>
    void WaitIdle(std::unique_lock<std::mutex> &lock, Condition condition);
    // False when a request came first.
    bool WaitUntil(ReelClock::TimePoint when);
    // Waits until the reopen interval from the last attempt's start has passed,
    // then while paused; false when the player exits first.
    bool WaitToReopen(std::chrono::steady_clock::time_point attempted);
    static FileStamp StampOf(const std::string &path);
    // Looks at the file at the reopen interval until it differs from attempted;
    // false when the player exits first.
    bool WaitForChange(const std::string &path, const FileStamp &attempted);
    // Waits while paused; false when the player exits first.
    bool WaitWhilePaused();
    void WaitForExit();
    void Deliver(ReelTexture &texture);
    void LogFailure(const char *what, const std::string &reason) const;
    void Log(HLogLevel level, const char *what, const std::string &reason) const;
    // Logs the loss of the source; a live source is then waited for.
    void SourceLost(const char *what, const std::string &reason);
    static int Interrupted(void *player);

    const std::string source;
    const bool live;
    bool listensThroughSilence = false; // set by the loop before it opens the source

    mutable std::mutex mutex;
    std::condition_variable wake;
    State state;
    bool requestPending = false;
    bool holdShown = false;
    double seekMs = -1.0;
    bool seekToStart = false; // resolved when the loop takes it, as the start time may come later
    bool loopEntered = false;
    std::atomic<bool> exiting{false};

    std::recursive_mutex deliveryMutex;
    Reelrunner::Callback callback = nullptr;
    void *user = nullptr;
    bool receiverNeedsReopen = true;

    std::atomic<int> volume;
    std::atomic<double> startMs{0.0};
    std::atomic<double> duration{0.0};
    std::atomic<int> passes{0};
    std::atomic<bool> limitedRange{false};
    std::atomic<int> framesShown{0};
    std::atomic<long long> busyNs{0}; // decoding, converting and uploading the shown frames
    std::atomic<int> lateFrames{0};
    std::atomic<bool> idle{false};
    std::atomic<int> reopenIntervalMs{3000};
    std::atomic<bool> waitingForSource{false}; // a live source ended or failed and is not open again yet
    std::atomic<bool> sourceFailed{false}; // refused, or not live and not opened or read to its end
    ReelClock clock;

    std::thread runThread;
};

} // namespace Reelcore
