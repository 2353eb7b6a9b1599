#include "area/HEditCommit.h"
#include "resources/HDigitalClockResourceFile.h"

#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Lumo;

namespace {

struct EditCommitTest : ::testing::Test {
    void SetUp() override
    {
        record.name = "before";
        record.fileDes = TestEnvironment::TempRoot() + "/edit-commit.lmpr";
        QFile::remove(record.fileDes);
        copy = record;
        copy.name = "after";
    }

    // Counts the lock's uses and notes what the file and the record held when it was taken.
    HEditCommit::Locked CountingLock()
    {
        return [this](const std::function<void()> &work) {
            ++locks;
            HDigitalClockResourceFile onDisk;
            fileHeldCopyAtLock = onDisk.Load(copy.fileDes) && onDisk.name == "after";
            recordNameAtLock = record.name;
            work();
        };
    }

    HDigitalClockResourceFile record;
    HDigitalClockResourceFile copy;
    int locks = 0;
    bool fileHeldCopyAtLock = false;
    QString recordNameAtLock;
};

} // namespace

TEST_F(EditCommitTest, AcceptedCopyIsSavedFirstThenAssignedInsideTheLock)
{
    EXPECT_EQ(HEditCommit::Commit(1, &copy, &record, CountingLock()), 1);
    EXPECT_EQ(locks, 1);
    EXPECT_TRUE(fileHeldCopyAtLock);
    EXPECT_EQ(recordNameAtLock, "before");
    EXPECT_EQ(record.name, "after");
}

TEST_F(EditCommitTest, EveryOtherOutcomeAssignsNothing)
{
    const QString blocker = TestEnvironment::TempRoot() + "/not-a-folder";
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Case { const char *name; int result; bool withCopy; QString path; };
    const Case cases[] = {{"cancelled", -1, true, copy.fileDes},
                          {"closed from the title bar", 0, true, copy.fileDes},
                          {"no copy", 1, false, copy.fileDes},
                          {"unwritable file", 1, true, blocker + "/edit-commit.lmpr"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        copy.fileDes = c.path;
        EXPECT_EQ(HEditCommit::Commit(c.result, c.withCopy ? &copy : nullptr, &record, CountingLock()), -1);
        EXPECT_EQ(locks, 0);
        EXPECT_EQ(record.name, "before");
        EXPECT_FALSE(QFile::exists(c.path));
    }
}
