#pragma once

#include "HFadeClock.h"
#include "HPendingPicture.h"
#include "HPlayingListAreaStateModel.h"
#include "HPlaylistEntry.h"
#include "HPlaylistSources.h"
#include "HPlaylistTimes.h"
#include "IHPlaylistPlayer.h"

#include "area/HClockPictureWidth.h"
#include "area/IHD3DAreaUnit.h"
#include "resources/HAnalogClockResourceFile.h"
#include "resources/HCountResourceFile.h"
#include "resources/HDigitalClockResourceFile.h"
#include "resources/HPlayingListResourceFile.h"
#include "resources/HTextResourceFile.h"
#include "resources/HWeatherResourceFile.h"
#include "resources/HWpsResourceFile.h"

#include <QImage>
#include <QList>
#include <QPixmap>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

class HAnalogClockRender;
class HCreateImgCountDialog;
class HCreateImgWeatherDialog;
class HDigitalClockRender;

namespace Lumo {

// The area of a playlist: shows the list's entries one after another, each for
// its play duration or number of passes, with its own opacity, aspect choice
// and fades. Videos play through a media player; pictures, GIFs, text pictures
// and document pages are read from their files; count pictures and both
// clocks, weather and count pictures come from the generators the unit keeps.
//
// Threads and what guards what:
// - timingLock (the base's): the list, the current entry's settings, timing
//   and fade clock, the constant block. Held by the render thread through the
//   frame timing and finish check; the owner's thread takes it to start
//   entries and apply state, the texture thread to begin an entry's fade-in.
// - playerLock: the player pointer and every call on the player. Taken after
//   timingLock, never the reverse; players are stopped outside it, because a
//   stop waits for a frame callback that may wait for timingLock.
// - wakeMutex with wakeCondition: the wake flag and the entry handed to the
//   texture thread. Held only to hand over, never while calling anything.
// - recordsLock: the clock records and painters, between the GUI thread's
//   init slots and the texture thread's paint; nothing else is taken under it.
// - The generators' pending pictures have locks of their own; the texture
//   thread only tries them.
// - Atomics: the flags read across threads (first frame, GIF stop, analog
//   entry, tick stop).
class HD3DPlayingListAreaUnit : public IHD3DAreaUnit
{
    Q_OBJECT

public:
    HD3DPlayingListAreaUnit(int areaId, const char *lmprPath,
                            IHPlaylistPlayer::Factory playerFactory = IHPlaylistPlayer::Factory());
    // Stops the texture thread, the player and the clock tick thread; unbinds
    // the weather and count generators before their records go.
    ~HD3DPlayingListAreaUnit() override;

    // Loads the playlist and takes entry 0's settings without starting it.
    void ParseFile(QString lmprPath) override;
    // "HWACCELE" (any case): hardware decoding when the value is not null.
    void SetOpt(const char *key, void *value) override;
    // True while a video frame is shown.
    bool SharedHandled() override;
    IHAreaStateModel *GetState() const override;
    void UpdateAreaState(IHAreaStateModel *newState, IHAreaStateModel *restore) override;
    void SyncAreaState(IHAreaStateModel *record) override;
    // Starts the list over at entry 0.
    bool Initializing() override;
    // Nothing: a playlist is edited through its plug-in.
    int Edit() override;
    void TimerSecondChanging() override;
    bool PlayFinish() const override;
    void Play(int playState) override;
    int SwitchPausePlay() override;
    void UpdateVolume(int value) override;
    void UpdateGlobalVolume(int value) override;
    // 1 next entry, 2 previous entry.
    void SwitchPage(int command) override;
    QString GetExtraDataJson() override;
    void SetExtraDataJson(QString json) override;
    // The playlist itself, not the entry being shown.
    IHResourceFile *getIHResourceFile() override;
    // The base's frame timing, then the entry's fades kept where the list stands.
    void UpdateFrameTime(qint64 frameTimeNs) override;
    // The engine's fade of the whole area (a program replacing it) takes the
    // block's fade over from the entry's fade-in under way.
    void SetImmediatelyFadeEffect(int mode) override;

    void PlayNext();
    void PlayPrevious();
    // Starts entry `index` at subProgress ms into it, or, when that is negative,
    // at the list position `progress`.
    void PlayIndex(int index, qint64 progress, qint64 subProgress);
    void RestartList();
    // The first entry whose end lies at or after progress - 200 ms; 0 when none does.
    int ItemIndexAtProgress(qint64 progress);
    // The start fade of the entry just shown; once per entry.
    void StartItemFade();
    // The shader's transparency of an entry of that opacity in an area of that
    // alpha (both percentages, clamped to 0..100).
    static float CombinedTransparency(int alpha, int opacity);
    // The media player's frame callback; user is the unit.
    static void PlaylistFrameCallback(void *user, void *frame, bool reopen, bool decoderFlag);

signals:
    void initWeatherSignal();
    void initCounterSignal();
    void initAnalogClockSignal();
    void initDigitalClockSignal();
    void initTextSignal();
    void initWPSSignal();

public slots:
    void initWeatherSlot();
    void initCounterSlot();
    void initAnalogClockSlot();
    void initDigitalClockSlot();
    void initTextSlot();
    void initWPSSlot();
    void UpdateWeatherImageDataSlot(const QPixmap &pixmap);
    void UpdateCountImageDataSlot(const QPixmap &pixmap);

protected:
    void UpdateTextrueThreadRunning() override;
    void UpdateTextrueThreadClosing() override;
    void UpdateTextrueThreadClosed() override;
    void CheckPlayFinish() override;
    void Played() override;

private:
    enum class Step { Next, Previous, Index };
    // In place of an entry's start time (ms of the unit's clock): the moment it is started.
    static constexpr qint64 kStartsNow = -1;
    // In place of an entry's end: a video's, until its player ends it.
    static constexpr qint64 kNotEnded = std::numeric_limits<qint64>::max();

    HPlayingListAreaStateModel *ListState() const;
    // The playing time that decides when the list has finished: the operator's
    // when set, else the list's own length. Under timingLock.
    qint32 FixedPlayingTime() const;
    // A record's playingTime is the operator's only when the panel's edit marks it.
    void TakeOperatorsPlayingTime(const IHAreaStateModel &record);
    qint64 NowMs();
    qint64 FrameMs() const;
    // The entry at `position` when it has that id, else the first with it; 0 when none has.
    int IndexOfItem(const QString &id, int position) const;
    // startMs: when the entry's time begins, or kStartsNow.
    void StartEntry(int index, Step step, qint64 progress, qint64 subProgress, qint64 startMs);
    void TakeEntrySettings(const HPlayingListResourceFileItem &item);
    void PlaceEntryPlayer(HPlaylistEntry &entry, const HPlayingListResourceFileItem &item, Step step,
                          qint64 progress, qint64 subProgress);
    HPlaylistEntry EntryFromRecord(const HPlayingListResourceFileItem &item) const;
    void PrepareKind(HPlaylistEntry &entry, const QString &file);
    // Loads a generator entry's file into its pending record; a file that does not load leaves it.
    template<class Record>
    void LoadPending(Record &pending, const QString &file);
    // Exactly one queued connection of the generator's pictures to the slot.
    template<class Generator>
    void Rebind(Generator *generator, void (HD3DPlayingListAreaUnit::*slot)(const QPixmap &));
    void Post(const HPlaylistEntry &entry);
    void Wake();
    bool WakePending();
    bool GifGoesOn();
    bool CurrentKindIs(std::initializer_list<const char *> kinds);
    void DisconnectGenerators();
    // The finish check's steps. Each entry check tells whether the entry is over.
    // Whether the player's position tells the entry's: it plays its source and knows its length.
    static bool TimesTheEntry(const IHPlaylistPlayer &running);
    bool CheckVideoEntry(double now, IHPlaylistPlayer &running);
    // Places the entry's time where it ended (a video's with its player, one
    // that cannot be shown as it is passed over), and the list's clock with it.
    void EndEntryAt(qint64 endMs);
    // The current entry, which cannot be shown: over at once, or, when no
    // entry of the list could be shown since one last could, after its time on
    // a black area. Under timingLock.
    bool PassOverEntry(double now);
    // The video of an entry that holds its time on a black area is looked at
    // again every few seconds; true when it is back and its entry started over,
    // its time kept. Under timingLock.
    bool VideoEntryBack(double now);
    // The texture thread could not show the entry: it is passed over.
    void EntryCannotShow(const HPlaylistEntry &entry);
    bool CheckTimedEntry(double now, qint64 elapsed);
    // Counts the passes whose playing time is up; true when the list's time
    // has ended with no pass left to play. Under timingLock.
    bool CountEndedPasses(double now, bool entryOver);
    bool ListTimeUp(double now, qint64 listEnd, bool entryOver) const;
    // Starts the entry after the current one, or the one the list's clock has
    // reached at `moment` when later ones have had their time by then.
    void GoOnTo(double moment);
    void StartFadeOut();
    // Tells the fade clock whether the list stands still at this frame (paused,
    // or held at its end) and writes the fades' starts it moved.
    void FollowTheList();
    // Writes the running fades' starts into the block, as the fade clock has
    // them at this frame.
    void PlaceFadeStarts();
    // Whether the list, its time up, has passes left to play before it holds
    // or clears. Under timingLock.
    bool PassesPending() const;
    void MoveListStart(qint64 start);
    bool SeekRequest(HPlayingListAreaStateModel &request, IHAreaStateModel *restore);
    void PositionRequest(HPlayingListAreaStateModel &request);
    void FillConstantBlock();
    void SetFadeTimeAtLeast500();
    // The player: callers on any thread, under playerLock.
    void WithPlayer(const std::function<void(IHPlaylistPlayer &)> &call);
    std::unique_ptr<IHPlaylistPlayer> TakePlayer();
    static void StopPlayer(std::unique_ptr<IHPlaylistPlayer> stopped);

    // The texture thread.
    bool WaitForWake(HPlaylistEntry &entry);
    void ResetSharedTexture();
    void Render(const HPlaylistEntry &entry);
    void RenderVideo(const HPlaylistEntry &entry);
    void RenderGif(const HPlaylistEntry &entry);
    void RenderGenerated(HPendingPicture &pending);
    void RenderAnalogClock();
    void RenderDigitalClock();
    void RenderText(const HPlaylistEntry &entry);
    void RenderDocument(const HPlaylistEntry &entry);
    // Office document entries: the pages the entry plays, the move over them
    // and the page shown at each moment of the entry's time.
    static QStringList LatestPages(const HWpsResourceFile &record);
    void ShowDocumentPages(const HPlaylistEntry &entry);
    // On the render thread, after the finish check, under timingLock.
    void TurnDocumentPage();
    void RenderPicture(const HPlaylistEntry &entry);
    void ShowPicture(const QImage &picture, int effect);
    void SetEffectAndTransparency(int effect);
    void RunClockTicks();

    // Guarded by playerLock.
    std::mutex playerLock;
    std::unique_ptr<IHPlaylistPlayer> player;
    // The serial of the entry the player plays.
    quint64 playerEntry = 0;
    IHPlaylistPlayer::Factory playerFactory;
    std::atomic<bool> firstFrame{false};

    // Guarded by timingLock.
    QList<HPlayingListResourceFileItem> items;
    // The entries' play times: one pass of the list, where each entry lies in it.
    HPlaylistTimes times;
    int currentIndex = 0;
    int lastFadedIndex = -1;
    HPlayingListResourceFile playlist;
    bool hardwareDecodingOption = true;
    QString entryId;
    int fadeIn = 0;
    int fadeInTime = 0;
    int fadeOut = 0;
    int fadeOutTime = 0;
    bool fadeInApplied = false;
    bool fadeOutApplied = false;
    // The entry's fades on the frame clock, standing while the list stands.
    HFadeClock fades;
    bool entryKeepRatio = false;
    int entryOpacity = 100;
    int entryPlayMode = 0;
    int entryPlayTimes = 0;
    int passesSeen = 0;
    int entryDuration = 60000;
    double entryProgress = 0.0;
    double listProgress = 0.0;
    double passBase = 0.0;
    qint64 pauseStart = 0;
    qint64 listStart = 0;
    // When the current entry began, in ms of the unit's clock: the entry's own
    // clock, moved only by pauses and seeks. The area's fixed playing clock,
    // which every program save and every Space restart, leaves it alone.
    qint64 entryBegin = 0;
    // When the current entry's time ends (ms of the unit's clock), as the last
    // finish check saw it; kNotEnded for a video its player has not ended.
    qint64 entryEnd = kNotEnded;
    // When the list's fixed playing time began; moved by pauses and seeks.
    qint64 fixedTimeBegin = 0;
    // The playing time the operator set (ms); 0 while the list's length decides.
    qint32 chosenPlayingTime = 0;
    // The frame time (ms) until which a new pass of the player counts as 0.
    qint64 repeatSwitchUntil = 0;
    quint64 entrySerial = 0;
    HPlaylistEntry current;
    // Whether each entry's source could be shown when the list came to it.
    HPlaylistSources sources;
    // The first page each document entry showed last, by position.
    QHash<int, QString> documentThumbnails;
    HSourceState entrySource = HSourceState::Playable;
    // Entries passed over since one could last be shown.
    int passedOver = 0;
    // The area of an entry that cannot be shown has been cleared.
    bool clearedForEntry = false;
    // The frame time (ms) at which such an entry's video is looked at again.
    double lookAgainAtMs = 0.0;
    // The last text entry's record and picture path.
    HTextResourceFile textRecord;
    QString textImagePath;
    // The last office document entry's record: its page pictures, which a
    // playlist record does not keep.
    HWpsResourceFile documentRecord;

    // Guarded by wakeMutex.
    std::mutex wakeMutex;
    std::condition_variable wakeCondition;
    bool wakeFlag = false;
    HPlaylistEntry posted;

    // GIF loop.
    std::atomic<bool> gifStop{true};
    std::mutex gifWaitMutex;
    std::condition_variable gifWake;

    // Generators. Records of the generator kinds are written on the GUI thread only.
    std::mutex recordsLock;
    HWeatherResourceFile weatherRecord;
    HCountResourceFile countRecord;
    HAnalogClockResourceFile analogRecord;
    HDigitalClockResourceFile digitalRecord;
    HWeatherResourceFile pendingWeather;
    HCountResourceFile pendingCount;
    HAnalogClockResourceFile pendingAnalog;
    HDigitalClockResourceFile pendingDigital;
    HCreateImgWeatherDialog *weatherGenerator = nullptr;
    HCreateImgCountDialog *countGenerator = nullptr;
    HPendingPicture countPicture;
    HPendingPicture weatherPicture;
    std::unique_ptr<HAnalogClockRender> analogPainter;
    std::unique_ptr<HDigitalClockRender> digitalPainter;
    HClockPictureWidth analogShown;
    HClockPictureWidth digitalShown;

    // The clock tick thread, stopped only by the destructor.
    std::atomic<bool> analogEntry{false};
    std::atomic<bool> tickStop{false};
    std::mutex tickMutex;
    std::condition_variable tickWake;
    std::thread clockTicks;
};

} // namespace Lumo
