/*
 * Sets up render window tests: a fresh folder with the shader source becomes the working folder,
 * and the window built afterwards takes it as its application folder. TearDown restores the old
 * working folder and resets the device hooks.
 */
#include "RenderWindowFixtures.h"

#include "HLogger.h"
#include "TestEnvironment.h"

#include <D3D11TestHooks.h>

#include <QDate>
#include <QDir>
#include <QFile>

namespace RenderWindowFixtures {

HWND TestWindowHandle()
{
    return reinterpret_cast<HWND>(0x5157);
}

QString EngineLog()
{
    HLogger::Instance()->flush();
    const QString base = QString::fromStdString(HLogger::GeneralLogPath());
    const int dot = base.lastIndexOf('.');
    // The date goes in before the last dot: engine.log becomes engine_, the date and then .log.
    QFile file(base.left(dot) + "_" + QDate::currentDate().toString("yyyy-MM-dd") + base.mid(dot));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TestRenderWindow::TestRenderWindow(float scale, int width, int height)
    : HD3DWindows(nullptr, scale, QDir::currentPath())
{
    // The parameters hide the members of the same name, so this-> is needed.
    this->width = width;
    this->height = height;
    nativeWindow = TestWindowHandle();
}

void RenderWindowTest::SetUp()
{
    HLogger::Instance();
    D3D11Test::KeepPresentedFrames(TestWindowHandle());
    // Saved before setCurrent below, because TearDown returns to it.
    previous = QDir::currentPath();
    folder = TestEnvironment::TempRoot() + "/window-"
        + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(QDir().mkpath(folder + "/Effects"));
    ASSERT_TRUE(QFile::copy(TestEnvironment::AppDir() + "/Effects/default.fx", folder + "/Effects/default.fx"));
    ASSERT_TRUE(QDir::setCurrent(folder));
}

void RenderWindowTest::TearDown()
{
    QDir::setCurrent(previous);
    D3D11Test::Reset();
}

} // namespace RenderWindowFixtures
