// The plan list filled again as a show is used: opened, switched, saved,
// renamed and opened again, in panels of several heights, with blank cells
// behind the add entry each time the list is cleared.
#include "PlanListFixture.h"

#include "HAddListItemWidget.h"
#include "HDragListWidget.h"
#include "HPlanItemWidget.h"
#include "HProgramPlan.h"
#include "ModalDialogs.h"
#include "PlanSwitchGuard.h"
#include "TestPatience.h"

#include <D3D11TestHooks.h>
#include <HD3DProject.h>

#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QJsonArray>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

struct StoredPlan
{
    QString id;
    QString name;
};

} // namespace

class PlanListRefillTest : public PlanListTest
{
protected:
    void SetUp() override
    {
        PlanListTest::SetUp();
        // The opening makes a playout window, whose canvas needs a display.
        D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 640, 360), true}});
    }

    // A show in its own folder: a project file with plans A, B and C beside
    // it, each with a picture; A is current.
    QString WriteShow(const QString &folder)
    {
        EXPECT_TRUE(QDir().mkpath(folder));
        Lumo::HD3DProject project;
        project.projectBaseInfo.SetId("hall-id");
        project.projectBaseInfo.SetName("Hall");
        for (const StoredPlan &stored : {StoredPlan{"plan-a", "A"}, StoredPlan{"plan-b", "B"}, StoredPlan{"plan-c", "C"}}) {
            const QString file = folder + "/" + stored.id + ".lmp";
            Lumo::HPlanList plan;
            plan.SetId(stored.id);
            plan.SetName(stored.name);
            plan.SetFile(file);
            plan.SetThumbnail(file + ".png");
            project.planList << plan;
            WritePlanFile(file, QString(R"({"id":"%1","name":"%2"})").arg(stored.id, stored.name).toUtf8());
            WritePlanFile(file + ".png", "picture");
        }
        project.projectBaseInfo.SetInUsePlanId("plan-a");
        project.projectBaseInfo.SetInUsePlanFile(folder + "/plan-a.lmp");
        const QString file = folder + "/Hall.lmpp";
        EXPECT_TRUE(project.Save(file));
        return file;
    }

    // A shown window whose plan list is `rows` cells high.
    void ShowWindowWithPlanListOf(double rows)
    {
        window.reset();
        MakeWindow();
        window->InitEditPage();
        QListWidget &list = *M().PlanListWidget;
        const int cellHeight = M().entrySize.height() + 2 * list.spacing();
        list.setFixedHeight(int(rows * cellHeight) + list.height() - list.viewport()->height());
        window->resize(1600, 1000);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), TestPatience::EffectMs));
        // Settling after a switch takes a few milliseconds instead of 1.6 s.
        M().planSwitchGuard->SetStepMs(1);
        WaitForDocksReleased();
    }

    // Each opening holds the resource dock at its start size and lets it go a
    // moment later, which moves the plan list: the pointer is aimed only after.
    void WaitForDocksReleased()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return M().resourceDock->maximumWidth() > M().resourceDock->minimumWidth(); },
                                    TestPatience::EffectMs));
        bool settled = false;
        QTimer::singleShot(0, window.get(), [&] { settled = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return settled; }, TestPatience::EffectMs));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    // Opened as from the recent list, once the load step is done.
    void Open(const QString &file)
    {
        projects->sent.clear();
        window->OpenProjectByFilename(file);
        ASSERT_TRUE(QTest::qWaitFor([&] { return M().projectInfo.projectFile == file && Loaded().size() == 1; },
                                    TestPatience::EffectMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !M().planSwitchGuard->IsBusy(); }, TestPatience::EffectMs));
        WaitForDocksReleased();
    }

    // The rows as the operator sees them: plan entries by name, "+" for the
    // add entry, "." for a blank cell.
    QStringList Rows() const
    {
        QListWidget &list = *window->Members().PlanListWidget;
        QStringList rows;
        for (int row = 0; row < list.count(); ++row) {
            if (const HProgramPlan *plan = PlanOfRow(row))
                rows << (EntryOfRow(row) ? plan->name : "entry without widget");
            else if (qobject_cast<HAddListItemWidget *>(list.itemWidget(list.item(row))))
                rows << "+";
            else
                rows << (list.itemWidget(list.item(row)) ? "widget without plan" : ".");
        }
        return rows;
    }

    // The plans in front, the add entry, then blank cells that fill the visible rows.
    void ExpectListOf(const QStringList &names)
    {
        const QStringList rows = Rows();
        ASSERT_GT(rows.size(), names.size()) << rows.join(' ').toStdString();
        EXPECT_EQ(rows.mid(0, names.size()), names);
        EXPECT_EQ(rows.at(names.size()), "+");
        for (const QString &behind : rows.mid(names.size() + 1))
            EXPECT_EQ(behind, ".") << rows.join(' ').toStdString();
        QListWidget &list = *M().PlanListWidget;
        const int cellWidth = M().entrySize.width() + 2 * list.spacing();
        const int cellHeight = M().entrySize.height() + 2 * list.spacing();
        const int visibleRows = (list.viewport()->height() + cellHeight - 1) / cellHeight;
        EXPECT_GE(rows.size(), list.viewport()->width() / cellWidth * visibleRows)
            << "the blank cells fill the visible rows: " << rows.join(' ').toStdString();
        EXPECT_EQ(projects->GetPlanCount(), names.size());
        QList<HProgramPlan *> shown;
        for (int row = 0; row < names.size(); ++row)
            shown << PlanOfRow(row);
        EXPECT_EQ(shown, M().projectPlans) << "one entry per plan, in the project's order";
    }

    // The names of the plans the project file lists, in order, and the plan in use.
    QStringList StoredPlans(const QString &file) const
    {
        const QJsonObject project = ReadJson(file);
        QStringList names;
        for (const QJsonValue &plan : project.value("planList").toArray())
            names << plan.toObject().value("name").toString();
        return names << "in use: " + project.value("projectBaseInfo").toObject().value("inUsePlanId").toString();
    }

    // The pointer is brought over the entry's picture, as the operator does,
    // and its play button, shown once the pointer is there, is clicked.
    void ClickPlay(int row)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !M().planSwitchGuard->IsBusy(); }, TestPatience::EffectMs));
        QListWidget &list = *M().PlanListWidget;
        list.scrollToItem(list.item(row));
        HPlanItemWidget *entry = EntryOfRow(row);
        ASSERT_NE(entry, nullptr);
        auto *play = entry->findChild<QToolButton *>("PlanPlayBtn");
        ASSERT_NE(play, nullptr);
        QWindow *handle = window->windowHandle();
        const QPoint picture = play->parentWidget()->mapTo(window.get(), play->parentWidget()->rect().center());
        // From outside the entry, so that the pointer enters it.
        QTest::mouseMove(handle, QPoint(1, 1));
        QTest::mouseMove(handle, picture);
        ASSERT_TRUE(QTest::qWaitFor([&] { return play->isVisible(); }, TestPatience::EffectMs))
            << "the play button shows under the pointer";
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, play->mapTo(window.get(), play->rect().center()));
    }

    // Plays each entry in turn by a click: each loads its own plan.
    void ExpectEachEntryPlaysItsPlan()
    {
        for (int row = 0; row < projects->GetPlanCount(); ++row) {
            SCOPED_TRACE(row);
            const HProgramPlan *plan = PlanOfRow(row);
            projects->sent.clear();
            ClickPlay(row);
            EXPECT_EQ(Loaded(), QStringList{plan->name});
            EXPECT_EQ(M().projectInfo.inUsePlanId, plan->id);
            for (int other = 0; other < projects->GetPlanCount(); ++other)
                EXPECT_EQ(EntryOfRow(other)->IsChecked(), other == row) << other;
        }
    }
};

TEST_F(PlanListRefillTest, EntriesStayOnePerPlanInOrderThroughSwitchSaveRenameAndReopen)
{
    const struct
    {
        const char *name;
        double rows;
    } panels[] = {{"half a row", 0.5}, {"one row", 1}, {"two rows and a half", 2.5}};
    for (const auto &panel : panels) {
        SCOPED_TRACE(panel.name);
        const QString show = WriteShow(root + "/" + panel.name);
        ShowWindowWithPlanListOf(panel.rows);
        Open(show);
        ExpectListOf({"A", "B", "C"});

        // A switch, then a save.
        ClickPlay(1);
        EXPECT_EQ(M().projectInfo.inUsePlanId, "plan-b");
        ASSERT_TRUE(window->SaveProject());
        EXPECT_EQ(StoredPlans(show), (QStringList{"A", "B", "C", "in use: plan-b"}));

        // A rename by a double click on the entry's picture, beside its play
        // button, then a save.
        {
            ModalDialogs::Closer closer([](QDialog *dialog) { AcceptName(dialog, "Cinema"); });
            M().PlanListWidget->scrollToItem(M().PlanListWidget->item(2));
            QWidget *picture = EntryOfRow(2)->findChild<QToolButton *>("PlanPlayBtn")->parentWidget();
            QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                               picture->mapTo(window.get(), QPoint(12, 12)));
            ASSERT_EQ(closer.Seen(), QStringList{"HInputPlanNameDialog"});
        }
        ExpectListOf({"A", "B", "Cinema"});
        ASSERT_TRUE(window->SaveProject());
        EXPECT_EQ(StoredPlans(show), (QStringList{"A", "B", "Cinema", "in use: plan-b"}));

        // Opened again: the blank cells of the first opening are behind the add
        // entry as the list is cleared.
        ASSERT_EQ(Rows().last(), ".") << Rows().join(' ').toStdString();
        Open(show);
        ExpectListOf({"A", "B", "Cinema"});
        EXPECT_TRUE(EntryOfRow(1)->IsChecked());
        ExpectEachEntryPlaysItsPlan();
    }
}
