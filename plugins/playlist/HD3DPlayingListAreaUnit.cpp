// The playlist area: construction, teardown and the base's operations it
// replaces for state, volume, options and the constant block.

#include "HD3DPlayingListAreaUnit.h"

#include "HPlayingListAreaModel.h"
#include "HReelrunnerPlayer.h"

#include "area/HGeneratedContent.h"
#include "generators/HAnalogClockRender.h"
#include "generators/HCreateImgCountDialog.h"
#include "generators/HCreateImgWeatherDialog.h"
#include "generators/HDigitalClockRender.h"

#include <QDebug>

#include <algorithm>

namespace Lumo {

namespace {

// Sets a playlist area up and takes it down, and carries the owner's play, pause, volume and
// settings calls to both the base and the media player. ParseFile fills the list, its times and
// the first entry's settings, which GetState, Play and the playing time then draw on. Changed
// settings pass through SyncAreaState, which stores them in the state and has FillConstantBlock
// rebuild what the shader reads. List and timing values are read and written under timingLock,
// while the player is reached through WithPlayer under its own lock, so a method that needs both
// finishes with one before it takes the other.
constexpr qint64 kNsPerMs = 1'000'000;

} // namespace

// An empty factory falls back to the HReelrunnerPlayer one, so RenderVideo can call playerFactory
// without testing it.
HD3DPlayingListAreaUnit::HD3DPlayingListAreaUnit(int areaId, const char *lmprPath,
                                                 IHPlaylistPlayer::Factory playerFactory)
    : IHD3DAreaUnit(areaId, lmprPath, new HPlayingListResourceFile)
    , playerFactory(playerFactory ? std::move(playerFactory) : IHPlaylistPlayer::Factory(&HReelrunnerPlayer::Make))
{
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        auto listState = std::make_unique<HPlayingListAreaStateModel>();
        // The base has already filled a plain state model. Its fields are copied into the list's
        // larger model before that one replaces it, and ListState's static_cast relies on the
        // replacement.
        static_cast<IHAreaStateModel &>(*listState) = *state;
        state = std::move(listState);
        listStart = NowMs();
        fixedTimeBegin = listStart;
        // A linked copy is never started: its first entry plays from now.
        entryBegin = listStart;
    }
    playingTimeMarksChange = false;

    weatherGenerator = new HCreateImgWeatherDialog(nullptr);
    countGenerator = new HCreateImgCountDialog(nullptr);
    analogPainter = std::make_unique<HAnalogClockRender>();
    digitalPainter = std::make_unique<HDigitalClockRender>();
    // The init signals are queued so that an entry can be started on any thread while its
    // generator or painter is prepared on the thread the unit lives in.
    connect(this, &HD3DPlayingListAreaUnit::initWeatherSignal, this, &HD3DPlayingListAreaUnit::initWeatherSlot,
            Qt::QueuedConnection);
    connect(this, &HD3DPlayingListAreaUnit::initCounterSignal, this, &HD3DPlayingListAreaUnit::initCounterSlot,
            Qt::QueuedConnection);
    connect(this, &HD3DPlayingListAreaUnit::initAnalogClockSignal, this,
            &HD3DPlayingListAreaUnit::initAnalogClockSlot, Qt::QueuedConnection);
    connect(this, &HD3DPlayingListAreaUnit::initDigitalClockSignal, this,
            &HD3DPlayingListAreaUnit::initDigitalClockSlot, Qt::QueuedConnection);
    connect(this, &HD3DPlayingListAreaUnit::initTextSignal, this, &HD3DPlayingListAreaUnit::initTextSlot,
            Qt::QueuedConnection);
    connect(this, &HD3DPlayingListAreaUnit::initWPSSignal, this, &HD3DPlayingListAreaUnit::initWPSSlot,
            Qt::QueuedConnection);
    // Started last, because the thread uses the unit's members as soon as it runs.
    clockTicks = std::thread([this] { RunClockTicks(); });
}

// The order matters: the texture thread can make a new player, so it has to end before the last
// player is taken and stopped. The generators hold pointers to the unit's weather and count
// records, so they are released in the body, while those members still exist.
HD3DPlayingListAreaUnit::~HD3DPlayingListAreaUnit()
{
    ExitUpdateTextrueThread();
    StopPlayer(TakePlayer());
    HCreateImgWeatherDialog *weather = weatherGenerator;
    // The lambda captures the generator's pointer rather than the unit, so running it needs no
    // member of the unit.
    HGeneratedContent::ReleaseGenerator(weather, this, [weather] { weather->Release(); });
    HCreateImgCountDialog *count = countGenerator;
    HGeneratedContent::ReleaseGenerator(count, this, [count] { count->Release(); });
    {
        std::lock_guard<std::mutex> guard(tickMutex);
        // Set under tickMutex, so the tick thread cannot test the flag, miss the notification and
        // then sleep out its whole wait.
        tickStop = true;
    }
    tickWake.notify_all();
    // A std::thread destroyed while still joinable ends the program, so the join cannot be left
    // out.
    if (clockTicks.joinable())
        clockTicks.join();
}

HPlayingListAreaStateModel *HD3DPlayingListAreaUnit::ListState() const
{
    return static_cast<HPlayingListAreaStateModel *>(state.get());
}

qint32 HD3DPlayingListAreaUnit::FixedPlayingTime() const
{
    // With 0 chosen and entries of 10 s and 20 s the result is 30000; with 45000 chosen it is
    // 45000, whatever the entries add up to.
    return chosenPlayingTime > 0 ? chosenPlayingTime : qint32(times.Length());
}

void HD3DPlayingListAreaUnit::TakeOperatorsPlayingTime(const IHAreaStateModel &record)
{
    // The cast gives null for a state of another area kind, and such a record leaves the chosen
    // time as it was. A marked time of 0 or less is stored as 0, which hands the decision back to
    // the list's length.
    const auto *request = dynamic_cast<const HPlayingListAreaStateModel *>(&record);
    if (request && request->playingTimeSet)
        chosenPlayingTime = std::max(request->playingTime, 0);
}

qint64 HD3DPlayingListAreaUnit::NowMs()
{
    return GetSysTimeNano() / kNsPerMs;
}

qint64 HD3DPlayingListAreaUnit::FrameMs() const
{
    // The cast drops the fraction: a frame time of 16,700,000 ns gives 16.
    return qint64(double(frameTime) * 1e-6);
}

// Runs the base's parse twice, first on the playlist and then on its first entry, so that the area
// starts out with that entry's settings. An empty list stops after the first parse.
void HD3DPlayingListAreaUnit::ParseFile(QString lmprPath)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    IHD3DAreaUnit::ParseFile(lmprPath);
    auto *record = static_cast<HPlayingListResourceFile *>(resourceFile.get());
    if (!record)
        return;
    // Copied before the second parse, because the base's resourceFile then serves the entry's file
    // while the list must stay available.
    playlist = *record;
    items = playlist.data.fileItems;
    times = HPlaylistTimes(items);
    sources.Reset(items.size());
    documentThumbnails.clear();
    if (items.isEmpty())
        return;
    currentIndex = 0;
    // The area keeps the playlist's id: the entry's parse may set its own, so the id is saved here
    // and put back afterwards.
    const QString keptId = resourceId;
    IHD3DAreaUnit::ParseFile(items.first().file);
    state->pageSwitchEnabled = true;
    state->pageNumEnabled = false;
    // The state is passed as its own record, which applies the page flags just set and rebuilds
    // the constant block from them.
    SyncAreaState(state.get());
    resourceId = keptId;
    entryDuration = int(HPlaylistTimes::EntryPlayTime(items.first()));
}

void HD3DPlayingListAreaUnit::SetOpt(const char *key, void *value)
{
    if (key && QString::fromUtf8(key).compare(QLatin1String("HWACCELE"), Qt::CaseInsensitive) == 0) {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        // The pointer itself is the value: it is compared with null and not read through, so a
        // pointer to a zero still turns decoding on.
        hardwareDecodingOption = value != nullptr;
    }
}

bool HD3DPlayingListAreaUnit::SharedHandled()
{
    return sharedHandled;
}

// Refreshes the list's fields in the unit's own state object and returns that object, not a copy.
// The lock ends with the call, so later changes show through the returned pointer.
IHAreaStateModel *HD3DPlayingListAreaUnit::GetState() const
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    HPlayingListAreaStateModel *listState = ListState();
    // The list's length as it plays, which the play-state row's slider spans:
    // a position there is a position here, whatever length the file states.
    listState->listDuration = double(times.Length());
    listState->playProgress = listProgress;
    listState->currentItemId = entryId;
    listState->currentItemIndex = items.isEmpty() ? -1 : currentIndex;
    listState->currentItemProgress = int(entryProgress);
    listState->itemSourceStates = sources.States();
    listState->itemThumbnails = documentThumbnails;
    return listState;
}

void HD3DPlayingListAreaUnit::SyncAreaState(IHAreaStateModel *record)
{
    if (!record)
        return;
    std::unique_lock<std::recursive_mutex> guard(timingLock);
    // Comes before FixedPlayingTime is asked below, so that a time the operator has just set
    // already counts.
    TakeOperatorsPlayingTime(*record);
    TakeEditableFields(*record);
    // A time that a program file, a replaced area or a stale copy of the state
    // brings is not the operator's: the list's own decides.
    state->playingTime = FixedPlayingTime();
    IHAreaStateModel &s = *state;
    s.playFinishMode = record->playFinishMode;
    // Passes are counted for play mode 2; a record with another mode starts the count afresh.
    if (record->playMode != 2)
        passCount = 0;
    s.playMode = record->playMode;
    s.playTimesNum = record->playTimesNum;
    qDebug() << "[HD3DPlayingListAreaUnit::SyncAreaState]" << s.playFinishMode << s.playTimesNum << s.playMode;
    FillConstantBlock();
    showPageNumber = s.showPageNum;
    aliasName = s.aliasName;
    const bool showLabel = showPageNumber;
    // A requested page of 0 means none was asked for and is labelled as page 1, so a list of three
    // files reads " 1/3 ".
    const int page = requestedPage != 0 ? requestedPage : 1;
    // The label's values were copied under the lock, so this method gives up its own hold before
    // the label is made.
    guard.unlock();
    if (showLabel)
        UpdateAreaPageNum(QStringLiteral(" %1/%2 ").arg(page).arg(playlist.data.files.size()));
    constantsDirty = true;
    backgroundConstantsDirty = true;
}

// RefreshConstantBlock writes the block from the area's settings, so whatever belongs to the entry
// has to be written after it. Expects timingLock to be held by the caller.
void HD3DPlayingListAreaUnit::FillConstantBlock()
{
    // The area's settings carry the area's fade length; an entry fading in
    // keeps its own, or a panel edit would make it jump.
    const int entryFadeIn = cbItemFrame.fadeTime;
    RefreshConstantBlock();
    if (fades.Running(HFadeClock::FadeIn, frameTime / kNsPerMs))
        cbItemFrame.fadeTime = entryFadeIn;
    // The entry decides its own aspect and opacity, whatever the area's setting.
    cbItemFrame.keepAspectRatio = entryKeepRatio ? 1 : 0;
    cbItemFrame.alpha = CombinedTransparency(state->alpha, entryOpacity);
}

// The first argument is a transparency and the second an opacity, so the visible shares are
// multiplied and the result turned back into a transparency. Alpha 20 with opacity 50 gives 1 -
// 0.8 * 0.5 = 0.6; alpha 0 with opacity 100 gives 0, fully visible.
float HD3DPlayingListAreaUnit::CombinedTransparency(int alpha, int opacity)
{
    const double a = std::clamp(alpha, 0, 100);
    const double o = std::clamp(opacity, 0, 100);
    return float(1.0 - ((100.0 - a) / 100.0) * (o / 100.0));
}

// Clock, GIF and count pictures come here again for each new picture, and the index test keeps
// them from fading in anew. The fade is placed at beginTime, so callers set that first.
void HD3DPlayingListAreaUnit::StartItemFade()
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    if (currentIndex == lastFadedIndex)
        return;
    lastFadedIndex = currentIndex;
    CBItemFrame &block = cbItemFrame;
    block.fadeStart = WeekMilliseconds(beginTime);
    // The entry's fade length is in seconds and the block's in milliseconds: 2 becomes 2000. An
    // entry whose fade-in is not switched on gets 0.
    block.fadeTime = fadeIn == 1 ? fadeInTime * 1000 : 0;
    // Clears what is left of the previous entry's fade-out, which would otherwise go on over this
    // one.
    block.fadeOutTime = 0;
    block.fadeOutStart = 0;
    fades.Begin(HFadeClock::FadeIn, beginTime / kNsPerMs, block.fadeTime);
    fades.End(HFadeClock::FadeOut);
    constantsDirty = true;
    backgroundConstantsDirty = true;
}

void HD3DPlayingListAreaUnit::SetImmediatelyFadeEffect(int mode)
{
    if (mode != 1 && mode != -1 && mode != 0)
        return;
    // One hold over both, so that no frame writes the entry's fade-in between.
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    // With the entry's fade-in ended, FillConstantBlock no longer puts the entry's fade length
    // back over the one the base sets here.
    fades.End(HFadeClock::FadeIn);
    IHD3DAreaUnit::SetImmediatelyFadeEffect(mode);
}

void HD3DPlayingListAreaUnit::SetFadeTimeAtLeast500()
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    // The state keeps this time in nanoseconds, so the floor is 500,000,000; a longer fade is left
    // alone.
    state->fadeTime = std::max<qint64>(state->fadeTime, 500 * kNsPerMs);
}

bool HD3DPlayingListAreaUnit::Initializing()
{
    RestartList();
    return true;
}

int HD3DPlayingListAreaUnit::Edit()
{
    return 0;
}

// A playState of 0 plays. A playState of 2 takes the list back to its first entry, which needs a
// restart only when another entry is current.
void HD3DPlayingListAreaUnit::Play(int playState)
{
    WithPlayer([playState](IHPlaylistPlayer &p) { p.Play(playState); });
    // Decided under the lock but acted on after it, because a restart may lead to a player being
    // stopped, and that can wait for a frame callback that needs timingLock.
    bool restart;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        // A list that stands at its end plays again from its start, all its
        // passes: its own clock would end it again at the first frame.
        const bool playsFinished = playState == 0 && FinishedPassStands();
        restart = !items.isEmpty() && ((playState == 2 && currentIndex != 0) || playsFinished);
    }
    if (restart)
        RestartList();
    IHD3DAreaUnit::Play(playState);
}

int HD3DPlayingListAreaUnit::SwitchPausePlay()
{
    const int switched = IHD3DAreaUnit::SwitchPausePlay();
    // A negative result is no play state, so the player is left as it is.
    if (switched >= 0)
        WithPlayer([switched](IHPlaylistPlayer &p) { p.Play(switched); });
    return switched;
}

void HD3DPlayingListAreaUnit::UpdateVolume(int value)
{
    IHD3DAreaUnit::UpdateVolume(value);
    // Read after the base has taken the new value, so the player gets the volume in effect, while
    // the state below keeps the value as it was given.
    const int effective = GetVolume();
    WithPlayer([effective](IHPlaylistPlayer &p) { p.SetVolume(effective); });
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    ListState()->volume = value;
}

void HD3DPlayingListAreaUnit::UpdateGlobalVolume(int value)
{
    IHD3DAreaUnit::UpdateGlobalVolume(value);
    const int effective = GetVolume();
    WithPlayer([effective](IHPlaylistPlayer &p) { p.SetVolume(effective); });
}

// Commands other than 1 and 2 are dropped before the black texture is cleared, so they leave the
// picture untouched.
void HD3DPlayingListAreaUnit::SwitchPage(int command)
{
    if (command != 1 && command != 2)
        return;
    clearBlackTexture();
    if (command == 1)
        PlayNext();
    else
        PlayPrevious();
}

QString HD3DPlayingListAreaUnit::GetExtraDataJson()
{
    HPlayingListAreaModel model;
    model.volume = Volume();
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        // Saves the operator's choice rather than the effective time: a saved 0 keeps following
        // the list's length when its entries change.
        model.fixedPlayingTime = chosenPlayingTime;
    }
    return model.Serialize();
}

void HD3DPlayingListAreaUnit::SetExtraDataJson(QString json)
{
    if (json.isEmpty())
        return;
    HPlayingListAreaModel model;
    // Both fields start at -1 to show which ones the JSON sets, so data holding only a volume
    // leaves the playing time alone. A playing time of 0 is a real value and returns to the list's
    // length.
    model.volume = -1;
    model.fixedPlayingTime = -1;
    model.FromJson(json);
    if (model.volume != -1)
        UpdateVolume(model.volume);
    if (model.fixedPlayingTime != -1) {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        chosenPlayingTime = std::max(model.fixedPlayingTime, 0);
        state->playingTime = FixedPlayingTime();
    }
}

IHResourceFile *HD3DPlayingListAreaUnit::getIHResourceFile()
{
    return &playlist;
}

// The call runs while playerLock is held, and that mutex is not recursive: it must not come back
// to WithPlayer or TakePlayer. Without a player the call is skipped.
void HD3DPlayingListAreaUnit::WithPlayer(const std::function<void(IHPlaylistPlayer &)> &call)
{
    std::lock_guard<std::mutex> guard(playerLock);
    if (player)
        call(*player);
}

// Leaves the member null, so other threads find no player while the caller stops the one it took.
std::unique_ptr<IHPlaylistPlayer> HD3DPlayingListAreaUnit::TakePlayer()
{
    std::lock_guard<std::mutex> guard(playerLock);
    return std::move(player);
}

// Owns the player it is given and destroys it on return; null is accepted. Call it without
// timingLock or playerLock, since a frame callback takes both in turn.
void HD3DPlayingListAreaUnit::StopPlayer(std::unique_ptr<IHPlaylistPlayer> stopped)
{
    if (!stopped)
        return;
    // The callback is removed before the loop is left, so that no new frame is sent to the unit
    // during the stop.
    stopped->FrameCallback(nullptr, nullptr);
    stopped->ExitLoop();
}

} // namespace Lumo
