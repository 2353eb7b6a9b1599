/*
 * Checks that a project survives its way through a file and that copies behave. Sample records
 * fill a project, which is saved, loaded into a new one and compared part by part, down to
 * screens, timings and the three resource libraries. Other tests look at the raw JSON, at keys the
 * program does not know, and at loading over existing content. The last two show how copying
 * differs from assignment: a copy gets its own library, while an assignment refills the one
 * already held.
 */
#include "SampleRecords.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Lumo;
using namespace CorelibTest;

namespace {

QString TempFile(const QString &name)
{
    return QDir(TestEnvironment::TempRoot()).filePath(name);
}

// Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function that
// returns one. Each call overwrites the same file.
HD3DProject SavedAndLoaded(const HD3DProject &project)
{
    const QString path = TempFile("project.lmpp");
    EXPECT_TRUE(project.Save(path));
    HD3DProject loaded;
    EXPECT_TRUE(loaded.Load(path));
    return loaded;
}

// Reads the file without the project class, so a test sees what was really written. A missing or
// broken file gives an empty object, on which the callers' checks fail.
QJsonObject FileObject(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Lists only the files at the top level; folders are skipped and not searched.
QStringList FileEntries(const QList<HResourceItem *> &items)
{
    QStringList files;
    for (const HResourceItem *item : items) {
        // The item type has to be checked before the cast, which does no check of its own.
        if (item->itemType() == HResourceItem::FileItem)
            files.append(static_cast<const HResourceFile *>(item)->file());
    }
    return files;
}

} // namespace

TEST(HD3DProject, FileHasBaseInfoObjectAndPlanListArray)
{
    const QString path = TempFile("empty.lmpp");
    ASSERT_TRUE(HD3DProject().Save(path));
    const QJsonObject json = FileObject(path);
    EXPECT_TRUE(json.value("projectBaseInfo").isObject());
    EXPECT_TRUE(json.value("planList").isArray());
}

TEST(HD3DProject, EveryPartSurvivesSaveAndLoad)
{
    HD3DProject project;
    FillProject(project);
    const HD3DProject loaded = SavedAndLoaded(project);

    EXPECT_EQ(loaded.projectBaseInfo.GetName(), "Lobby");
    EXPECT_EQ(loaded.projectBaseInfo.GetUpdateTimeStamp(), 1760000000);
    // The sizes are asserted before the lists are indexed, so a lost entry ends the test instead
    // of reading past the end.
    ASSERT_EQ(loaded.planList.size(), 2);
    EXPECT_TRUE(loaded.planList[0].GetIfSpecifiedFile());
    EXPECT_EQ(loaded.zoomStep, 5);

    ASSERT_EQ(loaded.screens.size(), 1);
    const HSimulativeScreen &screen = loaded.screens[0];
    EXPECT_EQ(screen.deviceName, Screen().deviceName);
    ASSERT_EQ(screen.subScreens.size(), 2);
    EXPECT_EQ(screen.subScreens[0].percentRect, QRect(0, 0, 50, 100));
    EXPECT_EQ(screen.subScreens[0].pixelRect, QRect(0, 0, 960, 1080));
    // 80.25, like 0.25 and 12.5 below, is exact in binary, so the floats can be compared with
    // plain equality after passing through decimal text.
    EXPECT_EQ(screen.subScreens[0].vertex.matrix(2, 1), 80.25f);
    EXPECT_EQ(loaded.unboundScreens.size(), 1);
    ASSERT_EQ(loaded.areas.size(), 2);
    EXPECT_EQ(loaded.areas[1].lineColor[0], 0.25f);
    EXPECT_EQ(loaded.areas[1].rotation, 12.5f);
    EXPECT_EQ(loaded.mappingAreas.size(), 1);

    ASSERT_EQ(loaded.planTimingList.size(), 1);
    const HPlanTimingSettingItem &timing = loaded.planTimingList[0];
    EXPECT_EQ(timing.time, QTime(7, 30, 15));
    EXPECT_EQ(timing.endDate, QDate(2026, 12, 31));
    EXPECT_EQ(timing.weekdays, QList<int>({1, 3, 5}));
    EXPECT_FALSE(timing.enabled);

    // Unlike FileEntries, this list includes the file inside the folder, so the nesting has to
    // survive as well.
    EXPECT_EQ(loaded.resourceManager->getAllFilePaths(), QList<QString>({"/r/in-folder.lmpr", "/r/top.lmpr"}));
    EXPECT_EQ(FileEntries(loaded.inputSourceResManager->InputResList()), QStringList{"/r/site.lmpr"});
    EXPECT_EQ(FileEntries(loaded.compositeResManager->CompositeResList()), QStringList{"/r/list.lmpr"});
}

TEST(HD3DProject, UnknownKeysPassThrough)
{
    const QString path = TempFile("foreign.lmpp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written by hand, since the unknown keys sit at two levels: legacy inside the base info and
    // windowTheme beside it.
    file.write(R"({"projectBaseInfo": {"name": "Old", "legacy": 1}, "planList": [], "windowTheme": "dark"})");
    file.close();

    HD3DProject project;
    ASSERT_TRUE(project.Load(path));
    // The changed name proves that saving merges current values with the kept keys, rather than
    // writing the loaded text back.
    project.projectBaseInfo.SetName("New");
    ASSERT_TRUE(project.Save(path));

    const QJsonObject json = FileObject(path);
    EXPECT_EQ(json.value("windowTheme").toString(), "dark");
    EXPECT_EQ(json.value("projectBaseInfo").toObject().value("legacy").toInt(), 1);
    EXPECT_EQ(json.value("projectBaseInfo").toObject().value("name").toString(), "New");
}

TEST(HD3DProject, AbsentListsKeepTheirContent)
{
    HD3DProject project;
    FillProject(project);
    // Reading is an update, not a reset: a list is left alone when its key is absent. Whoever
    // needs a blank project has to start from a new object.
    ASSERT_TRUE(project.FromJson(R"({"zoomStep": 2})"));
    EXPECT_EQ(project.zoomStep, 2);
    EXPECT_EQ(project.planList.size(), 2);
    EXPECT_EQ(project.screens.size(), 1);
    EXPECT_EQ(project.resourceManager->getAllFilePaths().size(), 2);
}

TEST(HD3DProject, CopiesAreIndependent)
{
    HD3DProject original;
    FillProject(original);
    HD3DProject copy(original);
    // The copy is changed in a library held by pointer and in a nested list; a shallow copy would
    // show the first change in the original.
    copy.resourceManager->addItem(new HResourceFile("/r/only-in-copy.lmpr"));
    copy.screens[0].subScreens.clear();

    EXPECT_EQ(original.resourceManager->getAllFilePaths().size(), 2);
    EXPECT_EQ(original.screens[0].subScreens.size(), 2);
    EXPECT_NE(copy.resourceManager, original.resourceManager);
}

TEST(HD3DProject, AssignmentFillsTheLibrariesAlreadyShared)
{
    HD3DProject source;
    FillProject(source);
    HD3DProject working;
    // Held from before the assignment, as another part of the program may hold it. It has to stay
    // the same object and show the new content.
    const QSharedPointer<HResourceManager> shared = working.resourceManager;

    working = source;
    EXPECT_EQ(working.resourceManager, shared);
    EXPECT_EQ(shared->getAllFilePaths(), source.resourceManager->getAllFilePaths());
    EXPECT_TRUE(working == source);
}
