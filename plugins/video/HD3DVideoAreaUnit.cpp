// The video area: its record, state, play control, volume and settings. The
// texture thread, the frames and the end of a pass are in HD3DVideoAreaUnitPlayer.cpp.

#include "HD3DVideoAreaUnit.h"

#include "HVideoAreaModel.h"
#include "HVideoAreaStateModel.h"
#include "HVideoResourceEditor.h"
#include "HVideoSource.h"
#include "resources/HVideoResourceFile.h"

#include <QDebug>
#include <QMetaObject>

#include <algorithm>

namespace Lumo {

namespace {

constexpr qint64 kNsPerMs = 1'000'000;
// A play command clears the end-of-pass latch this much later.
constexpr qint64 kLatchNs = 150 * kNsPerMs;

} // namespace

HD3DVideoAreaUnit::HD3DVideoAreaUnit(int id, const char *lmprPath)
    : IHD3DAreaUnit(id, lmprPath, new HVideoResourceFile)
{
    // The kind's record keeps what the base set up in its own, and starts with
    // volume and progress at 0.
    auto video = std::make_unique<HVideoAreaStateModel>();
    static_cast<IHAreaStateModel &>(*video) = *state;
    state = std::move(video);
    qDebug() << "[HD3DVideoAreaUnit]" << lmprPath;
}

HD3DVideoAreaUnit::~HD3DVideoAreaUnit()
{
    // The texture thread's body belongs to this class.
    ExitUpdateTextrueThread();
}

HVideoResourceFile *HD3DVideoAreaUnit::VideoRecord() const
{
    return static_cast<HVideoResourceFile *>(resourceFile.get());
}

HVideoAreaStateModel *HD3DVideoAreaUnit::VideoState() const
{
    return static_cast<HVideoAreaStateModel *>(state.get());
}

void HD3DVideoAreaUnit::WithPlayer(const std::function<void(IHVideoPlayer &)> &fn) const
{
    std::lock_guard<std::mutex> guard(playerLock);
    if (player && !stopping)
        fn(*player);
}

void HD3DVideoAreaUnit::ParseFile(QString lmprPath)
{
    IHD3DAreaUnit::ParseFile(lmprPath);
    if (HVideoResourceFile *record = VideoRecord()) {
        source = record->data.url;
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        state->spareSwitches[0] = sourceKind == HVideoSource::File || sourceKind == HVideoSource::Desktop;
    }
}

void HD3DVideoAreaUnit::SetOpt(const char *key, void *value)
{
    if (key && qstricmp(key, "HWACCELE") == 0)
        hardwareOption = value != nullptr;
}

void HD3DVideoAreaUnit::SetPluginType()
{
    if (HVideoResourceFile *record = VideoRecord()) {
        sourceKind = record->data.PluginSubType();
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        state->resourceSubType = sourceKind;
    }
}

bool HD3DVideoAreaUnit::SingleResource()
{
    return VideoRecord() && (sourceKind == HVideoSource::NetworkMedia || sourceKind == HVideoSource::Desktop);
}

bool HD3DVideoAreaUnit::SingleSource()
{
    return VideoRecord() && sourceKind == HVideoSource::CaptureDevice;
}

bool HD3DVideoAreaUnit::SharedHandled()
{
    return true;
}

void HD3DVideoAreaUnit::SetMovePeriod(int milliseconds)
{
    double duration;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        movePeriod = std::max<qint64>(qint64(milliseconds) * kNsPerMs, 1);
        if (state->duration == 0.0 && VideoRecord())
            state->duration = double(VideoRecord()->data.playDuration);
        duration = state->duration;
    }
    qDebug() << "[HD3DVideoAreaUnit::SetMovePeriod]" << duration;
}

void HD3DVideoAreaUnit::setTotalMillisecond(double milliseconds)
{
    if (!PlaysFile())
        IHD3DAreaUnit::setTotalMillisecond(milliseconds);
}

IHAreaStateModel *HD3DVideoAreaUnit::GetState() const
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    HVideoAreaStateModel *video = VideoState();
    const bool durationMode = state->playMode == 1;
    if (!PlaysFile()) {
        video->mediaDuration = durationMode ? state->duration : double(totalMilliseconds);
        video->playProgress = state->position;
        if (HVideoSource::IsLive(sourceKind))
            WithPlayer([&](IHVideoPlayer &running) { state->sourceState = LiveSourceState(running); });
        return state.get();
    }
    WithPlayer([&](IHVideoPlayer &running) {
        video->mediaDuration = durationMode ? state->duration : running.GetDuration();
        video->playProgress = state->playFinished ? video->mediaDuration : running.GetPlayProgress();
    });
    return state.get();
}

HSourceState HD3DVideoAreaUnit::LiveSourceState(const IHVideoPlayer &running) const
{
    // A device the player could not find is not tried again: the row says so
    // until the area is loaded anew.
    if (sourceKind == HVideoSource::CaptureDevice && running.SourceFailed())
        return HSourceState::DeviceMissing;
    return running.WaitsForSource() ? HSourceState::Waiting : HSourceState::Playable;
}

void HD3DVideoAreaUnit::UpdateAreaState(IHAreaStateModel *newState, IHAreaStateModel *restore)
{
    if (!newState)
        return;
    // A record of the common part alone carries no volume and no play position.
    const auto *video = dynamic_cast<HVideoAreaStateModel *>(newState);
    if (video && video->volume != VideoState()->volume)
        UpdateVolume(video->volume);
    const bool repeatsLeft = getRepeatPlayStatus();
    if (newState->progressChanged) {
        newState->progressChanged = false;
        if (PlaysFile()) {
            {
                std::lock_guard<std::recursive_mutex> guard(timingLock);
                state->progressChanged = false;
            }
            const double position = video ? video->playProgress : newState->position;
            WithPlayer([position](IHVideoPlayer &running) { running.SetPlayProgress(position); });
        } else {
            {
                std::lock_guard<std::recursive_mutex> guard(timingLock);
                state->progressChanged = false;
                state->progressApplied = true;
            }
            UpdateFrameProgress(float(newState->position));
        }
    }
    bool loopsAgain;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        const bool held = state->playFinished && (state->playFinishMode == 1 || state->playFinishMode == 2);
        loopsAgain = held && newState->playFinishMode == 0 && !repeatsLeft;
    }
    IHD3DAreaUnit::UpdateAreaState(newState, restore);
    // Loop Play chosen while the end of the pass holds or has cleared the area
    // plays on, as a list does.
    if (loopsAgain) {
        Play(0);
        return;
    }
    bool holdsEnd;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        holdsEnd = state->playFinished && (state->playFinishMode == 1 || state->playFinishMode == 2);
    }
    if (holdsEnd && !repeatsLeft)
        WithPlayer([](IHVideoPlayer &running) { running.Play(1); });
}

void HD3DVideoAreaUnit::Play(int playState)
{
    bool played;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        played = state->playFinished;
        if (playState == 0)
            ReleaseFinishLatch();
    }
    // The area's state first: a player the loader stores meanwhile, which this
    // call cannot reach, takes the state from there.
    IHD3DAreaUnit::Play(playState);
    // Every kind's player: a paused area, also one taken off the canvas, shows and sounds nothing.
    WithPlayer([playState](IHVideoPlayer &running) { running.Play(playState); });
    if (playState == 0 && played)
        QMetaObject::invokeMethod(this, [this] { SeekPlayerToStart(); }, Qt::QueuedConnection);
}

void HD3DVideoAreaUnit::RePlay()
{
    bool played;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        played = state->playFinished;
    }
    if (played)
        Play(0);
    else
        QMetaObject::invokeMethod(this, [this] { SeekPlayerToStart(); }, Qt::QueuedConnection);
}

void HD3DVideoAreaUnit::ReleaseFinishLatch()
{
    latchClearAtNs = GetSysTimeNano() + kLatchNs;
}

void HD3DVideoAreaUnit::SeekPlayerToStart()
{
    if (SeeksPlayer())
        WithPlayer([](IHVideoPlayer &running) { running.SetPlayProgress(0.0); });
}

int HD3DVideoAreaUnit::SwitchPausePlay()
{
    if (!PlaysFile())
        return -1;
    const int switched = IHD3DAreaUnit::SwitchPausePlay();
    if (switched == 0) {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        ReleaseFinishLatch();
    }
    if (switched >= 0)
        WithPlayer([switched](IHVideoPlayer &running) { running.Play(switched); });
    return switched;
}

void HD3DVideoAreaUnit::UpdateVolume(int value)
{
    IHD3DAreaUnit::UpdateVolume(value);
    const int effective = GetVolume();
    WithPlayer([effective](IHVideoPlayer &running) { running.SetVolume(effective); });
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    VideoState()->volume = value;
}

void HD3DVideoAreaUnit::UpdateGlobalVolume(int value)
{
    IHD3DAreaUnit::UpdateGlobalVolume(value);
    const int effective = GetVolume();
    WithPlayer([effective](IHVideoPlayer &running) { running.SetVolume(effective); });
}

void HD3DVideoAreaUnit::SetPlayProgress(double progress)
{
    WithPlayer([progress](IHVideoPlayer &running) { running.SetPlayProgress(progress); });
}

int HD3DVideoAreaUnit::getVideoProgress()
{
    int progress = 0;
    WithPlayer([&progress](IHVideoPlayer &running) { progress = int(running.GetPlayProgress()); });
    return progress;
}

QString HD3DVideoAreaUnit::GetExtraDataJson()
{
    HVideoAreaModel model;
    model.volume = Volume();
    return model.Serialize();
}

void HD3DVideoAreaUnit::SetExtraDataJson(QString json)
{
    if (json.isEmpty())
        return;
    HVideoAreaModel model;
    model.FromJson(json);
    if (model.volume != -1)
        UpdateVolume(model.volume);
}

int HD3DVideoAreaUnit::Edit()
{
    HVideoResourceFile *record = VideoRecord();
    if (!record)
        return 0;
    // The running player keeps its settings; they take effect at the next load.
    return HVideoResourceEditor(*record, &recordLock).EditKind(false);
}

} // namespace Lumo
