// Draws the compose scene as areas of the main canvas, frame by frame as the
// engine's render thread does (timing, list copies, drawing, a present that the
// software device keeps), and with QPainter in the same run; prints both frame
// rates, then their ratio. With --video, on cores 0 and 1, the scene is drawn at
// 20 fps beside a video area playing a 1080p clip through Mediadeck's player
// instead (VideoRun).
#include "ComposeScene.h"
#include "D3D11TestHooks.h"
#include "DeputyPair.h"
#include "HD3DMainWindows.h"
#include "HD3DVideoAreaUnit.h"
#include "IHAreaStateModel.h"
#include "Measure.h"
#include "MediaRun.h"
#include "PainterRenderer.h"
#include "VideoRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr double Seconds = 1.5; // measured per renderer

const HWND Window = reinterpret_cast<HWND>(0xca7a5);
const HWND DeputyWindow = reinterpret_cast<HWND>(0xde9a7);

// The canvas with the program's effect, wherever the benchmark runs from.
class BenchCanvas : public Lumo::HD3DMainWindows
{
public:
    BenchCanvas() : HD3DMainWindows(nullptr, 1.0f, QCoreApplication::applicationDirPath() + "/../bin") {}

    // look: the opacity and colour fields of the state record, or none.
    Lumo::IHD3DAreaUnit *AddArea(const QPointF corners[4], const QImage &picture, const Lumo::IHAreaStateModel *look)
    {
        auto *unit = new Lumo::IHD3DAreaUnit(nextAreaId++);
        if (!unit->Init(nullptr, width, height, d3d.device, d3d.context, deviceLock, 0)) {
            delete unit;
            return nullptr;
        }
        unit->UpdateTexture(picture);
        DirectX::XMFLOAT4X4 quad;
        for (int k = 0; k < 4; ++k) {
            quad.m[k][0] = float(corners[k].x());
            quad.m[k][1] = float(corners[k].y());
            quad.m[k][2] = 0.0f;
            quad.m[k][3] = 1.0f;
        }
        unit->UpdateAreaSize(&quad, true, false);
        if (look) {
            Lumo::IHAreaStateModel record = *unit->GetState();
            record.alpha = look->alpha;
            record.luminance = look->luminance;
            record.saturation = look->saturation;
            record.contrast = look->contrast;
            unit->SyncAreaState(&record);
        }
        std::vector<Lumo::IHD3DAreaUnit *> items{unit};
        InsertUnits(&items, 0, true);
        return unit;
    }

    // A video area of the resource file over the whole canvas.
    Lumo::IHD3DAreaUnit *AddVideoArea(const QString &lmpr)
    {
        auto *unit = new Lumo::HD3DVideoAreaUnit(nextAreaId++, QFile::encodeName(lmpr).constData());
        if (!unit->Init(nullptr, width, height, d3d.device, d3d.context, deviceLock, 0)) {
            delete unit;
            return nullptr;
        }
        DirectX::XMFLOAT4X4 quad(0, 0, 0, 1, float(width), 0, 0, 1, float(width), float(height), 0, 1, 0,
                                 float(height), 0, 1);
        unit->UpdateAreaSize(&quad, true, false);
        std::vector<Lumo::IHD3DAreaUnit *> items{unit};
        InsertUnits(&items, 0, true);
        return unit;
    }
};

qint64 NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

int main(int argc, char *argv[])
{
    const bool video = argc > 1 && QByteArray(argv[1]) == "--video";
    // Before any thread starts, so that every one of them keeps to the two cores.
    if (video && !MediaRun::KeepToTwoCores()) {
        std::fprintf(stderr, "canvas: cores 0 and 1 cannot be had\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const ComposeScene scene = ComposeScene::make();
    D3D11Test::KeepPresentedFrames(Window);
    BenchCanvas canvas;
    DXGI_OUTPUT_DESC output = {};
    output.DesktopCoordinates = RECT{0, 0, scene.width, scene.height};
    if (FAILED(canvas.Init(Window, nullptr, &output, false))) {
        std::fprintf(stderr, "canvas: the canvas could not be set up (build the resources first)\n");
        return 1;
    }
    // The state record's colour fields are percentages around neutral.
    Lumo::IHAreaStateModel look;
    look.alpha = int((1.0 - scene.opacity) * 100 + 0.5);
    look.luminance = int((scene.luminance - 1.0f) * 100 + 0.5f);
    look.saturation = int((scene.saturation - 1.0f) * 100 + 0.5f);
    look.contrast = int((scene.contrast - 1.0f) * 100 + 0.5f);
    const QPointF full[4] = {{0, 0}, {double(scene.width), 0}, {double(scene.width), double(scene.height)},
                             {0, double(scene.height)}};
    std::vector<Lumo::IHD3DAreaUnit *> units{canvas.AddArea(full, scene.background, nullptr)};
    PainterRenderer painter(scene.width, scene.height, scene.opacity);
    for (const SceneArea &area : scene.areas) {
        units.push_back(canvas.AddArea(area.corners, area.picture, &look));
        painter.addArea(area, scene.adjusted(area.picture));
    }
    if (std::find(units.begin(), units.end(), nullptr) != units.end()) {
        std::fprintf(stderr, "canvas: an area could not be made\n");
        return 1;
    }
    if (video) {
        const bool ran = VideoRun::Run([&](const QString &lmpr) { return canvas.AddVideoArea(lmpr); },
                                       [&](qint64 now) { canvas.UpdateFrame(now, false); });
        for (Lumo::IHD3DAreaUnit *unit : units)
            unit->ExitUpdateTextrueThread();
        return ran ? 0 : 1;
    }
    const auto canvasFrame = [&] { canvas.UpdateFrame(NowNs(), false); };
    const auto painterFrame = [&] { painter.renderFrame(scene.background); };
    std::printf("scene: compose %dx%d as %d canvas areas (background + %d turned by %.0f degrees, opacity %.1f, "
                "colour adjustments on; QPainter draws pictures adjusted once at set-up)\n",
                scene.width, scene.height, int(scene.areas.size()) + 1, int(scene.areas.size()), scene.angleDegrees,
                scene.opacity);
    const double canvasMs = MedianMilliseconds(canvasFrame, Seconds);
    const double painterMs = MedianMilliseconds(painterFrame, Seconds);
    // After the areas' fade-in, which the measurement outlasts.
    std::printf("frame difference (mean absolute, per channel): canvas/qpainter %.2f\n",
                MeanAbsoluteDifference(D3D11Test::LastPresentedFrame(Window), painter.frame()));
    std::printf("canvas (%d workers): %.1f fps (%.2f ms/frame)\n", D3D11Test::DrawWorkers(), 1000.0 / canvasMs,
                canvasMs);
    std::printf("qpainter: %.1f fps (%.2f ms/frame)\n", 1000.0 / painterMs, painterMs);
    std::printf("ratio canvas/qpainter: %.2f\n", painterMs / canvasMs);

    // One deputy output mirroring the scene: canvas and deputy each on a render
    // thread of their own, drawing the same frame time; a frame ends when both have presented.
    D3D11Test::KeepPresentedFrames(DeputyWindow);
    DeputyPair pair(scene.width, scene.height, DeputyWindow);
    if (!pair.Start(units)) {
        std::fprintf(stderr, "canvas: the deputy output could not be set up\n");
        return 1;
    }
    canvasFrame();
    QCoreApplication::processEvents(); // the units' constant blocks reach their mirrors
    const auto pairFrame = [&] {
        const qint64 now = NowNs();
        pair.Frame(now, [&] { canvas.UpdateFrame(now, false); });
    };
    const auto painterTwice = [&] {
        painterFrame();
        painterFrame();
    };
    const auto deputyFrame = [&] { pair.Frame(NowNs(), [] {}); };
    const double deputyMs = MedianMilliseconds(deputyFrame, Seconds);
    const double pairMs = MedianMilliseconds(pairFrame, Seconds);
    const double painterTwiceMs = MedianMilliseconds(painterTwice, Seconds);
    std::printf("frame difference (mean absolute, per channel): deputy/canvas %.2f\n",
                MeanAbsoluteDifference(D3D11Test::LastPresentedFrame(DeputyWindow),
                                       D3D11Test::LastPresentedFrame(Window)));
    std::printf("deputy alone: %.1f fps (%.2f ms/frame)\n", 1000.0 / deputyMs, deputyMs);
    std::printf("canvas + deputy, own render threads: %.1f fps (%.2f ms/frame)\n", 1000.0 / pairMs, pairMs);
    std::printf("qpainter twice: %.1f fps (%.2f ms/frame)\n", 1000.0 / painterTwiceMs, painterTwiceMs);
    for (Lumo::IHD3DAreaUnit *unit : units)
        unit->ExitUpdateTextrueThread();
    std::printf("ratio canvas+deputy/qpainter-twice: %.2f\n", painterTwiceMs / pairMs);
    return 0;
}
