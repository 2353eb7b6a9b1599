// What the playlist plug-in does around its editor, with an editor of the test's own.
#include "TestEnvironment.h"

#include "HPlaylistEditFlow.h"

#include "resources/HPlayingListResourceFile.h"
#include "resources/HTextResourceFile.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Record = Lumo::HPlayingListResourceFile;

// An editor that changes the fields the plug-in owns, the name, and answers result.
HPlaylistEditFlow::Editor Editing(int result, Record **seen = nullptr)
{
    // Captured by value, so the returned editor stays usable after this call ends; whatever seen
    // points to must outlive the editor's run.
    return [result, seen](Record &record) {
        if (seen)
            *seen = &record;
        record.name = "Edited";
        // From here on each value differs from what an accepted new list should end with, for
        // example speed 9 against 5, so a leftover editor value makes the test fail.
        record.data.url = "editor's url";
        record.data.effects = "scroll";
        record.data.effectInt = 3;
        record.data.moveSpeed = 9;
        record.data.holdTime = 4;
        record.data.noClearScreen = true;
        return result;
    };
}

QString Unwritable()
{
    const QString blocker = TestEnvironment::TempRoot() + "/plain-file";
    QFile file(blocker);
    // Opening for writing creates the file, and the destructor closes it. A path that treats this
    // plain file as a folder can't be opened, so saving to it fails.
    file.open(QIODevice::WriteOnly);
    return blocker + "/list.lmpr";
}

} // namespace

TEST(HPlaylistEditFlowTest, AnAcceptedNewListTakesItsFileArgumentAndThePlainPlayFields)
{
    struct Case { const char *file; const char *url; };
    // The expected url is the file argument in double quotes, which keeps a path with a space in
    // one piece; an empty argument gives just the two quotes.
    const Case cases[] = {{"", "\"\""}, {"/media/a b.lmpr", "\"/media/a b.lmpr\""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        auto made = std::make_unique<Record>();
        // Kept before the move, which leaves made null, so the returned pointer can be compared
        // with the original record.
        Record *given = made.get();
        Record *edited = nullptr;
        // Create returns a raw pointer that the caller owns, hence the unique_ptr around it.
        std::unique_ptr<Record> record(HPlaylistEditFlow::Create(std::move(made), c.file, Editing(1, &edited)));
        ASSERT_EQ(record.get(), given);
        EXPECT_EQ(edited, given) << "the editor works on the record itself";
        // The name is the editor's change that survives; the play fields below are set again after
        // the editor has run.
        EXPECT_EQ(record->name, "Edited");
        EXPECT_EQ(record->data.url, c.url);
        EXPECT_EQ(record->data.file, c.file);
        EXPECT_EQ(record->data.effects, "default");
        EXPECT_EQ(record->data.effectInt, 0);
        EXPECT_EQ(record->data.moveSpeed, 5);
        EXPECT_EQ(record->data.holdTime, 0);
        EXPECT_FALSE(record->data.noClearScreen);
        EXPECT_FALSE(QFile::exists(record->fileDes)) << "a new list is returned unsaved";
    }
}

TEST(HPlaylistEditFlowTest, ANewListTheEditorDidNotAcceptIsDestroyed)
{
    for (int result : {0, -1}) {
        SCOPED_TRACE(result);
        auto made = std::make_unique<Record>();
        QSignalSpy destroyed(made.get(), &QObject::destroyed);
        EXPECT_EQ(HPlaylistEditFlow::Create(std::move(made), "", Editing(result)), nullptr);
        // The spy outlives the record, so a count of 1 here means the record was already gone when
        // Create returned.
        EXPECT_EQ(destroyed.count(), 1);
    }
    int runs = 0;
    // This editor would return 1 on its first run, which means accepted, so the null result can't
    // come from a rejection.
    EXPECT_EQ(HPlaylistEditFlow::Create(nullptr, "", [&runs](Record &) { return ++runs; }), nullptr);
    EXPECT_EQ(runs, 0) << "no record, no editor";
}

TEST(HPlaylistEditFlowTest, AnEditIsSavedToTheRecordsOwnFileOnlyWhenAccepted)
{
    Record record;
    record.fileDes = TestEnvironment::TempRoot() + "/list.lmpr";
    EXPECT_EQ(HPlaylistEditFlow::Edit(&record, Editing(-1)), -1);
    // Has to be checked before the accepted edit below, which writes this same file.
    EXPECT_FALSE(QFile::exists(record.fileDes));

    EXPECT_EQ(HPlaylistEditFlow::Edit(&record, Editing(1)), 1);
    // Loading into a fresh record shows that the new name reached the disk and not just the edited
    // object.
    Record back;
    ASSERT_TRUE(back.Load(record.fileDes));
    EXPECT_EQ(back.name, "Edited");

    record.fileDes = Unwritable();
    // The editor answers 1 but Edit returns -1, so a caller sees the same value for a failed save
    // as for an editor that returned -1.
    EXPECT_EQ(HPlaylistEditFlow::Edit(&record, Editing(1)), -1) << "accepted, but the save failed";
}

TEST(HPlaylistEditFlowTest, WithoutAPlaylistRecordNoEditorRuns)
{
    int runs = 0;
    const HPlaylistEditFlow::Editor counting = [&runs](Record &) { return ++runs; };
    Lumo::HTextResourceFile text;
    EXPECT_EQ(HPlaylistEditFlow::Edit(nullptr, counting), 0);
    // A resource of another type is treated like null: the result is 0 and the editor isn't
    // called.
    EXPECT_EQ(HPlaylistEditFlow::Edit(&text, counting), 0);
    EXPECT_EQ(runs, 0);
}
