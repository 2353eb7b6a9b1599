// Draws one scene through the software device's Direct3D 11 API and through
// QPainter in the same run and prints both frame rates, the memcpy floor and their ratio.
#include "ComposeScene.h"
#include "DeviceRenderer.h"
#include "PainterRenderer.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Frames per second of frame(), after a warm-up, over about a second and a half.
double FramesPerSecond(const std::function<void()> &frame)
{
    for (int i = 0; i < 3; ++i)
        frame();
    int frames = 0;
    const Clock::time_point start = Clock::now();
    double seconds = 0;
    while (seconds < 1.5 || frames < 10) {
        frame();
        ++frames;
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return frames / seconds;
}

double MemcpyMilliseconds(size_t bytes)
{
    std::vector<char> from(bytes, 1), to(bytes, 0);
    const double perSecond = FramesPerSecond([&] { std::memcpy(to.data(), from.data(), bytes); });
    return 1000.0 / perSecond;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const ComposeScene scene = ComposeScene::make();

    DeviceRenderer device(scene);
    QString error;
    if (!device.create(&error)) {
        std::fprintf(stderr, "compose: %s\n", qPrintable(error));
        return 1;
    }
    const double deviceFps = FramesPerSecond([&] { device.renderFrame(); });
    PainterRenderer painter(scene);
    const double painterFps = FramesPerSecond([&] { painter.renderFrame(); });
    const double floor = MemcpyMilliseconds(size_t(scene.width) * size_t(scene.height) * 4);

    std::printf("scene: %dx%d, background + %d areas %dx%d at %.0f degrees, opacity %.1f, colour adjustments on\n",
                scene.width, scene.height, int(scene.areas.size()), scene.areas[0].picture.width(),
                scene.areas[0].picture.height(), scene.angleDegrees, scene.opacity);
    std::printf("device: %.1f fps (%.2f ms/frame)\n", deviceFps, 1000.0 / deviceFps);
    std::printf("qpainter: %.1f fps (%.2f ms/frame)\n", painterFps, 1000.0 / painterFps);
    std::printf("memcpy floor: %.2f ms\n", floor);
    std::printf("ratio device/qpainter: %.2f\n", deviceFps / painterFps);
    return 0;
}
