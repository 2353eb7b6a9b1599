/*
 * Copies fixture plugin libraries into new folders and lets a registry load them for real, then
 * looks plugins up by path, by type and by resource file. A library's key is its normalised,
 * upper-cased path; it orders the table, and it takes precedence over the type when a resource
 * names both. Lookups use only what the last Load() found, except loading by file name, which
 * works on the folder directly. Several tests read the log to tell a silent miss from a reported
 * failure.
 */
#include "PluginFixtures.h"

#include "plugin/HPluginRegistry.h"
#include "plugin/IPluginRegisterInfo.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <dlfcn.h>

using Lumo::HPluginRegistry;
using namespace PluginFixtures;

namespace {

// A loaded registry over a fresh folder with alpha and beta.
struct LoadedFolder
{
    // The registry is built from the folder member, so folder must stay declared before it. The
    // libraries are copied before Load(), as files added later are not in the table until the next
    // one.
    LoadedFolder() : folder(NewPluginFolder()), registry(folder)
    {
        alpha = CopyInto(folder, "FixtureAlpha", "libFixtureAlpha.so");
        beta = CopyInto(folder, "FixtureBeta", "libFixtureBeta.so");
        registry.Load();
    }
    QString folder;
    HPluginRegistry registry;
    QString alpha;
    QString beta;
};

// Returns a null string for a missing plugin, so a failed lookup shows as a name mismatch instead
// of a crash.
QString RegisteredName(IStagelinkPlugin *plugin)
{
    return plugin ? plugin->GetIPluginRegisterInfo()->name : QString();
}

} // namespace

TEST(HPluginRegistry, PluginKeyForm)
{
    struct Case { const char *name; QString in; QString want; };
    // The key is made by text rules alone; none of these files needs to exist. In the third case
    // "./" drops out and "x/.." cancels, leaving /opt/lumo/plugins/a.so before upper-casing. A
    // relative path is resolved against the current directory, not the program's folder.
    const Case cases[] = {
        {"upper-cased", "/opt/Lumo/plugins/libImage.so", "/OPT/LUMO/PLUGINS/LIBIMAGE.SO"},
        {"backslashes", "\\opt\\lumo\\plugins\\libImage.so", "/OPT/LUMO/PLUGINS/LIBIMAGE.SO"},
        {"dot segments", "/opt/lumo/./x/../plugins/a.so", "/OPT/LUMO/PLUGINS/A.SO"},
        {"relative", "plugins/a.so", (QDir::currentPath() + "/plugins/a.so").toUpper()},
        {"empty", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HPluginRegistry::PluginKey(c.in), c.want);
    }
}

TEST(HPluginRegistry, DefaultFolderIsPluginsBesideTheProgram)
{
    EXPECT_EQ(HPluginRegistry::DefaultPluginDir(), QCoreApplication::applicationDirPath() + "/plugins/");
}

TEST(HPluginRegistry, LoadsEveryPluginOfTheFolderInKeyOrder)
{
    LoadedFolder loaded;
    ASSERT_EQ(loaded.registry.Keys(), QStringList({HPluginRegistry::PluginKey(loaded.alpha),
                                                   HPluginRegistry::PluginKey(loaded.beta)}));
    const QList<IStagelinkPlugin *> plugins = loaded.registry.Plugins();
    EXPECT_EQ(RegisteredName(plugins.value(0)), "alpha");
    EXPECT_EQ(RegisteredName(plugins.value(1)), "beta");
}

TEST(HPluginRegistry, EachPluginKnowsItsOwnLibraryPath)
{
    LoadedFolder loaded;
    for (IStagelinkPlugin *plugin : loaded.registry.Plugins()) {
        SCOPED_TRACE(plugin->modulePath.toStdString());
        EXPECT_TRUE(loaded.registry.Keys().contains(plugin->modulePath));
        // A plugin must report the library it came from, not the host program that loaded it.
        EXPECT_NE(plugin->modulePath, HPluginRegistry::PluginKey(QCoreApplication::applicationFilePath()));
    }
    EXPECT_NE(loaded.registry.Plugins().value(0)->modulePath, loaded.registry.Plugins().value(1)->modulePath);
}

TEST(HPluginRegistry, SkipsAndLogsALibraryThatIsNoPlugin)
{
    const QString folder = NewPluginFolder();
    CopyInto(folder, "FixtureAlpha", "libFixtureAlpha.so");
    QFile broken(folder + "libBroken.so");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    // Closing flushes the text, so the registry finds a non-empty file with a library's name that
    // the loader has to reject.
    broken.close();

    HPluginRegistry registry(folder);
    registry.Load();
    EXPECT_EQ(registry.Keys(), QStringList({HPluginRegistry::PluginKey(folder + "libFixtureAlpha.so")}));
    const QString log = ZonekitLog();
    EXPECT_TRUE(log.contains("QPluginLoader::instance failed(")) << log.toStdString();
    EXPECT_TRUE(log.contains(QFileInfo(broken).canonicalFilePath())) << log.toStdString();
}

TEST(HPluginRegistry, OfNamesDifferingInCaseTheNewestFileLoadsAndLinksAreLeftOut)
{
    const QString folder = NewPluginFolder();
    // By name the older file comes first.
    const QString older = CopyInto(folder, "FixtureAlpha", "LIBFIXTURESHARED.so");
    CopyInto(folder, "FixtureBeta", "libFixtureShared.so");
    // Both names share one upper-cased key, so only one can be in the table. The first file by
    // name is made a day older, so picking by name order would give alpha and picking by time
    // gives beta. This needs a file system that distinguishes case.
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    file.close();
    const QString elsewhere = NewPluginFolder();
    const QString outside = CopyInto(elsewhere, "FixtureAlpha", "libFixtureOutside.so");
    // The link points to a valid plugin outside the folder, so it is left out for being a link and
    // not for failing to load.
    ASSERT_TRUE(QFile::link(outside, folder + "libFixtureLinked.so"));

    HPluginRegistry registry(folder);
    registry.Load();
    ASSERT_EQ(registry.Keys(), QStringList({HPluginRegistry::PluginKey(older)})) << "the link is left out";
    EXPECT_EQ(RegisteredName(registry.Plugins().value(0)), "beta") << "the newer of the two";
}

TEST(HPluginRegistry, LoadEmptiesTheTableFirst)
{
    LoadedFolder loaded;
    // Beta's file is deleted, so a second Load() that only added entries would still list its key.
    QFile::remove(loaded.beta);
    loaded.registry.Load();
    EXPECT_EQ(loaded.registry.Keys(), QStringList({HPluginRegistry::PluginKey(loaded.alpha)}));
}

TEST(HPluginRegistry, FindsByKeyWhateverTheCaseAndSeparators)
{
    LoadedFolder loaded;
    QString recorded = loaded.beta.toLower();
    recorded.replace('/', '\\');
    // The type deliberately names the other plugin: beta is returned only if the path is tried
    // before the type.
    IStagelinkPlugin *plugin = loaded.registry.FindPlugin(recorded, "alpha");
    EXPECT_EQ(RegisteredName(plugin), "beta");
    EXPECT_EQ(plugin, loaded.registry.PluginByKey(loaded.beta));
}

TEST(HPluginRegistry, FindsByTypeWhenThePathIsUnknown)
{
    LoadedFolder loaded;
    EXPECT_EQ(loaded.registry.PluginByKey("/elsewhere/libBeta.so"), nullptr);
    EXPECT_EQ(RegisteredName(loaded.registry.FindPlugin("/elsewhere/libBeta.so", "beta")), "beta");
}

TEST(HPluginRegistry, TypeLookupIsExactAndTakesTheFirstKey)
{
    const QString folder = NewPluginFolder();
    // Copied first but sorted second: the keys differ at "." against "2", and "." has the lower
    // character code. The type lookup therefore follows key order, not the order of copying.
    const QString second = CopyInto(folder, "FixtureAlpha", "libFixtureAlpha2.so");
    const QString first = CopyInto(folder, "FixtureAlpha", "libFixtureAlpha.so");
    HPluginRegistry registry(folder);
    registry.Load();
    ASSERT_EQ(registry.Keys().size(), 2);
    IStagelinkPlugin *found = registry.PluginByType("alpha");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->modulePath, HPluginRegistry::PluginKey(first));
    EXPECT_NE(found->modulePath, HPluginRegistry::PluginKey(second));
    EXPECT_EQ(registry.PluginByType("Alpha"), nullptr);
}

TEST(HPluginRegistry, AResourceMatchingNoPluginGetsNoneAndNoErrorLine)
{
    LoadedFolder loaded;
    // The file name of a library in the folder does not count: only key and type do.
    EXPECT_EQ(loaded.registry.FindPlugin("C:\\Program\\plugins\\LIBFIXTUREALPHA.SO", "none"), nullptr);
    EXPECT_EQ(loaded.registry.FindPlugin(QString(), QString()), nullptr);
    const QString log = ZonekitLog();
    EXPECT_FALSE(log.contains("[error]")) << log.toStdString();
}

TEST(HPluginRegistry, LoadsOneLibraryByItsFileNameInsideTheFolder)
{
    const QString folder = NewPluginFolder();
    const QString alpha = CopyInto(folder, "FixtureAlpha", "libFixtureAlpha.so");
    HPluginRegistry registry(folder); // not loaded: as a host that keeps no table
    // Only the part after the last backslash is used, and it is matched without regard to case
    // against the files in the folder. FindPlugin() does not do this, as the test before shows.
    IStagelinkPlugin *plugin = registry.LoadPluginByFileName("C:\\Program\\plugins\\LIBFIXTUREALPHA.SO");
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->modulePath, HPluginRegistry::PluginKey(alpha));
}

TEST(HPluginRegistry, NeverLoadsALibraryOutsideTheFolder)
{
    LoadedFolder loaded;
    const QString stray = LibraryPath("FixtureStray");
    ASSERT_TRUE(QFile::exists(stray));

    EXPECT_EQ(loaded.registry.FindPlugin(stray, "stray"), nullptr);
    EXPECT_EQ(loaded.registry.LoadPluginByFileName(stray), nullptr);

    // RTLD_NOLOAD returns a handle only if the library is already in the process, so the check
    // itself loads nothing. A handle obtained this way adds a reference, hence the dlclose().
    void *handle = dlopen(QFile::encodeName(stray).constData(), RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_EQ(handle, nullptr) << "the stray library was loaded";
    if (handle)
        dlclose(handle);
    const QString log = ZonekitLog();
    EXPECT_TRUE(log.contains("加载插件失败[libFixtureStray.so]")) << log.toStdString();
}

TEST(HPluginRegistry, FilterPatterns)
{
    struct Case { const char *name; QString filter; QStringList want; };
    // Patterns are split at spaces, and a closing semicolon is dropped without becoming part of
    // the last pattern.
    const Case cases[] = {
        {"images", "*.png *.jpeg *.jpg *.gif *.bmp;", {"*.png", "*.jpeg", "*.jpg", "*.gif", "*.bmp"}},
        {"no file", "", {}},
        {"one pattern", "*.mp4;", {"*.mp4"}},
        {"no trailing semicolon", "*.txt *.html", {"*.txt", "*.html"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HPluginRegistry::FilterPatterns(c.filter), c.want);
    }
}

TEST(HPluginRegistry, FilePatternsOfEveryItemInKeyOrder)
{
    LoadedFolder loaded;
    const QStringList images = {"*.png", "*.jpeg", "*.jpg", "*.gif", "*.bmp"};
    // Each fixture has one image item and one item that takes no file.
    EXPECT_EQ(loaded.registry.FilePatterns(), images + images);
}

TEST(HPluginRegistry, FindsThePluginOfAResourceFile)
{
    LoadedFolder loaded;
    Lumo::IHResourceFile resource;
    // Path and type disagree on purpose; beta must win both for the object in memory and for the
    // saved file.
    resource.pluginPath = HPluginRegistry::PluginKey(loaded.beta);
    resource.pluginType = "alpha";
    const QString path = loaded.folder + "../" + resource.id + ".lmpr";
    ASSERT_TRUE(resource.Save(path));
    EXPECT_EQ(RegisteredName(loaded.registry.FindPlugin(resource)), "beta");
    EXPECT_EQ(RegisteredName(loaded.registry.FindPluginOfFile(path)), "beta");

    EXPECT_EQ(loaded.registry.FindPluginOfFile(loaded.folder + "missing.lmpr"), nullptr);
    EXPECT_TRUE(ZonekitLog().contains("IHResourceFile::Load failed; [" + loaded.folder + "missing.lmpr]"));
}

TEST(HPluginRegistry, AnEmptyTableReadsNoResourceFile)
{
    HPluginRegistry registry(NewPluginFolder());
    registry.Load();
    ASSERT_TRUE(registry.IsEmpty());
    // With no plugins the answer is null whatever the file holds, so the file is not opened and no
    // load failure is logged, unlike the missing file in the test above.
    EXPECT_EQ(registry.FindPluginOfFile("/nowhere/missing.lmpr"), nullptr);
    EXPECT_FALSE(ZonekitLog().contains("missing.lmpr"));
}
