#include "OutputManager.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <unistd.h>

namespace {

// Capture threads setting their output up again and again, as restarting
// captures do, each noting whether output 0 was there at its last set-up.
class RestartingCaptures
{
public:
    explicit RestartingCaptures(int threads)
    {
        for (int i = 0; i < threads; ++i)
            threads_.emplace_back([this] { Run(); });
    }
    ~RestartingCaptures() { Stop(); }

    // Until every thread has set up at least `more` more times.
    void WaitForSetups(int more)
    {
        const int until = setups_ + more * int(threads_.size());
        while (setups_ < until)
            std::this_thread::yield();
    }
    void Stop()
    {
        stop_ = true;
        for (std::thread &thread : threads_) {
            if (thread.joinable())
                thread.join();
        }
    }
    bool OutputFound() const { return found_; }

private:
    void Run()
    {
        while (!stop_) {
            OutputManager output;
            RECT desktop = {};
            UINT count = 0;
            found_ = output.Setup(0, &desktop, &count) == CaptureStatus::Ok && desktop.right > desktop.left;
            ++setups_;
        }
    }

    std::vector<std::thread> threads_;
    std::atomic<bool> stop_{false};
    std::atomic<int> setups_{0};
    std::atomic<bool> found_{false};
};

// Exits with 0 when the captures saw the screen, then saw it go.
void ChangeAndRemoveTheScreenWhileCapturesRestart()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        _exit(2);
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
