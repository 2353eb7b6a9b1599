// A show kept on a folder that another machine serves: the folder goes away
// under the running program and comes back, or comes back read-only. No save
// makes the folder again or sends the work elsewhere unasked; what was not
// written is said with the system's reason and kept until it can be.
#include "ShowFolderFixture.h"

#include "FallbackPlanFile.h"
#include "HLanguageHelper.h"
#include "HProgramPlan.h"
#include "MainWindow.h"
#include "ReadOnlyFolder.h"
#include "ShareFolder.h"
#include "TestEnvironment.h"
#include "TestPatience.h"
#include "UnreadPlanFiles.h"
#include "UnsavedPlans.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

using ShowFolderFiles::EntriesOf;
using ShowFolderFiles::Holds;

// Every entry of `from` renamed into `to`, as a share's files go when it is
// unmounted from the folder it was mounted on, and come back when it is mounted again.
void MoveEntries(const QString &from, const QString &to)
{
    ASSERT_TRUE(QDir().mkpath(to));
    const QDir source(from);
    for (const QString &name : source.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        ASSERT_TRUE(QDir().rename(source.filePath(name), QDir(to).filePath(name))) << name.toStdString();
}

} // namespace

class ShowFolderAwayTest : public ToldShowFolderTest
{
protected:
    void SetUp() override
    {
        ToldShowFolderTest::SetUp();
        folder = root + "/show";
        show = MakeShow(folder);
        planB = PlanOfRow(1)->file;
        ASSERT_EQ(M().projectInfo.inUsePlanId, PlanB);
        programBefore = ShowFolderFiles::BytesOf(M().programFolder);
        told.clear();
    }

    // The file the project file names for plan `id`.
    QString StoredPlanFile(const QString &id, const QString &project = QString()) const
    {
        for (const QJsonValue &plan : ReadJson(project.isEmpty() ? show : project).value("planList").toArray()) {
            if (plan.toObject().value("id").toString() == id)
                return plan.toObject().value("file").toString();
        }
        return QString();
    }

    // The one message that Save gave names every one of `words`.
    void ExpectSaidOnce(const QStringList &words)
    {
        ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
        for (const QString &word : words)
            EXPECT_TRUE(told[0].contains(word)) << word.toStdString() << " not in: " << told[0].toStdString();
    }

    // The program folder holds what it held after the show was made.
    void ExpectNothingWrittenElsewhere()
    {
        EXPECT_EQ(ShowFolderFiles::ChangedFiles(M().programFolder, programBefore), QStringList())
            << "the work went into the program folder";
    }

    QString folder;
    QString show;
    QString planB;
    ShowFolderFiles::FolderBytes programBefore;
};

// The folder goes away (its share unmounted) after an edit of the plan shown,
// and Save is clicked: no folder is made and nothing written anywhere, one
// notice says that the project has not been saved and names each file with the
// system's reason, and the edit is kept: on the canvas, named by the exit
// question, and written into the plan's own file by the retry once the folder
// is back.
TEST_F(ShowFolderAwayTest, ASaveWhileTheFolderIsAwayMakesNoFolderAndKeepsTheEditUntilItIsBack)
{
    ASSERT_NO_FATAL_FAILURE(DropPicture("edit-while-away"));
    ASSERT_TRUE(QDir().rename(folder, root + "/show-away"));

    M().toolStripButtons.value("SaveBtn")->click();

    EXPECT_FALSE(QFileInfo::exists(folder)) << "the show's folder was made again";
    ExpectNothingWrittenElsewhere();
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOENT));
    ExpectSaidOnce({"has not been saved", QDir::toNativeSeparators(show) + " (" + reason + ")",
                    "Plan B", QDir::toNativeSeparators(planB) + " (" + reason + ")"});
    EXPECT_TRUE(M().projectModified);
    EXPECT_TRUE(Showing("edit-while-away"));
    EXPECT_EQ(projects->PlansKeptInMemory(), QStringList{"Plan B"});
    ASSERT_NO_FATAL_FAILURE(ExpectTheExitQuestionNames("Plan B"));

    ASSERT_TRUE(QDir().rename(root + "/show-away", folder));
    EXPECT_TRUE(QTest::qWaitFor([this] { return Holds(planB, "edit-while-away"); },
                                UnsavedPlans::RetryMs + TestPatience::EffectMs))
        << "the kept edit written once the folder is back";
    EXPECT_TRUE(projects->PlansKeptInMemory().isEmpty());
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(StoredPlanFile(PlanB), planB);
    ExpectNothingWrittenElsewhere();
}

// The folder comes back read-only. An edit and Save: the notice names the
// plan's file and the project file with the system's reason; the edit goes
// into no other file, is shown again from memory after a switch away and
// back, and goes into the plan's own file once the folder takes writes again.
TEST_F(ShowFolderAwayTest, AReadOnlyFolderIsSaidWithItsReasonAndKeepsTheEditForThePlansOwnFile)
{
    ReadOnlyFolder readOnly(folder);
    if (!readOnly.Made())
        GTEST_SKIP() << "neither a read-only mount nor read-only permissions can be made here";
    ASSERT_NO_FATAL_FAILURE(DropPicture("edit-read-only"));

    M().toolStripButtons.value("SaveBtn")->click();

    ExpectSaidOnce({"has not been saved", QDir::toNativeSeparators(show) + " (" + readOnly.Reason() + ")",
                    "Plan B", QDir::toNativeSeparators(planB) + " (" + readOnly.Reason() + ")"});
    ExpectNothingWrittenElsewhere();
    EXPECT_EQ(PlanOfRow(1)->file, planB);
    ASSERT_NO_FATAL_FAILURE(Play(0));
    ASSERT_NO_FATAL_FAILURE(Play(1));
    EXPECT_TRUE(Showing("edit-read-only"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheExitQuestionNames("Plan B"));
    ExpectNothingWrittenElsewhere();

    readOnly.Release();
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_TRUE(Holds(planB, "edit-read-only"));
    EXPECT_EQ(StoredPlanFile(PlanB), planB);
    EXPECT_TRUE(projects->PlansKeptInMemory().isEmpty());
    ExpectNothingWrittenElsewhere();
}

// Plan B's edit is kept in memory (its folder gone away or back read-only when
// the canvas went on to plan A), and the show is saved as a copy elsewhere:
// the copy's plan B holds the kept edit, not what the original's file held
// before it. The edit stays kept for the original's own file, which takes it
// once the folder takes writes again.
TEST_F(ShowFolderAwayTest, ACopyHoldsTheKeptEditsOfAPlanNotShown)
{
    struct Case { const char *name; bool readOnly; };
    for (const Case c : {Case{"folder away", false}, Case{"folder read-only", true}}) {
        SCOPED_TRACE(c.name);
        const QString away = root + "/show-away";
        std::unique_ptr<ReadOnlyFolder> readOnly;
        if (c.readOnly) {
            readOnly = std::make_unique<ReadOnlyFolder>(folder);
            if (!readOnly->Made())
                continue;
        }
        const QString edit = QString("kept-edit-%1").arg(c.readOnly);
        ASSERT_NO_FATAL_FAILURE(DropPicture(edit));
        if (!c.readOnly) {
            ASSERT_TRUE(QDir().rename(folder, away));
        }
        ASSERT_NO_FATAL_FAILURE(Play(0));
        ASSERT_EQ(projects->PlansKeptInMemory(), QStringList{"Plan B"});
        const QString copyFolder = root + "/copy-" + QString::number(c.readOnly);
        ASSERT_TRUE(QDir().mkpath(copyFolder));
        const QString copy = copyFolder + "/Copy.lmpp";
        told.clear();
        projects->SetFileDialogs({}, [copy](QWidget *, const QString &, const QString &, const QString &) {
            return copy;
        });
        window->SaveAsSlot();

        QString copiedB;
        for (const QJsonValue &plan : ReadJson(copy).value("planList").toArray()) {
            if (plan.toObject().value("name").toString() == "Plan B")
                copiedB = plan.toObject().value("file").toString();
        }
        ASSERT_FALSE(copiedB.isEmpty()) << "the copy has no plan B";
        EXPECT_EQ(QFileInfo(copiedB).path(), copyFolder);
        EXPECT_TRUE(Holds(copiedB, edit.toUtf8())) << "the copy's plan B lacks the kept edit";
        EXPECT_FALSE(Holds(copiedB, PlanB.toUtf8())) << "the copy's plan B keeps the original's id";
        // Plan A, shown, is kept too where its file takes no write.
        EXPECT_TRUE(projects->PlansKeptInMemory().contains("Plan B"));
        EXPECT_FALSE(Holds(planB, edit.toUtf8()));

        if (readOnly)
            readOnly->Release();
        else
            ASSERT_TRUE(QDir().rename(away, folder));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Holds(planB, edit.toUtf8()); },
                                    UnsavedPlans::RetryMs + TestPatience::EffectMs))
            << "the kept edit written into the original's file once the folder is back";
        EXPECT_TRUE(projects->PlansKeptInMemory().isEmpty());
        ASSERT_NO_FATAL_FAILURE(Play(1));
    }
}

// The show lies directly in the folder its share is mounted on: with the share
// away the folder is there, empty. An edit and Save: nothing is written into
// the empty folder, where it would lie hidden once the share is back; one
// notice names the project file with the system's reason and plan B with why,
// and the edit is kept, through a switch too, until the share is back, when the
// plan's own file takes it.
TEST_F(ShowFolderAwayTest, ASaveWhileTheShowsFolderIsEmptyWritesNothingThereAndKeepsTheEdit)
{
    ASSERT_NO_FATAL_FAILURE(DropPicture("edit-while-unmounted"));
    const QString share = root + "/share";
    ASSERT_NO_FATAL_FAILURE(MoveEntries(folder, share));

    M().toolStripButtons.value("SaveBtn")->click();

    EXPECT_EQ(EntriesOf(folder), QStringList()) << "the save wrote into the empty mount point";
    ExpectNothingWrittenElsewhere();
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOENT));
    ExpectSaidOnce({"has not been saved", QDir::toNativeSeparators(show) + " (" + reason + ")", "Plan B",
                    QDir::toNativeSeparators(planB) + " (", "is no longer in this folder"});
    EXPECT_TRUE(M().projectModified);
    EXPECT_TRUE(Showing("edit-while-unmounted"));
    EXPECT_EQ(projects->PlansKeptInMemory(), QStringList{"Plan B"});
    // A switch writes what is kept, where it can: not here.
    ASSERT_NO_FATAL_FAILURE(Play(0));
    ASSERT_NO_FATAL_FAILURE(Play(1));
    EXPECT_EQ(EntriesOf(folder), QStringList()) << "a switch wrote into the empty mount point";
    EXPECT_TRUE(Showing("edit-while-unmounted"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheExitQuestionNames("Plan B"));

    ASSERT_NO_FATAL_FAILURE(MoveEntries(share, folder));
    EXPECT_TRUE(QTest::qWaitFor([this] { return Holds(planB, "edit-while-unmounted"); },
                                UnsavedPlans::RetryMs + TestPatience::EffectMs))
        << "the kept edit written once the share is back";
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(StoredPlanFile(PlanB), planB);
    ExpectNothingWrittenElsewhere();
}

// In Chinese, the notice says the system's reason in Chinese too, each file
// with its reason as the language writes it.
TEST_F(ShowFolderAwayTest, TheNoticeSaysTheSystemsReasonInTheOperatorsLanguage)
{
    Lumo::HLanguageHelper *language = M().language;
    language->SetTranslationFolder(TestEnvironment::AppDir() + "/translations");
    ASSERT_TRUE(language->SetLanguage("zh_CN"));
    window->LanguageChangedSlot("zh_CN");
    ASSERT_NO_FATAL_FAILURE(DropPicture("edit-in-chinese"));
    ASSERT_TRUE(QDir().rename(folder, root + "/show-away"));

    M().toolStripButtons.value("SaveBtn")->click();

    language->SetLanguage("en");
    window->LanguageChangedSlot("en");
    const QString english = QString::fromLocal8Bit(std::strerror(ENOENT));
    const QString chinese = QString::fromUtf8("没有那个文件或目录");
    ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
    for (const QString &file : {show, planB})
        EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(file) + QString::fromUtf8("（") + chinese))
            << told[0].toStdString();
    EXPECT_FALSE(told[0].contains(english)) << told[0].toStdString();
}

// The share goes away and plan A goes on the canvas: its file cannot be read,
// so it shows none of its areas. An edit of that empty canvas, saved, goes into
// this computer's program folder, as the notice at the switch says, not over
// the plan's file. Once the share is back the operator is asked, with the plan
// and both files named, before anything is written: kept, the plan's file
// stays byte for byte and the plan shows its own areas again; replaced, the
// file holds the edit.
TEST_F(ShowFolderAwayTest, AnEditOfAPlanShownWithoutItsFileReplacesTheFileOnlyWhenTheOperatorChooses)
{
    struct Case { const char *name; int button; };
    for (const Case c : {Case{"the file kept", 1}, Case{"the file replaced by the edit", 2}}) {
        SCOPED_TRACE(c.name);
        const QString served = root + "/served-" + QString::number(c.button);
        const QString hall = MakeShow(served);
        const QString fileA = served + "/" + PlanA + ".lmp";
        ShareFolder share(served, served + "-share");
        const ShowFolderFiles::FolderBytes before = ShowFolderFiles::BytesOf(served);
        ASSERT_TRUE(share.GoAway());
        ASSERT_NO_FATAL_FAILURE(Play(0));
        EXPECT_FALSE(Showing("show-a-first"));
        ASSERT_NO_FATAL_FAILURE(DropPicture("edit-on-empty"));
        M().toolStripButtons.value("SaveBtn")->click();
        const QString kept = FallbackPlanFile::Of(M().programFolder, hall, PlanA);
        EXPECT_TRUE(Holds(kept, "edit-on-empty")) << "the edit is not where the notice says";

        told.clear();
        QStringList changedWhenAsked{"not asked"};
        answer = [&](QDialog *dialog) {
            const bool question = DialogText(dialog).contains("can be read again");
            if (question)
                changedWhenAsked = ShowFolderFiles::ChangedFiles(served, before);
            ClickMessageButton(dialog, question ? c.button : 1);
        };
        ASSERT_TRUE(share.ComeBack());
        const QStringList named{"Plan A", QDir::toNativeSeparators(fileA), QDir::toNativeSeparators(kept)};
        // Asked, or written over unasked.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return changedWhenAsked != QStringList{"not asked"}
                       || !ShowFolderFiles::ChangedFiles(served, before).isEmpty();
            },
            UnreadPlanFiles::CheckMs + TestPatience::EffectMs));
        ASSERT_EQ(changedWhenAsked, QStringList()) << "written before the answer";
        ExpectTold(named);
        answer = [](QDialog *dialog) { ClickMessageButton(dialog, 1); };

        if (c.button == 1) {
            EXPECT_EQ(ShowFolderFiles::ChangedFiles(served, before), QStringList());
            EXPECT_TRUE(QTest::qWaitFor([this] { return Showing("show-a-first"); }, TestPatience::EffectMs));
            EXPECT_FALSE(Showing("edit-on-empty"));
            EXPECT_TRUE(Holds(kept, "edit-on-empty")) << "the edit is kept where the question said";
        } else {
            EXPECT_TRUE(Holds(fileA, "edit-on-empty"));
            EXPECT_TRUE(Showing("edit-on-empty"));
            for (const QString &changed : ShowFolderFiles::ChangedFiles(served, before))
                EXPECT_TRUE(changed.startsWith(PlanA)) << changed.toStdString() << " changed";
        }
        EXPECT_EQ(PlanOfRow(0)->file, fileA);
        ASSERT_NO_FATAL_FAILURE(Save());
        EXPECT_EQ(StoredPlanFile(PlanA, hall), fileA);
    }
}

// The share goes away after an edit; Save is refused; then Screen Manage's OK:
// the layout is not written, and the operator is told with the project file
// and the system's reason, as a save is. Save once more writes nothing either:
// nothing at all lands in the empty folder, and once the share is back its
// files are as they were, byte for byte.
TEST_F(ShowFolderAwayTest, ScreenManagesOkWritesNothingWhereTheShowsFolderHasGoneAway)
{
    ShareFolder share(folder, root + "/share");
    const ShowFolderFiles::FolderBytes before = ShowFolderFiles::BytesOf(folder);
    ASSERT_NO_FATAL_FAILURE(DropPicture("edit-before-the-layout"));
    ASSERT_TRUE(share.GoAway());
    M().toolStripButtons.value("SaveBtn")->click();
    QStringList said;
    answer = [&said](QDialog *dialog) {
        if (dialog->inherits("HScreenManageDialog")) {
            // From a timer of its own: the message that OK brings up comes while this one runs.
            QTimer::singleShot(0, dialog, [dialog] {
                dialog->findChild<QPushButton *>("pushButtonOK")->click();
                if (dialog->isVisible())
                    dialog->findChild<QPushButton *>("pushButtonCancel")->click();
            });
        } else if (auto *label = dialog->findChild<QLabel *>("label_Message")) {
            said << label->text();
            dialog->findChild<QPushButton *>("pushButtonOK")->click();
        } else {
            said << DialogText(dialog);
            ClickMessageButton(dialog, 1);
        }
    };

    M().toolStripButtons.value("DisplayBtn")->click();

    EXPECT_EQ(EntriesOf(folder), QStringList()) << "Screen Manage's OK wrote into the empty folder";
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOENT));
    const QString projectFile = QDir::toNativeSeparators(show) + " (" + reason + ")";
    ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
    EXPECT_TRUE(said[0].contains("has not been saved") && said[0].contains(projectFile)) << said[0].toStdString();
    said.clear();
    M().toolStripButtons.value("SaveBtn")->click();
    EXPECT_EQ(EntriesOf(folder), QStringList()) << "a save after Screen Manage wrote into the empty folder";
    ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
    EXPECT_TRUE(said[0].contains("has not been saved") && said[0].contains(projectFile)) << said[0].toStdString();

    ASSERT_TRUE(share.ComeBack());
    EXPECT_EQ(ShowFolderFiles::ChangedFiles(folder, before), QStringList());
}
