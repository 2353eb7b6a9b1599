#pragma once

#include <QString>

#include <atomic>
#include <thread>

// Draws the compose scene through the software device at a fixed rate on a
// thread of its own, as the engine's render thread does beside a player.
class SceneLoop
{
public:
    explicit SceneLoop(int framesPerSecond);
    ~SceneLoop();

    // False with a reason when the device or the scene cannot be made.
    bool Start(QString *errorString);
    void Stop();

    int Frames() const { return frames; }
    int LateTicks() const { return lateTicks; } // ticks that found the previous frame still drawing

private:
    void Run();

    const int periodMs;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::atomic<int> frames{0};
    std::atomic<int> lateTicks{0};
};
