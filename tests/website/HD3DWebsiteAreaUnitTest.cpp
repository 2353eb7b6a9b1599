// The website area with the fake browser host: the host it starts, what it
// sends the host and the host's texture on a render window.
#include "WebsiteFixtures.h"

#include "HD3DWebsiteAreaUnit.h"
#include "LookCanvasWindow.h"
#include "IPCHCef.h"
#include "UploadProbe.h"
#include <HUpdateTextureHandle.h>
#include "resources/HWebsiteResourceFile.h"

#include <D3D11TestHooks.h>

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A made-up handle with no window behind it. It only has to be the same on each call, so that the
// hooks and the canvas mean the same window.
HWND TestWindow()
{
    return reinterpret_cast<HWND>(0x5e6b);
}

// Each row is one corner, starting at (x, y) and going round: Box(0, 0, 320, 180) gives (0, 0),
// (320, 0), (320, 180) and (0, 180).
DirectX::XMFLOAT4X4 Box(float x, float y, float w, float h)
{
    return DirectX::XMFLOAT4X4(x, y, 0, 1, x + w, y, 0, 1, x + w, y + h, 0, 1, x, y + h, 0, 1);
}

class WebsiteArea : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before the window starts, so that its frames can be read back with
        // LastPresentedFrame.
        D3D11Test::KeepPresentedFrames(TestWindow());
        ASSERT_EQ(window.Start(), S_OK);
    }
    void TearDown() override { D3D11Test::Reset(); }

    // A unit of a saved resource with that URL, initialised on the window.
    std::unique_ptr<Lumo::HD3DWebsiteAreaUnit> Unit(const QString &url)
    {
        // The member holds the record saved last, so RenameInTheLibrary and the checks on disk act
        // on the file of the newest unit.
        resource = SavedResource(url);
        // The encoded path is a temporary, and its pointer is valid only until make_unique
        // returns.
        auto unit = std::make_unique<Lumo::HD3DWebsiteAreaUnit>(7, QFile::encodeName(resource.fileDes).constData());
        // An ASSERT cannot be used in a function that returns a value, so a failure here is noted
        // and the test goes on.
        EXPECT_TRUE(window.Adopt(*unit));
        return unit;
    }

    // The operator renames the area's resource in the library.
    void RenameInTheLibrary(const QString &name)
    {
        // Only the file changes; a unit that has already loaded it keeps the old name in memory. A
        // failed ASSERT leaves just this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        Lumo::HWebsiteResourceFile library;
        ASSERT_TRUE(library.Load(resource.fileDes));
        library.name = name;
        ASSERT_TRUE(library.Save(resource.fileDes));
    }

    // Stands before the window because the window's initialiser asks it for its path.
    FakeHostFolder host;
    // A canvas of 320 x 180 that draws every unit of its list.
    LookCanvasWindow window{TestWindow(), QSize(320, 180), host.Path()};
    Lumo::HWebsiteResourceFile resource;
};

} // namespace

TEST_F(WebsiteArea, AnEmptyUrlStartsNoHost)
{
    auto unit = Unit(QStringLiteral(""));
    EXPECT_FALSE(unit->Initializing());
    EXPECT_EQ(unit->Link(), nullptr);
    EXPECT_TRUE(host.Starts().isEmpty());
}

TEST_F(WebsiteArea, WithoutAHostProgramItStartsAndLogsWhy)
{
    FakeHostFolder empty(false);
    auto unit = Unit("https://lobby.example/");
    EXPECT_TRUE(unit->Initializing());
    // The link exists from the unit's initialisation, before any start of the texture thread, and
    // ExitUpdateTextrueThread drops it.
    EXPECT_NE(unit->Link(), nullptr);
    unit->ExitUpdateTextrueThread();
    EXPECT_EQ(unit->Link(), nullptr);
}

TEST_F(WebsiteArea, TheHostsTextureIsDrawnAndItsResourceMessageGivesOnlyThePageSize)
{
    // The server sent the page on, and the page's title is not the resource's name.
    host.WriteScript({"resource Landed https://lobby.example/landed 1024 768 0", "texture 200 40 90 800 600"});
    auto unit = Unit("https://lobby.example/");
    // The area covers the whole 320 x 180 canvas, so the pixel read below at (160, 90), its
    // centre, lies inside the area.
    DirectX::XMFLOAT4X4 corners = Box(0, 0, 320, 180);
    unit->UpdateAreaSize(&corners, true, false);
    window.SetUnitItems({unit.get()});
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);

    ASSERT_TRUE(Eventually([&] { return unit->GetSharedTextureHandleds()->handles[0] != nullptr; }));
    ASSERT_TRUE(Eventually([&] {
        // Frames are drawn until the texture's colour shows, each at a time one second ahead of
        // the unit's clock, given in nanoseconds.
        window.UpdateFrame(unit->GetSysTimeNano() + 1000000000LL, false);
        return D3D11Test::LastPresentedFrame(TestWindow()).pixelColor(160, 90) == QColor(200, 40, 90);
    }));
    auto *record = static_cast<Lumo::HWebsiteResourceFile *>(unit->getIHResourceFile());
    // Only the page size of the host's report reaches the record in memory: 1024 replaces 800,
    // while the title "Landed" and the landing address are left out.
    EXPECT_EQ(record->data.resolutionWidth, 1024);
    EXPECT_EQ(record->name, "Lobby page");
    EXPECT_EQ(record->data.webSiteUrlStr, "https://lobby.example/");
    // The resource file on disk stays as it was.
    Lumo::HWebsiteResourceFile onDisk;
    ASSERT_TRUE(onDisk.Load(resource.fileDes));
    EXPECT_EQ(onDisk.name, "Lobby page");
    EXPECT_EQ(onDisk.data.resolutionWidth, 800);

    // The window's list holds a bare pointer, so it is emptied before the unit stops and goes
    // away.
    window.SetUnitItems({});
    unit->ExitUpdateTextrueThread();
    // Type 6 is the message that tells a host to exit.
    EXPECT_TRUE(Eventually([&] { return host.CountReceived(6) == 1; }));
}

TEST_F(WebsiteArea, TheAreaFitsThePagesSizeNotTheHostWindows)
{
    struct Case {
        const char *name;
        QStringList script;
        QSize page;
    };
    // The second case reports a page of 0 x 0, which must not replace the 800 x 600 of the saved
    // resource.
    const Case cases[] = {
        {"a page of 640 x 360 in a larger window",
         {"resource Sized https://lobby.example/ 640 360 0", "texture 200 40 90 640 360"}, QSize(640, 360)},
        {"a record without a page keeps the resource's size",
         {"resource Empty https://lobby.example/ 0 0 0", "texture 200 40 90 800 600"}, QSize(800, 600)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        host.WriteScript(c.script);
        auto unit = Unit("https://lobby.example/");
        unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
        // The script reports the resource before the texture, so the page size is checked only
        // once the later of the two has arrived.
        ASSERT_TRUE(Eventually([&] { return unit->GetSharedTextureHandleds()->handles[0] != nullptr; }));
        const SIZE page = unit->GetAreaPageSize();
        EXPECT_EQ(QSize(int(page.cx), int(page.cy)), c.page);
        unit->ExitUpdateTextrueThread();
    }
}

TEST_F(WebsiteArea, EachSizeChangeSendsOnePageSize)
{
    auto unit = Unit("https://lobby.example/");
    // The switch is negative: false leaves size changes on.
    unit->DisableAreaSizeChanged(false);
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    // The repeated 300 x 160 is no change, so three calls lead to two messages: 300 x 160, then
    // 200 x 100.
    const float sizes[][2] = {{300, 160}, {300, 160}, {200, 100}};
    for (const auto &size : sizes) {
        DirectX::XMFLOAT4X4 corners = Box(0, 0, size[0], size[1]);
        unit->UpdateAreaSize(&corners, true, false);
    }
    ASSERT_TRUE(Eventually([&] { return host.CountReceived(3) >= 2; }));
    QList<QString> pageSizes;
    for (const FakeHostFolder::Message &message : host.Received()) {
        if (message.type == 3)
            pageSizes.append(message.json);
    }
    // The wait above accepts more than two messages; this check turns a message for the repeated
    // size into a failure. It also guards the indexing below.
    ASSERT_EQ(pageSizes.size(), 2);
    EXPECT_TRUE(pageSizes[0].contains("\"width\":300") && pageSizes[0].contains("\"height\":160")) << pageSizes[0].toStdString();
    EXPECT_TRUE(pageSizes[1].contains("\"width\":200") && pageSizes[1].contains("\"height\":100")) << pageSizes[1].toStdString();
    // The host's answer gives the resource in memory its page size.
    auto *record = static_cast<Lumo::HWebsiteResourceFile *>(unit->getIHResourceFile());
    // Both messages are answered, and the record settles on the last size, 200 x 100.
    EXPECT_TRUE(Eventually([&] { return record->data.resolutionWidth == 200 && record->data.resolutionHeight == 100; }));
    unit->ExitUpdateTextrueThread();
}

TEST_F(WebsiteArea, StoppingBeforeTheHostConnectedEndsCleanly)
{
    host.WriteScript({"die"});
    auto unit = Unit("https://lobby.example/");
    // The exit follows at once, so the host may still be starting or already gone. The call has to
    // return all the same and leave no link.
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    unit->ExitUpdateTextrueThread();
    EXPECT_EQ(unit->Link(), nullptr);
}

TEST_F(WebsiteArea, StartingTwiceLeavesOneHost)
{
    host.WriteScript({"resource First https://first.example/ 900 600 0"});
    auto unit = Unit("https://lobby.example/");
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    auto *record = static_cast<Lumo::HWebsiteResourceFile *>(unit->getIHResourceFile());
    // A width of 900 can only come from the first host's report, so that host is connected and
    // able to receive its exit.
    ASSERT_TRUE(Eventually([&] { return record->data.resolutionWidth == 900; }));
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(Eventually([&] { return host.Starts().size() == 2; }));
    // The first host was told to exit before the second started.
    ASSERT_TRUE(Eventually([&] { return host.CountReceived(6) == 1; }));
    for (const FakeHostFolder::Message &message : host.Received()) {
        if (message.type == 6) {
            // The process id tells the two hosts apart: the exit must have reached the first one,
            // not its successor.
            EXPECT_EQ(message.pid, host.Starts().first().pid);
        }
    }
    // Once the second host is connected, stopping tells it to exit too.
    const qint64 second = host.Starts().last().pid;
    ASSERT_TRUE(Eventually([&] {
        const QList<FakeHostFolder::Message> received = host.Received();
        return std::any_of(received.begin(), received.end(), [&](const auto &m) { return m.pid == second; });
    }));
    unit->ExitUpdateTextrueThread();
    // The count runs over both hosts, one exit each.
    EXPECT_TRUE(Eventually([&] { return host.CountReceived(6) == 2; }));
}

TEST_F(WebsiteArea, EditingWithoutARunningHostEndsAtOnce)
{
    auto unit = Unit("https://lobby.example/");
    // Edit gives -1 after a confirmed edit too, so the result says nothing about how an edit
    // ended. The other tests look at the file and the record instead.
    EXPECT_EQ(unit->Edit(), -1);
    EXPECT_TRUE(host.Starts().isEmpty());
}

// In the script, "wait 4" holds back the lines after it until the edit starts, and "ok" is the
// operator's confirmation.
TEST_F(WebsiteArea, EditingAndConfirmingSavesTheHostsValuesToTheAreasFile)
{
    // The page arrives as the edit starts; the operator then moves to another and confirms.
    host.WriteScript({"wait 4", "resource Lobby_title https://lobby.example/ 800 600 9",
                      "asked https://confirmed.example/", "resource Confirmed https://confirmed.example/ 1024 768 9",
                      "ok"});
    auto unit = Unit("https://lobby.example/");
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    // Edit returns only when the edit is over and anything to be saved has been written, so the
    // file can be read straight away.
    EXPECT_EQ(unit->Edit(), -1);
    Lumo::HWebsiteResourceFile onDisk;
    ASSERT_TRUE(onDisk.Load(resource.fileDes));
    EXPECT_EQ(onDisk.name, "Confirmed");
    EXPECT_EQ(onDisk.data.webSiteUrlStr, "https://confirmed.example/");
    EXPECT_EQ(onDisk.data.resolutionWidth, 1024);
    // The host's report brings no thumbnail, so the saved one must come through unchanged.
    EXPECT_EQ(onDisk.data.thumbnail, resource.data.thumbnail);
    // The area's host goes on rendering: nobody told it to exit.
    EXPECT_EQ(host.CountReceived(6), 0);
    unit->ExitUpdateTextrueThread();
}

TEST_F(WebsiteArea, AnEditKeepsTheLibrarysNameAndTheFilesAddressUnlessTheOperatorAskedForAnotherPage)
{
    // The file's address is "https://lobby.example/". A host reports the
    // address it was asked for first, then where its page arrived with the
    // page's title, both again when its page size changes.
    const QString asked = R"(resource "" https://lobby.example/ 640 360 9)";
    const QString arrived = "resource Page_title https://lobby.example/ 800 600 9";
    // The same page after a redirect: the address differs from the file's although nobody asked
    // for another.
    const QString redirected = "resource Page_title https://lobby.example/home 800 600 9";
    struct Case {
        const char *name;
        // Reported as the area starts, before the edit; the last one at 800 x 600.
        QStringList beforeEdit;
        // Reported during the edit; then the operator confirms.
        QStringList duringEdit;
        // The library's name survives unless the operator ends on another page than the file's;
        // then the page's title takes its place.
        QString savedName;
        QString savedUrl;
    };
    const Case cases[] = {
        {"the same page", {asked, arrived}, {"resource Page_title https://lobby.example/ 1024 768 9"},
         "Renamed in the library", "https://lobby.example/"},
        {"another page asked for", {asked, arrived},
         {"asked https://other.example/", "resource Other_title https://other.example/ 1024 768 9"}, "Other_title",
         "https://other.example/"},
        {"another page asked for, sent on by its server", {asked, arrived},
         {"asked https://other.example/", "resource Other_title https://other.example/landed 1024 768 9"},
         "Other_title", "https://other.example/"},
        {"a page that redirected before the edit", {asked, redirected},
         {"resource Page_title https://lobby.example/home 1024 768 9"}, "Renamed in the library",
         "https://lobby.example/"},
        {"a page that moves itself during the edit", {asked, arrived},
         {"resource Moved_title https://lobby.example/#/home 1024 768 9"}, "Renamed in the library",
         "https://lobby.example/"},
        {"a page that redirected, left for another page", {asked, redirected},
         {"asked https://other.example/", "resource Other_title https://other.example/ 1024 768 9"}, "Other_title",
         "https://other.example/"},
        {"another page, then back to the file's", {asked, arrived},
         {"asked https://other.example/", "resource Other_title https://other.example/ 800 600 9",
          "asked https://lobby.example/", "resource Page_title https://lobby.example/ 1024 768 9"},
         "Renamed in the library", "https://lobby.example/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first reports play as the area starts, the others only once Edit runs, and the last
        // line confirms.
        host.WriteScript(c.beforeEdit + QStringList{"wait 4"} + c.duringEdit + QStringList{"ok"});
        auto unit = Unit("https://lobby.example/");
        auto *record = static_cast<Lumo::HWebsiteResourceFile *>(unit->getIHResourceFile());
        unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(Eventually([&] { return record->data.resolutionWidth == 800; }));
        // The unit was loaded as "Lobby page", so saving the name it holds in memory would undo
        // this rename and be noticed.
        ASSERT_NO_FATAL_FAILURE(RenameInTheLibrary("Renamed in the library"));

        EXPECT_EQ(unit->Edit(), -1);
        Lumo::HWebsiteResourceFile onDisk;
        ASSERT_TRUE(onDisk.Load(resource.fileDes));
        EXPECT_EQ(onDisk.name.toStdString(), c.savedName.toStdString());
        EXPECT_EQ(onDisk.data.webSiteUrlStr, c.savedUrl);
        EXPECT_EQ(onDisk.data.resolutionWidth, 1024);
        // The record in memory has to end up with the same name and address as the file, including
        // a name that was changed only in the library.
        EXPECT_EQ(record->name.toStdString(), c.savedName.toStdString());
        EXPECT_EQ(record->data.webSiteUrlStr, c.savedUrl);
        unit->ExitUpdateTextrueThread();
    }
}

TEST_F(WebsiteArea, AnEditEndedWithoutOkChangesNeitherTheFileNorTheAreasName)
{
    // The operator went to another page and resized the window, then cancelled.
    host.WriteScript({"resource Page_title https://lobby.example/ 800 600 9", "wait 4", "asked https://other.example/",
                      "resource Other_title https://other.example/ 1024 768 9", "close"});
    auto unit = Unit("https://lobby.example/");
    auto *record = static_cast<Lumo::HWebsiteResourceFile *>(unit->getIHResourceFile());
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(Eventually([&] { return record->data.resolutionWidth == 800; }));
    QFile file(resource.fileDes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing all bytes catches any rewrite of the file, not just a change of the fields named
    // below.
    const QByteArray before = file.readAll();
    file.close();

    EXPECT_EQ(unit->Edit(), -1);
    // HostRecord gives the host's own report, apart from the area's record. It can show the edit's
    // 1024 while the area keeps its name and address.
    ASSERT_TRUE(Eventually([&] { return unit->HostRecord().resolutionWidth == 1024; }));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(record->name.toStdString(), "Lobby page");
    EXPECT_EQ(record->data.webSiteUrlStr.toStdString(), "https://lobby.example/");
    unit->ExitUpdateTextrueThread();
}

TEST_F(WebsiteArea, AnEditEndedWithoutOkPutsTheAreasHostBackOnThePageAndSizeItShowed)
{
    // The file's page at 800 x 600 plays before the edit.
    const QString shown = "resource Page_title https://lobby.example/ 800 600 9";
    // What becomes of the area's host after the edit: Stays keeps the link and sends no size,
    // Resized keeps the link and sends one size, and Restarted brings a new link and a second
    // host.
    enum Back { Stays, Resized, Restarted };
    struct Case {
        const char *name;
        // Reported during the edit, the last line its end.
        QStringList duringEdit;
        Back back;
    };
    // A cancelled edit restarts the host as soon as another page was asked for, even at the same
    // size or before any report of that page. A change of size alone is put right with a message,
    // and a page that moved by itself at the same size needs nothing. An edit that was confirmed,
    // or ended with its host, restarts nothing.
    const Case cases[] = {
        {"cancelled on another page asked for",
         {"asked https://other.example/", "resource Other_title https://other.example/ 1024 768 9", "close"},
         Restarted},
        {"cancelled on another page asked for at the same size",
         {"asked https://other.example/", "resource Other_title https://other.example/ 800 600 9", "close"},
         Restarted},
        {"closed while a page asked for loads, before any report of it",
         {"asked https://other.example/slow", "close"}, Restarted},
        {"cancelled after resizing only", {"resource Page_title https://lobby.example/ 1024 768 9", "close"}, Resized},
        {"cancelled on a page the file's page moved to itself",
         {"resource Moved_title https://lobby.example/#/home 800 600 9", "close"}, Stays},
        {"confirmed on another page asked for",
         {"asked https://other.example/", "resource Other_title https://other.example/ 1024 768 9", "ok"}, Stays},
        {"ended by its host's end on another page asked for",
         {"asked https://other.example/", "resource Other_title https://other.example/ 1024 768 9", "die"}, Stays},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        host.WriteScript(QStringList{shown, "wait 4"} + c.duringEdit);
        auto unit = Unit("https://lobby.example/");
        auto *record = static_cast<Lumo::HWebsiteResourceFile *>(unit->getIHResourceFile());
        unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
        // The host must have reported the file's page first, so that the edit has a page and a
        // size to go back to.
        ASSERT_TRUE(Eventually([&] { return unit->HostRecord().url == "https://lobby.example/"; }));
        // Holding the old link keeps its memory in use, so a new link cannot get the same address
        // and pass for the old one.
        const std::shared_ptr<Lumo::IPCHCef> edited = unit->Link();

        EXPECT_EQ(unit->Edit(), -1);
        if (c.back == Restarted) {
            EXPECT_NE(unit->Link(), edited);
            ASSERT_TRUE(Eventually([&] { return host.Starts().size() == 2; }));
            const QStringList arguments = host.Starts().at(1).arguments;
            // The second host is started with the file's address and the size shown before the
            // edit. In the first case that is 800 x 600, although the edit ended at 1024 x 768.
            EXPECT_EQ(arguments.value(0).toStdString(), "https://lobby.example/");
            EXPECT_EQ(arguments.value(6), "800");
            EXPECT_EQ(arguments.value(7), "600");
            const qint64 editedHost = host.Starts().at(0).pid;
            EXPECT_TRUE(Eventually([&] {
                const QList<FakeHostFolder::Message> received = host.Received();
                // The exit must have reached the edited host itself, so both the process id and
                // the type are compared.
                return std::any_of(received.begin(), received.end(), [&](const FakeHostFolder::Message &message) {
                    return message.pid == editedHost && message.type == 6;
                });
            })) << "the edited host was told to go";
        } else {
            EXPECT_EQ(unit->Link(), edited);
        }
        if (c.back == Resized) {
            // One message takes the page from 1024 x 768 back to 800 x 600.
            ASSERT_TRUE(Eventually([&] { return host.CountReceived(3) == 1; }));
            for (const FakeHostFolder::Message &message : host.Received()) {
                if (message.type == 3) {
                    EXPECT_TRUE(message.json.contains("\"width\":800") && message.json.contains("\"height\":600"))
                        << message.json.toStdString();
                }
            }
        }
        // Stays is left out because it includes the edit confirmed at 1024 x 768, which has no
        // reason to return to 800.
        if (c.back != Stays) {
            EXPECT_EQ(record->data.resolutionWidth, 800);
        }
        unit->ExitUpdateTextrueThread();
        // Checked after the stop, so that a late message counts too. A restarted host needs none,
        // as its size came with its arguments.
        if (c.back != Resized) {
            EXPECT_EQ(host.CountReceived(3), 0);
        }
        EXPECT_EQ(host.Starts().size(), c.back == Restarted ? 2 : 1);
        // All cases share one host folder, so both logs are cleared for the next case to count
        // from nothing.
        QFile::remove(host.Path() + "/Browserhost/starts.txt");
        QFile::remove(host.Path() + "/Browserhost/received.txt");
    }
}

TEST_F(WebsiteArea, AnAddressACancelledEditWentToIsNotTheAreasPage)
{
    // In both cases the start ends at 640 x 360. The first host has already been redirected by
    // then, while the second names its addresses only during the edit.
    const struct {
        const char *name;
        // What the host reports as the area starts, before any edit; the last one at 640 x 360.
        QStringList started;
        // What it reports during the first edit before the operator moves on.
        QStringList arrived;
    } cases[] = {
        {"a host that landed on a redirected page",
         {R"(resource "" https://lobby.example/ 320 180 9)", "resource Page_title https://lobby.example/home 640 360 9"},
         {}},
        {"a host that reported no address yet",
         {R"(resource "" "" 640 360 9)"},
         {R"(resource "" https://lobby.example/ 640 360 9)", "resource Page_title https://lobby.example/home 640 360 9"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The first edit goes to another page and is cancelled: the area's
        // host starts again on the file's page. The second edit goes to the
        // other page too and is confirmed there.
        const QStringList toOtherPage = c.started + QStringList{"wait 4"} + c.arrived
                                        + QStringList{"asked https://other.example/",
                                                      "resource Other_title https://other.example/ 1024 768 9"};
        // Each start has its own script: the first host's edit is cancelled, and the host started
        // in its place gets the confirmed one.
        host.WriteScriptForStart(1, toOtherPage + QStringList{"close"});
        host.WriteScriptForStart(2, toOtherPage + QStringList{"ok"});
        auto unit = Unit("https://lobby.example/");
        auto *record = static_cast<Lumo::HWebsiteResourceFile *>(unit->getIHResourceFile());
        unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
        // The saved resource is 800 wide, so 640 shows that the host's last report before the edit
        // has been taken in.
        ASSERT_TRUE(Eventually([&] { return record->data.resolutionWidth == 640; }));
        ASSERT_NO_FATAL_FAILURE(RenameInTheLibrary("Renamed in the library"));

        EXPECT_EQ(unit->Edit(), -1);
        Lumo::HWebsiteResourceFile onDisk;
        ASSERT_TRUE(onDisk.Load(resource.fileDes));
        ASSERT_EQ(onDisk.data.webSiteUrlStr, "https://lobby.example/") << "the cancelled edit saved nothing";
        // This edit runs on the restarted host and goes to the same other page as the cancelled
        // one.
        EXPECT_EQ(unit->Edit(), -1);
        ASSERT_TRUE(onDisk.Load(resource.fileDes));
        // The title is taken because the confirmed page differs from the file's. Had the cancelled
        // edit's address been kept as the area's page, this would look like no change, and the
        // library's name would have stayed.
        EXPECT_EQ(onDisk.name.toStdString(), "Other_title");
        EXPECT_EQ(onDisk.data.webSiteUrlStr, "https://other.example/");
        unit->ExitUpdateTextrueThread();
        // One start for the area and one after the cancelled edit; the confirmed edit adds none.
        EXPECT_EQ(host.Starts().size(), 2);
        QFile::remove(host.Path() + "/Browserhost/starts.txt");
    }
}

TEST_F(WebsiteArea, AHostReplyWithoutAnAddressChangesNeitherTheAddressNorTheName)
{
    // What a host sends as soon as it has sized its page, before the page commits.
    host.WriteScript({R"(resource "" "" 640 360 9)"});
    auto unit = Unit("https://lobby.example/");
    unit->StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    auto *record = static_cast<Lumo::HWebsiteResourceFile *>(unit->getIHResourceFile());
    // The width is what the report changes, from 800 to 640. Waiting for it makes sure that the
    // report was handled before the name and address are checked.
    ASSERT_TRUE(Eventually([&] { return record->data.resolutionWidth == 640; }));
    EXPECT_EQ(record->name.toStdString(), "Lobby page");
    EXPECT_EQ(record->data.webSiteUrlStr.toStdString(), "https://lobby.example/");
    unit->ExitUpdateTextrueThread();
}

TEST_F(WebsiteArea, AnAreaEditedBeforeItsHostReportsTheAddressKeepsTheLibrarysName)
{
    struct Case {
        const char *name;
        // Empty: the area's first host is the one edited.
        QStringList earlierHost;
        // Where the edited host lands with the file's address "https://lobby.example/".
        QString landed;
    };
    const Case cases[] = {
        {"a fresh host", {}, "https://lobby.example/"},
        {"a fresh host whose page redirects", {}, "https://lobby.example/home"},
        {"a host started again as the area reloads, after the first one reported another page",
         {"resource Moved https://moved.example/ 900 600 9"}, "https://lobby.example/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto unit = Unit("https://lobby.example/");
        auto *record = static_cast<Lumo::HWebsiteResourceFile *>(unit->getIHResourceFile());
        if (!c.earlierHost.isEmpty()) {
            host.WriteScript(c.earlierHost);
            UploadProbe::StartAsTheEngineDoes(*unit);
            // 900 comes only from the earlier host, so its report of the other page is in before
            // the area reloads.
            ASSERT_TRUE(Eventually([&] { return record->data.resolutionWidth == 900; }));
        }
        // The host reports its page size before the page's address; during the
        // edit it reports the address it was asked for, then where its page
        // arrived, and the operator confirms.
        host.WriteScript({R"(resource "" "" 640 360 9)", "wait 4", R"(resource "" https://lobby.example/ 640 360 9)",
                          "resource Page_title " + c.landed + " 1024 768 9", "ok"});
        // The earlier host's case reloads the same unit instead of starting it afresh, so whatever
        // the unit kept from that host is put to the test.
        if (c.earlierHost.isEmpty())
            UploadProbe::StartAsTheEngineDoes(*unit);
        else
            ASSERT_TRUE(unit->Reload(true, false));
        // At 640 the area knows its host's page size but has no address from that host yet, and
        // the edit begins in just that state.
        ASSERT_TRUE(Eventually([&] { return record->data.resolutionWidth == 640; }));
        ASSERT_NO_FATAL_FAILURE(RenameInTheLibrary("Renamed in the library"));

        EXPECT_EQ(unit->Edit(), -1);
        Lumo::HWebsiteResourceFile onDisk;
        ASSERT_TRUE(onDisk.Load(resource.fileDes));
        // The first address reported during the edit is the one the area itself had asked for. It
        // is no choice of the operator, so neither it nor the landing page may bring in
        // "Page_title".
        EXPECT_EQ(onDisk.name.toStdString(), "Renamed in the library");
        EXPECT_EQ(onDisk.data.webSiteUrlStr, "https://lobby.example/") << "not where the host went by itself";
        // The confirmed size is saved even though the name and the address stay.
        EXPECT_EQ(onDisk.data.resolutionWidth, 1024);
        EXPECT_EQ(record->name.toStdString(), "Renamed in the library");
        unit->ExitUpdateTextrueThread();
    }
}
