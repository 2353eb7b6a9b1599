// The playlist area's texture thread: renders the current entry by its kind,
// prepares the generator entries on the GUI thread, and the clock tick thread.

#include "HD3DPlayingListAreaUnit.h"

#include "HTextImageAlign.h"

#include "area/HPicturePlayer.h"
#include "generators/HAnalogClockRender.h"
#include "generators/HCreateImgCountDialog.h"
#include "generators/HCreateImgWeatherDialog.h"
#include "generators/HDigitalClockRender.h"

#include <HUpdateTextureHandle.h>
#include <QDebug>
#include <QImageReader>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <utility>

namespace Lumo {

namespace {

// Turns the current entry into a texture on a thread of its own, one wake at a time. PrepareKind
// posts an entry; kinds that need the GUI thread go through a queued init slot that wakes the
// texture thread when it is done, and the others wake it directly. Each wake stops the running
// player, resets the shared texture and renders the posted entry again, which is also how clocks
// and count pictures are refreshed. A wake during a video would therefore start it over, so late
// pictures and second ticks are checked against the current kind first. StartItemFade follows a
// shown picture and acts once per entry.
constexpr qint64 kNsPerSecond = 1'000'000'000;
// Half a second between looks, so a new second is noticed at most about 500 ms after it begins.
constexpr int kTickPassMs = 500;

// The kinds are compared exactly, case included. The CurrentKindIs calls below spell some of them
// out again, so a changed name has to be changed there too.
const QString kWeather = QStringLiteral("weather");
const QString kCount = QStringLiteral("count");
const QString kCountdown = QStringLiteral("countdown");
const QString kAnalogClock = QStringLiteral("analog clock");
const QString kDigitalClock = QStringLiteral("digital clock");
const QString kText = QStringLiteral("Text");
const QString kDocument = QStringLiteral("WPS");

bool IsCount(const QString &kind)
{
    return kind == kCount || kind == kCountdown;
}

void LogSlot(const char *name)
{
    qDebug() << name << " Thread ID:" << QThread::currentThreadId();
}

} // namespace

// Expects timingLock to be held, since it writes the current entry and the text and document
// records. In each branch the entry is posted before its signal or wake goes out, or the texture
// thread could pick up the entry before it.
void HD3DPlayingListAreaUnit::PrepareKind(HPlaylistEntry &entry, const QString &file)
{
    const QString &kind = entry.pluginType;
    // Set for entries of every kind, so the tick thread stops waking the texture thread once an
    // analog clock is over.
    analogEntry = kind == kAnalogClock;
    // Must be in place before a generator can deliver, because its picture slot wakes the texture
    // thread only when the current kind matches.
    current = entry;
    if (kind == kWeather) {
        LoadPending(pendingWeather, file);
        Rebind(weatherGenerator, &HD3DPlayingListAreaUnit::UpdateWeatherImageDataSlot);
        Post(entry);
        emit initWeatherSignal();
    } else if (IsCount(kind)) {
        LoadPending(pendingCount, file);
        Rebind(countGenerator, &HD3DPlayingListAreaUnit::UpdateCountImageDataSlot);
        Post(entry);
        emit initCounterSignal();
    } else if (kind == kAnalogClock) {
        LoadPending(pendingAnalog, file);
        Post(entry);
        emit initAnalogClockSignal();
    } else if (kind == kDigitalClock) {
        LoadPending(pendingDigital, file);
        Post(entry);
        emit initDigitalClockSignal();
    } else if (kind == kText) {
        if (textRecord.Load(file)) {
            textImagePath = HPicturePlayer::PathOf(textRecord.data.url);
            textRecord.SyncBaseData();
        }
        entry.textImagePath = textImagePath;
        entry.hAlign = textRecord.data.hAlign;
        entry.vAlign = textRecord.data.vAlign;
        // Stored a second time, because the picture path and alignment were added after the first
        // copy.
        current = entry;
        Post(entry);
        emit initTextSignal();
    } else if (kind == kDocument) {
        // A record that does not load names no pages, not those of the document before.
        entry.files = documentRecord.Load(file) ? LatestPages(documentRecord) : QStringList();
        current = entry;
        Post(entry);
        emit initWPSSignal();
    } else {
        // These entries need nothing from the GUI thread, so neither generator may deliver during
        // them and the texture thread is woken at once.
        DisconnectGenerators();
        Post(entry);
        Wake();
    }
}

template<class Record>
void HD3DPlayingListAreaUnit::LoadPending(Record &pending, const QString &file)
{
    // Loaded into a local record first, so the file is read without recordsLock and a failed load
    // cannot leave the pending record half filled.
    Record loaded;
    if (!loaded.Load(file))
        return;
    loaded.SyncBaseData();
    std::lock_guard<std::mutex> guard(recordsLock);
    pending = loaded;
}

template<class Generator>
void HD3DPlayingListAreaUnit::Rebind(Generator *generator, void (HD3DPlayingListAreaUnit::*slot)(const QPixmap &))
{
    // Qt delivers once per connection, so connecting again without this would bring each picture
    // twice when entries of the same kind follow one another.
    disconnect(generator, &Generator::UpdateImageDataSingal, this, slot);
    connect(generator, &Generator::UpdateImageDataSingal, this, slot, Qt::QueuedConnection);
}

void HD3DPlayingListAreaUnit::DisconnectGenerators()
{
    disconnect(weatherGenerator, &HCreateImgWeatherDialog::UpdateImageDataSingal, this,
               &HD3DPlayingListAreaUnit::UpdateWeatherImageDataSlot);
    disconnect(countGenerator, &HCreateImgCountDialog::UpdateImageDataSingal, this,
               &HD3DPlayingListAreaUnit::UpdateCountImageDataSlot);
}

// Replaces an entry that was not yet picked up; just the latest one is rendered. It wakes nobody
// by itself.
void HD3DPlayingListAreaUnit::Post(const HPlaylistEntry &entry)
{
    std::lock_guard<std::mutex> guard(wakeMutex);
    posted = entry;
}

void HD3DPlayingListAreaUnit::Wake()
{
    {
        std::lock_guard<std::mutex> guard(wakeMutex);
        wakeFlag = true;
    }
    wakeCondition.notify_all();
    // A playing GIF keeps the texture thread inside its own wait, where wakeCondition does not
    // reach it.
    gifWake.notify_all();
}

// Looks at the flag without clearing it: the GIF loop ends on it, and WaitForWake then takes the
// same wake.
bool HD3DPlayingListAreaUnit::WakePending()
{
    std::lock_guard<std::mutex> guard(wakeMutex);
    return wakeFlag;
}

bool HD3DPlayingListAreaUnit::CurrentKindIs(std::initializer_list<const char *> kinds)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    return std::any_of(kinds.begin(), kinds.end(),
                       [this](const char *kind) { return current.pluginType == QLatin1String(kind); });
}

void HD3DPlayingListAreaUnit::initWeatherSlot()
{
    LogSlot("initWeatherSlot");
    {
        std::lock_guard<std::mutex> guard(recordsLock);
        weatherRecord = pendingWeather;
    }
    // Called after the lock is released, as nothing else may be taken under recordsLock. The
    // generator is given the unit's own record, not the pending one, which the next entry may
    // overwrite.
    weatherGenerator->Init(&weatherRecord, false);
    Wake();
}

void HD3DPlayingListAreaUnit::initCounterSlot()
{
    LogSlot("initCounterSlot");
    {
        std::lock_guard<std::mutex> guard(recordsLock);
        countRecord = pendingCount;
    }
    countGenerator->Init(&countRecord, false);
    Wake();
}

void HD3DPlayingListAreaUnit::initAnalogClockSlot()
{
    LogSlot("initAnalogClockSlot");
    {
        std::lock_guard<std::mutex> guard(recordsLock);
        analogRecord = pendingAnalog;
        // Under the lock, unlike the generators' Init, because the texture thread paints with this
        // same painter and record.
        analogPainter->Init(&analogRecord);
    }
    Wake();
}

void HD3DPlayingListAreaUnit::initDigitalClockSlot()
{
    LogSlot("initDigitalClockSlot");
    {
        std::lock_guard<std::mutex> guard(recordsLock);
        digitalRecord = pendingDigital;
        digitalPainter->Init(&digitalRecord);
    }
    Wake();
}

// The text picture already exists as a file, so all this slot does is wake the texture thread.
void HD3DPlayingListAreaUnit::initTextSlot()
{
    LogSlot("initTextSlot");
    Wake();
}

void HD3DPlayingListAreaUnit::initWPSSlot()
{
    LogSlot("initWPSSlot");
    Wake();
}

void HD3DPlayingListAreaUnit::UpdateWeatherImageDataSlot(const QPixmap &pixmap)
{
    // A picture that arrives after its entry has ended is still offered, but it wakes nothing, or
    // it would restart the entry now showing.
    if (weatherPicture.Offer(pixmap.toImage()) && CurrentKindIs({"weather"}))
        Wake();
}

void HD3DPlayingListAreaUnit::UpdateCountImageDataSlot(const QPixmap &pixmap)
{
    if (countPicture.Offer(pixmap.toImage()) && CurrentKindIs({"count", "countdown"}))
        Wake();
}

// A count entry gets its new picture through the generator, whose signal then wakes the texture
// thread. A digital clock is painted by that thread itself, so it is woken directly. The analog
// clock has its ticks from RunClockTicks instead.
void HD3DPlayingListAreaUnit::TimerSecondChanging()
{
    IHD3DAreaUnit::TimerSecondChanging();
    if (CurrentKindIs({"count", "countdown"}))
        countGenerator->TimerSecondChanged();
    else if (CurrentKindIs({"digital clock"}))
        Wake();
}

void HD3DPlayingListAreaUnit::RunClockTicks()
{
    qint64 lastSecond = 0;
    std::unique_lock<std::mutex> lock(tickMutex);
    while (!tickStop) {
        if (analogEntry) {
            const qint64 second = HD3DAreaBase::GetSysTimeNano() / kNsPerSecond;
            // Looks at 10.3, 10.8 and 11.3 s wake the texture thread at the first and third, as
            // the second still falls in second 10.
            if (second != lastSecond) {
                lastSecond = second;
                Wake();
            }
        }
        // Gives up tickMutex while waiting, which lets the destructor set the flag and end the
        // wait early.
        tickWake.wait_for(lock, std::chrono::milliseconds(kTickPassMs), [this] { return tickStop.load(); });
    }
}

void HD3DPlayingListAreaUnit::UpdateTextrueThreadRunning()
{
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        listStart = NowMs();
    }
    HPlaylistEntry entry;
    for (;;) {
        const bool woken = WaitForWake(entry);
        // Done before the result is looked at, so the player is stopped on the way out as well. No
        // lock is held here, which the stop needs.
        StopPlayer(TakePlayer());
        if (!woken)
            return;
        ResetSharedTexture();
        {
            // The ratio and transparency come from the posted copy, and are set before rendering
            // so the new picture does not appear with the previous entry's values.
            std::lock_guard<std::recursive_mutex> guard(timingLock);
            cbItemFrame.keepAspectRatio = entry.keepRatio ? 1 : 0;
            cbItemFrame.alpha = CombinedTransparency(state->alpha, entry.opacity);
            constantsDirty = true;
        }
        Render(entry);
    }
}

bool HD3DPlayingListAreaUnit::WaitForWake(HPlaylistEntry &entry)
{
    std::unique_lock<std::mutex> lock(wakeMutex);
    // Several wakes before the thread gets here count as one. When the thread is to end, that wins
    // over a wake still pending.
    wakeCondition.wait(lock, [this] { return wakeFlag || !UpdateSubTextureThreadState(); });
    if (!UpdateSubTextureThreadState())
        return false;
    wakeFlag = false;
    // Copied under the lock, so rendering works on its own entry while the next one may already be
    // posted.
    entry = posted;
    return true;
}

void HD3DPlayingListAreaUnit::UpdateTextrueThreadClosing()
{
    StopPlayer(TakePlayer());
    DisconnectGenerators();
    {
        // The empty hold has a purpose: a thread that has tested the wait condition but is not yet
        // asleep still owns wakeMutex, so passing through it ensures that the notification below
        // is not lost.
        std::lock_guard<std::mutex> guard(wakeMutex);
    }
    wakeCondition.notify_all();
    gifWake.notify_all();
}

void HD3DPlayingListAreaUnit::UpdateTextrueThreadClosed()
{
    // Catches a player that the texture thread made after the stop in UpdateTextrueThreadClosing.
    StopPlayer(TakePlayer());
}

// Drops the handles of the last video frame under textureLock, so that they are not drawn in place
// of a picture, and marks that no video frame is shown.
void HD3DPlayingListAreaUnit::ResetSharedTexture()
{
    textureLock.LockRun([this] {
        std::fill(std::begin(sharedTextureHandleds->handles), std::end(sharedTextureHandleds->handles), nullptr);
        sharedTextureHandleds->flag = 0;
        sharedTextureHandleds->format = formatCode;
    });
    sharedHandled = false;
}

// The order decides: a video is told by its flag alone, and a GIF by its file before the kind is
// looked at. Kinds not named here are read as still pictures.
void HD3DPlayingListAreaUnit::Render(const HPlaylistEntry &entry)
{
    const QString &kind = entry.pluginType;
    if (!entry.nonVideo)
        RenderVideo(entry);
    else if (HPicturePlayer::IsGif(HPicturePlayer::PathOf(entry.file)))
        RenderGif(entry);
    else if (kind == kWeather)
        RenderGenerated(weatherPicture);
    else if (IsCount(kind))
        RenderGenerated(countPicture);
    else if (kind == kAnalogClock)
        RenderAnalogClock();
    else if (kind == kDigitalClock)
        RenderDigitalClock();
    else if (kind == kText)
        RenderText(entry);
    else if (kind == kDocument)
        RenderDocument(entry);
    else
        RenderPicture(entry);
}

void HD3DPlayingListAreaUnit::RenderVideo(const HPlaylistEntry &entry)
{
    IHPlaylistPlayer::Options options;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        ListState()->volume = Volume();
        // The player's options know two states, so any play state other than 0 is passed as 1.
        options.playState = state->playState != 0 ? 1 : 0;
    }
    options.volume = GetVolume();
    options.hardwareDecoding = entry.hardwareDecoding;
    options.source = entry.url.toStdString();
    qDebug() << "Play file name: " << entry.url;
    // An entry that cannot be shown shows nothing for its time.
    if (entry.url == QLatin1String("\"\""))
        return;
    SetFadeTimeAtLeast500();
    std::unique_ptr<IHPlaylistPlayer> made = playerFactory(options);
    if (!made) {
        // A null player means the source could not be opened for playing, and the list goes on
        // instead of waiting for an end that no player would report.
        EntryCannotShow(entry);
        return;
    }
    if (options.playState != 0)
        made->Play(2);
    // The callback, start position and repeat count are all set before StartRun, so the first
    // frame already finds them.
    made->FrameCallback(&HD3DPlayingListAreaUnit::PlaylistFrameCallback, this);
    made->SetStartTime(entry.playerStart);
    made->SetRepeatPlayTimes(entry.playerRepeatCount);
    std::unique_ptr<IHPlaylistPlayer> previous;
    {
        std::lock_guard<std::mutex> guard(playerLock);
        previous = std::exchange(player, std::move(made));
        // Changed together with the player under one lock, so the serial read with a player
        // belongs to the entry it plays.
        playerEntry = entry.serial;
        player->StartRun(); // once it is the unit's player, which its frames ask for their colour range
    }
    // Stopped outside the lock: its last frame may wait for the lock to ask its range.
    StopPlayer(std::move(previous));
    StartItemFade();
}

// Takes timingLock and then playerLock, one after the other and not nested. This is why a player
// must not be stopped while either is held.
void HD3DPlayingListAreaUnit::PlaylistFrameCallback(void *user, void *frame, bool reopen, bool)
{
    if (!user || !frame)
        return;
    auto *unit = static_cast<HD3DPlayingListAreaUnit *>(user);
    // The exchange lets a single frame see the flag set, so the fade floor is applied once each
    // time it is armed.
    if (unit->firstFrame.exchange(false))
        unit->SetFadeTimeAtLeast500();
    if (!unit->d3dDevice)
        return;
    {
        std::lock_guard<std::recursive_mutex> guard(unit->timingLock);
        if (unit->resourceFile) {
            unit->cbItemFrame.effect = unit->resourceFile->Data()->effectInt;
            // Restarted with each frame, so an entry effect stays at its beginning while the video
            // itself moves.
            unit->elapsed = 0;
            unit->beginTime = unit->GetSysTimeNano();
            unit->constantsDirty = true;
        }
    }
    // Stays false when the player has already been taken from the unit.
    bool limitedRange = false;
    unit->WithPlayer([&limitedRange](IHPlaylistPlayer &p) { limitedRange = p.GetLimitedRange(); });
    unit->UpdateTextures(static_cast<const HUpdateTextureHandle *>(frame), reopen, limitedRange, false, 0, 0);
}

bool HD3DPlayingListAreaUnit::GifGoesOn()
{
    // A GIF goes on until it is stopped, the thread is to end or another wake is waiting.
    return !gifStop && UpdateSubTextureThreadState() && !WakePending();
}

void HD3DPlayingListAreaUnit::RenderGif(const HPlaylistEntry &entry)
{
    SetFadeTimeAtLeast500();
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        // Set once for the whole GIF and before its first frame, whose fade-in is placed at
        // beginTime.
        elapsed = 0;
        beginTime = GetSysTimeNano();
    }
    gifStop = false;
    HPicturePlayer::Area area{[this](const QImage &frame) { ShowPicture(frame, 0); },
                              [this] { return int(state->playState); }, [this] { return GifGoesOn(); },
                              [this](int milliseconds) {
                                  // Waits out a frame's delay but leaves early once the GIF should
                                  // end, so a long delay does not hold up the next entry.
                                  std::unique_lock<std::mutex> lock(gifWaitMutex);
                                  gifWake.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                                   [this] { return !GifGoesOn(); });
                              }};
    // Keeps the texture thread here until GifGoesOn turns false or the player itself returns.
    HPicturePlayer(std::move(area)).PlayGif(HPicturePlayer::PathOf(entry.file));
}

void HD3DPlayingListAreaUnit::RenderGenerated(HPendingPicture &pending)
{
    // An empty copy, from no picture yet or a lock that was taken, leaves the texture alone; the
    // slot wakes this thread again when the generator offers a picture.
    const QImage picture = pending.TryCopy();
    if (!picture.isNull())
        ShowPicture(picture, 0);
}

void HD3DPlayingListAreaUnit::RenderAnalogClock()
{
    QImage fresh;
    {
        std::lock_guard<std::mutex> guard(recordsLock);
        // The painter has no record until its init slot has run, and nothing is painted before
        // that.
        if (analogPainter->GetResourceFile())
            fresh = analogPainter->GetPixmap(false, -1, -1).toImage();
    }
    // Shown after recordsLock is released, because showing takes timingLock.
    if (analogShown.Take(fresh))
        ShowPicture(analogShown.Picture(), 0);
}

void HD3DPlayingListAreaUnit::RenderDigitalClock()
{
    QImage fresh;
    bool ownFormat = false;
    {
        std::lock_guard<std::mutex> guard(recordsLock);
        if (digitalPainter->GetResourceFile()) {
            fresh = digitalPainter->GetPixmap().toImage();
            // Read under the same lock as the painting, since the init slot may replace the
            // record.
            ownFormat = digitalRecord.data.timeFormatIndex == -1;
        }
    }
    if (!digitalShown.Take(fresh) || !UpdateSubTextureThreadState())
        return;
    if (!ownFormat) {
        ShowPicture(digitalShown.Picture(), 0);
        return;
    }
    // Leaves out SetEffectAndTransparency, so the effect already in the block stays in force for
    // this format.
    UpdateTexture(digitalShown.Picture());
    StartItemFade();
}

void HD3DPlayingListAreaUnit::RenderText(const HPlaylistEntry &entry)
{
    QImageReader reader(entry.textImagePath);
    // The format is told from the file's contents, so a picture with the wrong file extension can
    // still be read.
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    // The prepared picture is the text resource's own file: it is never written here.
    if (picture.isNull())
        return;
    SetEffectAndTransparency(entry.effectInt);
    UpdateTexture(HTextImageAlign::Realigned(picture, entry.hAlign, entry.vAlign));
    StartItemFade();
}

void HD3DPlayingListAreaUnit::RenderDocument(const HPlaylistEntry &entry)
{
    // ShowDocumentPages takes the first page without testing for one, so an entry without pages
    // has to stop here.
    if (entry.files.isEmpty())
        return;
    SetEffectAndTransparency(entry.effectInt);
    UpdatePageTextures(entry.files, EffectIsVertical(entry.effectInt));
    // Sets beginTime to the start of the entry's time, and so has to come before the fade, which
    // is placed at it.
    ShowDocumentPages(entry);
    StartItemFade();
}

void HD3DPlayingListAreaUnit::RenderPicture(const HPlaylistEntry &entry)
{
    const QImage picture = HPicturePlayer::DecodeStill(HPicturePlayer::PathOf(entry.file));
    if (picture.isNull()) {
        // A still that cannot be decoded is passed over, so the list does not spend its time on
        // the picture before it.
        EntryCannotShow(entry);
        return;
    }
    UpdateTexture(picture);
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        cbItemFrame.effect = entry.effectInt;
        cbItemFrame.keepAspectRatio = entry.keepRatio ? 1 : 0;
        cbItemFrame.alpha = CombinedTransparency(state->alpha, entryOpacity);
        // The clock starts after decoding and upload, so a large picture does not lose part of its
        // effect or fade to loading.
        elapsed = 0;
        beginTime = GetSysTimeNano();
        constantsDirty = true;
    }
    StartItemFade();
    SetFadeTimeAtLeast500();
}

// Used for pictures that may follow one another within an entry: each one takes the area's latest
// transparency, while the fade runs for the first alone.
void HD3DPlayingListAreaUnit::ShowPicture(const QImage &picture, int effect)
{
    SetEffectAndTransparency(effect);
    UpdateTexture(picture);
    StartItemFade();
}

void HD3DPlayingListAreaUnit::SetEffectAndTransparency(int effect)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    cbItemFrame.effect = effect;
    // Worked out anew from the area's alpha and the current entry's opacity, so a panel edit made
    // between two pictures is kept.
    cbItemFrame.alpha = CombinedTransparency(state->alpha, entryOpacity);
    constantsDirty = true;
}

} // namespace Lumo
