/*
 * Checks how events from the playout engine are dispatched. Each test serializes events to JSON,
 * passes them to GeneralCommandSlot and compares the result: recorded commands, flags and counts
 * in the window's members, signals, or dialogs that opened. The fixture builds a plan list and
 * empties the command record after set-up, so what is found there was caused by the event. The
 * last test replaces the projects subsystem in a window of doubles, to see which resource library
 * calls the events lead to.
 */
#include "PlanListFixture.h"

#include "HBaseCmdType.h"
#include "FallbackPlanFile.h"
#include "HComputerRunningStateBase.h"
#include "HDropFileCmd.h"
#include "HNextPreProgram.h"
#include "HPlanItemWidget.h"
#include "HProgramPlan.h"
#include "HProgramSave.h"
#include "HProgramSaveAs.h"
#include "HProgramSwitch.h"
#include "HRenderFPS.h"
#include "HResourceInfoRefresh.h"
#include "HResourceLocate.h"
#include "HResourceRefresh.h"
#include "HResourceReload.h"
#include "MainWindowDoubles.h"
#include "ModalDialogs.h"
#include "PlanSwitchGuard.h"
#include "StagecoreWindow.h"
#include "TestPatience.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// An event that carries its code and no further fields, for codes that need no data.
QString Event(int code)
{
    return Lumo::HBaseCmdType(code).Serialize();
}

// Takes the frame rates the dispatch hands on.
class RecordingRunningState : public HComputerRunningStateBase
{
public:
    void SetCpuLabel(QLabel *) override {}
    void SetMemoryLabel(QLabel *) override {}
    void SetDiskLabel(QLabel *) override {}
    void SetGpuLabel(QLabel *) override {}
    void SetFrameRateLabel(QLabel *) override {}
    void SetVideoMemoryLabel(QLabel *) override {}
    void SetVersionLabel(QLabel *) override {}
    void Start(int) override {}
    // Keeps each pair in the order it arrives, so a test can check both the values and that
    // nothing else was passed on.
    void SetFrameRate(int key, int fps) override { rates << qMakePair(key, fps); }

    QList<QPair<int, int>> rates;
};

// Runs the test in its own working directory, where "./notstart" may lie.
class WorkingDirectory
{
public:
    // The initializer reads the old directory before the body changes it, and the destructor goes
    // back there. The directory belongs to the whole process, so leaving it changed would affect
    // later tests.
    explicit WorkingDirectory(const QString &path) : previous(QDir::currentPath()) { QDir::setCurrent(path); }
    ~WorkingDirectory() { QDir::setCurrent(previous); }

private:
    QString previous;
};

} // namespace

// Adds a plan list with known names to the base fixture. MakePlans comes first, as MakeCurrent
// indexes into the plans it collected.
class EngineEventsTest : public PlanListTest
{
protected:
    void MakePlans(const QStringList &names)
    {
        MakePlanList();
        // A test may call this repeatedly, once per case, and indexes must refer to the newest
        // list only.
        plans.clear();
        for (const QString &name : names)
            plans << AddPlan(name);
        // Cleared last, so commands sent while the plans were added do not count as an effect of
        // the event under test.
        projects->sent.clear();
    }

    void MakeCurrent(int index)
    {
        projects->SwitchToPlan(plans[index]);
        // Switching sends commands of its own, which would otherwise show up as a load in
        // Loaded().
        projects->sent.clear();
    }

    QList<HProgramPlan *> plans;
};

TEST_F(EngineEventsTest, APlanSwitchGoesToTheNamedPlanOrTheNextOneAndShuffleNeverRepeats)
{
    // current is an index into plans, and want is the name of the plan that must be loaded, if one
    // is.
    struct Case { const char *name; QStringList plans; int current; int playMode; QString json; QString want; };
    // An unknown id goes to the first plan, not the next: from B it gives A, where the next would
    // be C. Mode 0 still moves on when the engine asks for a switch, and a single plan is not
    // loaded again.
    const Case cases[] = {
        {"one plan", {"A"}, 0, 1, Lumo::HProgramSwitch("").Serialize(), ""},
        {"an unknown id", {"A", "B", "C"}, 1, 1, Lumo::HProgramSwitch("unknown").Serialize(), "A"},
        {"repeat all, the next", {"A", "B", "C"}, 1, 1, Lumo::HProgramSwitch("").Serialize(), "C"},
        {"repeat all wraps", {"A", "B", "C"}, 2, 1, Lumo::HProgramSwitch("").Serialize(), "A"},
        {"repeat once, the next", {"A", "B", "C"}, 0, 0, Lumo::HProgramSwitch("").Serialize(), "B"},
        {"no id field, the next", {"A", "B", "C"}, 0, 1, R"({"type":17})", "B"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MakePlans(c.plans);
        MakeCurrent(c.current);
        M().sysConfig.playMode = c.playMode;
        projects->GeneralCommandSlot(c.json);
        EXPECT_EQ(Loaded(), c.want.isEmpty() ? QStringList() : QStringList{c.want});
    }

    MakePlans({"A", "B", "C"});
    MakeCurrent(0);
    projects->GeneralCommandSlot(Lumo::HProgramSwitch(plans[2]->id).Serialize());
    EXPECT_EQ(Loaded(), QStringList{"C"}) << "a named plan";

    // With two plans, shuffle has one permitted choice each time. A shuffle that also drew the
    // current plan would take it about every other round, so twenty rounds make a lucky pass very
    // unlikely, about one in a million.
    MakePlans({"A", "B"});
    M().sysConfig.playMode = 2;
    MakeCurrent(0);
    for (int round = 0; round < 20; ++round) {
        projects->sent.clear();
        // Read before the event, because the switch replaces the name in use.
        const QString before = M().projectInfo.inUsePlanName;
        projects->GeneralCommandSlot(Lumo::HProgramSwitch("").Serialize());
        ASSERT_EQ(Loaded().size(), 1);
        EXPECT_NE(Loaded().first(), before) << "shuffle took the current plan again";
    }
}

TEST_F(EngineEventsTest, ASavedPlanRefreshesItsEntryOrAddsOneWithinTheLimit)
{
    MakePlans({"A", "B"});
    MakeCurrent(1);
    QSignalSpy refreshes(window.get(), &MainWindow::RefreshPlanUISignal);

    projects->GeneralCommandSlot(SaveResult(plans[1]->file, true));
    EXPECT_EQ(projects->GetPlanCount(), 2) << "the entry exists: no new one";
    ASSERT_EQ(refreshes.count(), 1);
    // The signal names the entry by id and brings the name and thumbnail to show, so the existing
    // entry is updated in place.
    EXPECT_EQ(refreshes.at(0), (QList<QVariant>{plans[1]->id, "B", plans[1]->thumbnail}));

    // No entry has this id, so a successful save would have to add one. The same event is sent
    // again below with success, when the list is full.
    M().projectInfo.inUsePlanId = "new-plan";
    projects->GeneralCommandSlot(SaveResult(root + "/new-plan.lmp", false));
    EXPECT_EQ(projects->GetPlanCount(), 2) << "a failed save adds nothing";

    QStringList names;
    // Runs from 2 to 19, which is 18 names. Together with A and B that makes 20, the limit.
    for (int plan = 2; plan < 20; ++plan)
        names << QString("P%1").arg(plan);
    for (const QString &name : names)
        AddPlan(name);
    QStringList messages;
    // Has to exist before the event is sent, since the message blocks until it is closed. The text
    // is taken first, while the dialog is still open.
    ModalDialogs::Closer closer([&](QDialog *dialog) {
        messages << DialogText(dialog);
        dialog->reject();
    });
    projects->GeneralCommandSlot(SaveResult(root + "/new-plan.lmp", true));
    EXPECT_EQ(messages, QStringList{"Supports up to 20 plans"});
    EXPECT_EQ(projects->GetPlanCount(), 20);
}

TEST_F(EngineEventsTest, FlagsFocusFrameRatesAndRequestsOfTheEngine)
{
    MakePlans({"A", "B"});
    MakeCurrent(0);
    RecordingRunningState running;
    M().runningState = &running;

    projects->GeneralCommandSlot(Event(20));
    EXPECT_TRUE(M().projectModified);
    projects->GeneralCommandSlot(Event(21));
    EXPECT_TRUE(M().planModified);
    // Reset because the event before has already set it. Otherwise the next check would pass
    // without the save doing anything.
    M().planModified = false;
    projects->GeneralCommandSlot(Lumo::HProgramSave(plans[0]->file).Serialize());
    EXPECT_TRUE(M().planModified) << "a save of a plan with a file";
    projects->GeneralCommandSlot(Event(30));
    EXPECT_EQ(M().focusArea, 2);
    projects->GeneralCommandSlot(Lumo::HRenderFPS(1, 25).Serialize());
    EXPECT_EQ(running.rates, (QList<QPair<int, int>>{{1, 25}}));
    // Takes back the pointer to a local object before that object goes out of scope. The next
    // event must then be handled with no receiver for the frame rate.
    M().runningState = nullptr;
    projects->GeneralCommandSlot(Lumo::HRenderFPS(0, 30).Serialize());

    // Shortens the guard's step so the wait below is brief. The guard is busy after a switch, and
    // the step back is sent only once it is idle again.
    M().planSwitchGuard->SetStepMs(1);
    projects->GeneralCommandSlot(Lumo::HNextPreProgram(true).Serialize());
    EXPECT_EQ(Loaded(), QStringList{"B"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !M().planSwitchGuard->IsBusy(); }, TestPatience::EffectMs));
    projects->GeneralCommandSlot(Lumo::HNextPreProgram(false).Serialize());
    // The record was not cleared in between, so both loads are listed: forward from A to B, then
    // back to A.
    EXPECT_EQ(Loaded(), (QStringList{"B", "A"}));

    projects->sent.clear();
    projects->GeneralCommandSlot(Event(10));
    EXPECT_EQ(SentCodes(), QList<int>{16}) << "a new plan from the canvas";

    ModalDialogs::Closer closer;
    projects->GeneralCommandSlot(Lumo::HProgramSave("").Serialize());
    EXPECT_EQ(closer.Seen(), QStringList{"HInputPlanNameDialog"}) << "a save without a file asks for a name";
}

// The playout window's own save comes as event 16 with a flag other than 0:
// the plan shown goes into the file this show chooses for it, so a copied
// show whose plan still names the original's file in the program folder
// writes its own.
TEST_F(EngineEventsTest, ThePlayoutWindowsOwnSaveWritesThePlanShownWhereTheShowKeepsIt)
{
    struct Case { const char *name; int flag; bool planShown; bool original; QString written; QStringList dialogs; };
    const QString show = root + "/Hall.lmpp";
    // written says which file must be saved: "own" is the plan's file before the event, "show's"
    // the one FallbackPlanFile gives for this show. Where nothing is written, no command may be
    // sent.
    const Case cases[] = {
        {"a plan with its own file", 1, true, false, "own", {}},
        {"a plan named by the original's file", 1, true, true, "show's", {}},
        {"flag 0", 0, true, false, "", {}},
        {"no plan shown", 1, false, false, "", {"HInputPlanNameDialog"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MakePlans({"A", "B"});
        M().projectInfo.projectFile = show;
        const QString id = plans[0]->id;
        // The same plan id under another project file, as in a copied show. The event must not
        // write to this path but to the one derived from show.
        if (c.original)
            plans[0]->file = FallbackPlanFile::Of(M().programFolder, root + "/original/Hall.lmpp", id);
        if (c.planShown)
            MakeCurrent(0);
        // Read after the replacement above, so in that case "own" means the original's file and a
        // save into it would fail the comparison.
        const QString own = plans[0]->file;
        M().planModified = true;
        ModalDialogs::Closer closer;
        projects->GeneralCommandSlot(Lumo::HProgramSaveAs(c.flag).Serialize());

        const QMap<QString, QString> files{{"own", own}, {"show's", FallbackPlanFile::Of(M().programFolder, show, id)}};
        QStringList saved;
        for (int i = 0; i < projects->sent.size(); ++i)
            saved << Sent(i).value("filePath").toString();
        EXPECT_EQ(saved, c.written.isEmpty() ? QStringList() : QStringList{files.value(c.written)});
        // The flag was set before the event and is cleared only where a file is written. With flag
        // 0, or with the name dialog closed, the change still counts as unsaved.
        EXPECT_EQ(M().planModified, c.written.isEmpty());
        EXPECT_EQ(closer.Seen(), c.dialogs);
    }
}

TEST_F(EngineEventsTest, OtherCodesChangeNothing)
{
    MakePlans({"A", "B"});
    MakeCurrent(0);
    M().projectModified = M().planModified = false;
    ModalDialogs::Closer closer;
    // Besides codes that have no effect here, the list holds a negative one, text that is not JSON
    // and an empty message. They must pass through the dispatch without a command, a changed flag
    // or a dialog.
    for (const QString &json : {Event(0), Event(1), Event(3), Event(5), Event(14), Event(19), Event(25), Event(29),
                                Event(31), Event(99), Event(-4), QString("not json"), QString()}) {
        SCOPED_TRACE(json.toStdString());
        projects->GeneralCommandSlot(json);
    }
    EXPECT_TRUE(projects->sent.isEmpty());
    EXPECT_FALSE(M().projectModified);
    EXPECT_FALSE(M().planModified);
    EXPECT_EQ(M().focusArea, 0);
    EXPECT_TRUE(closer.Seen().isEmpty());
}

TEST_F(EngineEventsTest, TenEngineFailuresRecreateTheWindowThenTheProgramStartsAgain)
{
    MakePlans({"A", "B"});
    MakeCurrent(1);
    // Without a window to begin with, the first round's check that the old one is gone would pass
    // on a null pointer.
    window->CreatePlayoutWindow();
    WorkingDirectory here(root);
    QList<QStringList> restarts;
    int ends = 0;
    // The hooks stand in for starting a new process and ending this one, so the test survives
    // both. Each start is kept as one list: program, delay, then arguments.
    projects->SetRestartHooks(
        [&](const QString &program, const QStringList &arguments, int delayMs) {
            restarts << (QStringList{program, QString::number(delayMs)} + arguments);
        },
        [&] { ++ends; });

    for (int failure = 1; failure <= 10; ++failure) {
        SCOPED_TRACE(failure);
        projects->sent.clear();
        // The new window may take the old one's address: the old one is watched going.
        const QPointer<Lumo::StagecoreWindow> before = M().playoutWindow;
        projects->GeneralCommandSlot(Event(22));
        EXPECT_TRUE(before.isNull()) << "the failed window is gone";
        EXPECT_NE(M().playoutWindow, nullptr) << "a new playout window";
        // Every recovery sends the same three commands in this order. The second names the file of
        // plan B, so the plan in use before the failure is loaded again.
        EXPECT_EQ(SentCodes(), (QList<int>{11, 8, 13}));
        EXPECT_EQ(Sent(1).value("filePath").toString(), plans[1]->file);
        EXPECT_TRUE(EntryOfRow(1)->IsChecked());
    }
    EXPECT_TRUE(restarts.isEmpty());

    // The working directory is root, so this is the "./notstart" the program looks for. It is left
    // empty: its presence alone holds back the restart.
    QFile notStart(root + "/notstart");
    ASSERT_TRUE(notStart.open(QIODevice::WriteOnly));
    notStart.close();
    projects->GeneralCommandSlot(Event(22));
    EXPECT_TRUE(restarts.isEmpty()) << "./notstart keeps the program as it is";
    EXPECT_EQ(ends, 0);

    ASSERT_TRUE(QFile::remove(root + "/notstart"));
    projects->sent.clear();
    // This is the twelfth failure. The eleventh was held back without starting the count over, so
    // a single further one is enough once the file is gone.
    projects->GeneralCommandSlot(Event(22));
    ASSERT_EQ(restarts.size(), 1);
    EXPECT_EQ(restarts.first(), (QStringList{QCoreApplication::applicationFilePath(), "5000", "-auto",
                                             "-noSingleInstance"}));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(projects->sent.isEmpty()) << "no window is made again";
}

TEST(EngineEventsToResources, RefreshLocateReloadAndDropsReachTheResourceLibrary)
{
    MainWindowDoubles doubles;
    MainWindowSubsystems subsystems = doubles.Subsystems();
    RecordingProjects *projects = nullptr;
    // The raw pointer is taken before ownership passes to the window with the return. It is null
    // until the window's constructor has called this factory, and valid only while the window
    // lives.
    subsystems.projects = [&projects](MainWindow &owner) {
        auto made = std::make_unique<RecordingProjects>(owner);
        projects = made.get();
        return made;
    };
    MainWindow window(false, nullptr, nullptr, subsystems);
    // Building the window may already have recorded calls, and the comparison below covers the
    // whole list.
    doubles.calls.clear();

    projects->GeneralCommandSlot(Lumo::HResourceRefresh("r-1", "/res/a.lmpr", "composite").Serialize());
    projects->GeneralCommandSlot(Lumo::HResourceLocate("/res/b.lmpr").Serialize());
    projects->GeneralCommandSlot(Lumo::HResourceReload("r-2", "/res/c.lmpr").Serialize());
    // An area's edit that reloads nothing may have saved its resource all the same.
    projects->GeneralCommandSlot(Lumo::HResourceInfoRefresh("r-3").Serialize());
    projects->GeneralCommandSlot(Lumo::HDropFileCmd(Lumo::HQPoint(40, 60), "/media/d.png").Serialize());
    // A reload that does not parse reloads nothing.
    projects->GeneralCommandSlot("{\"type\":26");

    // Six events lead to five calls, in the order sent, as the truncated reload adds none. The
    // refresh event's "composite" and the drop's point (40, 60) do not appear in the recorded
    // calls.
    EXPECT_EQ(doubles.calls, (QStringList{"RefreshResourceSlot(r-1,/res/a.lmpr,)", "LocateResource(/res/b.lmpr)",
                                          "ReloadResource(r-2,/res/c.lmpr)", "ShowStoredResource(r-3)",
                                          "HandleDroppedFile(/media/d.png)"}));
    EXPECT_TRUE(projects->sent.isEmpty());
}
