// The playlist area: stepping through the entries, seeks from the host, and
// the per-frame decision that an entry or the whole list has finished.

#include "HD3DPlayingListAreaUnit.h"

#include <QDebug>

namespace Lumo {

namespace {

constexpr qint64 kNsPerMs = 1'000'000;
// A seek lands in an entry whose end lies at most this far before it.
constexpr qint64 kSeekTolerance = 200;
// After the player starts a new pass, its progress counts as 0 this long.
constexpr qint64 kRepeatSwitchMs = 500;
// A timed video entry is done once less than this remains.
constexpr qint64 kVideoEndMs = 300;
// How often the video of an entry that cannot be shown is looked at again.
constexpr double kLookAgainMs = 3000.0;

const QString kVideo = QStringLiteral("video");

} // namespace

void HD3DPlayingListAreaUnit::PlayNext()
{
    StartEntry(0, Step::Next, 0, 0, kStartsNow);
}

void HD3DPlayingListAreaUnit::PlayPrevious()
{
    StartEntry(0, Step::Previous, 0, 0, kStartsNow);
}

void HD3DPlayingListAreaUnit::PlayIndex(int index, qint64 progress, qint64 subProgress)
{
    StartEntry(index, Step::Index, progress, subProgress, kStartsNow);
}

void HD3DPlayingListAreaUnit::RestartList()
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    if (items.isEmpty())
        return;
    currentIndex = -1;
    PlayNext();
    fixedTimeBegin = listStart;
    // A list started over plays all its passes again.
    passCount = 0;
}

int HD3DPlayingListAreaUnit::ItemIndexAtProgress(qint64 progress)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    const int index = times.IndexEndingFrom(progress - kSeekTolerance);
    qDebug() << "progressTime : " << progress << ", mTmpTotalTime_ :" << times.End(index) << ", index: " << index;
    return index;
}

int HD3DPlayingListAreaUnit::IndexOfItem(const QString &id, int position) const
{
    // The same resource may be listed twice: the position tells the copies apart.
    if (position >= 0 && position < items.size() && items[position].id == id)
        return position;
    for (int index = 0; index < items.size(); ++index) {
        if (items[index].id == id)
            return index;
    }
    return 0;
}

void HD3DPlayingListAreaUnit::StartEntry(int index, Step step, qint64 progress, qint64 subProgress, qint64 startMs)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    if (items.isEmpty())
        return;
    if (step == Step::Next) {
        index = currentIndex + 1;
        if (index >= items.size() || index < 0) {
            // Without a fixed playing time one pass is the list's whole play.
            if (FixedPlayingTime() <= 0)
                playFinishedFlag = true;
            index = 0;
        }
    } else if (step == Step::Previous) {
        index = currentIndex - 1 < 0 ? items.size() - 1 : currentIndex - 1;
    }
    currentIndex = index;
    gifStop = true;
    gifWake.notify_all();
    const HPlayingListResourceFileItem item = items[index];

    const QString keptId = resourceId;
    const int keptEffect = cbItemFrame.effect;
    IHD3DAreaUnit::ParseFile(item.file);
    cbItemFrame.effect = keptEffect;
    resourceId = keptId;
    // The fixed playing time belongs to the list, whichever entry starts.
    state->playingTime = FixedPlayingTime();
    if (resourceFile) {
        TakeEntrySettings(item);
        if (step != Step::Index) {
            fadeInApplied = false;
            fadeOutApplied = false;
            // The entry fades in when its picture comes, even at the index shown last.
            lastFadedIndex = -1;
        } else {
            // A seek shows the entry again, whatever of it had faded out.
            fadeOutApplied = false;
            fades.End(HFadeClock::FadeOut);
            cbItemFrame.fadeOutTime = 0;
            cbItemFrame.fadeOutStart = 0;
            constantsDirty = true;
        }
        elapsed = 0;
        beginTime = GetSysTimeNano();
        frameTime = beginTime;
        entryBegin = startMs != kStartsNow ? startMs : beginTime / kNsPerMs;
        // The pause so far is made up now and only the rest of it on resume:
        // the entry starts now.
        if (pauseStart > 0) {
            const qint64 paused = beginTime / kNsPerMs - pauseStart;
            listStart += paused;
            fixedTimeBegin += paused;
            pauseStart = beginTime / kNsPerMs;
        }
        if (step != Step::Index && index == 0)
            listStart = entryBegin;
        HPlaylistEntry entry = EntryFromRecord(item);
        // Looked at each time the list comes to it: a file put back plays again.
        entrySource = sources.Check(GetId(), index, entry, item.file);
        clearedForEntry = false;
        if (entrySource == HSourceState::Playable)
            passedOver = 0;
        else
            entry = HPlaylistEntry(); // nothing to show: the thread only stops what played before
        PlaceEntryPlayer(entry, item, step, progress, subProgress);
        firstFrame = true;
        ListState()->nonVideo = entry.nonVideo;
        entry.serial = ++entrySerial;
        entry.index = index;
        PrepareKind(entry, entrySource == HSourceState::Playable ? item.file : QString());
    }
    const char *line = step == Step::Next       ? "[HD3DPlayingListAreaUnit::PlayNext()]"
                       : step == Step::Previous ? "[HD3DPlayingListAreaUnit::PlayPrevious()]"
                                                : "[HD3DPlayingListAreaUnit::PlayIndex()]";
    qDebug() << line << state->playingTime;
}

void HD3DPlayingListAreaUnit::TakeEntrySettings(const HPlayingListResourceFileItem &item)
{
    entryDuration = int(HPlaylistTimes::EntryPlayTime(item));
    entryProgress = 0.0;
    entryId = item.id;
    ListState()->currentItemId = item.id;
    entryKeepRatio = item.keepRatio;
    entryOpacity = item.opacity;
    fadeIn = item.fadeIn;
    fadeInTime = item.fadeInTime;
    fadeOut = item.fadeOut;
    fadeOutTime = item.fadeOutTime;
    entryPlayMode = item.playMode;
    entryPlayTimes = item.playTimes;
    passesSeen = 0;
    passBase = 0.0;
}

HPlaylistEntry HD3DPlayingListAreaUnit::EntryFromRecord(const HPlayingListResourceFileItem &item) const
{
    const auto *record = static_cast<const HPlayingListResourceFile *>(resourceFile.get());
    HPlaylistEntry entry;
    entry.pluginType = record->pluginType;
    entry.file = record->data.file;
    entry.url = record->data.url;
    entry.effectInt = record->data.effectInt;
    entry.files = record->data.files;
    entry.nonVideo = record->pluginType != kVideo;
    entry.keepRatio = item.keepRatio;
    entry.opacity = item.opacity;
    const bool ownDecoding = record->data.enableVideoDecoder || record->data.autoVideoDecoder;
    entry.hardwareDecoding = ownDecoding ? record->data.hardwareAcceleration : hardwareDecodingOption;
    return entry;
}

void HD3DPlayingListAreaUnit::PlaceEntryPlayer(HPlaylistEntry &entry, const HPlayingListResourceFileItem &item,
                                               Step step, qint64 progress, qint64 subProgress)
{
    if (step != Step::Index)
        return;
    const qint64 offset = subProgress >= 0 ? subProgress : progress - times.EndBefore(currentIndex);
    // A video of unknown length cannot be split into passes: the player clamps the start.
    if (!entry.nonVideo && item.duration > 0) {
        entry.playerRepeatCount = int(offset / item.duration);
        entry.playerStart = offset % item.duration;
    } else {
        entry.playerStart = offset;
    }
}

void HD3DPlayingListAreaUnit::UpdateAreaState(IHAreaStateModel *newState, IHAreaStateModel *restore)
{
    auto *request = dynamic_cast<HPlayingListAreaStateModel *>(newState);
    if (!request) {
        IHD3DAreaUnit::UpdateAreaState(newState, restore);
        return;
    }
    int currentVolume;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        currentVolume = ListState()->volume;
    }
    if (request->subItemId.isEmpty() && request->volume != currentVolume)
        UpdateVolume(request->volume);
    if (!request->subItemId.isEmpty()) {
        if (SeekRequest(*request, restore))
            return;
        request->subItemId.clear();
        IHD3DAreaUnit::UpdateAreaState(request, restore);
        return;
    }
    PositionRequest(*request);
    bool video;
    bool repeating;
    int currentMode;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        video = resourceFile && resourceFile->pluginType == kVideo;
        repeating = getRepeatPlayStatus();
        currentMode = state->playFinishMode;
    }
    if (!video) {
        IHD3DAreaUnit::UpdateAreaState(request, restore);
        return;
    }
    if (request->playFinishMode == 0 && (currentMode == 1 || currentMode == 2) && !repeating)
        WithPlayer([](IHPlaylistPlayer &p) { p.Play(0); });
    IHD3DAreaUnit::UpdateAreaState(request, restore);
    bool hold;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        hold = FinishedPassStands();
    }
    if (hold)
        WithPlayer([](IHPlaylistPlayer &p) { p.Play(1); });
}

bool HD3DPlayingListAreaUnit::SeekRequest(HPlayingListAreaStateModel &request, IHAreaStateModel *restore)
{
    const qint64 now = NowMs();
    if (request.progressChanged && request.subItemProgress >= 0) {
        {
            std::lock_guard<std::recursive_mutex> guard(timingLock);
            request.progressChanged = false;
            state->progressChanged = false;
            qDebug() << "HD3DPlayingListAreaUnit::UpdateAreaState state->playProgress : " << request.playProgress;
            const qint64 sub = request.subItemProgress;
            PlayIndex(IndexOfItem(request.subItemId, request.subItemIndex), 0, sub);
            const qint64 before = times.EndBefore(currentIndex);
            MoveListStart(now - before - sub);
            // The entry's clock stands where the request put the entry.
            entryBegin = now - sub;
        }
        request.subItemProgress = -1;
        IHD3DAreaUnit::UpdateAreaState(&request, restore);
        return true;
    }
    if (request.playState == 0 && request.progressChanged) {
        int index;
        qint64 before;
        {
            std::lock_guard<std::recursive_mutex> guard(timingLock);
            request.progressChanged = false;
            state->progressChanged = false;
            qDebug() << "HD3DPlayingListAreaUnit::UpdateAreaState state->playProgress : " << request.playProgress;
            index = IndexOfItem(request.subItemId, request.subItemIndex);
            before = times.EndBefore(index);
        }
        clearBlackTexture();
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        PlayIndex(index, before, -1);
        MoveListStart(now - before);
        entryBegin = now;
        qDebug() << "fixedPlayingBeginTimeMilliSecond_: " << entryBegin << ", nowTime: " << now
                 << ", subAlreadPlayTime: " << 0;
    }
    return false;
}

void HD3DPlayingListAreaUnit::PositionRequest(HPlayingListAreaStateModel &request)
{
    if (!request.progressChanged)
        return;
    const qint64 now = NowMs();
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    request.progressChanged = false;
    state->progressChanged = false;
    qDebug() << "HD3DPlayingListAreaUnit::UpdateAreaState state->playProgress : " << request.playProgress;
    const qint64 position = qint64(request.playProgress);
    currentIndex = ItemIndexAtProgress(position);
    PlayIndex(currentIndex, position, -1);
    MoveListStart(now - position);
    const qint64 before = times.EndBefore(currentIndex);
    const qint64 alreadyPlayed = position > before ? position - before : 0;
    entryBegin = now - alreadyPlayed;
    qDebug() << "fixedPlayingBeginTimeMilliSecond_: " << entryBegin << ", nowTime: " << now
             << ", subAlreadPlayTime: " << alreadyPlayed;
}

void HD3DPlayingListAreaUnit::CheckPlayFinish()
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    // Before the checks: a resume moves the fades that stood, not one the
    // checks begin at this frame.
    FollowTheList();
    const double now = double(frameTime) * 1e-6;
    if (state->playState == 1) {
        if (pauseStart == 0) {
            WithPlayer([](IHPlaylistPlayer &p) { p.Play(1); });
            pauseStart = FrameMs();
        }
        return;
    }
    if (state->playState != 0)
        return;
    const bool wasFinished = state->playFinished;
    if (pauseStart > 0 && now > double(pauseStart)) {
        const qint64 paused = qint64(now - double(pauseStart));
        entryBegin += paused;
        listStart += paused;
        fixedTimeBegin += paused;
        pauseStart = 0;
    }
    // The entry first: a video that ends with its player moves the list's
    // clock to where the list's time stands at its end.
    bool done;
    {
        std::lock_guard<std::mutex> playerGuard(playerLock);
        const bool video = resourceFile && resourceFile->pluginType == kVideo;
        // Until the texture thread has swapped players, the one there plays the entry before.
        const bool entryPlayer = video && player && playerEntry == entrySerial;
        if (entryPlayer && entrySource == HSourceState::Playable && player->SourceFailed())
            entrySource = sources.Failed(GetId(), currentIndex);
        if (entrySource != HSourceState::Playable)
            done = PassOverEntry(now);
        else if (entryPlayer && TimesTheEntry(*player))
            done = CheckVideoEntry(now, *player);
        else
            done = CheckTimedEntry(now, qint64(now - double(entryBegin)));
    }
    if (done)
        fadeOutApplied = false;
    else if (clearedForEntry && VideoEntryBack(now))
        return;
    if (CountEndedPasses(now, done))
        playFinishedFlag = true;
    // Every frame that finds the entry over goes on: a stall may have carried
    // the clock past the next entry's end already.
    if (FinishedPassStands() ? !wasFinished : done)
        Played();
    // After the step: a new pass has started the list's position over.
    listProgress = now - double(listStart);
}

bool HD3DPlayingListAreaUnit::CountEndedPasses(double now, bool entryOver)
{
    // The finished flag is set only for the list's last pass: with passes
    // pending the list neither holds nor counts as finished. Each playing time
    // starts where the last one ended, as the entries that follow one another
    // on their own times do: a late frame, or a stall over several passes, is
    // not carried into the passes after it.
    const qint32 fixedTime = FixedPlayingTime();
    bool ends = false;
    while (fixedTime > 0 && ListTimeUp(now, fixedTimeBegin + fixedTime, entryOver)) {
        if (PassesPending()) {
            ++passCount;
        } else {
            ends = true;
            if (state->playFinishMode == 1 || state->playFinishMode == 2)
                break;
        }
        fixedTimeBegin += fixedTime;
    }
    state->playFinished = ends;
    return ends;
}

bool HD3DPlayingListAreaUnit::ListTimeUp(double now, qint64 listEnd, bool entryOver) const
{
    // The entry that reaches the list's end ends the list's time with it, in
    // the frame a video's player ends it too.
    return now > double(listEnd) || (entryOver && entryEnd >= listEnd);
}

bool HD3DPlayingListAreaUnit::TimesTheEntry(const IHPlaylistPlayer &running)
{
    // Only a video with a length can be split into passes. A stream without
    // one, and a source that failed, stand or start over whenever they will:
    // the entry then takes its own time, as a picture does.
    return running.GetDuration() > 0 && running.GetPlayProgress() > 0 && !running.SourceFailed();
}

bool HD3DPlayingListAreaUnit::CheckVideoEntry(double now, IHPlaylistPlayer &running)
{
    const int passes = running.GetRepeatPlayTimes();
    if (passes != passesSeen) {
        repeatSwitchUntil = FrameMs() + kRepeatSwitchMs;
        passesSeen = passes;
        passBase = passes * running.GetDuration();
    }
    const bool switching = FrameMs() < repeatSwitchUntil;
    entryProgress = passBase + (switching ? 0.0 : running.GetPlayProgress());
    const qint64 remaining = qint64(entryDuration - entryProgress);
    const double fadeOutMs = fadeOutTime * 1000.0;
    bool done;
    if (entryPlayMode == 1) {
        const double passRemaining = running.GetDuration() - running.GetPlayProgress();
        if (passesSeen == entryPlayTimes - 1 && fadeOut != 0 && fadeOutMs > passRemaining
            && fadeOutMs > entryDuration - entryProgress)
            StartFadeOut();
        done = entryDuration > 0 && passesSeen == entryPlayTimes;
    } else {
        if (qint64(now) > entryBegin && fadeOut != 0 && remaining <= fadeOutMs
            && fadeOutMs > entryDuration - entryProgress)
            StartFadeOut();
        done = entryDuration > 0 && remaining < kVideoEndMs;
    }
    // A video ends with its player, not on the list's clock.
    if (done)
        EndEntryAt(qint64(now));
    else
        entryEnd = kNotEnded;
    return done;
}

void HD3DPlayingListAreaUnit::EndEntryAt(qint64 endMs)
{
    // The list's clock counts the entry's time as what it took, so that
    // passes and entries stay together. An operator's playing time is the
    // wall clock's and stays.
    const qint64 shift = endMs - (entryBegin + entryDuration);
    entryBegin += shift;
    listStart += shift;
    if (chosenPlayingTime <= 0)
        fixedTimeBegin += shift;
    entryEnd = endMs;
}

bool HD3DPlayingListAreaUnit::PassOverEntry(double now)
{
    // Passed over at once, the entry leaves no picture of the one before
    // standing for its time. When none could be shown, each keeps its time on
    // a cleared area: the list looks at them again in turn, without spinning.
    if (passedOver < items.size()) {
        ++passedOver;
        entryProgress = 0.0;
        EndEntryAt(qint64(now));
        return true;
    }
    if (!clearedForEntry) {
        clearedForEntry = true;
        clearBlackTexture();
        lookAgainAtMs = now + kLookAgainMs;
    }
    return CheckTimedEntry(now, qint64(now - double(entryBegin)));
}

bool HD3DPlayingListAreaUnit::VideoEntryBack(double now)
{
    if (now < lookAgainAtMs || !resourceFile || resourceFile->pluginType != kVideo)
        return false;
    lookAgainAtMs = now + kLookAgainMs;
    const HPlayingListResourceFileItem item = items[currentIndex];
    // A file that stays unreadable while unchanged is not opened again.
    if (sources.Check(GetId(), currentIndex, EntryFromRecord(item), item.file) != HSourceState::Playable)
        return false;
    // It plays from where the entry's time stands, so that the list keeps its times.
    StartEntry(currentIndex, Step::Index, 0, qint64(now) - entryBegin, entryBegin);
    return true;
}

void HD3DPlayingListAreaUnit::EntryCannotShow(const HPlaylistEntry &entry)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    // A later entry may have started meanwhile; an empty one shows nothing anyway.
    if (entry.serial == entrySerial && entrySource == HSourceState::Playable)
        entrySource = sources.Failed(GetId(), entry.index);
}

bool HD3DPlayingListAreaUnit::CheckTimedEntry(double now, qint64 elapsedMs)
{
    entryProgress = double(elapsedMs);
    entryEnd = entryBegin + entryDuration;
    const double left = entryDuration - (now - double(entryBegin));
    if (qint64(now) > entryBegin && fadeOut != 0 && left <= fadeOutTime * 1000.0 && !fadeOutApplied)
        StartFadeOut();
    return entryDuration > 0 && now - entryDuration > double(entryBegin);
}

void HD3DPlayingListAreaUnit::StartFadeOut()
{
    if (!fadeOutApplied)
        fades.Begin(HFadeClock::FadeOut, frameTime / kNsPerMs, fadeOutTime * 1000);
    cbItemFrame.fadeOutTime = fadeOutTime * 1000;
    fadeOutApplied = true;
    PlaceFadeStarts();
}

void HD3DPlayingListAreaUnit::UpdateFrameTime(qint64 frameTimeNs)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    IHD3DAreaUnit::UpdateFrameTime(frameTimeNs);
    TurnDocumentPage();
    // A list held at its end runs no finish check.
    FollowTheList();
}

void HD3DPlayingListAreaUnit::FollowTheList()
{
    // The pixel programs time the fades by the frame clock, which runs on
    // while the list is paused or holds at its end.
    const bool standing = state->playState == 1 || FinishedPassStands();
    if (fades.Follow(standing, frameTime / kNsPerMs))
        PlaceFadeStarts();
}

void HD3DPlayingListAreaUnit::PlaceFadeStarts()
{
    const qint64 now = frameTime / kNsPerMs;
    if (fades.Running(HFadeClock::FadeIn, now))
        cbItemFrame.fadeStart = WeekMilliseconds(fades.Start(HFadeClock::FadeIn, now) * kNsPerMs);
    if (fades.Running(HFadeClock::FadeOut, now))
        cbItemFrame.fadeOutStart = WeekMilliseconds(fades.Start(HFadeClock::FadeOut, now) * kNsPerMs);
    constantsDirty = true;
    backgroundConstantsDirty = true;
}

void HD3DPlayingListAreaUnit::Played()
{
    SetFadeTimeAtLeast500();
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    const bool repeating = getRepeatPlayStatus();
    const int mode = state->playFinishMode;
    if (FinishedPassStands()) {
        // A stall over the list's end holds on the entry its time ended in.
        const qint64 listEnd = fixedTimeBegin + FixedPlayingTime();
        if (listEnd > entryEnd)
            GoOnTo(double(listEnd));
        bool paused = false;
        WithPlayer([&paused](IHPlaylistPlayer &p) {
            p.Play(1);
            paused = true;
        });
        if (!paused && mode == 2) {
            qDebug() << "[Played]" << state->playFinished << mode << repeating;
            clearBlackTexture();
        }
        return;
    }
    // The entry's picture stays until the next one's is up: a texture cleared
    // here would show the canvas behind the area for a frame or two.
    GoOnTo(double(frameTime) * 1e-6);
}

void HD3DPlayingListAreaUnit::GoOnTo(double moment)
{
    if (items.isEmpty())
        return;
    // The next entry starts when this one's time ended, not with the frame
    // that finds it over, and those whose times have all gone by then are
    // passed over: the entries keep to the list's clock.
    int index = currentIndex;
    qint64 begin = entryEnd;
    bool wrapped = false;
    for (;;) {
        index = index >= 0 && index + 1 < items.size() ? index + 1 : 0;
        wrapped = wrapped || index == 0;
        const qint64 duration = HPlaylistTimes::EntryPlayTime(items[index]);
        if (duration <= 0 || moment <= double(begin + duration))
            break;
        begin += duration;
    }
    // The step to the next entry after the one before it, so that a wrap
    // counts as one.
    currentIndex = index > 0 ? index - 1 : items.size() - 1;
    StartEntry(0, Step::Next, 0, 0, begin);
    if (wrapped)
        listStart = begin - times.EndBefore(index);
}

bool HD3DPlayingListAreaUnit::PassesPending() const
{
    // A list that loops at its end (end mode 0) counts no passes.
    const int mode = state->playFinishMode;
    return (mode == 1 || mode == 2) && getRepeatPlayStatus();
}

void HD3DPlayingListAreaUnit::MoveListStart(qint64 start)
{
    // A seek moves the list's playing time with its position.
    fixedTimeBegin += start - listStart;
    listStart = start;
}

bool HD3DPlayingListAreaUnit::PlayFinish() const
{
    // Set once the fixed playing time is up, or, without one, after a whole pass.
    return playFinishedFlag;
}

} // namespace Lumo
