#pragma once

#include "IHVideoPlayer.h"

#include <HUpdateTextureHandle.h>
#include <QString>
#include <d3d11.h>
#include <wrl/client.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QDialog;

namespace AreaUnitFixtures {
struct Device;
}

// Fake players, frames and resource files for the video plug-in tests.
namespace VideoFixtures {

class FakePlayerList;

// A player that plays nothing: its loop waits for ExitLoop, the test sets its
// duration and position and delivers frames through its callback. It records
// every play state asked of it.
class FakePlayer : public Lumo::IHVideoPlayer
{
public:
    // Listed in list, when one is given, while it lives.
    explicit FakePlayer(const Options &options, std::shared_ptr<FakePlayerList> list = nullptr, int serial = 0);
    ~FakePlayer() override;

    void FrameCallback(FrameCallbackProc callback, void *user) override;
    void EventLoop() override;
    void ExitLoop() override;
    void Play(int playState) override;
    void SetVolume(int volume) override;
    double GetDuration() const override { return duration; }
    double GetPlayProgress() const override { return position; }
    void SetPlayProgress(double ms) override;
    bool GetLimitedRange() const override { return false; }
    bool WaitsForSource() const override { return waitsForSource; }
    bool SourceFailed() const override { return sourceFailed; }

    // Hands the frame to the callback, as the player's own thread would.
    void Deliver(Lumo::HUpdateTextureHandle *frame, bool hardwareDecoded);
    bool InLoop() const { return inLoop; }
    // The play states asked of it since it was made, in order.
    std::vector<int> Plays() const;

    const Options options;
    // Counts the players made by one FakePlayers from 1 on.
    const int serial;
    std::atomic<double> duration{10000.0};
    std::atomic<double> position{0.0};
    std::atomic<int> lastPlay{-1};
    std::atomic<int> lastVolume{-1};
    std::atomic<int> seeks{0};
    std::atomic<double> lastSeek{-1.0};
    std::atomic<bool> waitsForSource{false};
    std::atomic<bool> sourceFailed{false};

private:
    const std::shared_ptr<FakePlayerList> list;
    mutable std::mutex playsLock;
    std::vector<int> plays;
    std::recursive_mutex delivery;
    FrameCallbackProc callback = nullptr;
    void *user = nullptr;
    std::mutex loopMutex;
    std::condition_variable loopWake;
    bool exiting = false;
    std::atomic<bool> inLoop{false};
};

// The players alive: each leaves the list as it is destroyed, so the list
// never hands out one that is gone. Players may outlive the FakePlayers that
// made them, the list lives as long as any of them.
class FakePlayerList : public std::enable_shared_from_this<FakePlayerList>
{
public:
    std::unique_ptr<FakePlayer> Make(const Lumo::IHVideoPlayer::Options &options);
    void Remove(FakePlayer *player);
    int Made() const;
    // Runs fn under the list's lock, so that no player it is given goes meanwhile.
    void WithAlive(const std::function<void(const std::vector<FakePlayer *> &)> &fn) const;

private:
    mutable std::mutex lock;
    std::vector<FakePlayer *> alive;
    int made = 0;
};

// While it lives, the video units make fake players and keep them listed.
class FakePlayers
{
public:
    FakePlayers();
    ~FakePlayers();
    // How many players were made.
    int Count() const;
    // The last player made that is alive, once it runs its loop; null when none does within ten seconds.
    FakePlayer *WaitForRunning() const;
    // The last player made whose serial is above after, once it runs its loop; null as above.
    FakePlayer *WaitForRunningAfter(int after) const;
    // Runs fn under the list's lock with the players alive.
    void WithAlive(const std::function<void(const std::vector<FakePlayer *> &)> &fn) const;

private:
    const std::shared_ptr<FakePlayerList> list = std::make_shared<FakePlayerList>();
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
