// A show kept directly in the folder a share is mounted on, the share going
// away and coming back under the running program: an edit of a plan shown
// without its file waits in the program folder until the operator chooses,
// and neither the share going away again while the question is open nor a
// restart lets the plan's file be written over unasked or the edit be lost.
#include "ShowFolderFixture.h"

#include "FallbackPlanFile.h"
#include "HProgramPlan.h"
#include "MainWindow.h"
#include "PlanSwitchGuard.h"
#include "ShareFolder.h"
#include "TestPatience.h"
#include "UnreadPlanFiles.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using ShowFolderFiles::EntriesOf;
using ShowFolderFiles::Holds;

class ShowFolderReturnTest : public ToldShowFolderTest
{
public:
    // The buttons of the question about a plan's file.
    static constexpr int KeepTheFile = 1;
    static constexpr int ReplaceItWithTheEdit = 2;

protected:
    void SetUp() override
    {
        ToldShowFolderTest::SetUp();
        folder = root + "/show";
        show = MakeShow(folder);
        fileA = folder + "/" + PlanA + ".lmp";
        share = std::make_unique<ShareFolder>(folder, root + "/share");
        before = ShowFolderFiles::BytesOf(folder);
        kept = FallbackPlanFile::Of(M().programFolder, show, PlanA);
        told.clear();
    }

    // The share goes away and plan A goes on the canvas, empty; `edit` dropped
    // on it and saved goes into the program folder.
    void KeepAnEditOfPlanA(const QString &edit)
    {
        ASSERT_TRUE(share->GoAway());
        ASSERT_NO_FATAL_FAILURE(Play(0));
        ASSERT_FALSE(Showing("show-a-first"));
        ASSERT_NO_FATAL_FAILURE(DropPicture(edit));
        M().toolStripButtons.value("SaveBtn")->click();
        ASSERT_TRUE(Holds(kept, edit.toUtf8())) << "the edit is not in the program folder";
    }

    // Waits for the question about plan A, answered by what `onQuestion`
    // gives; other messages get their first button. Fails when the share's
    // files change first: written over unasked.
    void AwaitTheQuestion(const std::function<int()> &onQuestion)
    {
        bool asked = false;
        QStringList changedWhenAsked;
        answer = [&](QDialog *dialog) {
            const bool question = DialogText(dialog).contains("can be read again");
            if (question) {
                asked = true;
                changedWhenAsked = ShowFolderFiles::ChangedFiles(folder, before);
            }
            ClickMessageButton(dialog, question ? onQuestion() : 1);
        };
        const bool askedOrWritten = QTest::qWaitFor(
            [&] { return asked || !ShowFolderFiles::ChangedFiles(folder, before).isEmpty(); },
            UnreadPlanFiles::CheckMs + TestPatience::EffectMs);
        answer = [](QDialog *dialog) { ClickMessageButton(dialog, 1); };
        ASSERT_TRUE(askedOrWritten) << "never asked";
        ASSERT_TRUE(asked) << "the share's files were written over unasked: "
                           << ShowFolderFiles::ChangedFiles(folder, before).join(", ").toStdString();
        ASSERT_EQ(changedWhenAsked, QStringList()) << "written before the answer";
    }

    // After the answer `button`, given while the share is there: kept, its files
    // are as they were and plan A shows its own areas; replaced, plan A's file
    // holds `edit` and nothing but plan A's files changed.
    void ExpectTheAnswerCarriedOut(int button, const QString &edit)
    {
        if (button == KeepTheFile) {
            EXPECT_EQ(ShowFolderFiles::ChangedFiles(folder, before), QStringList());
            EXPECT_TRUE(QTest::qWaitFor([this] { return Showing("show-a-first"); }, TestPatience::EffectMs));
            EXPECT_TRUE(Holds(kept, edit.toUtf8())) << "the edit is not kept where the question said";
        } else {
            EXPECT_TRUE(Holds(fileA, edit.toUtf8()));
            for (const QString &changed : ShowFolderFiles::ChangedFiles(folder, before))
                EXPECT_TRUE(changed.startsWith(PlanA)) << changed.toStdString() << " changed";
        }
        EXPECT_EQ(PlanOfRow(0)->file, fileA);
    }

    QString StoredPlanFile(const QString &id) const
    {
        for (const QJsonValue &plan : ReadJson(show).value("planList").toArray()) {
            if (plan.toObject().value("id").toString() == id)
                return plan.toObject().value("file").toString();
        }
        return QString();
    }

    QString folder;
    QString show;
    QString fileA;
    QString kept;
    ShowFolderFiles::FolderBytes before;
    std::unique_ptr<ShareFolder> share;
};

// The answer to the question: kept or replaced.
class ShowFolderAnswerTest : public ShowFolderReturnTest, public testing::WithParamInterface<int>
{
};

// The share goes away again while the question is open, and the operator
// answers: nothing is carried out. Plan A stays on its edit, nothing lands in
// the empty folder, a further edit goes beside too, and once the share is back
// the question comes again and the answer decides.
TEST_P(ShowFolderAnswerTest, AnAnswerGivenWhileTheShareIsAwayAgainWaitsForItsReturn)
{
    ASSERT_NO_FATAL_FAILURE(KeepAnEditOfPlanA("first-edit"));
    ASSERT_TRUE(share->ComeBack());
    ASSERT_NO_FATAL_FAILURE(AwaitTheQuestion([this] {
        EXPECT_TRUE(share->GoAway());
        return GetParam();
    }));

    EXPECT_EQ(EntriesOf(folder), QStringList()) << "the answer wrote into the empty folder";
    EXPECT_EQ(PlanOfRow(0)->file, kept) << "the plan let go of its edit";
    EXPECT_TRUE(Showing("first-edit"));
    ASSERT_NO_FATAL_FAILURE(DropPicture("second-edit", QPoint(20, 20)));
    M().toolStripButtons.value("SaveBtn")->click();
    EXPECT_TRUE(Holds(kept, "second-edit"));
    EXPECT_EQ(EntriesOf(folder), QStringList()) << "the save wrote into the empty folder";

    ASSERT_TRUE(share->ComeBack());
    ASSERT_NO_FATAL_FAILURE(AwaitTheQuestion([this] { return GetParam(); }));
    ExpectTheAnswerCarriedOut(GetParam(), "second-edit");
}

// The program ends without a save while plan A's edit is kept beside and the
// share is away; started again once the share is back, the show opens on the
// edit, the question comes, and its answer decides.
TEST_P(ShowFolderAnswerTest, AKeptEditIsOfferedAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(KeepAnEditOfPlanA("edit-before-restart"));
    window.reset();
    ASSERT_TRUE(share->ComeBack());
    MakeWindow();
    M().planSwitchGuard->SetStepMs(1);
    ASSERT_NO_FATAL_FAILURE(Open(show));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Showing("edit-before-restart") || Showing("show-a-first"); },
                                TestPatience::EffectMs));
    EXPECT_TRUE(Showing("edit-before-restart")) << "the show opened without the kept edit";

    ASSERT_NO_FATAL_FAILURE(AwaitTheQuestion([this] { return GetParam(); }));
    ExpectTheAnswerCarriedOut(GetParam(), "edit-before-restart");
}

INSTANTIATE_TEST_SUITE_P(Answers, ShowFolderAnswerTest,
                         testing::Values(ShowFolderReturnTest::KeepTheFile, ShowFolderReturnTest::ReplaceItWithTheEdit),
                         [](const testing::TestParamInfo<int> &info) {
                             return info.param == ShowFolderReturnTest::KeepTheFile ? "KeepTheFile"
                                                                                    : "ReplaceItWithTheEdit";
                         });

// Saved at once when the share is back, before the question: the project file
// names plan A's own file, never this computer's program folder, which another
// computer opening the show has not got; the edit is still offered.
TEST_F(ShowFolderReturnTest, TheProjectFileNamesThePlansOwnFileWhileItsEditIsKeptBeside)
{
    ASSERT_NO_FATAL_FAILURE(KeepAnEditOfPlanA("edit-beside"));
    ASSERT_TRUE(share->ComeBack());
    ASSERT_NO_FATAL_FAILURE(Save());

    EXPECT_EQ(StoredPlanFile(PlanA), fileA);
    EXPECT_EQ(ReadJson(show).value("projectBaseInfo").toObject().value("inUsePlanFile").toString(), fileA);
    QFile project(show);
    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    EXPECT_FALSE(project.readAll().contains(QDir::cleanPath(M().programFolder).toUtf8()))
        << "the project file names the program folder";
    EXPECT_TRUE(Showing("edit-beside"));
    before = ShowFolderFiles::BytesOf(folder);
    ASSERT_NO_FATAL_FAILURE(AwaitTheQuestion([] { return KeepTheFile; }));
    ExpectTheAnswerCarriedOut(KeepTheFile, "edit-beside");
}

// Plan A goes on the canvas while the share is away and its empty folder
// stays: the notice beside the window says the edit goes into the program
// folder, in words that hold for an empty folder too.
TEST_F(ShowFolderReturnTest, TheSwitchNoticeSaysWhereTheEditGoesWhileTheFolderIsEmpty)
{
    ASSERT_TRUE(share->GoAway());
    ASSERT_NO_FATAL_FAILURE(Play(0));

    QString notice;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QString &text : NoticesAside()) {
                if (text.contains("The files of these plans are missing"))
                    notice = text;
            }
            return !notice.isEmpty();
        },
        TestPatience::EffectMs));
    EXPECT_TRUE(notice.contains(QDir::toNativeSeparators(fileA))) << notice.toStdString();
    EXPECT_TRUE(notice.contains("saved in this computer's program folder while the plan's folder is missing or the "
                                "show's project file is not in its folder"))
        << notice.toStdString();
}

// With the share away, each writer of the show's files in turn: nothing lands
// in the empty folder, and the share's files are as they were once it is back.
TEST_F(ShowFolderReturnTest, NoWriterOfTheShowWritesIntoItsEmptyFolder)
{
    ASSERT_NO_FATAL_FAILURE(DropPicture("edit-of-b"));
    ASSERT_TRUE(share->GoAway());
    const auto saveAs = [this](const QString &target) {
        return [this, target] {
            projects->SetFileDialogs({}, [target](QWidget *, const QString &, const QString &, const QString &) {
                return target;
            });
            window->SaveAsSlot();
        };
    };
    struct Writer
    {
        const char *name;
        std::function<void()> write;
    };
    const Writer writers[] = {
        {"Save: the plan file, its picture and the project file",
         [this] { M().toolStripButtons.value("SaveBtn")->click(); }},
        {"a switch: the kept plan's retry",
         [this] {
             Play(0);
             Play(1);
         }},
        {"save-as onto the show's project file", saveAs(show)},
        {"save-as into the show's folder", saveAs(folder + "/Hall copy.lmpp")},
    };
    for (const Writer &writer : writers) {
        SCOPED_TRACE(writer.name);
        ASSERT_NO_FATAL_FAILURE(writer.write());
        EXPECT_EQ(EntriesOf(folder), QStringList());
    }

    ASSERT_TRUE(share->ComeBack());
    EXPECT_EQ(ShowFolderFiles::ChangedFiles(folder, before), QStringList());
}
