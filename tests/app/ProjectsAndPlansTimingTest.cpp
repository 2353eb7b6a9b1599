#include "PlanListFixture.h"

#include "HProgramPlan.h"
#include "ModalDialogs.h"
#include "PlanTimingItem.h"

#include <QDateTime>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

PlanTimingItem At(const QTime &time, const QString &planId, bool enabled = true)
{
    PlanTimingItem item;
    item.name = "Play plan";
    item.planId = planId;
    item.time = time;
    item.enabled = enabled;
    return item;
}

void Click(QDialog *dialog, const char *button)
{
    dialog->findChild<QPushButton *>(button)->click();
}

} // namespace

class PlanTimingTest : public PlanListTest
{
protected:
    void MakePlansAndClock()
    {
        MakePlanList();
        for (const char *name : {"A", "B", "C"})
            plans << AddPlan(name);
        projects->SetPlanTimingClock([this] { return now; });
        projects->sent.clear();
    }

    QList<HProgramPlan *> plans;
    QDateTime now;
};

TEST_F(PlanTimingTest, TicksAroundTheSecondSwitchOnceAndNamedPlansOnly)
{
    MakePlansAndClock();
    M().timingList = {At(QTime(8, 0), plans[1]->id), At(QTime(8, 0), plans[2]->id),
                      At(QTime(8, 0, 1), "no-such-plan")};
    const QDate day(2024, 3, 1);

    // The timer fires late and then early: 08:00:00 itself gets no tick of its own.
    for (const QTime &tick : {QTime(7, 59, 59, 990), QTime(8, 0, 1, 30), QTime(8, 0, 1, 990)}) {
        now = QDateTime(day, tick);
        projects->OnPlanTimingTickSlot();
    }
    ASSERT_EQ(SentCodes(), QList<int>{8}) << projects->sent.join("\n").toStdString();
    EXPECT_EQ(Sent(0).value("programId").toString(), plans[1]->id) << "the first record of a second wins";
    EXPECT_EQ(M().projectInfo.inUsePlanId, plans[1]->id);
}

TEST_F(PlanTimingTest, TheTimerRunsWhileARecordIsEnabled)
{
    MakePlansAndClock();
    M().timingList = {At(QTime(8, 0), plans[0]->id, false), At(QTime(9, 0), plans[1]->id)};
    projects->UpdatePlanTimingTimer();
    EXPECT_TRUE(M().planTimingTimer->isActive());
    EXPECT_EQ(M().planTimingTimer->interval(), 1000);
    M().timingList[1].enabled = false;
    projects->UpdatePlanTimingTimer();
    EXPECT_FALSE(M().planTimingTimer->isActive());
}

TEST_F(PlanTimingTest, AnUpdateOfARunningTimerMissesNoSecondAndAStoppedOneCatchesNoneUp)
{
    MakePlansAndClock();
    const QDate day(2024, 3, 1);
    struct Case { const char *name; bool stopInBetween; QStringList want; };
    const Case cases[] = {
        // The list dialog is accepted at 08:00:01.050, after the tick of 08:00:00.100 and
        // before the one at 08:00:01.100 that the restarted timer no longer makes.
        {"running", false, {"B"}},
        {"stopped in between", true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        M().timingList = {At(QTime(8, 0, 1), plans[1]->id)};
        projects->UpdatePlanTimingTimer();
        now = QDateTime(day, QTime(8, 0, 0, 100));
        projects->OnPlanTimingTickSlot();
        if (c.stopInBetween) {
            M().timingList[0].enabled = false;
            projects->UpdatePlanTimingTimer();
            M().timingList[0].enabled = true;
        }
        projects->sent.clear();
        projects->UpdatePlanTimingTimer();
        now = QDateTime(day, QTime(8, 0, 2, 50));
        projects->OnPlanTimingTickSlot();
        EXPECT_EQ(Loaded(), c.want);
        M().timingList.clear();
        projects->UpdatePlanTimingTimer();
    }
}

TEST_F(PlanTimingTest, TheSettingsDialogWorksOnACopyTakenBackOnlyOnOk)
{
    MakePlansAndClock();
    M().timingList = {At(QTime(8, 0), plans[0]->id), At(QTime(9, 0), plans[1]->id), At(QTime(10, 0), plans[2]->id)};
    projects->UpdatePlanTimingTimer();
    M().projectModified = false;

    {
        ModalDialogs::Closer deleteThenCancel([](QDialog *dialog) {
            dialog->findChild<QTableWidget *>("tableWidget")->setCurrentCell(0, 0);
            Click(dialog, "pushButtonDelete");
            EXPECT_EQ(dialog->findChild<QTableWidget *>("tableWidget")->rowCount(), 2);
            Click(dialog, "pushButtonCancel");
        });
        window->on_actionPlan_timing_setting_triggered();
        ASSERT_EQ(deleteThenCancel.Seen(), QStringList{"HEditPlanTimingListDialog"});
    }
    EXPECT_EQ(M().timingList.size(), 3);
    EXPECT_FALSE(M().projectModified);
    EXPECT_TRUE(M().planTimingTimer->isActive());

    ModalDialogs::Closer disableAllThenOk([](QDialog *dialog) {
        Click(dialog, "pushButtonDisableAll");
        Click(dialog, "pushButtonOk");
    });
    window->on_actionPlan_timing_setting_triggered();
    ASSERT_EQ(M().timingList.size(), 3);
    for (const PlanTimingItem &item : M().timingList)
        EXPECT_FALSE(item.enabled);
    EXPECT_TRUE(M().projectModified);
    EXPECT_FALSE(M().planTimingTimer->isActive());
}
