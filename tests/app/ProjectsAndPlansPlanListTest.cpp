/*
 * Checks that the plan list on screen, the project's plan records and the commands sent to the
 * engine stay in step. A test builds the list, adds plans, acts through a button, a menu, a drag
 * or a direct call, and compares the three. Rows come in a fixed order: plan entries, the add
 * entry, then blank cells that must not count as plans. The engine's answers are played by the
 * test, which passes a save result to GeneralCommandSlot. Effects that come later through the
 * event loop are waited for.
 */
#include "PlanListFixture.h"

#include "HAddListItemWidget.h"
#include "HDragListWidget.h"
#include "HLanguageHelper.h"
#include "HPlanItemWidget.h"
#include "HProgramPlan.h"
#include "HTools.h"
#include "MainWindow.h"
#include "ModalDialogs.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QListWidgetItem>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// A blank cell after the add entry, as the list's size brings them.
void AddFiller(QListWidget &list)
{
    // The item gets neither a widget nor user data, while the add entry has a widget and -1 under
    // Qt::UserRole. The tests tell the two apart by this.
    auto *filler = new QListWidgetItem;
    filler->setFlags(filler->flags() & ~Qt::ItemIsSelectable);
    list.addItem(filler);
}

} // namespace

TEST_F(PlanListTest, DefaultNameIsTheFirstFreePlanName)
{
    struct Case { const char *name; QStringList plans; QString want; };
    const Case cases[] = {
        {"Plan and Plan1", {"Plan", "Plan1"}, "Plan2"},
        {"Plan1 only", {"Plan1"}, "Plan"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a list of its own: with Plan left from the first case, the second could
        // not get Plan as its free name.
        MakePlanList();
        for (const QString &name : c.plans)
            AddPlan(name);
        // The bare name is tried before the numbered ones. With Plan and Plan1 taken the result is
        // Plan2; with only Plan1 taken it is Plan.
        EXPECT_EQ(projects->DefaultPlanName(), c.want);
        EXPECT_FALSE(projects->PlanNameExists("plan")) << "names are case-sensitive";
        EXPECT_TRUE(projects->PlanNameExists(c.plans.first()));
    }
}

TEST_F(PlanListTest, FillersAreNoPlansAndTwentyPlansAddNoMore)
{
    MakePlanList();
    EXPECT_EQ(projects->GetPlanCount(), 0) << "only the add entry";
    for (int plan = 0; plan < 20; ++plan)
        AddPlan(QString("P%1").arg(plan));
    // With the add entry and these cells the list has more than 20 rows, so a count of rows
    // instead of plans would show here.
    AddFiller(*M().PlanListWidget);
    AddFiller(*M().PlanListWidget);
    EXPECT_EQ(projects->GetPlanCount(), 20);

    QStringList messages;
    // The closer must exist before the click, because the dialog is opened and answered within the
    // calls below.
    ModalDialogs::Closer closer([&](QDialog *dialog) {
        messages << DialogText(dialog);
        dialog->reject();
    });
    AddEntry()->findChild<QToolButton *>()->click();
    window->on_actionAddNewPlan_triggered();
    projects->AddPlanItem("one-too-many", "P20", QString(), QString());

    // Three attempts give two messages; none of them sends a command or adds a record.
    EXPECT_EQ(messages, (QStringList{"Supports up to 20 plans", "Supports up to 20 plans"}));
    EXPECT_TRUE(projects->sent.isEmpty()) << projects->sent.join("\n").toStdString();
    EXPECT_EQ(projects->GetPlanCount(), 20);
    EXPECT_EQ(M().projectPlans.size(), 20);
}

TEST_F(PlanListTest, ANewPlanIsNamedSavedAndAddedBeforeTheAddEntry)
{
    MakePlanList();
    AddPlan("Plan");
    AddFiller(*M().PlanListWidget);
    // Adding the first plan may have set the flag; cleared here, it shows at the end that the new
    // plan set it.
    M().projectModified = false;

    AddEntry()->findChild<QToolButton *>()->click();
    // The click only sends a command. The name is asked for in a separate step, which the test
    // starts itself by calling the slot.
    ASSERT_EQ(SentCodes(), QList<int>{16});
    EXPECT_EQ(Sent(0).value("saveFlag").toInt(), 0);

    ModalDialogs::Closer closer([](QDialog *dialog) { AcceptName(dialog, "Lobby"); });
    projects->ShowInputPlanNameDialogSlot(0, QString(), QString());
    ASSERT_EQ(closer.Seen(), QStringList{"HInputPlanNameDialog"});
    ASSERT_EQ(SentCodes(), (QList<int>{16, 9}));
    const QString file = Sent(1).value("filePath").toString();
    const QString folder = Lumo::HTools::AppConfigLocation() + "/program/";
    // The file name is 36 characters of lower-case hex digits and hyphens. The folder is escaped
    // because a path can hold characters with a meaning in a regular expression, such as the dot.
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(folder) + "[0-9a-f-]{36}\\.lmp$").match(file).hasMatch())
        << file.toStdString();
    EXPECT_EQ(M().projectInfo.inUsePlanName, "Lobby");
    EXPECT_EQ(M().projectInfo.inUsePlanFile, file);

    // The row comes with the report of a successful save, not with the name. The list goes from
    // Plan, add entry, filler to Plan, Lobby, add entry, filler: four rows.
    projects->GeneralCommandSlot(SaveResult(file, true));
    QListWidget &list = *M().PlanListWidget;
    ASSERT_EQ(list.count(), 4);
    const HProgramPlan *added = PlanOfRow(1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->name, "Lobby");
    EXPECT_EQ(added->id, M().projectInfo.inUsePlanId);
    EXPECT_EQ(added->thumbnail, file + ".png");
    EXPECT_NE(qobject_cast<HAddListItemWidget *>(list.itemWidget(list.item(2))), nullptr);
    EXPECT_EQ(list.itemWidget(list.item(3)), nullptr) << "the filler stays last";
    EXPECT_FALSE(EntryOfRow(0)->IsChecked());
    EXPECT_TRUE(EntryOfRow(1)->IsChecked());
    EXPECT_EQ(M().projectPlans.last(), added);
    EXPECT_TRUE(M().projectModified);
}

TEST_F(PlanListTest, ALanguageSwitchRetranslatesThePlanNameDialogOnceItIsMade)
{
    MakePlanList();
    Lumo::HLanguageHelper *language = M().language;
    language->SetTranslationFolder(TestEnvironment::AppDir() + "/translations");
    window->LanguageChangedSlot("en"); // no dialog yet: nothing to do
    // A guarded pointer, because the dialog is used after it was closed: it has to outlive its
    // rejection for the language switch to reach it, and the pointer turns null if it does not.
    QPointer<QDialog> dialog;
    {
        ModalDialogs::Closer cancel([&dialog](QDialog *shown) {
            dialog = shown;
            shown->reject();
        });
        projects->ShowInputPlanNameDialogSlot(0, QString(), QString());
        ASSERT_EQ(cancel.Seen(), QStringList{"HInputPlanNameDialog"});
    }
    ASSERT_FALSE(dialog.isNull());
    const bool switched = language->SetLanguage("zh_CN");
    window->LanguageChangedSlot("zh_CN");
    const QString title = dialog->findChild<QLabel *>("titleLabel")->text();
    const QString label = dialog->findChild<QLabel *>("label")->text();
    // The language is set back before the first check on the results, since a failing ASSERT
    // leaves the test at once and later tests would run in Chinese.
    language->SetLanguage("en");
    ASSERT_TRUE(switched);
    EXPECT_EQ(title, QString::fromUtf8("输入方案名称"));
    EXPECT_EQ(label, QString::fromUtf8("方案名称："));
}

TEST_F(PlanListTest, ARenameReachesEntryRecordAndPlanFile)
{
    MakePlanList();
    HProgramPlan *plan = AddPlan("Morning");
    // The members besides the name show whether a rename changes the name alone or writes the file
    // anew without the rest.
    WritePlanFile(plan->file, R"({"areas":[{"id":3}],"width":1920})");
    M().projectModified = false;

    ModalDialogs::Closer closer([](QDialog *dialog) { AcceptName(dialog, "Evening"); });
    EntryOfRow(0)->findChild<QMenu *>()->actions().at(1)->trigger();

    EXPECT_EQ(plan->name, "Evening");
    EXPECT_EQ(EntryOfRow(0)->findChild<QLabel *>("labelName")->toolTip(), "Evening");
    EXPECT_TRUE(M().projectModified);
    // No save is called in between: the rename itself writes the plan file, while the project is
    // only marked as modified.
    const QJsonObject stored = ReadJson(plan->file);
    EXPECT_EQ(stored.value("name").toString(), "Evening");
    EXPECT_EQ(stored.value("width").toInt(), 1920) << "the rest of the plan stays";
    EXPECT_EQ(stored.value("areas").toArray().size(), 1);
}

TEST_F(PlanListTest, DeletingTheCurrentPlanMakesTheFirstRemainingOneCurrent)
{
    MakePlanList();
    HProgramPlan *first = AddPlan("First");
    HProgramPlan *second = AddPlan("Second");
    // The second plan is made current so that deleting it forces the choice of another one.
    projects->SwitchToPlan(second);
    // A copy of the id, since it is needed again for the deletion that removes this very record.
    const QString firstId = first->id;
    projects->sent.clear();

    {
        // The block ends this closer before the one that answers Yes is made, so the two never
        // compete for a dialog.
        ModalDialogs::Closer answerNo([](QDialog *dialog) { ClickMessageButton(dialog, 2); });
        EntryOfRow(1)->findChild<QToolButton *>("toolButtonDelete")->click();
    }
    EXPECT_EQ(projects->GetPlanCount(), 2) << "No keeps the plan";
    EXPECT_TRUE(projects->sent.isEmpty());

    ModalDialogs::Closer answerYes([](QDialog *dialog) { ClickMessageButton(dialog, 1); });
    EntryOfRow(1)->findChild<QToolButton *>("toolButtonDelete")->click();
    EXPECT_EQ(projects->GetPlanCount(), 1);
    EXPECT_EQ(M().projectPlans, QList<HProgramPlan *>{first});
    EXPECT_EQ(M().projectInfo.inUsePlanId, firstId);
    // The one command after the deletion is the switch to the plan that is left, named by its id.
    ASSERT_EQ(SentCodes(), QList<int>{8});
    EXPECT_EQ(Sent(0).value("programId").toString(), firstId);
    EXPECT_TRUE(EntryOfRow(0)->IsChecked());

    // With no plan left to switch to, a command of the same type still goes out, with an empty
    // file path, and the fields for the plan in use are cleared.
    projects->DeletePlanSlot(firstId);
    EXPECT_EQ(projects->GetPlanCount(), 0);
    EXPECT_TRUE(M().projectPlans.isEmpty());
    EXPECT_TRUE(M().projectInfo.inUsePlanId.isEmpty());
    EXPECT_TRUE(M().projectInfo.inUsePlanFile.isEmpty());
    ASSERT_EQ(SentCodes(), (QList<int>{8, 8}));
    EXPECT_TRUE(Sent(1).value("filePath").toString().isEmpty()) << "the canvas is emptied";
}

TEST_F(PlanListTest, ADraggedEntryKeepsItsMarkAndItsRecordAndTheProjectFollowsTheOrder)
{
    MakePlanList();
    HProgramPlan *first = AddPlan("First");
    HProgramPlan *second = AddPlan("Second");
    AddPlan("Third");
    projects->SwitchToPlan(first);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), TestPatience::EffectMs));

    DragRowBehind(0, 1);

    ASSERT_EQ(PlanOfRow(0), second);
    ASSERT_EQ(PlanOfRow(1), first) << "the moved entry goes on with the project's record";
    EXPECT_TRUE(EntryOfRow(1)->IsChecked());
    EXPECT_FALSE(EntryOfRow(0)->IsChecked());
    // The rows have their new order as soon as the drag ends, but the project's list takes it over
    // later, so only this check waits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return M().projectPlans.first() == second; }, TestPatience::EffectMs));
    EXPECT_EQ(M().projectPlans.at(1), first);
    EXPECT_TRUE(M().projectModified);
}

TEST_F(PlanListTest, AnExamplePlanIsMadeOnlyForAnEmptyList)
{
    MakePlanList();
    // The panel's size has brought blank cells behind the add entry.
    AddFiller(*M().PlanListWidget);
    AddFiller(*M().PlanListWidget);
    // Empty means without plans, not without rows: the add entry and the blank cells must not stop
    // the example from being made.
    projects->CreateExamplePlan();
    ASSERT_EQ(SentCodes(), QList<int>{9});
    EXPECT_EQ(M().projectInfo.inUsePlanName, "example plan");
    // Only the first command is sent within the call; the second follows from the event loop, so
    // the count is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return SentCodes().size() == 2; }, TestPatience::EffectMs));
    EXPECT_EQ(SentCodes(), (QList<int>{9, 16}));
    EXPECT_EQ(Sent(1).value("saveFlag").toInt(), 1);

    AddPlan("Lobby");
    projects->sent.clear();
    projects->CreateExamplePlan();
    EXPECT_TRUE(projects->sent.isEmpty());
}

TEST_F(PlanListTest, FillersFillTheVisibleRowsBehindTheLastEntry)
{
    MakePlanList();
    AddPlan("One");
    QListWidget &list = *M().PlanListWidget;
    const int cellWidth = M().entrySize.width() + 2 * list.spacing();
    const int cellHeight = M().entrySize.height() + 2 * list.spacing();
    // The width holds 3 whole columns, the 5 spare pixels none. The height is 10 short of 2 rows,
    // but a cut row counts, so 3 x 2 = 6 cells: the plan, the add entry and 4 fillers.
    list.viewport()->resize(3 * cellWidth + 5, 2 * cellHeight - 10);
    projects->UpdatePlanEmptyDataToList();
    EXPECT_EQ(list.count(), 6) << "three columns, two rows (the second cut)";
    EXPECT_EQ(projects->GetPlanCount(), 1);

    // One column and one row make a single cell, which the plan already takes. The fillers go, but
    // the plan and the add entry stay, so the count is 2 and not 1.
    list.viewport()->resize(cellWidth + 5, cellHeight);
    projects->UpdatePlanEmptyDataToList();
    EXPECT_EQ(list.count(), 2) << "fillers that no longer fit go";

    // No whole column fits here, so the number of columns would be 0.
    list.viewport()->resize(cellWidth - 1, cellHeight);
    projects->UpdatePlanEmptyDataToList();
    EXPECT_EQ(list.count(), 2) << "narrower than one cell: nothing changes";
}

TEST_F(PlanListTest, OpeningRebuildsThePlanEntriesBeforeTheNewAddEntry)
{
    MakePlanList();
    HProgramPlan *first = AddPlan("First");
    HProgramPlan *second = AddPlan("Second");
    QListWidget &list = *M().PlanListWidget;
    // Guarded pointers turn null when the widgets are deleted, which is how the test sees it
    // without touching freed memory.
    const QPointer<QWidget> oldEntry = list.itemWidget(list.item(0));
    const QPointer<QWidget> oldAddEntry = AddEntry();
    projects->AddPlanAddButtonItem();

    // The entries are made again from the project's records, so the widgets are new while
    // PlanOfRow returns the same pointers as before.
    projects->RefreshPlanList();

    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(PlanOfRow(0), first);
    EXPECT_EQ(PlanOfRow(1), second);
    EXPECT_NE(EntryOfRow(0), oldEntry.data());
    EXPECT_EQ(list.item(2)->data(Qt::UserRole).toInt(), -1);
    EXPECT_NE(AddEntry(), oldAddEntry.data());
    // The old widgets may outlive the call and go only when the event loop runs, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return oldEntry.isNull() && oldAddEntry.isNull(); }, TestPatience::EffectMs))
        << "the old widgets are deleted";
    EXPECT_EQ(M().projectPlans, (QList<HProgramPlan *>{first, second})) << "the records stay";
}

TEST_F(PlanListTest, BlankCellsBehindTheNewAddEntryStayBehindItAfterTheRebuild)
{
    MakePlanList();
    const QList<HProgramPlan *> plans = {AddPlan("First"), AddPlan("Second"), AddPlan("Third")};
    QListWidget &list = *M().PlanListWidget;
    const int cellWidth = M().entrySize.width() + 2 * list.spacing();
    const int cellHeight = M().entrySize.height() + 2 * list.spacing();
    projects->AddPlanAddButtonItem();
    // The list, shown again, has taken its size and filled its rows with blank cells.
    list.viewport()->resize(6 * cellWidth, 2 * cellHeight);
    // The size gives 6 columns and 2 rows, so 12 cells to fill, far more than the plans and the
    // add entry need.
    projects->UpdatePlanEmptyDataToList();
    // Without a blank cell in last place the rebuild would not meet the case under test, so the
    // test stops here.
    ASSERT_EQ(list.itemWidget(list.item(list.count() - 1)), nullptr) << "no blank cell behind the add entry";

    projects->RefreshPlanList();

    EXPECT_EQ(projects->GetPlanCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(PlanOfRow(row), plans[row]) << row;
    // Row 3 follows the three plans in rows 0 to 2. An entry inserted relative to the end of the
    // list would land among the blank cells instead.
    EXPECT_EQ(list.item(3)->data(Qt::UserRole).toInt(), -1) << "the add entry comes last";
    for (int row = 4; row < list.count(); ++row)
        EXPECT_EQ(list.itemWidget(list.item(row)), nullptr) << "only blank cells behind it";
}

// The engine's report of a new plan's save, waiting as the list is rebuilt:
// the rebuild walks the plans as they were, the report adds its plan after it,
// once.
TEST_F(PlanListTest, ASavedPlanReportWaitingDuringARebuildAddsItsPlanOnceAfterIt)
{
    MakePlanList();
    const QList<HProgramPlan *> plans = {AddPlan("First"), AddPlan("Second"), AddPlan("Third")};
    QListWidget &list = *M().PlanListWidget;
    projects->AddPlanAddButtonItem();
    // A plan added by a save report takes its id from the plan in use, so the fields are filled
    // before the report is queued.
    M().projectInfo.inUsePlanId = "new-plan";
    M().projectInfo.inUsePlanName = "New";
    const QString file = root + "/new-plan.lmp";
    // Queued, the call runs only when events are next processed. If the rebuild processed events
    // itself, the report would come in the middle of its walk over the plans.
    QMetaObject::invokeMethod(
        projects, [this, file] { projects->GeneralCommandSlot(SaveResult(file, true)); }, Qt::QueuedConnection);

    projects->RefreshPlanList();

    EXPECT_EQ(M().projectPlans, plans) << "the report was handled during the rebuild";
    ASSERT_TRUE(QTest::qWaitFor([&] { return M().projectPlans.size() > plans.size(); }, TestPatience::EffectMs));
    ASSERT_EQ(M().projectPlans.size(), plans.size() + 1);
    EXPECT_EQ(M().projectPlans.last()->file, file);
    // Equal counts rule out a second row for the new plan; the loop then compares each row with
    // the record at the same place.
    ASSERT_EQ(projects->GetPlanCount(), M().projectPlans.size());
    for (int row = 0; row < projects->GetPlanCount(); ++row) {
        EXPECT_EQ(PlanOfRow(row), M().projectPlans[row]) << row;
        EXPECT_NE(EntryOfRow(row), nullptr) << row;
    }
    EXPECT_EQ(list.item(projects->GetPlanCount())->data(Qt::UserRole).toInt(), -1);
}

TEST_F(PlanListTest, APlanDroppedOnABlankCellBecomesTheLastPlanBeforeTheAddEntry)
{
    MakePlanList();
    HProgramPlan *first = AddPlan("First");
    HProgramPlan *second = AddPlan("Second");
    HProgramPlan *third = AddPlan("Third");
    QListWidget &list = *M().PlanListWidget;
    projects->SwitchToPlan(first);
    // Wide enough to show a blank cell beside the add entry.
    window->resize(1800, 1000);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), TestPatience::EffectMs));
    // The visible size is known only once the window is shown, so the blank cells are worked out
    // again for it.
    projects->UpdatePlanEmptyDataToList();
    // Three plans, the add entry and one blank cell make 5 rows, so row 4 is a blank cell. It must
    // also be in view to be a drop target.
    ASSERT_GE(list.count(), 5);
    ASSERT_TRUE(list.viewport()->rect().contains(list.visualItemRect(list.item(4))));

    // The drop lands behind the add entry in row 3. The plan must not stay there: it ends in row
    // 2, with the add entry behind it again.
    DragRowBehind(0, 4);

    EXPECT_EQ(projects->GetPlanCount(), 3);
    EXPECT_EQ(PlanOfRow(0), second);
    EXPECT_EQ(PlanOfRow(1), third);
    EXPECT_EQ(PlanOfRow(2), first);
    EXPECT_EQ(list.item(3)->data(Qt::UserRole).toInt(), -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return M().projectPlans.last() == first; }, TestPatience::EffectMs));
    EXPECT_EQ(M().projectPlans.size(), 3);

    // The engine's report of a save of the moved plan refreshes its entry, it adds none.
    projects->GeneralCommandSlot(SaveResult(first->file, true));
    EXPECT_EQ(projects->GetPlanCount(), 3);
    EXPECT_EQ(M().projectPlans.size(), 3);
}
