#pragma once

#include "IHVideoPlayer.h"

#include <HUpdateTextureHandle.h>
#include <QString>
#include <d3d11.h>
#include <wrl/client.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

class QDialog;

namespace AreaUnitFixtures {
struct Device;
}

// Fake players, frames and resource files for the video plug-in tests.
namespace VideoFixtures {

// A player that plays nothing: its loop waits for ExitLoop, the test sets its
// duration and position and delivers frames through its callback.
class FakePlayer : public Lumo::IHVideoPlayer
{
public:
    explicit FakePlayer(const Options &options);

    void FrameCallback(FrameCallbackProc callback, void *user) override;
    void EventLoop() override;
    void ExitLoop() override;
    void Play(int playState) override;
    void SetVolume(int volume) override;
    double GetDuration() const override { return duration; }
    double GetPlayProgress() const override { return position; }
    void SetPlayProgress(double ms) override;
    bool GetLimitedRange() const override { return false; }

    // Hands the frame to the callback, as the player's own thread would.
    void Deliver(Lumo::HUpdateTextureHandle *frame, bool hardwareDecoded);
    bool InLoop() const { return inLoop; }

    const Options options;
    std::atomic<double> duration{10000.0};
    std::atomic<double> position{0.0};
    std::atomic<int> lastPlay{-1};
    std::atomic<int> lastVolume{-1};
    std::atomic<int> seeks{0};
    std::atomic<double> lastSeek{-1.0};

private:
    std::recursive_mutex delivery;
    FrameCallbackProc callback = nullptr;
    void *user = nullptr;
    std::mutex loopMutex;
    std::condition_variable loopWake;
    bool exiting = false;
    std::atomic<bool> inLoop{false};
};

// While it lives, the video units make fake players and keep them listed.
class FakePlayers
{
public:
    FakePlayers();
    ~FakePlayers();
    int Count() const;
    // The last player made, once it runs its loop; null when none does within ten seconds.
    FakePlayer *WaitForRunning() const;

private:
    mutable std::mutex lock;
    std::vector<FakePlayer *> made;
};

// One shared RGBA frame on the device.
struct SharedFrame {
    explicit SharedFrame(const AreaUnitFixtures::Device &device);
    Microsoft::WRL::ComPtr<ID3D11Texture2D> texture;
    Lumo::HUpdateTextureHandle handle;
};

// A video resource of the kind with that url, saved under the test's root; returns its path.
QString WriteVideoResource(int subType, const QString &url, qint64 duration = 10000);
QByteArray ReadFile(const QString &path);
// Today's general log of the test program.
QString ProgramLog();

// Confirms the network dialog with the address typed.
std::function<void(QDialog *)> TypeAddress(const QString &address);

} // namespace VideoFixtures
