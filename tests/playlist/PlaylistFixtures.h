#pragma once

#include "IHPlaylistPlayer.h"
#include "UploadProbe.h"

#include "HD3DPlayingListAreaUnit.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <atomic>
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
};

// A picture file of that size and colour under the test's temporary root.
QString WritePicture(QSize size, QColor colour, const char *format = "PNG");
// Entry files of each kind; the path of the written .lmpr.
QString WritePictureEntry(const QString &picture, const QString &name = QStringLiteral("Picture"));
QString WriteVideoEntry(const QString &source, bool ownDecoder = false, bool ownHardware = false);
QString WriteTextEntry(const QString &picture, int hAlign, int vAlign);
QString WriteAnalogClockEntry();
// A weather entry (no city: the generator shows its error picture) and a count-down entry.
QString WriteWeatherEntry();
QString WriteCountEntry();
// A playlist of the entries; its ids are "item0", "item1", ...
QString WritePlaylist(const QList<Entry> &entries);

// Every call the fake player took, in order, and its settings.
struct PlayerLog {
    std::mutex mutex;
    std::vector<IHPlaylistPlayer::Options> made;
    QStringList calls;
    std::atomic<int> volume{-1};
    std::atomic<int> alive{0};
    void Add(const QString &call);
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

private:
    std::shared_ptr<PlayerLog> log;
};

// Makes fake players that write to the log.
IHPlaylistPlayer::Factory FakeFactory(std::shared_ptr<PlayerLog> log);

// A playlist area that keeps the last picture it uploaded.
class Unit : public UploadProbe::Counted<Lumo::HD3DPlayingListAreaUnit> {
public:
    using Counted::Counted;
    // The texture thread uploads through this class: it stops before the picture goes.
    ~Unit() override;
    bool CreateTextureAndUpdateData(int formatCode, int width, int height, void **planes, int *rowPitches,
                                    bool recreate) override;
    QImage LastPicture();

private:
    std::mutex pictureMutex;
    QImage lastPicture;
};

} // namespace PlaylistFixtures
