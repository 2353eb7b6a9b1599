// The plays of plans as the plan log reads them from the operation log: every
// plan that plays, however it came to play, has its begin and its end, and the
// statistics count each play once.
#include "PlanListFixture.h"

#include "HAddListItemWidget.h"
#include "HPlanItemWidget.h"
#include "HPlanLogRecords.h"
#include "HProgramPlan.h"
#include "ModalDialogs.h"
#include "PlanTimingItem.h"
#include "StagecoreWindow.h"
#include "TestPatience.h"

#include <D3D11TestHooks.h>
#include <HBaseCmdType.h>
#include <HLogger.h>
#include <HTools.h>

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

// The begin and end records of the plan in the operation logs of these days,
// in order, and how many plays the statistics count for it.
struct Plays
{
    QStringList records;
    int counted = 0;
};

Plays PlaysOf(const QString &planId)
{
    HLogger::Instance()->flush();
    HPlanLogRecords log(Lumo::HTools::AppConfigLocation() + "/operationLogs");
    const QDate today = QDate::currentDate();
    log.ReadRange({today.addDays(-1), today.addDays(1), true, {}, {}, {}});
    Plays plays;
    for (const HPlanLogRecords::Record &record : log.Records()) {
        if (record.id == planId)
            plays.records << record.play;
    }
    log.PairRecords();
    plays.counted = log.PlayCountPerId().value(planId);
    return plays;
}

} // namespace

class PlanLogTest : public PlanListTest
{
protected:
    void SetUp() override
    {
        PlanListTest::SetUp();
        D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 640, 360), true}});
        shows = root + "/shows";
        ASSERT_TRUE(QDir().mkpath(shows));
    }

    void ExpectPlays(const QString &planId, const QStringList &records, int counted)
    {
        const Plays plays = PlaysOf(planId);
        EXPECT_EQ(plays.records.join(' ').toStdString(), records.join(' ').toStdString());
        EXPECT_EQ(plays.counted, counted);
    }

    QString shows;
};

// A new project plays its example plan; a plan made from the canvas with
// "Click to Save Plan As" plays from then on; a timed switch plays the example
// plan again; the program ends and, started again, opens the project and plays
// the plan that was current; then it ends.
TEST_F(PlanLogTest, EveryPlayFromAnyStartHasItsBeginAndEndAndCountsOnce)
{
    MakeWindow();
    projects->EnterProjectInfoSlot("Hall", shows, true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return M().projectPlans.size() == 1; }, TestPatience::EffectMs));
    const QString example = M().projectPlans.first()->id;

    {
        ModalDialogs::Closer names([](QDialog *dialog) { AcceptName(dialog, "Second"); });
        AddEntry()->findChild<QToolButton *>()->click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return M().projectPlans.size() == 2; }, TestPatience::EffectMs));
        ASSERT_EQ(names.Seen(), QStringList{"HInputPlanNameDialog"});
    }
    const QString second = M().projectPlans.last()->id;
    ASSERT_EQ(M().projectInfo.inUsePlanId, second);

    QDateTime now(QDate(2024, 3, 1), QTime(7, 59, 59, 500));
    projects->SetPlanTimingClock([&now] { return now; });
    PlanTimingItem timed;
    timed.name = "Morning";
    timed.planId = example;
    timed.time = QTime(8, 0);
    timed.enabled = true;
    M().timingList = {timed};
    projects->OnPlanTimingTickSlot();
    now = now.addSecs(1);
    projects->OnPlanTimingTickSlot();
    ASSERT_EQ(M().projectInfo.inUsePlanId, example) << "the timed switch";

    ASSERT_TRUE(window->SaveProject());
    const QString file = M().projectInfo.projectFile;
    window.reset();
    MakeWindow();
    projects->sent.clear();
    window->OpenProjectByFilename(file);
    ASSERT_TRUE(QTest::qWaitFor([this] { return SentCodes().contains(Lumo::HBaseCmdType::ProgramLoad); },
                                TestPatience::EffectMs));
    window.reset();

    const struct
    {
        const char *name;
        QString id;
        QStringList records;
        int counted;
    } cases[] = {
        {"the example plan: from the new project, the timed switch and the opening after the restart", example,
         {"begin", "end", "begin", "end", "begin", "end"}, 3},
        {"the new plan: until the timed switch", second, {"begin", "end"}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPlays(c.id, c.records, c.counted);
    }
}

// Ten failures of the engine make it anew, each playing the plan again; the
// eleventh starts the program again, and the play that was on ends first.
TEST_F(PlanLogTest, APlayStoppedByEngineFailuresEndsBeforeTheProgramStartsAgain)
{
    MakePlanList();
    window->CreatePlayoutWindow();
    HProgramPlan *plan = AddPlan("Lobby");
    // A plan that loads: one that fails to load makes no play.
    WritePlanFile(plan->file, R"({"areas":[]})");
    projects->SwitchToPlan(plan);
    int restarts = 0;
    projects->SetRestartHooks([&](const QString &, const QStringList &, int) { ++restarts; }, [] {});
    for (int failure = 1; failure <= 11; ++failure)
        projects->GeneralCommandSlot(Lumo::HBaseCmdType(Lumo::HBaseCmdType::D3DDeviceError).Serialize());
    ASSERT_EQ(restarts, 1);

    QStringList records;
    for (int play = 0; play < 11; ++play)
        records << "begin" << "end";
    ExpectPlays(plan->id, records, 11);
}

// A plan renamed while it plays ends that play under its new name.
TEST_F(PlanLogTest, APlanRenamedWhileItPlaysEndsUnderItsNewName)
{
    MakeWindow();
    projects->EnterProjectInfoSlot("Hall", shows, true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return M().projectPlans.size() == 1; }, TestPatience::EffectMs));
    HProgramPlan *example = M().projectPlans.first();
    {
        ModalDialogs::Closer names([](QDialog *dialog) { AcceptName(dialog, "Second"); });
        AddEntry()->findChild<QToolButton *>()->click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return M().projectPlans.size() == 2; }, TestPatience::EffectMs));
    }
    const QString second = M().projectPlans.last()->id;
    ASSERT_EQ(M().projectInfo.inUsePlanId, second);
    {
        ModalDialogs::Closer names([](QDialog *dialog) { AcceptName(dialog, "Renamed"); });
        EntryOfRow(1)->findChild<QMenu *>()->actions().at(1)->trigger();
        ASSERT_EQ(names.Seen(), QStringList{"HInputPlanNameDialog"});
    }
    projects->SwitchToPlan(example);

    HLogger::Instance()->flush();
    HPlanLogRecords log(Lumo::HTools::AppConfigLocation() + "/operationLogs");
    const QDate today = QDate::currentDate();
    log.ReadRange({today.addDays(-1), today.addDays(1), true, {}, {}, {}});
    QStringList plays;
    for (const HPlanLogRecords::Record &record : log.Records()) {
        if (record.id == second)
            plays << record.play + " " + record.name;
    }
    EXPECT_EQ(plays, QStringList({"begin Second", "end Renamed"}));
}
