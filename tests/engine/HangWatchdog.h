#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Ends the test program with a failure when a step that should end does not
// within the common patience: a step that deadlocks the calling thread can fail
// no other way. Watches from construction to Done().
class HangWatchdog
{
public:
    explicit HangWatchdog(std::string step);
    ~HangWatchdog();
    HangWatchdog(const HangWatchdog &) = delete;
    HangWatchdog &operator=(const HangWatchdog &) = delete;

    void Done();

private:
    void Watch();

    const std::string step;
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::thread watcher;
};
