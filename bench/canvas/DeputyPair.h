#pragma once

#include "HD3DDeputyWindows.h"
#include "HD3DProject.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Lumo {
class IHD3DAreaUnit;
}

// One deputy output of the canvas's size mirroring every canvas unit, drawn
// on a render thread of its own while the caller draws the canvas: Frame()
// hands both the same frame time and returns when both have presented.
class DeputyPair
{
public:
    DeputyPair(int width, int height, HWND window);
    ~DeputyPair();

    // False when the deputy's device cannot be made.
    bool Start(const std::vector<Lumo::IHD3DAreaUnit *> &units);
    // Draws the deputy's frame at `now` on its thread while `drawCanvas` runs here.
    template<typename DrawCanvas>
    void Frame(qint64 now, DrawCanvas &&drawCanvas)
    {
        Begin(now);
        drawCanvas();
        Wait();
    }

private:
    void Begin(qint64 now);
    void Wait();
    void Loop();

    class Output;
    Output *output;
    Lumo::HD3DProject project;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    qint64 frameTime = 0;
    bool due = false;
    bool exit = false;
};
