/*
 * Supplies the canvas tests with shapes to compare and with a folder tree of their own. SetUp
 * builds an application folder with the effect file and moves the process into a separate empty
 * folder, so files are found only through the folder given to the canvas. The plug-in helpers then
 * fill that application folder, and WriteFixtureResource puts resources beside it. TearDown moves
 * the process back.
 */
#include "MainCanvasFixtures.h"

#include "HLogger.h"
#include "RenderWindowFixtures.h"
#include "TestEnvironment.h"

#include <D3D11TestHooks.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cwchar>

namespace MainCanvasFixtures {

DXGI_OUTPUT_DESC Output(int left, int top, int width, int height)
{
    DXGI_OUTPUT_DESC desc = {};
    std::wcscpy(desc.DeviceName, L"\\\\.\\DISPLAY1");
    // The right and bottom edges are sums: an output of 640 by 360 at (100, 50) ends at (740,
    // 410).
    desc.DesktopCoordinates = RECT{left, top, left + width, top + height};
    desc.AttachedToDesktop = TRUE;
    return desc;
}

DirectX::XMFLOAT4X4 Quad(float left, float top, float right, float bottom)
{
    return DirectX::XMFLOAT4X4(left, top, 0, 0, right, top, 0, 0, right, bottom, 0, 0, left, bottom, 0, 0);
}

// Uses the same corner order as Rectangle(), so the two results can be compared directly.
std::vector<std::pair<float, float>> Corners(const Lumo::IHD3DAreaUnitBase &unit)
{
    const DirectX::XMFLOAT4X4 vertex = unit.GetVertex();
    std::vector<std::pair<float, float>> corners;
    for (int row = 0; row < 4; ++row)
        corners.emplace_back(vertex.m[row][0], vertex.m[row][1]);
    return corners;
}

std::vector<std::pair<float, float>> Rectangle(float left, float top, float right, float bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

std::vector<int> UnitIds(Lumo::HD3DWindows &canvas)
{
    std::vector<int> ids;
    for (Lumo::IHD3DAreaUnitBase *unit : canvas.GetUnitItems())
        ids.push_back(unit->GetId());
    return ids;
}

void MainCanvasTest::SetUp()
{
    HLogger::Instance();
    D3D11Test::KeepPresentedFrames(RenderWindowFixtures::TestWindowHandle());
    // The test's name keeps the trees of different tests apart.
    root = TestEnvironment::TempRoot() + "/canvas-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    appFolder = root + "/app";
    ASSERT_TRUE(QDir().mkpath(appFolder + "/Effects"));
    ASSERT_TRUE(QDir().mkpath(appFolder + "/plugins"));
    ASSERT_TRUE(QDir().mkpath(root + "/elsewhere"));
    // QFile::copy never overwrites, so this fails if the file is left over from an earlier run in
    // the same root.
    ASSERT_TRUE(QFile::copy(TestEnvironment::AppDir() + "/Effects/default.fx", appFolder + "/Effects/default.fx"));
    previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root + "/elsewhere"));
}

void MainCanvasTest::TearDown()
{
    // The working folder belongs to the whole process, so later tests would otherwise inherit this
    // one.
    QDir::setCurrent(previous);
    D3D11Test::Reset();
}

HRESULT MainCanvasTest::Init(Lumo::HD3DMainWindows &canvas, int width, int height)
{
    // The output does not start at the origin, so desktop and canvas coordinates differ.
    const DXGI_OUTPUT_DESC output = Output(100, 50, width, height);
    return canvas.Init(RenderWindowFixtures::TestWindowHandle(), nullptr, &output, false);
}

void MainCanvasTest::InstallFixturePlugin()
{
    // The copy gets a fixed name, whatever the built file is called, because resources refer to it
    // by that name by default.
    ASSERT_TRUE(QFile::copy(LUMO_ENGINE_FIXTURE_PLUGIN, appFolder + "/plugins/libEngineFixtureImage.so"));
}

void MainCanvasTest::InstallPlugin(const QString &built)
{
    ASSERT_TRUE(QFile::copy(built, appFolder + "/plugins/" + QFileInfo(built).fileName()));
}

QString MainCanvasTest::WriteFixtureResource(const QString &name, QSize size, Qt::GlobalColor colour,
                                             const QString &pluginPath)
{
    const QString lmpr = root + "/" + name + ".lmpr";
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    // The ASSERT macros return without a value and so cannot be used in a function that returns a
    // string.
    EXPECT_TRUE(picture.save(root + "/" + name + ".png"));
    QFile file(lmpr);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The path goes into the JSON text unescaped, so it must not contain quotes or backslashes.
    // The picture is not mentioned; it only shares the base name of the resource.
    file.write(QString(R"({"pluginPath":"%1","pluginType":"fixtureImage",)"
                       R"("data":{"resolutionWidth":%2,"resolutionHeight":%3}})")
                   .arg(pluginPath)
                   .arg(size.width())
                   .arg(size.height())
                   .toUtf8());
    return lmpr;
}

} // namespace MainCanvasFixtures
