/*
 * Checks how the current plan changes: by the previous and next buttons, an entry's play button,
 * the engine's request, a timed tick or a direct call. Each test builds a plan list, acts on it,
 * and reads the commands recorded in projects->sent, the current plan in projectInfo and the check
 * marks of the entries. A switch by button keeps the guard busy until it settles, and another
 * button switch in that time is dropped. Tests that press buttons in a row therefore wait in
 * between, while direct calls need no wait.
 */
#include "PlanListFixture.h"

#include "HBaseCmdType.h"
#include "HPlanItemWidget.h"
#include "HProgramPlan.h"
#include "HProgramSwitch.h"
#include "PlanSwitchGuard.h"
#include "PlanTimingItem.h"
#include "TestPatience.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>

class PlanSwitchingTest : public PlanListTest
{
protected:
    void MakeThreePlans()
    {
        MakePlanList();
        // A timed switch reads its plan first: each has a file.
        for (const char *name : {"A", "B", "C"}) {
            plans << AddPlan(name);
            WritePlanFile(plans.last()->file, R"({"areas":[]})");
        }
        // Settling takes a few milliseconds instead of 1.6 s.
        M().planSwitchGuard->SetStepMs(1);
        // Making the list may send commands too; from here on only those of the test itself are
        // counted.
        projects->sent.clear();
    }

    void WaitUntilSettled()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !M().planSwitchGuard->IsBusy(); }, TestPatience::EffectMs));
    }

    // In the order of adding, which is also the row order: plans[1] is "B" in row 1.
    QList<HProgramPlan *> plans;
};

TEST_F(PlanSwitchingTest, PreviousAndNextWrapAroundAndStartAtTheFirst)
{
    struct Case { const char *name; QString current; bool next; QString want; };
    const Case cases[] = {
        {"next on the last", "C", true, "A"},
        {"previous on the first", "A", false, "C"},
        {"next in the middle", "A", true, "B"},
        {"next without a current entry", "", true, "A"},
        {"previous without a current entry", "", false, "A"},
    };
    MakeThreePlans();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The name "" matches no plan, so the id stays empty and the case runs without a current
        // entry.
        M().projectInfo.inUsePlanId.clear();
        for (HProgramPlan *plan : plans) {
            if (plan->name == c.current)
                M().projectInfo.inUsePlanId = plan->id;
        }
        projects->sent.clear();
        if (c.next)
            projects->on_toolButtonNext_clicked();
        else
            projects->on_toolButtonPrevious_clicked();
        // From "C", the last of three, next wraps to "A"; from "A" previous wraps to "C". Without
        // a current entry both take "A".
        EXPECT_EQ(Loaded(), QStringList{c.want});
        EXPECT_EQ(M().projectInfo.inUsePlanName, c.want);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(EntryOfRow(row)->IsChecked(), PlanOfRow(row)->name == c.want) << row;
        // Without this the next case's click would fall into the settling time and be dropped.
        WaitUntilSettled();
    }
}

TEST_F(PlanSwitchingTest, OnePlanDoesNotSwitchAndLeavesLaterSwitchesPossible)
{
    MakePlanList();
    HProgramPlan *only = AddPlan("Only");
    M().planSwitchGuard->SetStepMs(1);
    projects->sent.clear();
    projects->on_toolButtonNext_clicked();
    projects->on_toolButtonPrevious_clicked();
    EXPECT_TRUE(projects->sent.isEmpty());
    // A button that found nothing to switch to must not occupy the guard, or the play click below,
    // which comes without a wait, would be dropped.
    EXPECT_FALSE(M().planSwitchGuard->IsBusy());
    EntryOfRow(0)->findChild<QToolButton *>("PlanPlayBtn")->click();
    EXPECT_EQ(Loaded(), QStringList{only->name});
}

TEST_F(PlanSwitchingTest, ASecondPlayWhileTheFirstSettlesShowsLoadingAndSwitchesNothing)
{
    MakeThreePlans();
    QSignalSpy starts(window.get(), &MainWindow::StartLoadingSignal);
    QSignalSpy stops(window.get(), &MainWindow::StopLoadingSignal);

    EntryOfRow(1)->findChild<QToolButton *>("PlanPlayBtn")->click();
    EntryOfRow(2)->findChild<QToolButton *>("PlanPlayBtn")->click();
    projects->on_toolButtonNext_clicked();

    EXPECT_EQ(Loaded(), QStringList{"B"}) << "one switch within the settling time";
    // The two are the play on "C" and the next button.
    EXPECT_EQ(starts.count(), 2) << "each dropped switch shows the loading display";
    EXPECT_EQ(M().projectInfo.inUsePlanName, "B");
    // The wait counts only a signal sent after it starts, so the loading display must still be on
    // here and end as the event loop runs.
    ASSERT_TRUE(stops.wait(TestPatience::EffectMs));
    WaitUntilSettled();

    EntryOfRow(2)->findChild<QToolButton *>("PlanPlayBtn")->click();
    EXPECT_EQ(Loaded(), (QStringList{"B", "C"})) << "after settling the next switch goes through";
}

TEST_F(PlanSwitchingTest, SwitchingToThePlanAlreadyCurrentStillLoadsItAndMarksOnlyIt)
{
    MakeThreePlans();
    plans[0]->checked = true;
    projects->SwitchToPlan(plans[1]);
    // Follows at once, with no settling in between, and still sends a second load.
    projects->SwitchToPlan(plans[1]);
    EXPECT_EQ(Loaded(), (QStringList{"B", "B"}));
    EXPECT_EQ(Sent(0).value("programId").toString(), plans[1]->id);
    EXPECT_EQ(Sent(0).value("filePath").toString(), plans[1]->file);
    EXPECT_EQ(M().projectInfo.inUsePlanFile, plans[1]->file);
    EXPECT_FALSE(EntryOfRow(0)->IsChecked());
    EXPECT_TRUE(EntryOfRow(1)->IsChecked());
    EXPECT_TRUE(plans[0]->checked) << "the records' flags are left";
    EXPECT_FALSE(M().planSwitchGuard->IsBusy()) << "direct switches are not throttled";
}

TEST_F(PlanSwitchingTest, EverySwitchFirstWritesTheEditsOfTheCurrentPlanIntoItsOwnFile)
{
    struct Case { const char *name; std::function<void()> switchPlan; QString want; };
    MakeThreePlans();
    QDateTime now(QDate(2024, 3, 1), QTime(8, 0));
    // The clock reads now by reference, so a case moves the time by changing the variable.
    projects->SetPlanTimingClock([&now] { return now; });
    const Case cases[] = {
        {"play on another plan", [&] { EntryOfRow(1)->findChild<QToolButton *>("PlanPlayBtn")->click(); }, "B"},
        {"play on the current plan", [&] { EntryOfRow(0)->findChild<QToolButton *>("PlanPlayBtn")->click(); }, "A"},
        {"next", [&] { projects->on_toolButtonNext_clicked(); }, "B"},
        {"previous", [&] { projects->on_toolButtonPrevious_clicked(); }, "C"},
        {"the engine's request", [&] { projects->GeneralCommandSlot(Lumo::HProgramSwitch(plans[2]->id).Serialize()); },
         "C"},
        {"a timed switch",
         [&] {
             PlanTimingItem timed;
             timed.planId = plans[1]->id;
             // Due at 8:00:01, one second ahead; the clock then moves there and a single tick
             // finds the item due.
             timed.time = now.time().addSecs(1);
             timed.enabled = true;
             M().timingList = {timed};
             now = now.addSecs(1);
             projects->OnPlanTimingTickSlot();
         },
         "B"},
    };
    const QString own = plans[0]->file;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A direct call makes "A" current again whatever the last case left, so next leads to "B"
        // and previous wraps to "C".
        projects->SwitchToPlan(plans[0]);
        // The engine reports an edit of the canvas.
        projects->GeneralCommandSlot(Lumo::HBaseCmdType(Lumo::HBaseCmdType::PlanInfoChanged).Serialize());
        ASSERT_TRUE(M().planModified);
        projects->sent.clear();

        c.switchPlan();
        // Code 9 writes the edits under the path of "A", and code 8 loads the wanted plan. The
        // write must go out first, because the load replaces the plan being edited.
        ASSERT_EQ(SentCodes(), (QList<int>{9, 8}));
        EXPECT_EQ(Sent(0).value("filePath").toString(), own);
        EXPECT_EQ(plans[0]->file, own);
        EXPECT_EQ(Loaded(), QStringList{c.want});
        EXPECT_FALSE(M().planModified) << "a later save would write the edits into the plan now shown";
        WaitUntilSettled();
    }

    // The timed case left "B" current and unmodified, so this switch sends the load alone.
    projects->sent.clear();
    projects->on_toolButtonNext_clicked();
    EXPECT_EQ(SentCodes(), QList<int>{8}) << "an unchanged plan is not written";
}
