/*
 * Polls the kernel's per-thread syscall file in /proc until the thread's current system call has
 * the wanted number or the time runs out. Both public waits share one polling loop and differ only
 * in that number.
 */
#include "ThreadProbe.h"

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

namespace ThreadProbe {

pid_t CurrentThreadId()
{
    return pid_t(syscall(SYS_gettid));
}

namespace {

// True once the thread sits in the system call numbered `call`.
bool WaitUntilInCall(pid_t thread, long call, int timeoutMs)
{
    const std::string path = "/proc/self/task/" + std::to_string(thread) + "/syscall";
    // The trailing space makes the whole number match: "20 " does not match a line starting "202
    // ".
    const std::string prefix = std::to_string(call) + " ";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // Opened afresh each round to get the thread's current state; a failed open counts as no
        // match.
        std::ifstream file(path);
        std::string line;
        if (std::getline(file, line) && line.compare(0, prefix.size(), prefix) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

} // namespace

bool WaitUntilBlocked(pid_t thread, int timeoutMs)
{
    return WaitUntilInCall(thread, SYS_futex, timeoutMs);
}

bool WaitUntilReading(pid_t thread, int timeoutMs)
{
    return WaitUntilInCall(thread, SYS_read, timeoutMs);
}

} // namespace ThreadProbe
