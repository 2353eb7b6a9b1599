// The website kind in a playout window with the fake browser host: the resource
// library's edit of a web page, as the engine runs it, once plans have switched.
#include "WebsiteFixtures.h"

#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "LookPlayoutWindow.h"
#include "resources/HWebsiteResourceFile.h"

#include <D3D11TestHooks.h>
#include <HBaseIPCType.h>
#include <HD3DProgram.h>
#include <HProgramLoad.h>
#include <HResourceEdit.h>
#include <area/IHD3DAreaUnitBase.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PlayoutWebsiteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 640, 360), true}});
        // The canvas loads the built plug-in from the application folder, as the engine's does.
        ASSERT_TRUE(QDir(host.Path()).mkpath("plugins"));
        ASSERT_TRUE(QFile::copy(LUMO_PAGEMOD, host.Path() + "/plugins/" + QFileInfo(LUMO_PAGEMOD).fileName()));
        playout = std::make_unique<LookPlayoutWindow>(host.Path());
        ASSERT_NE(playout->Controller().GetMainCanvas(), nullptr);
    }
    void TearDown() override
    {
        playout.reset();
        D3D11Test::Reset();
    }

    // A plan of one area that shows the resource file.
    QString WritePlan(const QString &name, const QString &resource)
    {
        Lumo::HArea area;
        area.lmprFile = resource;
        area.scaleVertices = false;
        area.vertex.matrix = DirectX::XMFLOAT4X4(10, 10, 0, 1, 330, 10, 0, 1, 330, 190, 0, 1, 10, 190, 0, 1);
        Lumo::HD3DProgram plan;
        plan.SetAreas({area});
        const QString path = host.Path() + "/" + name + ".lmp";
        EXPECT_TRUE(plan.Save(path));
        return path;
    }
    // The main program's switch to the plan.
    void Play(const QString &plan)
    {
        const QString name = QFileInfo(plan).completeBaseName();
        Lumo::HProgramLoad load(name, name, plan);
        playout->Window().GeneralCommand(&load);
    }
    // The page width the area that makes the page's picture holds for it; 0 without one.
    int ShownWidth(const QString &resourceId)
    {
        for (Lumo::IHD3DAreaUnitBase *unit : playout->Controller().GetMainCanvas()->GetUnitItems()) {
            if (unit->ResourceId() == resourceId && unit->GetRelateId() == 0 && unit->getIHResourceFile())
                return static_cast<Lumo::HWebsiteResourceFile *>(unit->getIHResourceFile())->data.resolutionWidth;
        }
        return 0;
    }
    // The operator renames the resource in the library, which writes its file.
    static void RenameInTheLibrary(const QString &file, const QString &name)
    {
        Lumo::HWebsiteResourceFile library;
        ASSERT_TRUE(library.Load(file));
        library.name = name;
        ASSERT_TRUE(library.Save(file));
    }

    FakeHostFolder host;
    std::unique_ptr<LookPlayoutWindow> playout;
};

} // namespace

// A plan that shows the page again, the same plan played again or another, makes
// its area a linked copy of the area shown before, which stays for it with its
// host. The library's edit is that area's edit on that host, as before any
// switch: no host of its own, and the library's name stays.
TEST_F(PlayoutWebsiteTest, AfterASwitchToAPlanShowingThePageItsEditIsTheShownAreasOnItsHost)
{
    // The host reports the page's title as the area starts, and again as each edit is confirmed.
    host.WriteScript({"resource Page_title https://lobby.example/ 900 600 9", "wait 4",
                      "resource Page_title https://lobby.example/ 1024 768 9", "ok", "wait 4 2",
                      "resource Page_title https://lobby.example/ 1280 720 9", "ok"});
    const Lumo::HWebsiteResourceFile page = SavedResource("https://lobby.example/");
    const QString planA = WritePlan("a", page.fileDes);
    const QString planB = WritePlan("b", page.fileDes);
    Play(planA);
    ASSERT_TRUE(Eventually([&] { return ShownWidth(page.id) == 900; })) << "the area's host reported";

    const struct
    {
        const char *name;
        QString next;
        int confirmedWidth;
    } cases[] = {
        {"the plan played again", planA, 1024},
        {"then a switch to another plan showing it", planB, 1280},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.next);
        ASSERT_NO_FATAL_FAILURE(RenameInTheLibrary(page.fileDes, "Renamed in the library"));

        Lumo::HResourceEdit edit(page.id, page.fileDes);
        EXPECT_EQ(playout->Window().GeneralCommand(&edit), -1) << "the area's edit ran";
        Lumo::HWebsiteResourceFile onDisk;
        ASSERT_TRUE(onDisk.Load(page.fileDes));
        EXPECT_EQ(onDisk.data.resolutionWidth, c.confirmedWidth) << "the confirmed edit is in the file";
        EXPECT_EQ(onDisk.name.toStdString(), "Renamed in the library");
        EXPECT_EQ(onDisk.data.webSiteUrlStr, "https://lobby.example/");
        EXPECT_EQ(host.Starts().size(), 1) << "the edit used the area's host";
    }
}

// A plan that comes on again, the same or another showing the page, keeps the
// area and its host: the host is asked to load a page that failed again, as a
// new host would.
TEST_F(PlayoutWebsiteTest, APlanThatComesOnAgainAsksTheKeptHostToLoadAFailedPageAgain)
{
    host.WriteScript({"resource Page_title https://lobby.example/ 900 600 9"});
    const Lumo::HWebsiteResourceFile page = SavedResource("https://lobby.example/");
    const QString planA = WritePlan("a", page.fileDes);
    const QString planB = WritePlan("b", page.fileDes);
    Play(planA);
    ASSERT_TRUE(Eventually([&] { return ShownWidth(page.id) == 900; })) << "the area's host reported";

    const QString plans[] = {planA, planB};
    int comingsOn = 0;
    for (const QString &plan : plans) {
        SCOPED_TRACE(plan.toStdString());
        Play(plan);
        ++comingsOn;
        EXPECT_TRUE(Eventually([&] { return host.CountReceived(Lumo::HBaseIPCType::WebLoadAgain) == comingsOn; }));
        EXPECT_EQ(host.Starts().size(), 1) << "the area kept its host";
    }
}
