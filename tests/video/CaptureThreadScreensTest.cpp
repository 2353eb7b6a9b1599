#include "HLogger.h"
#include "OutputManager.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {

// Capture threads setting their output up again and again, as restarting
// captures do, each noting whether output 0 was there at its last set-up.
class RestartingCaptures
{
public:
    explicit RestartingCaptures(int threads) : captures_(std::size_t(threads))
    {
        for (Capture &capture : captures_)
            threads_.emplace_back([this, &capture] { Run(capture); });
    }
    ~RestartingCaptures() { Stop(); }

    // Until every thread has finished `more` more set-ups: with two, each has
    // made one that started after this call.
    void WaitForSetups(int more)
    {
        std::vector<int> until;
        for (const Capture &capture : captures_)
            until.push_back(capture.setups + more);
        for (std::size_t i = 0; i < captures_.size(); ++i) {
            while (captures_[i].setups < until[i])
                std::this_thread::yield();
        }
    }
    void Stop()
    {
        stop_ = true;
        for (std::thread &thread : threads_) {
            if (thread.joinable())
                thread.join();
        }
    }
    // Whether any thread found the output at its last set-up.
    bool OutputFound() const
    {
        for (const Capture &capture : captures_) {
            if (capture.found)
                return true;
        }
        return false;
    }

private:
    struct Capture {
        std::atomic<int> setups{0};
        std::atomic<bool> found{false};
    };

    void Run(Capture &capture)
    {
        while (!stop_) {
            OutputManager output;
            RECT desktop = {};
            UINT count = 0;
            capture.found = output.Setup(0, &desktop, &count) == CaptureStatus::Ok && desktop.right > desktop.left;
            ++capture.setups;
        }
    }

    std::vector<Capture> captures_;
    std::vector<std::thread> threads_;
    std::atomic<bool> stop_{false};
};

// Exits with 0 when the captures saw the screen, then saw it go.
void ChangeAndRemoveTheScreenWhileCapturesRestart()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        _exit(2);
    // The program sets its log up before any capture starts, and a capture
    // whose output is gone writes to it.
    HLogger::Instance();
    RestartingCaptures captures(2);
    captures.WaitForSetups(2);
    if (!captures.OutputFound())
        _exit(3);
    for (int i = 0; i < 200; ++i)
        emit screen->geometryChanged(screen->geometry());
    captures.WaitForSetups(2);
    // As an unplug does: the GUI thread deletes the screen.
    delete screen;
    captures.WaitForSetups(2);
    captures.Stop();
    _exit(captures.OutputFound() ? 4 : 0);
}

} // namespace

// In a process of its own: a screen deleted cannot come back for the tests
// after it. A sanitizer's report there ends that process with its own code.
TEST(CaptureThreadScreens, ScreensChangeAndGoOnTheGuiThreadWhileCaptureThreadsEnumerate)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ChangeAndRemoveTheScreenWhileCapturesRestart(), ::testing::ExitedWithCode(0), "");
}
