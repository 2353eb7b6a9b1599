// The video area's texture thread (the player or the desktop capture), its
// frames and the end of a pass of a video file.

#include "HD3DVideoAreaUnit.h"

#include "DesktopDuplicationCapture.h"
#include "HMediaAddress.h"
#include "HReelrunnerPlayer.h"
#include "HVideoAreaStateModel.h"
#include "HVideoSource.h"
#include "resources/HVideoResourceFile.h"

#include <HFfmpegHelper.h>
#include <HLogger.h>
#include <HUpdateTextureHandle.h>

#include "IHAreaStateModel.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace Lumo {

namespace {

constexpr qint64 kNsPerMs = 1'000'000;
// A file's pass ends when less than this is left of it; the next end counts
// no sooner than this later.
constexpr double kPassEndMs = 150.0;
constexpr qint64 kPassEndNs = 150 * kNsPerMs;
// The first frame after a start fades in over at least this long.
constexpr qint64 kFirstFrameFadeNs = 500'000'000;
// The desktop capture's control loop.
constexpr int kCaptureStartDelayMs = 1000;
constexpr int kCapturePollMs = 300;

HD3DVideoAreaUnit::Factories &InstalledFactories()
{
    static HD3DVideoAreaUnit::Factories factories;
    return factories;
}

std::unique_ptr<IHVideoPlayer> NewPlayer(const IHVideoPlayer::Options &options)
{
    const auto &factory = InstalledFactories().player;
    return factory ? factory(options) : HReelrunnerPlayer::Create(options);
}

// The area drives the desktop duplication capture through the capture seam.
class DuplicationCapture final : public IHDesktopCapture
{
public:
    void SetFrameCallback(FrameCallbackProc callback, void *user) override { capture.SetFrameCallback(callback, user); }
    int Start(int output) override { return int(capture.Start(UINT(output))); }
    void RequestStop() override { capture.RequestStop(); }
    void WaitForThreads() override { capture.WaitForThreads(); }

private:
    DesktopDuplicationCapture capture;
};

// Whether a video file can be played, as far as its header tells: one that
// opens to neither a length nor a video stream cannot be read. playerSource is
// the file as the player opens it.
HSourceState VideoFileState(const QString &file, const QString &playerSource)
{
    if (!QFileInfo::exists(file))
        return HSourceState::Missing;
    const MediaInfo info = HFfmpegHelper::GetMediaInfo(playerSource);
    const bool unreadable = !info.timedOut && info.codec.isEmpty() && info.duration <= 0;
    return unreadable ? HSourceState::Unreadable : HSourceState::Playable;
}

std::unique_ptr<IHDesktopCapture> NewDesktopCapture()
{
    const auto &factory = InstalledFactories().desktopCapture;
    return factory ? factory() : std::make_unique<DuplicationCapture>();
}

} // namespace

void HD3DVideoAreaUnit::SetFactories(Factories factories)
{
    InstalledFactories() = std::move(factories);
}

bool HD3DVideoAreaUnit::Initializing()
{
    std::unique_ptr<IHVideoPlayer> old;
    {
        std::lock_guard<std::mutex> guard(playerLock);
        old = std::move(player);
        framePlayer = nullptr;
        stopping = false;
    }
    if (old) {
        old->FrameCallback(nullptr, nullptr);
        old->Play(1);
    }
    QString playerSource, reason;
    bool result = !source.isEmpty();
    if (result && !UsesDesktopCapture() && !HVideoSource::PlayerSource(sourceKind, source, &playerSource, &reason)) {
        HLogger::Instance()->log(HLogLevel::Error, "[HD3DVideoAreaUnit] area {} plays nothing: {}", GetId(),
                                 reason.toStdString());
        result = false;
    }
    if (result) {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        VideoState()->volume = Volume();
    }
    if (old)
        old->ExitLoop();
    old.reset();
    fadePending = true;
    decoderInUse = -1;
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    failureFollowed = false;
    return result;
}

bool HD3DVideoAreaUnit::UsesDesktopCapture() const
{
    HVideoResourceFile *record = VideoRecord();
    return record && sourceKind == HVideoSource::Desktop && record->data.desktopMediaD3D;
}

bool HD3DVideoAreaUnit::HardwareDecoding() const
{
    std::lock_guard<std::mutex> guard(recordLock);
    const HVideoResourceFileDetailData &data = VideoRecord()->data;
    return data.enableVideoDecoder || data.autoVideoDecoder ? data.hardwareAcceleration : hardwareOption;
}

void HD3DVideoAreaUnit::UpdateTextrueThreadRunning()
{
    if (UsesDesktopCapture())
        RunDesktopCapture();
    else
        RunPlayer();
}

void HD3DVideoAreaUnit::RunPlayer()
{
    IHVideoPlayer::Options options;
    QString playerSource, reason;
    if (!HVideoSource::PlayerSource(sourceKind, source, &playerSource, &reason))
        return; // refused by Initializing already
    options.source = playerSource.toUtf8();
    options.hardwareDecoding = HardwareDecoding();
    options.volume = GetVolume();
    options.playState = PlayState();
    options.live = HVideoSource::IsLive(sourceKind);
    qDebug().noquote() << "[Reelcore::Reelrunner]" << HMediaAddress::Printable(source);
    if (PlaysFile()) {
        const QString file = HMediaAddress::Unquoted(source);
        ReportSourceState(VideoFileState(file, playerSource), file);
    }
    std::unique_ptr<IHVideoPlayer> made = NewPlayer(options);
    if (!made)
        return;
    // Registered outside playerLock: registering waits for a frame in delivery,
    // and a frame takes timingLock, which is held while playerLock is taken.
    made->FrameCallback(&HD3DVideoAreaUnit::VideoFrameCallback, this);
    IHVideoPlayer *running = made.get();
    framePlayer = running;
    bool stopped;
    {
        std::lock_guard<std::mutex> guard(playerLock);
        stopped = stopping;
        if (!stopped)
            player = std::move(made);
    }
    if (stopped) {
        framePlayer = nullptr;
        made->FrameCallback(nullptr, nullptr);
        return;
    }
    // A Play that came while the player was made found none to reach.
    const int playState = PlayState();
    if (playState != options.playState)
        WithPlayer([playState](IHVideoPlayer &player) { player.Play(playState); });
    // Returns once UpdateTextrueThreadClosing has called ExitLoop, also when that came first.
    running->EventLoop();
}

void HD3DVideoAreaUnit::RunDesktopCapture()
{
    std::unique_ptr<IHDesktopCapture> capture = NewDesktopCapture();
    if (!capture) {
        HLogger::Instance()->log(HLogLevel::Error, "[HD3DVideoAreaUnit] area {}: no desktop duplication capture",
                                 GetId());
        return;
    }
    capture->SetFrameCallback(&HD3DVideoAreaUnit::VideoFrameCallback, this);
    if (!WaitWhileLoaderRuns(kCaptureStartDelayMs))
        return;
    capture->Start(0);
    bool running = true;
    while (WaitWhileLoaderRuns(kCapturePollMs)) {
        const int playState = PlayState();
        if (playState == 0 && !running) {
            capture->Start(0);
            running = true;
        } else if ((playState == 1 || playState == 2) && running) {
            capture->RequestStop();
            running = false;
        }
    }
    capture->RequestStop();
    capture->WaitForThreads();
}

void HD3DVideoAreaUnit::UpdateTextrueThreadClosing()
{
    IHVideoPlayer *running;
    {
        std::lock_guard<std::mutex> guard(playerLock);
        stopping = true;
        running = player.get();
    }
    // Nothing else reaches the player once stopping is set; the stop runs
    // outside the lock because it waits for a frame being delivered.
    if (running) {
        running->FrameCallback(nullptr, nullptr);
        running->Play(1);
        running->ExitLoop();
    }
}

void HD3DVideoAreaUnit::UpdateTextrueThreadClosed()
{
    std::unique_ptr<IHVideoPlayer> ended;
    {
        std::lock_guard<std::mutex> guard(playerLock);
        ended = std::move(player);
        framePlayer = nullptr;
    }
}

void HD3DVideoAreaUnit::VideoFrameCallback(void *user, void *frame, bool reopen, bool hardwareDecoded)
{
    if (user && frame)
        static_cast<HD3DVideoAreaUnit *>(user)->OnFrame(frame, reopen, hardwareDecoded);
}

void HD3DVideoAreaUnit::OnFrame(void *frame, bool reopen, bool hardwareDecoded)
{
    if (fadePending.exchange(false)) {
        {
            std::lock_guard<std::recursive_mutex> guard(timingLock);
            state->fadeTime = std::max(kFirstFrameFadeNs, state->fadeTime);
        }
        SetImmediatelyFadeEffect(1);
    }
    // The player delivering this frame lives until its callback is taken away.
    IHVideoPlayer *delivering = framePlayer;
    const bool limitedRange = delivering && delivering->GetLimitedRange();
    UpdateTextures(static_cast<const HUpdateTextureHandle *>(frame), reopen, limitedRange, false, 0, 0);
    RecordDecoder(hardwareDecoded);
    if (PlaysFile())
        FollowPlayingFile();
}

void HD3DVideoAreaUnit::FollowPlayingFile()
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    if (state->sourceState == HSourceState::Playable)
        return;
    // The player opened the file once it could be read: a later failure is followed again.
    failureFollowed = false;
    ReportSourceState(HSourceState::Playable, HMediaAddress::Unquoted(source));
}

void HD3DVideoAreaUnit::RecordDecoder(bool hardwareDecoded)
{
    // The decoder in use is the player's state: traced when it changes.
    const int inUse = hardwareDecoded ? 1 : 0;
    if (decoderInUse.exchange(inUse) != inUse)
        qDebug() << "[HD3DVideoAreaUnit] decoding in" << (hardwareDecoded ? "hardware" : "software");
    std::lock_guard<std::mutex> guard(recordLock);
    HVideoResourceFile *record = VideoRecord();
    // Only a record without the operator's choice takes the decoder in use; a
    // confirmed choice stays whatever the player could do with it.
    if (!record || !record->data.noSettingVideoDecoder || record->data.hardwareAcceleration == hardwareDecoded)
        return;
    HVideoResourceFile stored;
    const bool loaded = stored.Load(GetLmprFile());
    HVideoResourceFileDetailData &kept = record->data;
    if (loaded && !stored.data.noSettingVideoDecoder) {
        // The operator chose in the library since the area read its file: the
        // unit's own record takes that choice and the file stays as it is.
        kept.enableVideoDecoder = stored.data.enableVideoDecoder;
        kept.autoVideoDecoder = stored.data.autoVideoDecoder;
        kept.hardwareAcceleration = stored.data.hardwareAcceleration;
        kept.noSettingVideoDecoder = false;
        return;
    }
    // The unit's own record takes the decoder too, so the file is written once.
    kept.autoVideoDecoder = true;
    kept.hardwareAcceleration = hardwareDecoded;
    kept.noSettingVideoDecoder = false;
    if (!loaded)
        return;
    stored.data.autoVideoDecoder = true;
    stored.data.hardwareAcceleration = hardwareDecoded;
    stored.data.noSettingVideoDecoder = false;
    stored.Save(GetLmprFile());
}

void HD3DVideoAreaUnit::CheckPlayFinish()
{
    if (!PlaysFile()) {
        IHD3DAreaUnit::CheckPlayFinish();
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    const bool wasPlayed = state->playFinished;
    const bool repeatsLeft = getRepeatPlayStatus();
    state->playFinished = false;
    double total = 0.0;
    double position = 0.0;
    bool failed = false;
    WithPlayer([&](IHVideoPlayer &running) {
        total = state->playMode == 1 ? state->duration : running.GetDuration();
        position = running.GetPlayProgress();
        failed = running.SourceFailed();
    });
    bool lastPass = !repeatsLeft;
    if (failed) {
        lastPass = FollowFailedSource(position);
    } else if (PassEnded(total, position, GetSysTimeNano())) {
        CountPass(repeatsLeft);
    }
    if (!wasPlayed && state->playFinished && lastPass)
        Played();
}

bool HD3DVideoAreaUnit::FollowFailedSource(double position)
{
    if (failureFollowed)
        return false;
    failureFollowed = true;
    const QString file = HMediaAddress::Unquoted(source);
    ReportSourceState(QFileInfo::exists(file) ? HSourceState::Unreadable : HSourceState::Missing, file);
    // A file that broke off while it played has ended its last pass: the
    // area holds, clears or goes on as at its end. One that never played
    // stays as it was, its row saying why, until the player can open it.
    if (position <= 0.0)
        return false;
    CountPass(false);
    return true;
}

bool HD3DVideoAreaUnit::PassEnded(double total, double position, qint64 now)
{
    if (!finishArmed && now - lastPassEndNs >= kPassEndNs)
        finishArmed = true;
    if (finishLatch && now >= latchClearAtNs)
        finishLatch = false;
    if (position <= 0.0 || total <= 0.0 || total - position >= kPassEndMs || !finishArmed || finishLatch)
        return false;
    finishArmed = false;
    lastPassEndNs = now;
    return true;
}

void HD3DVideoAreaUnit::CountPass(bool repeatsLeft)
{
    const bool endsOnPass = state->playFinishMode != 0;
    if (endsOnPass && state->playMode == 2) {
        ++passCount;
        qDebug() << "[Play from Times Num]" << (VideoRecord() ? VideoRecord()->name : QString()) << passCount
                 << state->playTimesNum << "Can finish:" << !repeatsLeft;
    }
    if (!repeatsLeft) {
        if (endsOnPass)
            state->playState = 1;
        state->playFinished = true;
        passCount = 0;
        if (endsOnPass) {
            finishLatch = true;
            latchClearAtNs = std::numeric_limits<qint64>::max();
        }
    }
    if (state->playFinished)
        playFinishedFlag = true;
}

void HD3DVideoAreaUnit::Played()
{
    bool pauses;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        pauses = state->playFinished && (state->playFinishMode == 1 || state->playFinishMode == 2);
    }
    if (pauses)
        WithPlayer([](IHVideoPlayer &running) { running.Play(1); });
}

} // namespace Lumo
