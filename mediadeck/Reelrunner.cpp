/*
 * Forwards each public call to a ReelPlayer and keeps exceptions from crossing the class boundary.
 * The player is made in the constructor and may be absent if that failed; calls then do nothing
 * and getters return neutral values.
 */
#include "Reelrunner.h"

#include "ReelPlayer.h"

namespace Reelcore {

namespace {

// Locks and thread starts may throw; nothing may leave the player.
template<typename Call>
void Guarded(const std::unique_ptr<ReelPlayer> &player, Call call) noexcept
{
    // There is no player when its construction threw.
    if (!player)
        return;
    try {
        call(*player);
    } catch (...) {
    }
}

} // namespace

Reelrunner::Reelrunner(const char *source, bool, int volume, int playState, bool, bool live)
{
    try {
        player = std::make_unique<ReelPlayer>(source, volume, playState, live);
    } catch (...) {
        // The object itself still comes into being, without a player, so the caller gets a silent
        // runner instead of an exception.
        player.reset();
    }
}

Reelrunner::~Reelrunner()
{
    // Playback is ended before the player is destroyed; being guarded separately, a throw here
    // does not skip the reset.
    Guarded(player, [](ReelPlayer &p) { p.ExitLoop(); });
    try {
        player.reset();
    } catch (...) {
    }
}

void Reelrunner::FrameCallback(Callback callback, void *user)
{
    Guarded(player, [&](ReelPlayer &p) { p.SetCallback(callback, user); });
}

void Reelrunner::Play(int state)
{
    Guarded(player, [&](ReelPlayer &p) { p.Play(state); });
}

void Reelrunner::SetVolume(int volume)
{
    Guarded(player, [&](ReelPlayer &p) { p.SetVolume(volume); });
}

void Reelrunner::SetStartTime(qint64 ms)
{
    Guarded(player, [&](ReelPlayer &p) { p.SetStartTime(ms); });
}

void Reelrunner::SetRepeatPlayTimes(int passes)
{
    Guarded(player, [&](ReelPlayer &p) { p.SetRepeatPlayTimes(passes); });
}

void Reelrunner::SetReopenInterval(int ms)
{
    Guarded(player, [&](ReelPlayer &p) { p.SetReopenInterval(ms); });
}

void Reelrunner::StartRun()
{
    Guarded(player, [](ReelPlayer &p) { p.StartRun(); });
}

void Reelrunner::EventLoop()
{
    Guarded(player, [](ReelPlayer &p) { p.EventLoop(); });
}

void Reelrunner::ExitLoop()
{
    Guarded(player, [](ReelPlayer &p) { p.ExitLoop(); });
}

double Reelrunner::GetPlayProgress() const
{
    // Stays 0 when there is no player or the call throws, since Guarded reports neither.
    double progress = 0.0;
    Guarded(player, [&](ReelPlayer &p) { progress = p.Progress(); });
    return progress;
}

void Reelrunner::SetPlayProgress(double ms)
{
    Guarded(player, [&](ReelPlayer &p) { p.Seek(ms); });
}

double Reelrunner::GetDuration() const
{
    // Read straight from the player, without the guard; 0 also stands for a missing player.
    return player ? player->Duration() : 0.0;
}

int Reelrunner::GetRepeatPlayTimes() const
{
    return player ? player->Passes() : 0;
}

bool Reelrunner::WaitsForSource() const
{
    return player ? player->WaitsForSource() : false;
}

bool Reelrunner::SourceFailed() const
{
    return player ? player->SourceFailed() : false;
}

bool Reelrunner::GetLimitedRange() const
{
    return player ? player->LimitedRange() : false;
}

Reelrunner::Statistics Reelrunner::GetStatistics() const
{
    // Without a player the defaults say no frames, no time spent and not idle.
    return player ? player->GetStatistics() : Statistics();
}

} // namespace Reelcore
