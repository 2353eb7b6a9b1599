/*
 * Implements the playlist's player interface by handing each call unchanged to one runner, built
 * from the options. It keeps no state of its own, so the interface's rules on call order and
 * callbacks are met by the runner alone.
 */
#include "HReelrunnerPlayer.h"

// The source is passed on as the entry stores it, with any double quotes still around it.
HReelrunnerPlayer::HReelrunnerPlayer(const Options &options)
    : runner(options.source.c_str(), options.hardwareDecoding, options.volume, options.playState, false, false)
{
}

// Has the signature of IHPlaylistPlayer::Factory; the caller owns the player.
std::unique_ptr<IHPlaylistPlayer> HReelrunnerPlayer::Make(const Options &options)
{
    return std::make_unique<HReelrunnerPlayer>(options);
}

void HReelrunnerPlayer::FrameCallback(Callback callback, void *user) { runner.FrameCallback(callback, user); }
void HReelrunnerPlayer::Play(int state) { runner.Play(state); }
void HReelrunnerPlayer::SetVolume(int volume) { runner.SetVolume(volume); }
void HReelrunnerPlayer::SetStartTime(qint64 ms) { runner.SetStartTime(ms); }
void HReelrunnerPlayer::SetRepeatPlayTimes(int passes) { runner.SetRepeatPlayTimes(passes); }
void HReelrunnerPlayer::StartRun() { runner.StartRun(); }
void HReelrunnerPlayer::ExitLoop() { runner.ExitLoop(); }
double HReelrunnerPlayer::GetPlayProgress() const { return runner.GetPlayProgress(); }
double HReelrunnerPlayer::GetDuration() const { return runner.GetDuration(); }
int HReelrunnerPlayer::GetRepeatPlayTimes() const { return runner.GetRepeatPlayTimes(); }
bool HReelrunnerPlayer::GetLimitedRange() const { return runner.GetLimitedRange(); }
bool HReelrunnerPlayer::SourceFailed() const { return runner.SourceFailed(); }
