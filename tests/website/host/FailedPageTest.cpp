// A website area whose page could not be loaded, with the real browser host:
// the page is shown once it can be.
#include "WebsiteFixtures.h"

#include "HD3DWebsiteAreaUnit.h"
#include "IPCHCef.h"
#include "LookCanvasWindow.h"
#include "TestEnvironment.h"
#include "resources/HWebsiteResourceFile.h"

#include <D3D11TestHooks.h>
#include <HWebsiteIPCHType.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

namespace {

HWND TestWindow()
{
    return reinterpret_cast<HWND>(0x5e6d);
}

// The names the host reports for its page; a failed page is named by its address.
struct ReportedNames {
    std::mutex mutex;
    QStringList names;

    static void Take(void *cookie, const Lumo::HWebsiteIPCHType *reply)
    {
        auto *reported = static_cast<ReportedNames *>(cookie);
        std::lock_guard<std::mutex> guard(reported->mutex);
        reported->names << reply->name;
    }
    bool Contains(const QString &name)
    {
        std::lock_guard<std::mutex> guard(mutex);
        return names.contains(name);
    }
};

} // namespace

TEST(FailedPageWithBrowserhost, ALocalPageWhoseFileWasAwayWhenItsAreaStartedIsShownOnceTheFileIsBack)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the browser host needs an X server";
    QTemporaryDir share;
    ASSERT_TRUE(share.isValid());
    const QString away = share.filePath("page.away");
    QFile file(away);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray page = "<html><head><title>Lobby</title></head><body style='margin:0;background:#204060'>"
                            "</body></html>";
    ASSERT_EQ(file.write(page), page.size());
    file.close();
    const QString url = QUrl::fromLocalFile(share.filePath("lobby.html")).toString();

    // The application folder holds ./Browserhost/Browserhost, where the link looks for the host.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(TestEnvironment::AppDir());
    D3D11Test::KeepPresentedFrames(TestWindow());
    LookCanvasWindow window{TestWindow(), QSize(320, 180), TestEnvironment::AppDir()};
    ASSERT_EQ(window.Start(), S_OK);
    const Lumo::HWebsiteResourceFile resource = SavedResource(url);
    auto unit = std::make_unique<Lumo::HD3DWebsiteAreaUnit>(7, QFile::encodeName(resource.fileDes).constData());
    ASSERT_TRUE(window.Adopt(*unit));
    DirectX::XMFLOAT4X4 corners(0, 0, 0, 1, 320, 0, 0, 1, 320, 180, 0, 1, 0, 180, 0, 1);
    unit->UpdateAreaSize(&corners, true, false);
    window.SetUnitItems({unit.get()});
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(unit->Link(), nullptr);
    ReportedNames reported;
    unit->Link()->SetResourceInfoCallback(&ReportedNames::Take, &reported);
    const auto shows = [&](const QColor &colour) {
        window.UpdateFrame(unit->GetSysTimeNano() + 1000000000LL, false);
        return D3D11Test::LastPresentedFrame(TestWindow()).pixelColor(160, 90) == colour;
    };

    // The host has failed on the missing file when it names its page by the address.
    EXPECT_TRUE(Eventually([&] {
        unit->Link()->RequestResourceInfo(200);
        return reported.Contains(url);
    }, 30000));
    EXPECT_TRUE(Eventually([&] { return shows(Qt::white); })) << "the error page stands in";

    ASSERT_TRUE(QFile::rename(away, share.filePath("lobby.html")));
    EXPECT_TRUE(Eventually([&] { return shows(QColor(0x20, 0x40, 0x60)); }, 30000));

    unit->Link()->SetResourceInfoCallback(nullptr, &reported);
    window.SetUnitItems({});
    unit->ExitUpdateTextrueThread();
    QDir::setCurrent(previous);
    D3D11Test::Reset();
}
