// Draws one scene through the software device's Direct3D 11 API and through
// its peers in the same run and prints each frame rate, then the ratios.
#include "ComposeScene.h"
#include "D3D11TestHooks.h"
#include "DeviceRenderer.h"
#include "Measure.h"
#include "Nv12Image.h"
#include "PainterRenderer.h"
#include "PixmanRenderer.h"
#include "VideoScene.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr double Seconds = 1.5; // measured per renderer

const char Help[] = R"(usage: compose [--scene compose|video]

Draws a 1920x1080 scene through the software Direct3D 11 device and through
its peers in one run, and prints the median time of a frame of each.

  --scene compose  (default) a background picture and eight areas turned by
                   15 degrees, bilinear, opacity 0.8, colour adjustments on.
                   Peers: QPainter and pixman (background SRC, each area OVER
                   through a bilinear affine transform with a solid 0.8 mask).
                   Neither can adjust colours per draw, so they draw pictures
                   adjusted once at set-up: the device does more per pixel.
  --scene video    a full-screen NV12 picture uploaded every frame with
                   UpdateSubresource under two turned picture areas. Peer:
                   QPainter drawing the frame that QVideoFrame::image() (Qt's
                   own converter, BT.601 where the device uses BT.709) makes
                   from the same bytes, then the areas.

The device is measured with its worker pool at every usable core, at four
workers and held to one worker (device-1core: the pool of the device's test
hook set to 1, so only the calling thread draws); the peers are single-threaded.
For a 1-core comparison that no other thread disturbs, run under taskset -c 0.
The frames are compared first: the mean absolute difference per channel over the
whole frame shows that every renderer draws the same picture.
The last line is the all-core ratio device/qpainter.
)";

// Median milliseconds per frame with the pool at `workers`, at four and at one.
struct DeviceTimes {
    int workers = 1;
    double all = 0, four = 0, one = 0;
    bool identical = true; // the same frame for every worker count
};

// Times frame() on the device at all cores, four workers and one; the frame
// `first` draws is compared across the worker counts.
DeviceTimes MeasureDevice(DeviceRenderer &device, const std::function<void()> &frame,
                          const std::function<void()> &first)
{
    DeviceTimes t;
    // Kept both for the printed label and to put the pool back at the end.
    t.workers = D3D11Test::DrawWorkers();
    first();
    // The frame drawn with the full pool is what the other worker counts are compared with.
    const QImage reference = device.frame();
    t.all = MedianMilliseconds(frame, Seconds);
    for (int workers : {4, 1}) {
        D3D11Test::SetDrawWorkers(workers);
        // Draws the comparable frame again under the new worker count, because the timed run
        // before may have stopped on another frame of the scene.
        first();
        t.identical = t.identical && device.frame() == reference;
        (workers == 4 ? t.four : t.one) = MedianMilliseconds(frame, Seconds);
    }
    // The pool size belongs to the device's test hook, not to this function, so it is restored
    // before returning.
    D3D11Test::SetDrawWorkers(t.workers);
    return t;
}

void PrintRenderer(const char *name, double ms)
{
    // A median of 4 ms prints as 250.0 fps.
    std::printf("%s: %.1f fps (%.2f ms/frame)\n", name, 1000.0 / ms, ms);
}

void PrintDevice(const DeviceTimes &t)
{
    // Held in a named variable so that the pointer from constData() stays valid during the call
    // below.
    const QByteArray all = QByteArray("device (") + QByteArray::number(t.workers) + " workers)";
    PrintRenderer(all.constData(), t.all);
    PrintRenderer("device (4 workers)", t.four);
    PrintRenderer("device-1core", t.one);
    std::printf("device frames for %d, 4 and 1 workers: %s\n", t.workers, t.identical ? "identical" : "DIFFERENT");
    // With 12 ms at one worker and 4 ms at four, the speed-up is 3.00, which is 75 % of the ideal
    // 4.
    const double speedUp = t.one / t.four;
    std::printf("speed-up 1 -> 4 workers: %.2f (%.0f %% of ideal)\n", speedUp, speedUp / 4 * 100);
}

// The ratio of frame rates, hence the peer's time over the device's: 5 ms against a peer's 10 ms
// gives 2.00, and above 1 the device is faster.
void PrintRatio(const char *name, double deviceMs, double peerMs)
{
    std::printf("ratio %s: %.2f\n", name, peerMs / deviceMs);
}

// Times a plain copy of `bytes` as a scale for the frame times. Both buffers are filled
// beforehand, so their pages are already touched when the timing starts.
double MemcpyMilliseconds(size_t bytes)
{
    std::vector<char> from(bytes, 1), to(bytes, 0);
    return MedianMilliseconds([&] { std::memcpy(to.data(), from.data(), bytes); }, 0.5);
}

// Corners run clockwise on screen from the top left: 0 top left, 1 top right, 2 bottom right, 3
// bottom left. `corner` has to be within 0 to 3.
QPointF FullScreen(int width, int height, int corner)
{
    const QPointF corners[4] = {{0, 0}, {double(width), 0}, {double(width), double(height)}, {0, double(height)}};
    return corners[corner];
}

// Sets up all three renderers from one scene, draws one frame of each to compare the pictures, and
// only then measures. Returns the process exit code.
int RunCompose(DeviceRenderer &device)
{
    const ComposeScene scene = ComposeScene::make();
    const QPointF full[4] = {FullScreen(scene.width, scene.height, 0), FullScreen(scene.width, scene.height, 1),
                             FullScreen(scene.width, scene.height, 2), FullScreen(scene.width, scene.height, 3)};
    const DeviceRenderer::Look adjusted{scene.opacity, scene.luminance, scene.saturation, scene.contrast};
    // The background goes in as a picture covering the whole target, with a default Look instead
    // of the areas' adjustments.
    bool made = device.addPicture(full, scene.background, 7, {});
    PainterRenderer painter(scene.width, scene.height, scene.opacity);
    PixmanRenderer pixman(scene.width, scene.height, scene.opacity);
    pixman.setBackground(scene.background);
    for (const SceneArea &area : scene.areas) {
        // After a failure the && skips further device calls, while the loop still fills the peers;
        // the result is checked once below.
        made = made && device.addPicture(area.corners, area.picture, 5, adjusted);
        // The peers get the colour adjustments baked into the picture, whereas the device gets the
        // original picture and applies `adjusted` while drawing.
        const QImage once = scene.adjusted(area.picture);
        painter.addArea(area, once);
        pixman.addArea(area, once);
    }
    if (!made) {
        std::fprintf(stderr, "compose: the device could not make an area\n");
        return 1;
    }
    // The comparison below reads these frames, so each renderer has to draw once before it.
    device.renderFrame();
    painter.renderFrame(scene.background);
    pixman.renderFrame();
    std::printf("scene: compose %dx%d, background + %d areas %dx%d at %.0f degrees, opacity %.1f, colour "
                "adjustments on (peers: pictures adjusted once at set-up)\n",
                scene.width, scene.height, int(scene.areas.size()), scene.areas[0].picture.width(),
                scene.areas[0].picture.height(), scene.angleDegrees, scene.opacity);
    std::printf("frame difference (mean absolute, per channel): device/qpainter %.2f, device/pixman %.2f, "
                "qpainter/pixman %.2f\n",
                MeanAbsoluteDifference(device.frame(), painter.frame()),
                MeanAbsoluteDifference(device.frame(), pixman.frame()),
                MeanAbsoluteDifference(painter.frame(), pixman.frame()));

    // Nothing changes from frame to frame in this scene, so the same function serves as the timed
    // frame and as the one compared across worker counts.
    const auto frame = [&] { device.renderFrame(); };
    const DeviceTimes deviceMs = MeasureDevice(device, frame, frame);
    const double painterMs = MedianMilliseconds([&] { painter.renderFrame(scene.background); }, Seconds);
    const double pixmanMs = MedianMilliseconds([&] { pixman.renderFrame(); }, Seconds);
    PrintDevice(deviceMs);
    PrintRenderer("qpainter", painterMs);
    PrintRenderer("pixman", pixmanMs);
    // Four bytes per pixel: a 1920x1080 frame is 8,294,400 bytes.
    std::printf("memcpy floor: %.2f ms\n", MemcpyMilliseconds(size_t(scene.width) * size_t(scene.height) * 4));
    PrintRatio("device-1core/pixman", deviceMs.one, pixmanMs);
    PrintRatio("device-1core/qpainter", deviceMs.one, painterMs);
    PrintRatio("device/qpainter", deviceMs.all, painterMs);
    return 0;
}

// Follows the same course as RunCompose, but every frame takes the next video picture, so the
// frames must be lined up before any comparison. Returns the process exit code.
int RunVideo(DeviceRenderer &device)
{
    const VideoScene scene = VideoScene::make();
    const QSize size(scene.width, scene.height);
    bool made = device.addVideo();
    PainterRenderer painter(scene.width, scene.height, scene.opacity);
    for (const SceneArea &area : scene.areas) {
        // Only the opacity is given here, so the peer can draw the area's picture as it is.
        made = made && device.addPicture(area.corners, area.picture, 5, {scene.opacity});
        painter.addArea(area, area.picture);
    }
    if (!made) {
        std::fprintf(stderr, "compose: the device could not make an area\n");
        return 1;
    }
    // Shared by both frame functions below. The modulo wraps it round the clip: with three frames
    // the order is 0, 1, 2, 0.
    int next = 0;
    auto deviceFrame = [&] {
        device.setVideoFrame(scene.frames[next++ % scene.frames.size()]);
        device.renderFrame();
    };
    // The conversion from NV12 is inside the function, so it counts towards the peer's frame time
    // just as the upload counts towards the device's.
    auto painterFrame = [&] { painter.renderFrame(Nv12Image(scene.frames[next++ % scene.frames.size()], size)); };
    // Rewinds to the clip's first picture before drawing. Without it the painter would draw the
    // picture after the device's, and the difference would measure motion in the clip.
    auto firstFrame = [&](const std::function<void()> &frame) {
        next = 0;
        frame();
    };
    firstFrame(deviceFrame);
    firstFrame(painterFrame);
    std::printf("scene: video %dx%d NV12 (limited range) uploaded every frame, %d areas %dx%d turned, opacity %.1f "
                "(peer: QVideoFrame::image() converts each frame, QPainter draws it and the areas)\n",
                scene.width, scene.height, int(scene.areas.size()), scene.areas[0].picture.width(),
                scene.areas[0].picture.height(), scene.opacity);
    std::printf("frame difference (mean absolute, per channel): device/qpainter %.2f (Qt converts with BT.601, "
                "the device with BT.709)\n",
                MeanAbsoluteDifference(device.frame(), painter.frame()));

    // The timed runs leave `next` at an arbitrary picture, so the frame compared across worker
    // counts goes through firstFrame.
    const DeviceTimes deviceMs = MeasureDevice(device, deviceFrame, [&] { firstFrame(deviceFrame); });
    const double painterMs = MedianMilliseconds(painterFrame, Seconds);
    PrintDevice(deviceMs);
    PrintRenderer("qpainter", painterMs);
    PrintRatio("device-1core/qpainter", deviceMs.one, painterMs);
    PrintRatio("device/qpainter", deviceMs.all, painterMs);
    return 0;
}

} // namespace

// Exits with 0 after a run or a request for help, 1 when the device or an area cannot be made, and
// 2 for arguments it does not accept.
int main(int argc, char *argv[])
{
    // Has to be set before the QGuiApplication is constructed, which loads the platform plug-in;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString scene = "compose";
    for (int i = 0; i < args.size(); ++i) {
        // The bounds check comes before args[i + 1] is read, so a trailing --scene falls through
        // to the usage text. If the option is repeated, the last one wins.
        if (args[i] == "--scene" && i + 1 < args.size() && (args[i + 1] == "compose" || args[i + 1] == "video")) {
            scene = args[++i];
        } else {
            // Help that was asked for goes to stdout; after a wrong argument the same text goes to
            // stderr.
            std::fputs(Help, args[i] == "--help" || args[i] == "-h" ? stdout : stderr);
            return args[i] == "--help" || args[i] == "-h" ? 0 : 2;
        }
    }

    // The device needs its size before the Run functions make the full scene, so the size is read
    // from a default-constructed one.
    const QSize size = scene == "video" ? QSize(VideoScene().width, VideoScene().height)
                                        : QSize(ComposeScene().width, ComposeScene().height);
    DeviceRenderer device(size.width(), size.height());
    QString error;
    if (!device.create(&error)) {
        std::fprintf(stderr, "compose: %s\n", qPrintable(error));
        return 1;
    }
    return scene == "video" ? RunVideo(device) : RunCompose(device);
}
