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
#include <LookPicture.h>
#include <LookSession.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <wrl/client.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

const QRect kOutput(660, 140, 560, 420);
constexpr float kMargin = 300.0f;

class LookCanvas : public Lumo::HD3DWindows
{
public:
    explicit LookCanvas(const QString &work)
        : HD3DWindows(nullptr, 1.0f, work)
    {
        nativeWindow = reinterpret_cast<HWND>(0x600d);
        width = 1920;
        height = 1080;
    }
    HRESULT Start() { return InitDevice(nullptr, false); }
};

class LookDeputy : public Lumo::HD3DDeputyWindows
{
public:
    LookDeputy(const QString &work)
        : HD3DDeputyWindows(nullptr, 2, work)
    {
    }
    QWidget *Window() const { return reinterpret_cast<QWidget *>(outputWindow); }
};

QImage Picture(const QColor &from, const QColor &to, const QString &label)
{
    QImage picture = DiagonalGradient(QSize(320, 180), from, to);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawRect(picture.rect().adjusted(3, 3, -3, -3));
    painter.setFont(QFont("DejaVu Sans", 72, QFont::Bold));
    painter.drawText(picture.rect(), Qt::AlignCenter, label);
    return picture;
}

// A w x h rectangle centred on (cx, cy) of the canvas (margin added), turned by degrees.
DirectX::XMFLOAT4X4 TurnedCorners(float cx, float cy, float w, float h, float degrees)
{
    const float radians = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const float offsets[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    DirectX::XMFLOAT4X4 corners;
    for (int i = 0; i < 4; ++i) {
        corners.m[i][0] = kMargin + cx + offsets[i][0] * c - offsets[i][1] * s;
        corners.m[i][1] = kMargin + cy + offsets[i][0] * s + offsets[i][1] * c;
        corners.m[i][2] = 0.0f;
        corners.m[i][3] = 1.0f;
    }
    return corners;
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

bool PrepareFolder(const QString &work)
{
    QDir().mkpath(work + "/Effects");
    QDir().mkpath(work + "/plugins");
    bool ready = QFile::copy(LookSession::AppDir() + "/Effects/default.fx", work + "/Effects/default.fx")
        && QFile::copy(LUMO_ENGINE_FIXTURE_PLUGIN, work + "/plugins/libEngineFixtureImage.so")
        && Picture(QColor(200, 40, 40), QColor(240, 180, 40), "1").save(work + "/one.png")
        && Picture(QColor(30, 60, 200), QColor(40, 200, 160), "2").save(work + "/two.png");
    for (const char *name : {"one", "two"}) {
        QFile lmpr(work + "/" + name + ".lmpr");
        ready = ready && lmpr.open(QIODevice::WriteOnly)
            && lmpr.write(R"({"pluginPath":"libEngineFixtureImage.so"})") > 0;
    }
    return ready && QDir::setCurrent(work);
}

void Settle(int milliseconds)
{
    for (int i = 0; i < milliseconds / 20; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

void RoutePixels(void *user, int id, int format, int width, int height, void **planes, int *pitches, int pageWidth,
                 int pageHeight)
{
    static_cast<Lumo::HD3DDeputyWindows *>(user)->CreateTextureAndUpdateData(id, format, width, height, planes,
                                                                            pitches, pageWidth, pageHeight);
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
bool ShowOnDeputy(LookSession &look, LookCanvas &canvas, const std::vector<Lumo::IHD3DAreaUnit *> &units,
                  const QString &work, const QString &name, Configure configure)
{
    LookDeputy deputy(work);
    const DXGI_OUTPUT_DESC desc = SecondOutput();
    if (!deputy.Init(nullptr, &desc) || FAILED(deputy.Start(nullptr, false, false))) {
        std::printf("the deputy did not start\n");
        return false;
    }
    configure(deputy);
    for (Lumo::IHD3DAreaUnit *unit : units)
        unit->StartUpdateTextrueThread(&deputy, nullptr, RoutePixels, nullptr);
    deputy.InsertUnitItems(units, -1, true);
    Settle(200);
    for (int frame = 0; frame < 10; ++frame) {
        const qint64 now = Lumo::HD3DAreaBase::GetSysTimeNano();
        canvas.UpdateFrame(now, false);
        QCoreApplication::processEvents();
        deputy.UpdateFrame(now, false);
        Settle(40);
    }
    const bool saved = look.Save(deputy.Window()->screen()->grabWindow(deputy.Window()->winId()).toImage(), name);
    for (Lumo::IHD3DAreaUnit *unit : units)
        unit->ExitUpdateTextrueThread();
    deputy.HideOutputWindow();
    return saved;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    LookSession look(argc, argv);
    QTemporaryDir work;
    if (!work.isValid() || !PrepareFolder(work.path())) {
        std::printf("could not prepare the working folder\n");
        return 1;
    }
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 1280, 720), true},
                               {"\\\\.\\DISPLAY2", kOutput, false}});
    LookCanvas canvas(work.path());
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
        auto *unit = static_cast<Lumo::IHD3DAreaUnit *>(canvas.CreateAreaUnit(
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
    ShowOnDeputy(look, canvas, units, work.path(), "deputy-turned-screen.png", [&](Lumo::HD3DDeputyWindows &deputy) {
        deputy.SetProject(&project);
        deputy.SetSimulativeScreen(TurnedCorners(280, 210, 560, 420, 8), false, false, 0, 0);
    });
    // Left and right halves of the screen as two sub-screens with a gap between them.
    ShowOnDeputy(look, canvas, units, work.path(), "deputy-sub-screens.png", [&](Lumo::HD3DDeputyWindows &deputy) {
        deputy.InitSubScreens({SubScreen(0, 280, QRect(1, 5, 47, 90)), SubScreen(280, 280, QRect(52, 5, 47, 90))});
        deputy.SetSimulativeScreen(TurnedCorners(280, 210, 560, 420, 0), false, false, 0, 0);
    });
    canvas.SetUnitItems({});
    for (Lumo::IHD3DAreaUnit *unit : units)
        delete unit;
    return look.ExitCode();
}
