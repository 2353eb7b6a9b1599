/*
 * Prepares screen canvas tests, each with an application folder of its own named after the test.
 * Unlike the working folder, it is handed to the canvas explicitly, so a test must pass the
 * fixture's folder on. WriteBackground has to run before the canvas reads its picture.
 */
#include "ScreenCanvasFixtures.h"

#include "HLogger.h"
#include "TestEnvironment.h"

#include <D3D11TestHooks.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace ScreenCanvasFixtures {

TestScreenCanvas::TestScreenCanvas(const QString &applicationFolder, float scale, int width, int height)
    : HD3DScreenWindows(nullptr, scale, applicationFolder)
{
    this->width = width;
    this->height = height;
}

HWND TestScreenCanvas::TestWindowHandle()
{
    return reinterpret_cast<HWND>(0x5c2e);
}

DirectX::XMFLOAT4X4 Quad(float left, float top, float right, float bottom)
{
    // One row per corner, clockwise from the top left, as x, y, 0, 1: Quad(0, 0, 4, 3) has the
    // rows' points (0,0), (4,0), (4,3) and (0,3).
    return DirectX::XMFLOAT4X4(left, top, 0, 1, right, top, 0, 1, right, bottom, 0, 1, left, bottom, 0, 1);
}

void ScreenCanvasTest::SetUp()
{
    HLogger::Instance();
    D3D11Test::KeepPresentedFrames(TestScreenCanvas::TestWindowHandle());
    previous = QDir::currentPath();
    folder = TestEnvironment::TempRoot() + "/screen-canvas-"
        + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(QDir().mkpath(folder + "/Effects"));
    ASSERT_TRUE(QFile::copy(TestEnvironment::AppDir() + "/Effects/default.fx", folder + "/Effects/default.fx"));
    // The canvas reads its files from its application folder, not the working one.
    ASSERT_TRUE(QDir::setCurrent(TestEnvironment::TempRoot()));
}

void ScreenCanvasTest::TearDown()
{
    QDir::setCurrent(previous);
    D3D11Test::Reset();
}

void ScreenCanvasTest::WriteBackground(Qt::GlobalColor colour)
{
    // mkpath also succeeds when the folder exists, so a test may write the picture again.
    ASSERT_TRUE(QDir().mkpath(folder + "/Textures"));
    QImage picture(32, 18, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(folder + "/Textures/background.bmp"));
}

} // namespace ScreenCanvasFixtures
