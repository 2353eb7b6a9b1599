// The website area with the real browser host: a page of a loopback server
// drawn live in a render window's area.
#include "WebsiteFixtures.h"

#include "FixtureWebServer.h"
#include "HD3DWebsiteAreaUnit.h"
#include "LookCanvasWindow.h"
#include "TestEnvironment.h"
#include "resources/HWebsiteResourceFile.h"

#include <D3D11TestHooks.h>
#include <HUpdateTextureHandle.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

HWND TestWindow()
{
    return reinterpret_cast<HWND>(0x5e6c);
}

} // namespace

TEST(WebsiteWithBrowserhost, ARenderWindowShowsTheLivePageInItsArea)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the browser host needs an X server";
    FixtureWebServer server;
    server.AddPage("/blue.html", "<html><body style='margin:0;background:#204060'></body></html>");
    // The application folder holds ./Browserhost/Browserhost, where the link looks for the host.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(TestEnvironment::AppDir());
    D3D11Test::KeepPresentedFrames(TestWindow());
    LookCanvasWindow window{TestWindow(), QSize(320, 180), TestEnvironment::AppDir()};
    ASSERT_EQ(window.Start(), S_OK);
    const Lumo::HWebsiteResourceFile resource = SavedResource(server.Url("/blue.html"));
    auto unit = std::make_unique<Lumo::HD3DWebsiteAreaUnit>(7, QFile::encodeName(resource.fileDes).constData());
    ASSERT_TRUE(window.Adopt(*unit));
    DirectX::XMFLOAT4X4 corners(0, 0, 0, 1, 320, 0, 0, 1, 320, 180, 0, 1, 0, 180, 0, 1);
    unit->UpdateAreaSize(&corners, true, false);
    window.SetUnitItems({unit.get()});
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);

    EXPECT_TRUE(Eventually([&] { return unit->GetSharedTextureHandleds()->handles[0] != nullptr; }, 30000));
    EXPECT_TRUE(Eventually([&] {
        window.UpdateFrame(unit->GetSysTimeNano() + 1000000000LL, false);
        return D3D11Test::LastPresentedFrame(TestWindow()).pixelColor(160, 90) == QColor(0x20, 0x40, 0x60);
    }, 20000));

    window.SetUnitItems({});
    unit->ExitUpdateTextrueThread();
    QDir::setCurrent(previous);
    D3D11Test::Reset();
}
