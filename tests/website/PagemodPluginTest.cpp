// Pagemod as the hosts see it: built, copied into a plug-in folder and loaded
// through the registry, with the fake browser host answering its edits.
#include "CopiedPlugin.h"
#include "WebsiteFixtures.h"

#include "HWebsiteFiles.h"
#include "areapanels/IHAreaPlayState.h"
#include "plugin/IPluginRegisterInfo.h"
#include "plugin/IPluginRegisterInfoItem.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/HWebsiteResourceFile.h"

#include <HLanguageHelper.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Loads the plug-in for each test inside a fresh host folder. A test writes the fake host's script
// first, then calls the plug-in, then reads what the host recorded, because a host started by the
// call needs its script in place.
class Pagemod : public ::testing::Test
{
protected:
    // Takes ownership of the raw pointer the plug-in returns. A cancelled edit returns null, which
    // becomes an empty `unique_ptr`.
    std::unique_ptr<Lumo::HWebsiteResourceFile> AddWebsite()
    {
        return std::unique_ptr<Lumo::HWebsiteResourceFile>(static_cast<Lumo::HWebsiteResourceFile *>(
            loaded.plugin->CreateIHResourceFile(nullptr, nullptr, QString(), 0)));
    }
    QStringList ResourceFiles() const
    {
        return QDir(Lumo::HWebsiteFiles::ResourceDir()).entryList(QDir::Files);
    }

    // Has to be declared before `loaded`: its constructor changes the working folder before the
    // plug-in is loaded, and its destructor runs after that of `loaded`.
    FakeHostFolder host;
    CopiedPlugin loaded{LUMO_PAGEMOD, "website"};
};

} // namespace

TEST_F(Pagemod, RegistersOneWebsiteItem)
{
    ASSERT_NE(loaded.plugin, nullptr);
    EXPECT_EQ(QFileInfo(LUMO_PAGEMOD).fileName(), "Pagemod.so");
    const IPluginRegisterInfo *info = loaded.plugin->GetIPluginRegisterInfo();
    EXPECT_EQ(info->name, "website");
    // Asserted rather than expected, since `first()` on an empty list is not allowed.
    ASSERT_EQ(info->items.size(), 1);
    const IPluginRegisterInfoItem &item = *info->items.first();
    EXPECT_EQ(item.key, "website");
    EXPECT_EQ(item.addTextTr, "Add website");
    EXPECT_EQ(item.displayNameTr, "website");
    EXPECT_EQ(item.icon0, "website0.png");
    EXPECT_EQ(item.icon1, "website1.png");
    EXPECT_FALSE(item.localFile);
    EXPECT_TRUE(item.fileFilter.isEmpty());
    EXPECT_EQ(item.subType, 0);
    // The folder must be there although this test has made no resource.
    EXPECT_TRUE(QFileInfo(Lumo::HWebsiteFiles::ThumbnailDir()).isDir());
    std::unique_ptr<IHAreaPlayState> row(loaded.plugin->CreateIHAreaPlayState(nullptr));
    EXPECT_NE(row, nullptr);
}

TEST_F(Pagemod, AddWebsiteConfirmedInTheHostGivesTheResourceAtFullHd)
{
    ASSERT_NE(loaded.plugin, nullptr);
    // The operator typed an address that the server sends on to another.
    host.WriteScript({"asked https://lobby.example/", "resource Lobby https://lobby.example/home 1280 720 77",
                      "wait 4", "ok"});
    auto resource = AddWebsite();
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->name, "Lobby");
    EXPECT_EQ(resource->data.webSiteUrlStr, "https://lobby.example/") << "the address typed";
    // The host reported 1280 by 720, yet a new resource gets 1920 by 1080. An edit of an existing
    // one keeps the reported size instead, as the 1024 in the crafted record's test shows.
    EXPECT_EQ(resource->data.resolutionWidth, 1920);
    EXPECT_EQ(resource->data.resolutionHeight, 1080);
    EXPECT_EQ(resource->pluginType, "website");
    EXPECT_EQ(resource->fileDes, Lumo::HWebsiteFiles::ResourceDir() + resource->id + ".lmpr");
    // The script says nothing of the hold time or the speed, so these are values the resource has
    // without the host's help.
    EXPECT_EQ(resource->data.holdTime, 5.0);
    EXPECT_EQ(resource->data.moveSpeed, 5);

    const QList<FakeHostFolder::Start> starts = host.Starts();
    ASSERT_EQ(starts.size(), 1);
    const QStringList &arguments = starts.first().arguments;
    // The nine exclude the process id and the token, which `Starts` splits off into fields of
    // their own. The assertion also guards the indexing below.
    ASSERT_EQ(arguments.size(), 9);
    // Compared with a newly constructed resource, so the check follows the default address if that
    // changes.
    EXPECT_EQ(arguments[0], Lumo::HWebsiteResourceFile().data.webSiteUrlStr);
    EXPECT_EQ(arguments[1], resource->id);
    EXPECT_EQ(arguments[2], Lumo::HWebsiteFiles::ThumbnailDir() + resource->id + ".png");
    EXPECT_EQ(arguments[3], Lumo::HWebsiteFiles::ThumbnailDir() + resource->id + ".ico");
    EXPECT_GT(arguments[4].toInt(), 0);
    EXPECT_EQ(arguments[5], QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    EXPECT_EQ(arguments[6], "0");
    EXPECT_EQ(arguments[7], "0");
    EXPECT_EQ(arguments[8], "en");
    EXPECT_FALSE(starts.first().token.isEmpty());
    // Shows after the resource messages, then the exit once confirmed; the
    // page the host reports again as the operator confirms may bring a second
    // show, or meet a dialog already closing.
    ASSERT_TRUE(Eventually([&] { return host.CountReceived(6) == 1; }));
    // Read only after the wait above has seen the 6, because the host records its messages while
    // the test runs on.
    QList<int> types = host.ReceivedTypes();
    ASSERT_FALSE(types.isEmpty());
    // Takes the exit off the list so that the loop below sees just what came before it: 4, 4, 6
    // leaves 4, 4.
    EXPECT_EQ(types.takeLast(), 6);
    ASSERT_FALSE(types.isEmpty()) << "a show before the exit";
    for (int type : types)
        EXPECT_EQ(type, 4);
}

TEST_F(Pagemod, AddWebsiteCancelledGivesNothingAndLeavesNoFile)
{
    ASSERT_NE(loaded.plugin, nullptr);
    host.WriteScript({"resource Lobby https://lobby.example/ 1280 720 77", "wait 4", "close"});
    EXPECT_EQ(AddWebsite(), nullptr);
    // An empty folder can be expected because `FakeHostFolder` clears it of files at the end of
    // every test that uses one.
    EXPECT_TRUE(ResourceFiles().isEmpty());
    EXPECT_TRUE(QDir(Lumo::HWebsiteFiles::ThumbnailDir()).entryList(QDir::Files).isEmpty());
}

TEST_F(Pagemod, AHostNamingAnotherThumbnailPathChangesNoPathAndWritesNothingThere)
{
    ASSERT_NE(loaded.plugin, nullptr);
    const QString elsewhere = host.Path() + "/elsewhere";
    // The folder must exist, or a write into it would fail and the empty listing at the end would
    // prove nothing.
    QDir().mkpath(elsewhere);
    host.WriteScript({"resource Lobby https://lobby.example/ 1280 720 77 " + elsewhere + "/stolen.png", "wait 4",
                      "ok"});
    auto resource = AddWebsite();
    ASSERT_NE(resource, nullptr);
    // Both image paths come from the resource's id, whatever path the host's message carries.
    EXPECT_EQ(resource->data.thumbnail, Lumo::HWebsiteFiles::ThumbnailDir() + resource->id + ".png");
    EXPECT_EQ(resource->data.faviconName, Lumo::HWebsiteFiles::ThumbnailDir() + resource->id + ".ico");
    EXPECT_TRUE(QDir(elsewhere).entryList(QDir::Files).isEmpty());
}

TEST_F(Pagemod, EditingACraftedRecordSavesToItsOwnFileWithDerivedImagePaths)
{
    ASSERT_NE(loaded.plugin, nullptr);
    const QString elsewhere = host.Path() + "/elsewhere";
    QDir().mkpath(elsewhere);
    Lumo::HWebsiteResourceFile crafted = SavedResource("https://lobby.example/");
    // The record's contents name files elsewhere while it is saved under its own path, so the
    // stored `fileDes` and the file's real place disagree. The edit has to follow the id and not
    // the stored paths.
    crafted.fileDes = elsewhere + "/victim.lmpr";
    crafted.data.thumbnail = elsewhere + "/victim.png";
    const QString own = Lumo::HWebsiteFiles::LmprPath(crafted.id);
    ASSERT_TRUE(crafted.Save(own));

    QSharedPointer<Lumo::IHResourceFile> loadedRecord = loaded.plugin->LoadIHResourceFile(own);
    ASSERT_NE(loadedRecord, nullptr);
    host.WriteScript({"asked https://renamed.example/", "resource Renamed https://renamed.example/ 1024 768 5",
                      "wait 4", "ok"});
    // The results seen in these tests are 1 for a confirmed edit, -1 for one cancelled or cut off
    // by a lost host, and 0 where no edit is opened.
    EXPECT_EQ(loaded.plugin->EditIHResourceFile(nullptr, loadedRecord.get(), nullptr, 0), 1);
    ASSERT_EQ(host.Starts().size(), 1);
    EXPECT_EQ(host.Starts().first().arguments[2], Lumo::HWebsiteFiles::ThumbnailPath(crafted.id));
    EXPECT_TRUE(QDir(elsewhere).entryList(QDir::Files).isEmpty());
    // Loaded into a new object so that the checks speak of the file on disk, not of the record in
    // memory that was edited.
    Lumo::HWebsiteResourceFile saved;
    ASSERT_TRUE(saved.Load(own));
    EXPECT_EQ(saved.name, "Renamed");
    EXPECT_EQ(saved.data.resolutionWidth, 1024);
}

TEST_F(Pagemod, ALibraryEditEndedWithoutOkChangesNeitherTheRecordNorItsFile)
{
    ASSERT_NE(loaded.plugin, nullptr);
    // The operator went to another page and resized the window before leaving.
    const QStringList visit = {"asked https://other.example/", "resource Other https://other.example/ 1024 768 5",
                               "wait 4"};
    const struct {
        const char *name;
        const char *ending;
    } cases[] = {{"cancelled", "close"}, {"the host lost", "die"}};
    // Each round saves a new resource at the default 800 by 600 and writes the script again, so
    // the 1024 by 768 reported in the visit would show up if it leaked into the record.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Lumo::HWebsiteResourceFile saved = SavedResource("https://lobby.example/");
        QSharedPointer<Lumo::IHResourceFile> record = loaded.plugin->LoadIHResourceFile(saved.fileDes);
        ASSERT_NE(record, nullptr);
        QFile file(saved.fileDes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        // Closed before the edit so that the same `QFile` can be opened again afterwards and read
        // from its start.
        file.close();
        host.WriteScript(visit + QStringList{c.ending});

        EXPECT_EQ(loaded.plugin->EditIHResourceFile(nullptr, record.get(), nullptr, 0), -1);
        const auto *website = static_cast<Lumo::HWebsiteResourceFile *>(record.get());
        EXPECT_EQ(website->name.toStdString(), "Lobby page");
        EXPECT_EQ(website->data.webSiteUrlStr.toStdString(), "https://lobby.example/");
        EXPECT_EQ(website->data.resolutionWidth, 800);
        EXPECT_EQ(website->data.resolutionHeight, 600);
        EXPECT_EQ(website->data.thumbnail, saved.data.thumbnail);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Compares the bytes, which also catches a rewrite that changes only a field not checked
        // above.
        EXPECT_EQ(file.readAll(), before);
        file.close();
    }
}

TEST_F(Pagemod, LoadingAMissingFileGivesNull)
{
    ASSERT_NE(loaded.plugin, nullptr);
    // The path lies in the test's own temporary folder, where nothing has made such a file.
    EXPECT_EQ(loaded.plugin->LoadIHResourceFile(host.Path() + "/missing.lmpr"), nullptr);
}

TEST_F(Pagemod, OtherSubTypesAndSourceFilesOpenNoEdit)
{
    ASSERT_NE(loaded.plugin, nullptr);
    EXPECT_EQ(loaded.plugin->CreateIHResourceFile(nullptr, nullptr, QString(), 1), nullptr);
    // With a source file given, a resource comes back without the host being asked; the file
    // itself is never created here.
    std::unique_ptr<Lumo::IHResourceFile> fromFile(
        loaded.plugin->CreateIHResourceFile(nullptr, nullptr, host.Path() + "/page.html", 0));
    EXPECT_NE(fromFile, nullptr);
    Lumo::HWebsiteResourceFile resource = SavedResource("https://lobby.example/");
    EXPECT_EQ(loaded.plugin->EditIHResourceFile(nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(loaded.plugin->EditIHResourceFile(nullptr, &resource, nullptr, 1), 0);
    // Covers all four calls above: neither the two creations nor the two refused edits may start a
    // host.
    EXPECT_TRUE(host.Starts().isEmpty());
}
