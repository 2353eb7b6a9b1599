/*
 * Covers the life of the recent project list: stamping a new record, saving and loading the list
 * as a file, and copying it. The records are held as raw pointers, so the copy test changes or
 * clears one list and checks that the other keeps its own objects.
 */
#include "HProjectsInfo.h"

#include "TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Lumo;

TEST(RecentOpenProject, NewRecordIsStampedNow)
{
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const RecentOpenProject record("/x/a.lmpp");
    EXPECT_EQ(record.projectFile, "/x/a.lmpp");
    // The stamp is bracketed by two clock readings, so the test holds even when the second changes
    // midway.
    EXPECT_GE(record.timeStamp, before);
    EXPECT_LE(record.timeStamp, QDateTime::currentSecsSinceEpoch());
    EXPECT_EQ(record.id.size(), 36);
    EXPECT_TRUE(record.thumbnail.isEmpty());
    EXPECT_FALSE(record.timeStr.isEmpty());
}

TEST(HProjectsInfo, RecordsSurviveSaveAndLoad)
{
    HProjectsInfo saved;
    saved.lastProjectFile = "/x/b.lmpp";
    saved.records = {new RecentOpenProject("/x/a.lmpp"), new RecentOpenProject("/x/b.lmpp")};
    saved.records[1]->thumbnail = "/project/b.png";
    const QString path = QDir(TestEnvironment::TempRoot()).filePath("configer/recentProjectFile.json");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(saved.Save(path));

    HProjectsInfo loaded;
    // Load must replace what the list already holds; appending would give three records instead of
    // two.
    loaded.records = {new RecentOpenProject("/stale.lmpp")};
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.lastProjectFile, "/x/b.lmpp");
    ASSERT_EQ(loaded.records.size(), 2);
    EXPECT_EQ(loaded.records[0]->projectFile, "/x/a.lmpp");
    EXPECT_EQ(loaded.records[1]->thumbnail, "/project/b.png");
    EXPECT_EQ(loaded.records[1]->id, saved.records[1]->id);
    EXPECT_TRUE(loaded == saved);
}

TEST(HProjectsInfo, CopyOwnsItsOwnRecords)
{
    HProjectsInfo original;
    original.records = {new RecentOpenProject("/x/a.lmpp")};
    HProjectsInfo copy(original);
    copy.records[0]->projectFile = "/x/changed.lmpp";
    EXPECT_EQ(original.records[0]->projectFile, "/x/a.lmpp");

    HProjectsInfo assigned;
    assigned = copy;
    // Clearing the source after the assignment shows that the assigned list does not share its
    // record pointers.
    copy.ClearRecords();
    ASSERT_EQ(assigned.records.size(), 1);
    EXPECT_EQ(assigned.records[0]->projectFile, "/x/changed.lmpp");
}
