// Times frames of the screen manager's preview canvas at 1920 x 1080 over its
// background: two display ports, six sub-screens and twelve areas (one selected,
// one turned), as its render thread draws them; prints the median frame time.
// preview [draw workers]
#include "D3D11TestHooks.h"
#include "HD3DScreenWindows.h"
#include "Measure.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double Seconds = 2.0;
const HWND Window = reinterpret_cast<HWND>(0x5c7ee);

DirectX::XMFLOAT4X4 Quad(float left, float top, float right, float bottom)
{
    return DirectX::XMFLOAT4X4(left, top, 0, 1, right, top, 0, 1, right, bottom, 0, 1, left, bottom, 0, 1);
}

// Two ports side by side, each cut into three columns, and twelve areas in a grid.
bool Fill(Lumo::HD3DScreenWindows &canvas)
{
    int id = 10001;
    for (int port = 0; port < 2; ++port) {
        const float left = 40.0f + float(port) * 900.0f;
        DirectX::XMFLOAT4X4 corners = Quad(left, 40, left + 860, 520);
        if (!canvas.AddScreenUnit(id++, &corners))
            return false;
        for (int column = 0; column < 3; ++column) {
            const float x = left + float(column) * 860.0f / 3.0f;
            DirectX::XMFLOAT4X4 sub = Quad(x, 40, x + 860.0f / 3.0f, 520);
            if (!canvas.AddSubScreenUnit(id++, &sub))
                return false;
        }
    }
    for (int k = 0; k < 12; ++k) {
        const float x = 60.0f + float(k % 6) * 300.0f, y = 580.0f + float(k / 6) * 240.0f;
        DirectX::XMFLOAT4X4 corners = Quad(x, y, x + 260, y + 200);
        Lumo::HSimulativeAreaUnit *area = canvas.AddAreaUnit(id++, &corners);
        if (!area)
            return false;
        area->UpdateAreaTitle(QString("Screen%1").arg(k + 1));
        area->ShowAreaTitle(true);
        if (k == 3)
            area->RotationArea(15.0f, true, 4);
    }
    canvas.SelectUnit(10009, true, true);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    D3D11Test::KeepPresentedFrames(Window);
    if (argc > 1)
        D3D11Test::SetDrawWorkers(std::max(1, std::atoi(argv[1])));
    Lumo::HD3DScreenWindows canvas(nullptr, 1.0f, QCoreApplication::applicationDirPath() + "/../bin");
    if (FAILED(canvas.Init(Window)) || !Fill(canvas)) {
        std::printf("the canvas could not be set up\n");
        return 1;
    }
    const int units = int(canvas.GetScreenUnits().size() + canvas.GetSubScreenUnits().size()
                          + canvas.GetAreaUnits().size());
    const double ms = MedianMilliseconds([&] { canvas.RenderFrame(); }, Seconds);
    std::printf("preview canvas 1920x1080, %d units, %d draw workers: %.2f ms per frame (%.1f fps)\n", units,
                D3D11Test::DrawWorkers(), ms, 1000.0 / ms);
    return 0;
}
