// The plan on air across an exit: a project opens on the plan that was on air
// when the program ended, unless its schedule has put another on air since.
#include "PlanListFixture.h"

#include "HMessageBox.h"
#include "HProgramPlan.h"
#include "PlanTimingItem.h"
#include "TestPatience.h"

#include <D3D11TestHooks.h>
#include <HBaseCmdType.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace {

PlanTimingItem Timed(const QTime &time, const QString &planId)
{
    PlanTimingItem item;
    item.name = "Play plan";
    item.planId = planId;
    item.time = time;
    return item;
}

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QDate Day(2024, 3, 1);

} // namespace

class PlanOnAirTest : public PlanListTest
{
protected:
    void SetUp() override
    {
        PlanListTest::SetUp();
        D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 640, 360), true}});
    }

    // A saved show with the plans A (current, as saved), B and C, and the
    // switches `at` -> plan name; then B is put on air by hand at 10:00.
    void MakeShowAndSwitchToB(const QString &name, const QList<QPair<QTime, QString>> &switches)
    {
        MakeWindow();
        now = QDateTime(Day, QTime(9, 0));
        projects->SetPlanTimingClock([this] { return now; });
        const QString shows = root + "/" + name;
        ASSERT_TRUE(QDir().mkpath(shows));
        projects->EnterProjectInfoSlot(name, shows, true);
        ASSERT_TRUE(QTest::qWaitFor([this] { return M().projectPlans.size() == 1; }, TestPatience::EffectMs));
        M().projectPlans.first()->name = "A";
        for (const char *plan : {"B", "C"})
            WritePlanFile(AddPlan(plan)->file, R"({"areas":[]})");
        QHash<QString, QString> ids;
        for (const HProgramPlan *plan : qAsConst(M().projectPlans))
            ids.insert(plan->name, plan->id);
        M().timingList.clear();
        for (const auto &timed : switches)
            M().timingList << Timed(timed.first, ids.value(timed.second));
        projects->SwitchToPlan(M().projectPlans.first());
        ASSERT_TRUE(window->SaveProject());
        project = M().projectInfo.projectFile;
        saved = Bytes(project);
        now = QDateTime(Day, QTime(10, 0));
        projects->SwitchToPlan(M().projectPlans.at(1));
        ASSERT_FALSE(M().projectModified) << "a switch is no change to save";
    }

    // Ends the program as Exit does without a change to save, starts it again
    // at `at` and opens the show; the plans it loads.
    QStringList RestartAt(const QDateTime &at)
    {
        window.reset();
        MakeWindow();
        now = at;
        projects->SetPlanTimingClock([this] { return now; });
        projects->sent.clear();
        window->OpenProjectByFilename(project);
        EXPECT_TRUE(QTest::qWaitFor([this] { return SentCodes().contains(Lumo::HBaseCmdType::ProgramLoad); },
                                    TestPatience::EffectMs));
        return Loaded();
    }

    QDateTime now;
    QString project;
    QByteArray saved;
};

TEST_F(PlanOnAirTest, AShowOpensOnThePlanOnAirAtTheEndUnlessItsScheduleSaysAnotherSince)
{
    struct Case
    {
        const char *name;
        QList<QPair<QTime, QString>> switches;
        QDateTime restart;
        QString want;
    };
    const Case cases[] = {
        {"switched by hand", {}, QDateTime(Day, QTime(10, 30)), "B"},
        {"a switch due while closed", {{QTime(11, 0), "C"}}, QDateTime(Day, QTime(12, 0)), "C"},
        {"the last of two due", {{QTime(11, 0), "C"}, {QTime(11, 30), "A"}}, QDateTime(Day, QTime(12, 0)), "A"},
        {"a switch not due yet", {{QTime(11, 0), "C"}}, QDateTime(Day, QTime(10, 59, 59)), "B"},
        {"a switch due before the hand switch", {{QTime(9, 30), "C"}}, QDateTime(Day, QTime(10, 30)), "B"},
        {"a day later", {{QTime(11, 0), "C"}}, QDateTime(Day.addDays(1), QTime(10, 30)), "C"},
    };
    int show = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MakeShowAndSwitchToB(QString("Hall%1").arg(++show), c.switches);
        EXPECT_EQ(RestartAt(c.restart), QStringList{c.want});
        EXPECT_EQ(M().projectInfo.inUsePlanName, c.want);
        EXPECT_FALSE(M().projectModified) << "nothing to ask about";
        EXPECT_EQ(Bytes(project), saved) << "the show's file stays as saved";
    }
}

// The plan its schedule has put on air since cannot be read when the show
// opens (its file away for a while): the start opens on the plan on air at the
// end, which plays on, says once which plan could not be read, and puts that
// plan on air at the try a minute later, its file back.
TEST_F(PlanOnAirTest, AShowOpensOnThePlanOnAirAtTheEndWhenThePlanItsScheduleSaysCannotBeRead)
{
    MakeShowAndSwitchToB("Hall", {{QTime(11, 0), "C"}});
    QString fileC;
    for (const HProgramPlan *plan : qAsConst(M().projectPlans)) {
        if (plan->name == "C")
            fileC = plan->file;
    }
    ASSERT_TRUE(QFile::rename(fileC, fileC + ".away"));

    EXPECT_EQ(RestartAt(QDateTime(Day, QTime(12, 0))), QStringList{"B"});
    EXPECT_EQ(M().projectInfo.inUsePlanName, "B");
    int told = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<HMessageBox *>(widget);
        QString text;
        for (const QLabel *label : box && box->isVisible() ? box->findChildren<QLabel *>() : QList<QLabel *>())
            text += label->text();
        told += text.contains("\"C\"") && text.contains(QDir::toNativeSeparators(fileC)) ? 1 : 0;
    }
    EXPECT_EQ(told, 1);

    ASSERT_TRUE(QFile::rename(fileC + ".away", fileC));
    now = QDateTime(Day, QTime(12, 0, 59));
    projects->OnPlanTimingTickSlot();
    EXPECT_EQ(Loaded(), QStringList{"B"}) << "tried again before the minute was over";
    now = QDateTime(Day, QTime(12, 1));
    projects->OnPlanTimingTickSlot();
    EXPECT_EQ(Loaded(), (QStringList{"B", "C"}));
    EXPECT_EQ(M().projectInfo.inUsePlanName, "C");
}
