/*
 * Writes resource records and playlists under the temporary root for the playlist area to load,
 * and supplies the players and the area unit through which tests watch it. The players note their
 * calls in a PlayerLog they share with the test, so the log can still be read after they are gone.
 * A ClockPlayer works out its position from the areas' clock instead of decoding anything. A Unit
 * keeps the uploaded picture and can stop the texture thread after an upload: HoldUploads arms
 * this, HeldUpload waits for the thread to stand, and LetGo sends it on to the next upload.
 */
#include "PlaylistFixtures.h"

#include "TestEnvironment.h"

#include "resources/HAnalogClockResourceFile.h"
#include "resources/HDigitalClockResourceFile.h"
#include "resources/HImageResourceFile.h"
#include "resources/HPlayingListResourceFile.h"
#include "resources/HTextResourceFile.h"
#include "resources/HVideoResourceFile.h"
#include "resources/HCountResourceFile.h"
#include "resources/HWeatherResourceFile.h"
#include "resources/HWpsResourceFile.h"

#include <HD3DAreaBase.h>
#include <HTextureFormat.h>
#include <QFile>
#include <QUuid>

#include <algorithm>

namespace PlaylistFixtures {

namespace {

// A fresh UUID in each name keeps files written by different calls apart, even for entries of
// equal content.
QString NewPath(const char *suffix)
{
    return TestEnvironment::TempRoot() + "/" + QUuid::createUuid().toString(QUuid::Id128) + suffix;
}

// The record carries its own path before it is saved. A failed save gives an empty string, which
// callers can test for.
QString Saved(Lumo::IHResourceFile &record)
{
    const QString path = NewPath(".lmpr");
    record.fileDes = path;
    return record.Save(path) ? path : QString();
}

// The quotes become part of the stored value. The url fields take paths in this form, while
// thumbnails and document pages are stored bare.
QString Quoted(const QString &path)
{
    return "\"" + path + "\"";
}

} // namespace

QString WritePicture(QSize size, QColor colour, const char *format)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    // The suffix stays .png whatever the format: with "BMP" the file holds BMP data under a .png
    // name.
    const QString path = NewPath(".png");
    return picture.save(path, format) ? path : QString();
}

QString WritePictureEntry(const QString &picture, const QString &name)
{
    Lumo::HImageResourceFile record;
    record.pluginType = "image";
    record.name = name;
    record.data.file = Quoted(picture);
    record.data.url = Quoted(picture);
    record.data.thumbnail = picture;
    return Saved(record);
}

QString WriteVideoEntry(const QString &source, bool ownDecoder, bool ownHardware)
{
    Lumo::HVideoResourceFile record;
    record.pluginType = "video";
    record.name = "Clip";
    record.data.url = Quoted(source);
    record.data.file = Quoted(source);
    record.data.enableVideoDecoder = ownDecoder;
    record.data.hardwareAcceleration = ownHardware;
    return Saved(record);
}

QString StandInClip()
{
    const QString path = TestEnvironment::TempRoot() + "/stand-in.mp4";
    QFile file(path);
    // The text is 10 bytes long, so any other count means a failed write. A file already there is
    // used again, since the name is fixed.
    if (!file.exists() && (!file.open(QIODevice::WriteOnly) || file.write("not played") != 10))
        return QString();
    return path;
}

QString WriteTextEntry(const QString &picture, int hAlign, int vAlign)
{
    Lumo::HTextResourceFile record;
    record.pluginType = "Text";
    record.name = "Notice";
    record.data.url = Quoted(picture);
    record.data.hAlign = hAlign;
    record.data.vAlign = vAlign;
    return Saved(record);
}

QString WriteDocumentEntry(const QStringList &pages, int effect)
{
    Lumo::HWpsResourceFile record;
    record.pluginType = "WPS";
    record.name = "Report";
    record.data.files = pages;
    // With no pages, value(0) gives an empty string where indexing would be out of range.
    record.data.file = pages.value(0);
    record.data.url = Quoted(TestEnvironment::TempRoot() + "/report.docx");
    record.data.effectInt = effect;
    return Saved(record);
}

QString WriteAnalogClockEntry()
{
    Lumo::HAnalogClockResourceFile record;
    record.pluginType = "analog clock";
    record.name = "Dial";
    record.data.renderPixel = 120;
    record.data.setDialDiameter = 120;
    return Saved(record);
}

QString WriteWeatherEntry()
{
    Lumo::HWeatherResourceFile record;
    record.name = "Weather";
    return Saved(record);
}

QString WriteCountEntry()
{
    Lumo::HCountResourceFile record;
    record.pluginType = "countdown";
    record.name = "Opening";
    record.data.isCount = false;
    record.data.tipsText = "Opening in";
    return Saved(record);
}

// The list's duration is the sum of the entries' playDuration, so entries of 3000 and 5000 make
// 8000; their own duration does not count. Default ids go by position in the whole list: after a
// first entry with its own id, the second is still "item1".
QString WritePlaylist(const QList<Entry> &entries)
{
    Lumo::HPlayingListResourceFile record;
    record.pluginType = "composite resource";
    record.name = "Lobby loop";
    qint64 total = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const Entry &e = entries[i];
        Lumo::HPlayingListResourceFileItem item;
        item.file = e.file;
        item.id = e.id.isEmpty() ? QStringLiteral("item%1").arg(i) : e.id;
        item.playDuration = e.playDuration;
        item.duration = e.duration;
        item.playMode = e.playMode;
        item.playTimes = e.playTimes;
        item.opacity = e.opacity;
        item.fadeIn = e.fadeIn;
        item.fadeInTime = e.fadeInTime;
        item.fadeOut = e.fadeOut;
        item.fadeOutTime = e.fadeOutTime;
        item.keepRatio = e.keepRatio;
        record.data.fileItems.append(item);
        total += e.playDuration;
    }
    record.data.duration = total;
    return Saved(record);
}

void PlayerLog::Add(const QString &call)
{
    std::lock_guard<std::mutex> guard(mutex);
    calls.append(call);
}

void PlayerLog::AddMade(const IHPlaylistPlayer::Options &options)
{
    std::lock_guard<std::mutex> guard(mutex);
    made.push_back(options);
}

// Returns a copy made under the lock, so a test can go through it while players on other threads
// add calls.
QStringList PlayerLog::Calls()
{
    std::lock_guard<std::mutex> guard(mutex);
    return calls;
}

int PlayerLog::Made()
{
    std::lock_guard<std::mutex> guard(mutex);
    return int(made.size());
}

IHPlaylistPlayer::Options PlayerLog::Last()
{
    std::lock_guard<std::mutex> guard(mutex);
    return made.empty() ? IHPlaylistPlayer::Options() : made.back();
}

FakePlayer::FakePlayer(std::shared_ptr<PlayerLog> log)
    : log(std::move(log))
{
    // The parameter of the same name has been moved from and is null by now, so the member has to
    // be reached through this.
    ++this->log->alive;
}

FakePlayer::~FakePlayer()
{
    --log->alive;
}

void FakePlayer::FrameCallback(Callback callback, void *) { log->Add(callback ? "FrameCallback" : "FrameCallback(null)"); }
void FakePlayer::Play(int state) { log->Add(QStringLiteral("Play(%1)").arg(state)); }

void FakePlayer::SetVolume(int volume)
{
    log->volume = volume;
    log->Add(QStringLiteral("SetVolume(%1)").arg(volume));
}

void FakePlayer::SetStartTime(qint64 ms) { log->Add(QStringLiteral("SetStartTime(%1)").arg(ms)); }
void FakePlayer::SetRepeatPlayTimes(int passes) { log->Add(QStringLiteral("SetRepeatPlayTimes(%1)").arg(passes)); }
void FakePlayer::StartRun() { log->Add("StartRun"); }
void FakePlayer::ExitLoop() { log->Add("ExitLoop"); }

RecordingPlayer::RecordingPlayer(const Options &options, std::shared_ptr<PlayerLog> log, std::atomic<int> &frames)
    : HReelrunnerPlayer(options)
    , log(std::move(log))
    , frames(frames)
{
    ++this->log->alive;
}

RecordingPlayer::~RecordingPlayer()
{
    --log->alive;
}

void RecordingPlayer::FrameCallback(Callback callback, void *user)
{
    log->Add(callback ? "FrameCallback" : "FrameCallback(null)");
    // The player's thread reads the target as it delivers: it is set before the
    // player takes the counting callback and cleared only once the player has let
    // it go (the player swaps its callback under the lock it delivers under).
    if (callback) {
        target = callback;
        targetUser = user;
        HReelrunnerPlayer::FrameCallback(&Counting, this);
        return;
    }
    HReelrunnerPlayer::FrameCallback(nullptr, nullptr);
    target = nullptr;
    targetUser = nullptr;
}

void RecordingPlayer::Play(int state)
{
    log->Add(QStringLiteral("Play(%1)").arg(state));
    HReelrunnerPlayer::Play(state);
}

// Runs on the player's thread. The frame is counted before it is handed on, so a frame the area
// has received is already in the count.
void RecordingPlayer::Counting(void *user, void *frame, bool reopen, bool decoderFlag)
{
    auto *self = static_cast<RecordingPlayer *>(user);
    ++self->frames;
    self->target(self->targetUser, frame, reopen, decoderFlag);
}

IHPlaylistPlayer::Factory FakeFactory(std::shared_ptr<PlayerLog> log)
{
    // The factory holds its own share of the log and can outlive the caller's pointer. The options
    // are noted before the player exists.
    return [log](const IHPlaylistPlayer::Options &options) -> std::unique_ptr<IHPlaylistPlayer> {
        log->AddMade(options);
        return std::make_unique<FakePlayer>(log);
    };
}

ClockPlayer::ClockPlayer(std::shared_ptr<PlayerLog> log, double durationMs)
    : FakePlayer(std::move(log))
    , duration(durationMs)
{
}

void ClockPlayer::Play(int state)
{
    FakePlayer::Play(state);
    const qint64 now = Lumo::HD3DAreaBase::GetSysTimeNano();
    std::lock_guard<std::mutex> guard(mutex);
    // Only the first of several non-zero states marks the start of a stand. Standing from 1000 ms
    // to 1400 ms adds 400 ms to stoodNs; standing from 100 ms with StartRun at 300 ms and resuming
    // at 500 ms adds 200 ms.
    if (state != 0 && standingSinceNs < 0) {
        standingSinceNs = now;
    } else if (state == 0 && standingSinceNs >= 0) {
        // A player made paused stands from its start.
        stoodNs += startNs >= 0 ? now - std::max(standingSinceNs, startNs) : 0;
        standingSinceNs = -1;
    }
}

void ClockPlayer::SetStartTime(qint64 ms)
{
    FakePlayer::SetStartTime(ms);
    std::lock_guard<std::mutex> guard(mutex);
    before += double(ms);
}

void ClockPlayer::SetRepeatPlayTimes(int passes)
{
    FakePlayer::SetRepeatPlayTimes(passes);
    std::lock_guard<std::mutex> guard(mutex);
    // Adds to the start position rather than replacing it, so the two setters can come in either
    // order.
    before += passes * duration;
}

void ClockPlayer::StartRun()
{
    FakePlayer::StartRun();
    const qint64 now = Lumo::HD3DAreaBase::GetSysTimeNano();
    std::lock_guard<std::mutex> guard(mutex);
    startNs = now;
}

// Before StartRun the position is fixed at what the setters gave. During a stand it is measured to
// the stand's beginning, so it does not move; otherwise it runs to now, less the earlier stands.
double ClockPlayer::Played() const
{
    std::lock_guard<std::mutex> guard(mutex);
    if (startNs < 0)
        return before;
    const qint64 now = Lumo::HD3DAreaBase::GetSysTimeNano();
    const qint64 until = standingSinceNs >= 0 ? std::max(standingSinceNs, startNs) : now;
    return before + double(std::max<qint64>(until - startNs - stoodNs, 0)) / 1e6;
}

double ClockPlayer::GetPlayProgress() const
{
    // The exchange lets each player raise the count once, however often its progress is read.
    if (!read.exchange(true))
        ++log->read;
    // With a duration of 4000 and 8500 ms played, two passes are done and the progress is 500.
    // Played takes the mutex itself, so it must not be called with the mutex held.
    return duration > 0.0 ? Played() - GetRepeatPlayTimes() * duration : Played();
}

int ClockPlayer::GetRepeatPlayTimes() const
{
    return duration > 0.0 ? int(Played() / duration) : 0;
}

IHPlaylistPlayer::Factory ClockFactory(std::shared_ptr<PlayerLog> log, double durationMs)
{
    return [log, durationMs](const IHPlaylistPlayer::Options &options) -> std::unique_ptr<IHPlaylistPlayer> {
        log->AddMade(options);
        return std::make_unique<ClockPlayer>(log, durationMs);
    };
}

Unit::~Unit()
{
    ExitUpdateTextrueThread();
}

bool Unit::CreateTextureAndUpdateData(int formatCode, int width, int height, void **planes, int *rowPitches,
                                      bool recreate)
{
    if (formatCode == Lumo::TextureArgb32 && planes && planes[0]) {
        // The view lies over the caller's memory and uses its row pitch; copy() gives the kept
        // picture pixels of its own. Uploads in other formats leave the previous picture in place.
        const QImage view(static_cast<const uchar *>(planes[0]), width, height, rowPitches[0], QImage::Format_ARGB32);
        std::lock_guard<std::mutex> guard(pictureMutex);
        lastPicture = view.copy();
    }
    const bool done = Counted::CreateTextureAndUpdateData(formatCode, width, height, planes, rowPitches, recreate);
    // Comes after the upload and with pictureMutex released, so a test can read both the finished
    // texture and LastPicture while the thread stands here.
    HoldHere(QSize(width, height));
    return done;
}

// The held thread is freed before the base is told to stop, because a thread still waiting in
// HoldHere could not end.
void Unit::ExitUpdateTextrueThread()
{
    {
        std::lock_guard<std::mutex> guard(holdMutex);
        holding = false;
    }
    holdChanged.notify_all();
    Counted::ExitUpdateTextrueThread();
}

void Unit::HoldUploads()
{
    std::lock_guard<std::mutex> guard(holdMutex);
    holding = true;
}

void Unit::HoldHere(QSize uploaded)
{
    std::unique_lock<std::mutex> lock(holdMutex);
    if (!holding)
        return;
    held = true;
    heldSize = uploaded;
    // LetGo ends this wait by clearing held, ExitUpdateTextrueThread by clearing holding. In the
    // second case held is still set, which is why it is cleared again below.
    holdChanged.wait(lock, [this] { return !held || !holding; });
    held = false;
    resumed = true;
    holdChanged.notify_all();
}

QSize Unit::HeldUpload()
{
    const bool came = UploadProbe::Eventually([this] {
        std::lock_guard<std::mutex> guard(holdMutex);
        return held;
    });
    // The size can be read under a second lock because the thread stays held until a LetGo or an
    // exit.
    std::lock_guard<std::mutex> guard(holdMutex);
    return came ? heldSize : QSize();
}

void Unit::LetGo()
{
    std::unique_lock<std::mutex> lock(holdMutex);
    if (!held)
        return;
    held = false;
    // Still true from an earlier round, it would end the wait below at once. As holding stays set,
    // the thread stops again after its next upload.
    resumed = false;
    holdChanged.notify_all();
    holdChanged.wait(lock, [this] { return resumed; });
}

QImage Unit::LastPicture()
{
    std::lock_guard<std::mutex> guard(pictureMutex);
    return lastPicture;
}

} // namespace PlaylistFixtures
