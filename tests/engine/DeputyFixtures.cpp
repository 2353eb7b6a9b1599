/*
 * Builds the scenes that deputy output tests share: rectangles as corner matrices, canvas units
 * made through the fixture plug-in, mirrors filled with one colour, and started outputs whose
 * frames can be read back. Pixels reach a deputy in two ways: from the texture threads of canvas
 * units through a routing callback, or straight from a small picture in memory. Outputs go through
 * Init before Start, and units must be added before they are routed, since routing walks the list
 * as it stands at that moment.
 */
#include "DeputyFixtures.h"

#include "HSysConfigInfo.h"
#include "area/HD3DDeputyAreaUnit.h"
#include "area/IHD3DAreaUnit.h"

#include <QFile>

#include <wrl/client.h>

#include <gtest/gtest.h>

using Microsoft::WRL::ComPtr;

namespace DeputyFixtures {

const QRect kSecondOutput(1920, 0, 320, 240);

Lumo::HSimulativeArea Region(int x, int y, int width, int height)
{
    Lumo::HSimulativeArea area;
    // The corners want right and bottom edges, so the size is added to the origin: Region(1920, 0,
    // 320, 240) spans x 1920 to 2240.
    area.vertex.matrix = Corners(float(x), float(y), float(x + width), float(y + height));
    area.x = x;
    area.y = y;
    area.width = width;
    area.height = height;
    return area;
}

DirectX::XMFLOAT4X4 Corners(float left, float top, float right, float bottom)
{
    // One corner to a row as x, y, z, w, going top left, top right, bottom right, bottom left; row
    // 2 therefore holds the right and bottom edges.
    return {left, top, 0, 1, right, top, 0, 1, right, bottom, 0, 1, left, bottom, 0, 1};
}

MappedOutput::MappedOutput()
{
    project.areas = {Region(0, 0, 320, 240)};
    project.mappingAreas = {Region(0, 0, 320, 240)};
    // The deputy gets a pointer to the project beside it. The project is declared first, so it is
    // destroyed after the deputy.
    deputy.SetProject(&project);
}

bool IsColor(const QImage &frame, int x, int y, const QColor &want, int tolerance)
{
    const QColor got = frame.pixelColor(x, y);
    return std::abs(got.red() - want.red()) <= tolerance && std::abs(got.green() - want.green()) <= tolerance
        && std::abs(got.blue() - want.blue()) <= tolerance;
}

namespace {

void RoutePixels(void *user, int id, int format, int width, int height, void **planes, int *pitches, int pageWidth,
                 int pageHeight)
{
    // The cast needs the very pointer type that went in as user data, which the parameter type of
    // RouteTo ensures.
    static_cast<Lumo::HD3DDeputyWindows *>(user)->CreateTextureAndUpdateData(id, format, width, height, planes,
                                                                            pitches, pageWidth, pageHeight);
}

} // namespace

CanvasUnits::CanvasUnits()
    : window(1.0f, 64, 48)
{
    QDir().mkpath("plugins");
    QFile::copy(LUMO_ENGINE_FIXTURE_PLUGIN, "plugins/libEngineFixtureImage.so");
    EXPECT_EQ(window.InitDevice(nullptr, false), S_OK);
}

CanvasUnits::~CanvasUnits()
{
    // The canvas lets go of its units before they are deleted, and each unit's texture thread is
    // told to exit before its object goes.
    window.SetUnitItems({});
    for (Lumo::IHD3DAreaUnit *unit : units) {
        unit->ExitUpdateTextrueThread();
        delete unit;
    }
}

Lumo::IHD3DAreaUnit *CanvasUnits::Add(int id, const QColor &color, const QRectF &canvasRect, int relateId)
{
    const QString name = QString("unit%1").arg(id);
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(color);
    QFile lmpr(name + ".lmpr");
    if (!picture.save(name + ".png") || !lmpr.open(QIODevice::WriteOnly)
        || lmpr.write(R"({"pluginPath":"libEngineFixtureImage.so"})") <= 0)
        return nullptr;
    // Closing flushes the text to disk, so that the unit made next can read the whole file.
    lmpr.close();
    auto *unit = static_cast<Lumo::IHD3DAreaUnit *>(
        window.CreateUnitForResource(std::make_shared<Lumo::HSysConfigInfo>(), id, name + ".lmpr", 0));
    if (!unit)
        return nullptr;
    DirectX::XMFLOAT4X4 corners = Corners(float(canvasRect.left()), float(canvasRect.top()),
                                          float(canvasRect.right()), float(canvasRect.bottom()));
    unit->UpdateAreaSize(&corners, true, false);
    unit->SetRelateId(relateId);
    // From here the destructor deletes the unit; a caller must not.
    units.push_back(unit);
    return unit;
}

// As in the engine, a related unit runs no texture thread: it shows its
// source's textures, and pixels of its own would replace them on its mirror.
void CanvasUnits::RouteTo(Lumo::HD3DDeputyWindows *deputy)
{
    for (Lumo::IHD3DAreaUnit *unit : units) {
        if (unit->GetRelateId() < 1)
            unit->StartUpdateTextrueThread(deputy, nullptr, RoutePixels, nullptr);
    }
}

void DeputyTest::SetUp()
{
    RenderWindowTest::SetUp();
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 1920, 1080), true},
                               {"\\\\.\\DISPLAY2", kSecondOutput, false}});
}

DXGI_OUTPUT_DESC DeputyTest::OutputDesc(int index)
{
    // Zeroed first: when a step of the chain fails, the later ones are skipped and the caller gets
    // an empty description.
    DXGI_OUTPUT_DESC desc = {};
    ComPtr<IDXGIFactory> factory;
    ComPtr<IDXGIAdapter> adapter;
    ComPtr<IDXGIOutput> output;
    if (SUCCEEDED(CreateDXGIFactory(__uuidof(IDXGIFactory), reinterpret_cast<void **>(factory.GetAddressOf())))
        && SUCCEEDED(factory->EnumAdapters(0, adapter.GetAddressOf()))
        && SUCCEEDED(adapter->EnumOutputs(UINT(index), output.GetAddressOf())))
        output->GetDesc(&desc);
    return desc;
}

void DeputyTest::StartOn(Lumo::HD3DDeputyWindows &deputy, const DXGI_OUTPUT_DESC &desc)
{
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(deputy.Init(nullptr, &desc));
    ASSERT_EQ(deputy.Start(nullptr, false, false), S_OK);
}

void DeputyTest::StartMapped(MappedOutput &output)
{
    Start(output.deputy);
    // The corners span 620 - 300 = 320 by 540 - 300 = 240, the size of the output, so nothing is
    // scaled.
    output.deputy.SetSimulativeScreen(Corners(300, 300, 620, 540), false, false, 0, 0);
}

Lumo::HD3DDeputyWindows::Mirror DeputyTest::SolidMirror(Lumo::HD3DDeputyWindows &deputy, int id,
                                                        const QColor &color, const QRectF &canvasRect)
{
    const Lumo::HD3DDeputyWindows::Mirror mirror = deputy.CreateDeputyAreaUnit(id, 0);
    if (!mirror)
        return mirror;
    Lumo::CBItemFrame block;
    // Format and size here must match the texture size and the picture handed over below, all 4 x
    // 4.
    block.textureFormat = Lumo::TextureArgb32;
    block.textureWidth = block.textureHeight = 4;
    mirror->SyncCBItemFrame(&block);
    mirror->SetAreaTexSize(SIZE{4, 4});
    DirectX::XMFLOAT4X4 corners = Corners(float(canvasRect.left()), float(canvasRect.top()),
                                          float(canvasRect.right()), float(canvasRect.bottom()));
    mirror->UpdateAreaSize(&corners);
    mirror->Visible(true);
    deputy.AddUnits({mirror}, -1, true);
    QImage pixels(4, 4, QImage::Format_ARGB32);
    pixels.fill(color);
    // The plane points into the local picture, so it is valid only until this function returns.
    void *planes[1] = {pixels.bits()};
    int pitches[1] = {pixels.bytesPerLine()};
    deputy.CreateTextureAndUpdateData(id, Lumo::TextureArgb32, 4, 4, planes, pitches, 0, 0);
    return mirror;
}

QImage DeputyTest::Frame(HWND window)
{
    return D3D11Test::LastPresentedFrame(window);
}

} // namespace DeputyFixtures
