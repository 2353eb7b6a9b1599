// The timed switches follow their plans: a rename gives them the plan's new
// name, and a plan deleted takes its switches with it.
#include "PlanListFixture.h"

#include "HPlanItemWidget.h"
#include "HProgramPlan.h"
#include "ModalDialogs.h"
#include "PlanTimingItem.h"

#include <HBaseCmdType.h>

#include <QDialog>
#include <QMenu>
#include <QToolButton>

namespace {

// Copies the plan's name as it is now, so a later rename of the plan shows in the switch only if
// the program updates it.
PlanTimingItem Timed(const HProgramPlan &plan, const QTime &time)
{
    PlanTimingItem item;
    item.name = "Play plan";
    item.planId = plan.id;
    item.planName = plan.name;
    item.time = time;
    return item;
}

QStringList PlanNames(const QList<PlanTimingItem> &items)
{
    QStringList names;
    for (const PlanTimingItem &item : items)
        names << item.planName;
    return names;
}

} // namespace

// Morning's two switches stand around Noon's, so the test shows that every switch of the plan is
// renamed, not just the first, and that another plan's is left alone.
TEST_F(PlanListTest, ARenamedPlansSwitchesAndItsPlayTakeTheNewName)
{
    MakePlanList();
    HProgramPlan *morning = AddPlan("Morning");
    HProgramPlan *noon = AddPlan("Noon");
    M().timingList = {Timed(*morning, QTime(8, 0)), Timed(*noon, QTime(12, 0)), Timed(*morning, QTime(20, 0))};
    // Morning has to be the plan in use for its rename to concern the play; the record is then
    // cleared so that the switch's own commands are not counted.
    projects->SwitchToPlan(morning);
    projects->sent.clear();

    ModalDialogs::Closer closer([](QDialog *dialog) { AcceptName(dialog, "Evening"); });
    // The rename action is picked by its position in the entry's menu, so this index depends on
    // the menu's order.
    EntryOfRow(0)->findChild<QMenu *>()->actions().at(1)->trigger();

    EXPECT_EQ(PlanNames(M().timingList), QStringList({"Evening", "Noon", "Evening"}));
    EXPECT_EQ(M().projectInfo.inUsePlanName, "Evening");
    ASSERT_EQ(SentCodes(), QList<int>{Lumo::HBaseCmdType::ProgramRename}) << "the play goes on under the new name";
    EXPECT_EQ(Sent(0).value("programId").toString(), morning->id);
    EXPECT_EQ(Sent(0).value("programName").toString(), "Evening");
}

TEST_F(PlanListTest, DeletingAPlanNamesItAndItsSwitchesAndTakesThemWithIt)
{
    struct Case
    {
        const char *name;
        int button; // 1 Yes, 2 No
        QStringList left;
    };
    const Case cases[] = {
        {"No keeps the plan and its switches", 2, {"Morning", "Noon", "Morning"}},
        {"Yes takes both", 1, {"Noon"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a fresh window, so row 0 is Morning again even after a case that
        // deleted it.
        MakePlanList();
        HProgramPlan *morning = AddPlan("Morning");
        HProgramPlan *noon = AddPlan("Noon");
        M().timingList = {Timed(*morning, QTime(8, 0)), Timed(*noon, QTime(12, 0)), Timed(*morning, QTime(20, 0))};
        QString question;
        ModalDialogs::Closer answer([&](QDialog *dialog) {
            question = DialogText(dialog);
            ClickMessageButton(dialog, c.button);
        });
        // The click returns only after the modal question has been answered, so the text and the
        // list can be checked straight away.
        EntryOfRow(0)->findChild<QToolButton *>("toolButtonDelete")->click();
        EXPECT_TRUE(question.contains("\"Morning\"")) << question.toStdString();
        // Two of the three switches belong to Morning; Noon's is not counted.
        EXPECT_TRUE(question.contains("2 timed switch")) << question.toStdString();
        EXPECT_EQ(PlanNames(M().timingList), c.left);
    }
}

TEST_F(PlanListTest, TheDeleteQuestionOfAPlanWithoutSwitchesNamesIt)
{
    MakePlanList();
    AddPlan("Morning");
    QString question;
    ModalDialogs::Closer answer([&](QDialog *dialog) {
        question = DialogText(dialog);
        ClickMessageButton(dialog, 2);
    });
    EntryOfRow(0)->findChild<QToolButton *>("toolButtonDelete")->click();
    // The whole text is compared, so a plan without switches must not bring up a count of zero.
    EXPECT_EQ(question.toStdString(), "Sure to delete the plan \"Morning\"?");
}
