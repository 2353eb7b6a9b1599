/*
 * Adapts the media library's player to IHPlaylistPlayer, so that the code driving it needs only
 * the interface and a factory.
 */
#pragma once

#include "IHPlaylistPlayer.h"

#include <Reelrunner.h>

// The playlist's player over Mediadeck's Reelcore::Reelrunner.
class HReelrunnerPlayer : public IHPlaylistPlayer
{
public:
    explicit HReelrunnerPlayer(const Options &options);
    // The factory the area uses unless a test gives another.
    static std::unique_ptr<IHPlaylistPlayer> Make(const Options &options);

    void FrameCallback(Callback callback, void *user) override;
    void Play(int state) override;
    void SetVolume(int volume) override;
    void SetStartTime(qint64 ms) override;
    void SetRepeatPlayTimes(int passes) override;
    void StartRun() override;
    void ExitLoop() override;
    double GetPlayProgress() const override;
    double GetDuration() const override;
    int GetRepeatPlayTimes() const override;
    bool GetLimitedRange() const override;
    bool SourceFailed() const override;

private:
    // Held by value: it is built with this object from the options and ends with it, so the calls
    // need no null check.
    Reelcore::Reelrunner runner;
};
