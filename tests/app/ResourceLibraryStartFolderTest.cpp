// Where Add Local File's dialog opens on a fresh account and afterwards.
#include "ResourceLibraryFixture.h"

#include "HConfigHelper.h"
#include "MainWindow.h"
#include "MainWindowMembers.h"
#include "ResourceLibrary.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QStandardPaths>

// Never in the working folder, which is the program's own: the folder used last,
// else the pictures folder, else home.
TEST_F(ResourceLibraryTest, AddLocalFileOpensInTheLastFolderElsePicturesElseHome)
{
    // One plug-in is loaded so that the window and its library are set up; which plug-in it is has
    // no bearing on the folder asked for.
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    // The settings file is named for this test, apart from the import test's
    // import-start-folder.ini, so neither test reads a folder the other one stored.
    window->Members().configIniPath = TestEnvironment::TempRoot() + "/configer/start-folder.ini";
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString last = TestEnvironment::TempRoot() + "/holiday";
    // Only this folder is made. The path with "-gone" added is left unmade, which is what sends
    // the last row on to the pictures folder.
    QDir().mkpath(last);
    struct Case { const char *name; QString lastUsed; bool picturesThere; QString want; };
    const Case cases[] = {
        {"fresh account", QString(), false, QDir::homePath()},
        {"fresh account with pictures", QString(), true, pictures},
        {"folder used last", last, true, last},
        {"folder used last is gone", last + "-gone", true, pictures},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The standard path is a name whether or not the folder exists, so each row makes or
        // removes the folder itself to choose between pictures and home.
        if (c.picturesThere)
            QDir().mkpath(pictures);
        else
            QDir(pictures).removeRecursively();
        // Written for every row, the empty ones too, since all rows share one settings file.
        Lumo::HConfigHelper(window->Members().configIniPath).Set("GlobalInfo", "lastOpenResourceFilePath", c.lastUsed);
        chosenFiles.clear();
        library->AddResourceFileExSlot(nullptr);
        EXPECT_EQ(askedStartFolder, c.want);
    }
}

// Import Folder opens in the folder imported last; until then where Add Local
// File opens, never in the working folder.
TEST_F(ResourceLibraryTest, ImportFolderOpensInTheLastImportElseWhereAddLocalFileOpens)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    window->Members().configIniPath = TestEnvironment::TempRoot() + "/configer/import-start-folder.ini";
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Pictures exists in every row here, so the fallback to home is left to the test above.
    QDir().mkpath(pictures);
    const QString picked = TestEnvironment::TempRoot() + "/picked";
    const QString imported = TestEnvironment::TempRoot() + "/imported";
    QDir().mkpath(picked);
    QDir().mkpath(imported);
    struct Case { const char *name; QString lastFile; QString lastImport; QString want; };
    // The folder imported last wins over the last file's folder. Once it is gone, the fourth row
    // expects `picked` and not pictures, so the fallback goes through the whole order of Add Local
    // File.
    const Case cases[] = {
        {"fresh account", QString(), QString(), pictures},
        {"a file picked before", picked, QString(), picked},
        {"a folder imported before", picked, imported, imported},
        {"the folder imported is gone", picked, imported + "-gone", picked},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Lumo::HConfigHelper settings(window->Members().configIniPath);
        // Both keys are set in every round; otherwise a folder stored by the row before would
        // decide this one.
        settings.Set("GlobalInfo", "lastOpenResourceFilePath", c.lastFile);
        settings.Set("GlobalInfo", "lastOpenResourceFolderPath", c.lastImport);
        chosenFolder.clear();
        library->AddResourceFolderExSlot();
        EXPECT_EQ(askedStartFolder, c.want);
    }
}
