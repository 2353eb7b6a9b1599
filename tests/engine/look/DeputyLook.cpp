// Shows two picture areas of a canvas on a second (declared) display output,
// once through a turned simulated screen and once through a screen split into
// two sub-screens side by side, and keeps what the X server shows:
// deputy_look <output folder>. Run it through look-at-deputy.sh (Xvfb).
#include "HD3DDeputyWindows.h"
#include "HD3DProject.h"
#include "HD3DWindows.h"
#include "HSysConfigInfo.h"
#include "area/IHD3DAreaUnit.h"

#include <D3D11TestHooks.h>
#include <LookAreaFolder.h>
#include <LookFrames.h>
#include <LookRenderWindow.h>
#include <LookProgram.h>

#include <QDir>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWidget>
#include <wrl/client.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace {

const QRect kOutput(660, 140, 560, 420);
constexpr float kMargin = 300.0f;

class LookDeputy : public Lumo::HD3DDeputyWindows
{
public:
    LookDeputy(const QString &work)
        : HD3DDeputyWindows(nullptr, 2, work)
    {
    }
    QWidget *Window() const { return reinterpret_cast<QWidget *>(outputWindow); }
};

// A w x h rectangle centred on (cx, cy) of the canvas (margin added), turned by degrees.
DirectX::XMFLOAT4X4 TurnedCorners(float cx, float cy, float w, float h, float degrees)
{
    return LookAreaFolder::TurnedCorners(kMargin + cx, kMargin + cy, w, h, degrees);
}

Lumo::HSimulativeArea Region(int x, int y, int width, int height)
{
    Lumo::HSimulativeArea area;
    area.vertex.matrix = {float(x), float(y), 0, 1, float(x + width), float(y), 0, 1, float(x + width),
                          float(y + height), 0, 1, float(x), float(y + height), 0, 1};
    area.x = x;
    area.y = y;
    area.width = width;
    area.height = height;
    return area;
}

Lumo::HSimulativeSubScreen SubScreen(int x, int width, QRect percent)
{
    Lumo::HSimulativeSubScreen record;
    record.vertex.matrix = Region(x, 0, width, 420).vertex.matrix;
    record.percentRect = percent;
    return record;
}

// Hands the canvas units' pixels to the deputy and notes whose upload landed.
struct PixelRoute {
    Lumo::HD3DDeputyWindows *deputy;
    std::mutex mutex;
    QSet<int> uploaded;

    bool AllUploaded(int count)
    {
        std::lock_guard<std::mutex> guard(mutex);
        return uploaded.size() >= count;
    }
};

void RoutePixels(void *user, int id, int format, int width, int height, void **planes, int *pitches, int pageWidth,
                 int pageHeight)
{
    auto *route = static_cast<PixelRoute *>(user);
    route->deputy->CreateTextureAndUpdateData(id, format, width, height, planes, pitches, pageWidth, pageHeight);
    std::lock_guard<std::mutex> guard(route->mutex);
    route->uploaded.insert(id);
}

DXGI_OUTPUT_DESC SecondOutput()
{
    DXGI_OUTPUT_DESC desc = {};
    IDXGIFactory *factory = nullptr;
    IDXGIAdapter *adapter = nullptr;
    IDXGIOutput *output = nullptr;
    if (SUCCEEDED(CreateDXGIFactory(__uuidof(IDXGIFactory), reinterpret_cast<void **>(&factory)))
        && SUCCEEDED(factory->EnumAdapters(0, &adapter)) && SUCCEEDED(adapter->EnumOutputs(1, &output)))
        output->GetDesc(&desc);
    SafeRelease(output);
    SafeRelease(adapter);
    SafeRelease(factory);
    return desc;
}

// Shows the canvas units on a deputy set up by `configure` and saves what its window shows.
template<typename Configure>
bool ShowOnDeputy(LookSession &look, LookRenderWindow &canvas, const std::vector<Lumo::IHD3DAreaUnit *> &units,
                  const QString &work, const QString &name, Configure configure)
{
    LookDeputy deputy(work);
    const DXGI_OUTPUT_DESC desc = SecondOutput();
    if (!deputy.Init(nullptr, &desc) || FAILED(deputy.Start(nullptr, false, false))) {
        std::printf("the deputy did not start\n");
        return false;
    }
    configure(deputy);
    PixelRoute route{&deputy, {}, {}};
    for (Lumo::IHD3DAreaUnit *unit : units)
        unit->StartUpdateTextrueThread(&route, nullptr, RoutePixels, nullptr);
    deputy.InsertUnitItems(units, -1, true);
    QWidget *window = deputy.Window();
    if (!QTest::qWaitForWindowExposed(window))
        std::printf("the deputy's window was not exposed\n");
    const HWND handle = reinterpret_cast<HWND>(window->winId());
    const auto render = [&] {
        const qint64 now = Lumo::HD3DAreaBase::GetSysTimeNano();
        canvas.UpdateFrame(now, false);
        QCoreApplication::processEvents();
        deputy.UpdateFrame(now, false);
    };
    QImage shown;
    if (LookFrames::ShowUntil(handle, render, [&] { return route.AllUploaded(int(units.size())); }))
        shown = LookFrames::Steady(handle, render, [&] { return window->screen()->grabWindow(window->winId()).toImage(); });
    const bool saved = look.Save(shown, name);
    for (Lumo::IHD3DAreaUnit *unit : units)
        unit->ExitUpdateTextrueThread();
    deputy.HideOutputWindow();
    return saved;
}

} // namespace

int main(int argc, char *argv[])
{
    LookProgram look(argc, argv, LookProgram::PlainStyle);
    LookAreaFolder work(LUMO_ENGINE_FIXTURE_PLUGIN, LookAreaFolder::PluginOnly, true);
    if (!work.Ready())
        return 1;
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 1280, 720), true},
                               {"\\\\.\\DISPLAY2", kOutput, false}});
    // The canvas presents nowhere: only the deputy's window is looked at.
    LookRenderWindow canvas(reinterpret_cast<HWND>(0x600d), QSize(1920, 1080), work.Path());
    if (FAILED(canvas.Start())) {
        std::printf("the canvas did not start\n");
        return 1;
    }
    // Two areas on a 560 x 420 screen at the canvas origin; "2" overlaps the middle.
    const struct {
        const char *lmpr;
        DirectX::XMFLOAT4X4 corners;
    } areas[] = {{"one.lmpr", TurnedCorners(150, 130, 240, 135, -10)},
                 {"two.lmpr", TurnedCorners(300, 280, 240, 135, 20)}};
    std::vector<Lumo::IHD3DAreaUnit *> units;
    Lumo::HD3DWindows::UnitList listed;
    for (const auto &area : areas) {
        auto *unit = static_cast<Lumo::IHD3DAreaUnit *>(canvas.CreateUnitForResource(
            std::make_shared<Lumo::HSysConfigInfo>(), 10000 + int(units.size()), area.lmpr, 0));
        if (!unit) {
            std::printf("no unit for %s\n", area.lmpr);
            return 1;
        }
        DirectX::XMFLOAT4X4 corners = area.corners;
        unit->UpdateAreaSize(&corners, true, false);
        units.push_back(unit);
        listed.push_back(unit);
    }
    canvas.SetUnitItems(listed);

    // The whole screen, turned by 8 degrees on the canvas, mapped 1:1 by one pair of areas.
    Lumo::HD3DProject project;
    project.areas = {Region(-100, -100, 760, 620)};
    project.mappingAreas = {Region(-100, -100, 760, 620)};
    ShowOnDeputy(look, canvas, units, work.Path(), "deputy-turned-screen.png", [&](Lumo::HD3DDeputyWindows &deputy) {
        deputy.SetProject(&project);
        deputy.SetSimulativeScreen(TurnedCorners(280, 210, 560, 420, 8), false, false, 0, 0);
    });
    // Left and right halves of the screen as two sub-screens with a gap between them.
    ShowOnDeputy(look, canvas, units, work.Path(), "deputy-sub-screens.png", [&](Lumo::HD3DDeputyWindows &deputy) {
        deputy.InitSubScreens({SubScreen(0, 280, QRect(1, 5, 47, 90)), SubScreen(280, 280, QRect(52, 5, 47, 90))});
        deputy.SetSimulativeScreen(TurnedCorners(280, 210, 560, 420, 0), false, false, 0, 0);
    });
    canvas.SetUnitItems({});
    for (Lumo::IHD3DAreaUnit *unit : units)
        delete unit;
    return look.ExitCode();
}
