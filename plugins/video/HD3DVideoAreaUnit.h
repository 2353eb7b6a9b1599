#pragma once

#include "IHDesktopCapture.h"
#include "IHVideoPlayer.h"
#include "area/IHD3DAreaUnit.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace Lumo {

class HVideoResourceFile;
struct HVideoAreaStateModel;

// The area of a video resource. Its texture thread plays the source of the
// resource's kind (a file, a network stream, the desktop, a capture device)
// through a media player, or runs the desktop duplication capture, and the
// frames come back through VideoFrameCallback as shared textures.
//
// Threads and what guards what:
// - playerLock: player and stopping. The texture thread stores the player under
//   it once its frame callback is registered; the GUI thread (play, pause, seek, volume, state) and the
//   render thread (end of pass) call the player only under it and only while
//   stopping is clear. Stopping sets the flag under it and then stops the
//   player outside it, so that a frame being delivered (which takes the base's
//   locks) can finish. Lock order: timingLock, then playerLock.
// - recordLock: the decoder fields of the resource record and every save of the
//   .lmpr file, between the player's threads (VideoFrameCallback) and Edit.
//   The frame callback writes the decoder in use into the record only while it
//   holds no choice of the operator's (noSettingVideoDecoder).
// - Atomics: fadePending, sourceKind, decoderInUse and framePlayer (the player delivering
//   frames, for VideoFrameCallback, which takes no lock of the unit's own);
//   hardwareOption is written before the threads start.
// - timingLock (base): the video fields of the state record and the end-of-pass
//   bookkeeping (finishArmed, lastPassEndNs, finishLatch, latchClearAtNs,
//   failureFollowed).
class HD3DVideoAreaUnit : public IHD3DAreaUnit
{
    Q_OBJECT

public:
    // Where the unit's players and desktop captures come from; an empty member
    // stands for the program's own (Mediadeck's player, the duplication capture).
    struct Factories {
        IHVideoPlayer::Factory player;
        IHDesktopCapture::Factory desktopCapture;
    };
    static void SetFactories(Factories factories);

    HD3DVideoAreaUnit(int id, const char *lmprPath);
    ~HD3DVideoAreaUnit() override;

    // The frames of the player or the desktop capture; user is the unit and
    // frame a Lumo::HUpdateTextureHandle.
    static void VideoFrameCallback(void *user, void *frame, bool reopen, bool hardwareDecoded);

    void ParseFile(QString lmprPath) override;
    // "HWACCELE" (any case): hardware decoding when value is not null.
    void SetOpt(const char *key, void *value) override;
    bool SingleResource() override;
    bool SingleSource() override;
    bool SharedHandled() override;
    IHAreaStateModel *GetState() const override;
    void UpdateAreaState(IHAreaStateModel *newState, IHAreaStateModel *restore) override;
    // Stops a surviving player; false, with one error line, when the source is
    // empty or no source of the resource's kind.
    bool Initializing() override;
    // The setting dialog of the kind: 1 or 0 when confirmed and saved or not,
    // -1 when cancelled or unchanged, 0 when there is nothing to edit.
    int Edit() override;
    void Play(int playState) override;
    void RePlay() override;
    int SwitchPausePlay() override;
    void UpdateVolume(int value) override;
    void UpdateGlobalVolume(int value) override;
    void SetPlayProgress(double progress) override;
    void SetMovePeriod(int milliseconds) override;
    void SetPluginType() override;
    QString GetExtraDataJson() override;
    void SetExtraDataJson(QString json) override;
    void setTotalMillisecond(double milliseconds) override;

protected:
    void UpdateTextrueThreadRunning() override;
    void UpdateTextrueThreadClosing() override;
    void UpdateTextrueThreadClosed() override;
    void CheckPlayFinish() override;
    int getVideoProgress() override;
    void Played() override;

private:
    HVideoResourceFile *VideoRecord() const;
    HVideoAreaStateModel *VideoState() const;
    bool PlaysFile() const { return sourceKind == 0; }
    // File and desktop areas seek the player to the start; live kinds play on from where the source is.
    bool SeeksPlayer() const { return sourceKind == 0 || sourceKind == 2; }
    bool UsesDesktopCapture() const;
    // What the row says of a live source: waiting for it, a capture device not found, or playing.
    HSourceState LiveSourceState(const IHVideoPlayer &running) const;
    // Runs fn on the player under playerLock when one runs and stopping has not begun.
    void WithPlayer(const std::function<void(IHVideoPlayer &)> &fn) const;
    void RunPlayer();
    void RunDesktopCapture();
    bool HardwareDecoding() const;
    void SeekPlayerToStart();
    // A resume (Play(0) or the Space toggle) lets the end of a pass count again
    // a moment later; under timingLock.
    void ReleaseFinishLatch();
    void OnFrame(void *frame, bool reopen, bool hardwareDecoded);
    void RecordDecoder(bool hardwareDecoded);
    bool PassEnded(double total, double position, qint64 now);
    void CountPass(bool repeatsLeft);
    // Once per player whose file failed: says so on the row and, when it had
    // played, ends the area's last pass. True when it ended it now.
    bool FollowFailedSource(double position);
    // A frame of a file that could not be read before: the row shows its time again.
    void FollowPlayingFile();

    mutable std::mutex playerLock;
    std::unique_ptr<IHVideoPlayer> player;
    std::atomic<IHVideoPlayer *> framePlayer{nullptr};
    bool stopping = false;
    mutable std::mutex recordLock;
    QString source;
    bool hardwareOption = true;
    std::atomic<bool> fadePending{false};
    std::atomic<int> sourceKind{0};
    // The decoder of the last frame: -1 none yet, 0 software, 1 hardware.
    std::atomic<int> decoderInUse{-1};
    bool finishArmed = true;
    qint64 lastPassEndNs = 0;
    bool finishLatch = false;
    qint64 latchClearAtNs = 0;
    bool failureFollowed = false;
};

} // namespace Lumo
