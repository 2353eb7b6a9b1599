/*
 * Draws a fixed scene at a steady rate on its own thread and counts frames and late ticks. Start
 * waits until that thread has made its device and scene or failed; the thread then draws until
 * Stop raises the shared flag and joins it. The counters are atomic, so they can be read while it
 * draws.
 */
#include "SceneLoop.h"

#include "ComposeScene.h"
#include "DeviceRenderer.h"

#include <chrono>
#include <future>
#include <memory>

namespace {

QPointF Corner(const ComposeScene &scene, int corner)
{
    const QPointF corners[4] = {
        {0, 0}, {double(scene.width), 0}, {double(scene.width), double(scene.height)}, {0, double(scene.height)}};
    return corners[corner];
}

// The scene as the compose benchmark draws it on the device.
bool AddScene(DeviceRenderer &device, const ComposeScene &scene)
{
    const QPointF full[4] = {Corner(scene, 0), Corner(scene, 1), Corner(scene, 2), Corner(scene, 3)};
    const DeviceRenderer::Look adjusted{scene.opacity, scene.luminance, scene.saturation, scene.contrast};
    bool made = device.addPicture(full, scene.background, 7, {});
    for (const SceneArea &area : scene.areas)
        made = made && device.addPicture(area.corners, area.picture, 5, adjusted);
    return made;
}

} // namespace

// Whole milliseconds: 20 frames per second give 50 ms. The rate must not be 0.
SceneLoop::SceneLoop(int framesPerSecond)
    : periodMs(1000 / framesPerSecond)
{
}

SceneLoop::~SceneLoop()
{
    // A std::thread destroyed while still joinable ends the program, so the thread is joined
    // first.
    Stop();
}

bool SceneLoop::Start(QString *errorString)
{
    // The promise lives on this stack frame; the thread sets it once and must not touch it
    // afterwards, as Start may have returned.
    std::promise<QString> started;
    std::future<QString> result = started.get_future();
    thread = std::thread([this, &started] {
        const ComposeScene scene = ComposeScene::make();
        DeviceRenderer device(scene.width, scene.height);
        QString error;
        if (!device.create(&error) || !AddScene(device, scene)) {
            // An empty text means success to Start, so a failure without a reason gets one here.
            started.set_value(error.isEmpty() ? QString("the device could not make an area") : error);
            return;
        }
        started.set_value(QString());
        using Clock = std::chrono::steady_clock;
        Clock::time_point next = Clock::now();
        while (!stopping) {
            device.renderFrame();
            ++frames;
            next += std::chrono::milliseconds(periodMs);
            // A 70 ms frame in a 50 ms period ends 20 ms late: it counts once and the schedule
            // restarts from now, without a burst of frames to catch up.
            if (Clock::now() > next) {
                ++lateTicks;
                next = Clock::now();
            }
            std::this_thread::sleep_until(next);
        }
    });
    *errorString = result.get();
    return errorString->isEmpty();
}

void SceneLoop::Stop()
{
    // The flag is not lowered again, so one object serves one Start. After a failed Start the
    // finished thread is still joined here.
    stopping = true;
    if (thread.joinable())
        thread.join();
}
