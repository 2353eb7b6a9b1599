/*
 * Forwards the IHVideoPlayer calls one to one to a Reelcore::Reelrunner that is built with the
 * player and destroyed with it. No state is kept here, so what a call does, and from which thread
 * it may come, is decided by the runner.
 */
#include "HReelrunnerPlayer.h"

namespace Lumo {

// constData lends a pointer into options.source, valid only while that string lives unchanged. The
// fifth argument is fixed to false and cannot be set through Options.
HReelrunnerPlayer::HReelrunnerPlayer(const Options &options)
    : runner(std::make_unique<Reelcore::Reelrunner>(options.source.constData(), options.hardwareDecoding,
                                                    options.volume, options.playState, false, options.live))
{
}

HReelrunnerPlayer::~HReelrunnerPlayer() = default;

// Returns the interface type, so callers can create a player without naming the class.
std::unique_ptr<IHVideoPlayer> HReelrunnerPlayer::Create(const Options &options)
{
    return std::make_unique<HReelrunnerPlayer>(options);
}

void HReelrunnerPlayer::FrameCallback(FrameCallbackProc callback, void *user) { runner->FrameCallback(callback, user); }
void HReelrunnerPlayer::EventLoop() { runner->EventLoop(); }
void HReelrunnerPlayer::ExitLoop() { runner->ExitLoop(); }
void HReelrunnerPlayer::Play(int playState) { runner->Play(playState); }
void HReelrunnerPlayer::SetVolume(int volume) { runner->SetVolume(volume); }
double HReelrunnerPlayer::GetDuration() const { return runner->GetDuration(); }
double HReelrunnerPlayer::GetPlayProgress() const { return runner->GetPlayProgress(); }
void HReelrunnerPlayer::SetPlayProgress(double ms) { runner->SetPlayProgress(ms); }
bool HReelrunnerPlayer::GetLimitedRange() const { return runner->GetLimitedRange(); }
bool HReelrunnerPlayer::WaitsForSource() const { return runner->WaitsForSource(); }
bool HReelrunnerPlayer::SourceFailed() const { return runner->SourceFailed(); }
Reelcore::Reelrunner::Statistics HReelrunnerPlayer::GetStatistics() const { return runner->GetStatistics(); }

} // namespace Lumo
