/*
 * Declares the adapter that presents a Reelrunner as an IHVideoPlayer, so that code holding the
 * interface need not know the engine. GetStatistics is declared without override and returns a
 * Reelcore type, so its users depend on the engine.
 */
#pragma once

#include "IHVideoPlayer.h"

#include <Reelrunner.h>

namespace Lumo {

// A video area's player on Mediadeck's Reelcore::Reelrunner.
class HReelrunnerPlayer : public IHVideoPlayer
{
public:
    explicit HReelrunnerPlayer(const Options &options);
    ~HReelrunnerPlayer() override;

    static std::unique_ptr<IHVideoPlayer> Create(const Options &options);

    void FrameCallback(FrameCallbackProc callback, void *user) override;
    void EventLoop() override;
    void ExitLoop() override;
    void Play(int playState) override;
    void SetVolume(int volume) override;
    double GetDuration() const override;
    double GetPlayProgress() const override;
    void SetPlayProgress(double ms) override;
    bool GetLimitedRange() const override;
    bool WaitsForSource() const override;
    bool SourceFailed() const override;
    // What playing took so far, for measuring.
    Reelcore::Reelrunner::Statistics GetStatistics() const;

private:
    // Sole owner of the engine; the constructor fills it and the methods use it without a null
    // check.
    std::unique_ptr<Reelcore::Reelrunner> runner;
};

} // namespace Lumo
