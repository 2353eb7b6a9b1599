// A show kept on a folder that another machine serves: the folder goes away
// under the running program and comes back, or comes back read-only. No save
// makes the folder again or sends the work elsewhere unasked; what was not
// written is said with the system's reason and kept until it can be.
#include "ShowFolderFixture.h"

#include "HProgramPlan.h"
#include "ReadOnlyFolder.h"
#include "TestPatience.h"
#include "UnsavedPlans.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTest>
#include <QToolButton>

#include <cerrno>
#include <cstring>

namespace {

bool Holds(const QString &file, const QByteArray &text)
{
    QFile plan(file);
    return plan.open(QIODevice::ReadOnly) && plan.readAll().contains(text);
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
    QString StoredPlanFile(const QString &id) const
    {
        for (const QJsonValue &plan : ReadJson(show).value("planList").toArray()) {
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

    // The exit question names plan B as kept in memory; answered Cancel.
    void ExpectTheExitQuestionNamesPlanB()
    {
        told.clear();
        answer = [](QDialog *dialog) { ClickMessageButton(dialog, 3); };
        EXPECT_FALSE(window->SettleUnsavedWork());
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains("exist only in memory") && told[0].contains("Plan B")) << told[0].toStdString();
        answer = [](QDialog *dialog) { ClickMessageButton(dialog, 1); };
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
    ASSERT_NO_FATAL_FAILURE(ExpectTheExitQuestionNamesPlanB());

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
    ASSERT_NO_FATAL_FAILURE(ExpectTheExitQuestionNamesPlanB());
    ExpectNothingWrittenElsewhere();

    readOnly.Release();
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_TRUE(Holds(planB, "edit-read-only"));
    EXPECT_EQ(StoredPlanFile(PlanB), planB);
    EXPECT_TRUE(projects->PlansKeptInMemory().isEmpty());
    ExpectNothingWrittenElsewhere();
}
