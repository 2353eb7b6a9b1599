/*
 * Checks how an edited copy of a resource reaches its file and the record in use. An accepted edit
 * is saved first and then assigned to the record inside a caller-supplied lock, so a failed save
 * leaves the record as it was. The later tests let the file and the record disagree about the
 * name, and show that an edit starts from what the file holds now. The fixture supplies a record,
 * an edited copy with the same path, and a lock that notes the state it finds.
 */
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
        // A file left by an earlier test would spoil the checks that a refused edit creates none.
        QFile::remove(record.fileDes);
        copy = record;
        copy.name = "after";
    }

    // Counts the lock's uses and notes what the file and the record held when it was taken.
    HEditCommit::Locked CountingLock()
    {
        // The state is noted before work() runs because work() does the assignment; noted
        // afterwards, the record would already be named "after" and the order of steps could not
        // be seen.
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
    // A plain file stands where the path needs a folder, so saving below it fails whatever rights
    // the user running the test has.
    const QString blocker = TestEnvironment::TempRoot() + "/not-a-folder";
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Case { const char *name; int result; bool withCopy; QString path; };
    // The paths are copied into the table before the loop starts to overwrite copy.fileDes.
    const Case cases[] = {{"cancelled", -1, true, copy.fileDes},
                          {"closed from the title bar", 0, true, copy.fileDes},
                          {"no copy", 1, false, copy.fileDes},
                          {"unwritable file", 1, true, blocker + "/edit-commit.lmpr"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        copy.fileDes = c.path;
        EXPECT_EQ(HEditCommit::Commit(c.result, c.withCopy ? &copy : nullptr, &record, CountingLock()), -1);
        // A lock count of zero shows that an edit is turned down before the lock is taken, so a
        // cancelled dialog does not hold up other users of the record.
        EXPECT_EQ(locks, 0);
        EXPECT_EQ(record.name, "before");
        EXPECT_FALSE(QFile::exists(c.path));
    }
}

namespace {

// A settings dialog that shows the name it was given and confirms one change
// of its own fields, as the kinds' dialogs do.
struct DateOnDialog {
    void setModal(bool) {}
    int exec() { return 1; }
    HDigitalClockResourceFile *GetResourceFile() { return &copy; }
    HDigitalClockResourceFile copy;
};

} // namespace

TEST_F(EditCommitTest, AnEditKeepsTheNameTheLibraryGaveTheFile)
{
    record.name = "Lobby clock";
    record.data.dateChecked = false;
    ASSERT_TRUE(record.Save(record.fileDes));
    // The library renames the resource in its file; the area's record keeps the old name.
    HDigitalClockResourceFile library;
    ASSERT_TRUE(library.Load(record.fileDes));
    library.name = "Renamed clock";
    ASSERT_TRUE(library.Save(record.fileDes));

    QString shown;
    // The callback runs before the dialog is executed and receives the record as loaded from the
    // file. Copying that one, not the area's record, carries "Renamed clock" through the edit.
    const int result = HEditCommit::Run<DateOnDialog>(&record, HEditCommit::OnCallerThread,
                                                      [&shown](DateOnDialog &dialog, HDigitalClockResourceFile *loaded) {
                                                          shown = loaded->name;
                                                          dialog.copy = *loaded;
                                                          dialog.copy.data.dateChecked = true;
                                                      });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(shown, "Renamed clock") << "the dialog shows the name as it is now";
    HDigitalClockResourceFile stored;
    ASSERT_TRUE(stored.Load(record.fileDes));
    EXPECT_EQ(stored.name, "Renamed clock");
    EXPECT_TRUE(stored.data.dateChecked);
    EXPECT_EQ(record.name, "Renamed clock");
}

TEST_F(EditCommitTest, AnEditsFieldsGoOntoTheFileAsItIsNow)
{
    // A later step that fails leaves the file as it was before the edit.
    struct Case { const char *name; bool pictureInPlace; int want; QString recordName; bool recordDate; };
    // The last argument of CommitFields reports whether the later step worked. With false the
    // result is -1, and both the stored date flag and the area's record keep their values from
    // before the edit.
    const Case cases[] = {{"saved and taken", true, 1, "Renamed clock", true},
                          {"a later step fails", false, -1, "Lobby clock", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        record.name = "Lobby clock";
        record.data.dateChecked = false;
        // Saving the old name again resets the file, so the second case does not start from the
        // date flag the first one stored.
        ASSERT_TRUE(record.Save(record.fileDes));
        HDigitalClockResourceFile library;
        ASSERT_TRUE(library.Load(record.fileDes));
        library.name = "Renamed clock";
        ASSERT_TRUE(library.Save(record.fileDes));

        const int result = HEditCommit::CommitFields<HDigitalClockResourceFile>(
            &record, [](HDigitalClockResourceFile &target) { target.data.dateChecked = true; }, CountingLock(),
            [&c] { return c.pictureInPlace; });
        EXPECT_EQ(result, c.want);
        HDigitalClockResourceFile stored;
        ASSERT_TRUE(stored.Load(record.fileDes));
        EXPECT_EQ(stored.name, "Renamed clock") << "the area's older name is never saved";
        EXPECT_EQ(stored.data.dateChecked, c.recordDate);
        EXPECT_EQ(record.name, c.recordName);
        EXPECT_EQ(record.data.dateChecked, c.recordDate);
    }
}
