#pragma once

#include "HReelrunnerPlayer.h"
#include "IHPlaylistPlayer.h"
#include "UploadProbe.h"

#include "HD3DPlayingListAreaUnit.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

// Entries, playlists, a fake player and a unit that keeps what it uploads, for
// the playlist area tests.
namespace PlaylistFixtures {

// One entry of a playlist written by WritePlaylist.
struct Entry {
    QString file; // the entry's .lmpr
    qint64 playDuration = 5000;
    qint64 duration = 0;
    int playMode = 0;
    int playTimes = 1;
    int opacity = 100;
    int fadeOut = 0;
    int fadeOutTime = 0;
    bool keepRatio = false;
    QString id = {}; // empty: "item" + its position
    int fadeIn = 0;
    int fadeInTime = 0;
};

// A picture file of that size and colour under the test's temporary root.
QString WritePicture(QSize size, QColor colour, const char *format = "PNG");
// Entry files of each kind; the path of the written .lmpr.
QString WritePictureEntry(const QString &picture, const QString &name = QStringLiteral("Picture"));
QString WriteVideoEntry(const QString &source, bool ownDecoder = false, bool ownHardware = false);
// A file where a video entry's source is looked for; the fake players read nothing of it.
QString StandInClip();
QString WriteTextEntry(const QString &picture, int hAlign, int vAlign);
// An office document entry whose record lists these page pictures.
QString WriteDocumentEntry(const QStringList &pages, int effect);
QString WriteAnalogClockEntry();
// A weather entry (no city: the generator shows its error picture) and a count-down entry.
QString WriteWeatherEntry();
QString WriteCountEntry();
// A playlist of the entries; ids not given are "item0", "item1", ...
QString WritePlaylist(const QList<Entry> &entries);

// Every call the fake player took, in order, and its settings.
struct PlayerLog {
    std::mutex mutex;
    std::vector<IHPlaylistPlayer::Options> made;
    QStringList calls;
    std::atomic<int> volume{-1};
    std::atomic<int> alive{0};
    // Clock players whose progress the area has read.
    std::atomic<int> read{0};
    void Add(const QString &call);
    void AddMade(const IHPlaylistPlayer::Options &options);
    QStringList Calls();
    int Made();
    IHPlaylistPlayer::Options Last();
};

// A player that plays nothing: no frames, progress and duration 0.
class FakePlayer : public IHPlaylistPlayer {
public:
    explicit FakePlayer(std::shared_ptr<PlayerLog> log);
    ~FakePlayer() override;
    void FrameCallback(Callback callback, void *user) override;
    void Play(int state) override;
    void SetVolume(int volume) override;
    void SetStartTime(qint64 ms) override;
    void SetRepeatPlayTimes(int passes) override;
    void StartRun() override;
    void ExitLoop() override;
    double GetPlayProgress() const override { return 0.0; }
    double GetDuration() const override { return 0.0; }
    int GetRepeatPlayTimes() const override { return 0; }
    bool GetLimitedRange() const override { return false; }
    bool SourceFailed() const override { return false; }

protected:
    std::shared_ptr<PlayerLog> log;
};

// The real player, noting its calls and counting the frames it hands to the area.
class RecordingPlayer : public HReelrunnerPlayer {
public:
    RecordingPlayer(const Options &options, std::shared_ptr<PlayerLog> log, std::atomic<int> &frames);
    ~RecordingPlayer() override;
    void FrameCallback(Callback callback, void *user) override;
    void Play(int state) override;

private:
    static void Counting(void *user, void *frame, bool reopen, bool decoderFlag);

    std::shared_ptr<PlayerLog> log;
    std::atomic<int> &frames;
    Callback target = nullptr;
    void *targetUser = nullptr;
};

// Makes fake players that write to the log.
IHPlaylistPlayer::Factory FakeFactory(std::shared_ptr<PlayerLog> log);

// A player that plays on the areas' clock from StartRun, as the real one does:
// from its start position and passes made, passes of `durationMs` one after
// another, its progress in the current pass going up to that length and its
// passes counted as each ends; it stands while told to pause or hold.
class ClockPlayer : public FakePlayer {
public:
    ClockPlayer(std::shared_ptr<PlayerLog> log, double durationMs);
    void Play(int state) override;
    void SetStartTime(qint64 ms) override;
    void SetRepeatPlayTimes(int passes) override;
    void StartRun() override;
    double GetPlayProgress() const override;
    double GetDuration() const override { return duration; }
    int GetRepeatPlayTimes() const override;

private:
    // The position in the whole run: the passes made before, the start
    // position and what has played since StartRun, without the pauses (ms).
    double Played() const;

    const double duration;
    mutable std::atomic<bool> read{false};
    mutable std::mutex mutex;
    double before = 0.0;
    qint64 startNs = -1;
    qint64 standingSinceNs = -1;
    qint64 stoodNs = 0;
};

// Makes clock players of that length that write to the log.
IHPlaylistPlayer::Factory ClockFactory(std::shared_ptr<PlayerLog> log, double durationMs);

// A playlist area that keeps the last picture it uploaded, and can hold its
// texture thread after each upload.
//
// Wake-ups that come while the texture thread renders are answered by one more
// render, and those that come together by one: how many uploads follow a step
// depends on timing. While the thread is held nothing renders, so every
// wake-up the test causes in the meantime is answered by exactly the one render
// after LetGo, and once that render's upload is held no wake-up is left over.
class Unit : public UploadProbe::Counted<Lumo::HD3DPlayingListAreaUnit> {
public:
    using Counted::Counted;
    // The texture thread uploads through this class: it stops before the picture goes.
    ~Unit() override;
    bool CreateTextureAndUpdateData(int formatCode, int width, int height, void **planes, int *rowPitches,
                                    bool recreate) override;
    // Lets a held thread go and holds it no more, so that it can stop.
    void ExitUpdateTextrueThread() override;
    QImage LastPicture();

    // From now on the texture thread waits after each upload until LetGo.
    void HoldUploads();
    // Runs the GUI thread's events until the texture thread is held; the size
    // of the upload it is held after, or an empty size after ten seconds.
    QSize HeldUpload();
    // Lets a held thread go on and returns once it has.
    void LetGo();

private:
    void HoldHere(QSize uploaded);

    std::mutex pictureMutex;
    QImage lastPicture;

    std::mutex holdMutex;
    std::condition_variable holdChanged;
    bool holding = false;
    bool held = false;
    bool resumed = false;
    QSize heldSize;
};

} // namespace PlaylistFixtures
