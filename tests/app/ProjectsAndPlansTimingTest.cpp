#include "PlanListFixture.h"

#include "EditDialogChecks.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HD3DProgram.h"
#include "HPlanItemWidget.h"
#include "HProgramPlan.h"
#include "HTools.h"
#include "ModalDialogs.h"
#include "PlanTimingItem.h"
#include "ShowFolderFixture.h"
#include "StagecoreWindow.h"

#include <D3D11TestHooks.h>
#include <HResourceEdit.h>
#include <area/IHD3DAreaUnitBase.h>

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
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
        // A timed switch reads its plan first: each has a file.
        for (const char *name : {"A", "B", "C"}) {
            plans << AddPlan(name);
            WritePlanFile(plans.last()->file, R"({"areas":[]})");
        }
        projects->SetPlanTimingClock([this] { return now; });
        projects->sent.clear();
    }
    // The plans and the clock, with a playout window on one 640 x 360 output.
    void MakePlansClockAndPlayout()
    {
        D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 640, 360), true}});
        MakePlansAndClock();
        window->CreatePlayoutWindow();
        ASSERT_TRUE(M().playoutWindow && M().playoutWindow->getD3dManagement()->GetMainCanvas());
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

namespace {

void WriteProgram(const QString &file, const QStringList &resources)
{
    QList<Lumo::HArea> areas;
    for (const QString &resource : resources) {
        Lumo::HArea area;
        area.lmprFile = resource;
        area.scaleVertices = false;
        area.vertex.matrix = DirectX::XMFLOAT4X4(10, 10, 0, 1, 50, 10, 0, 1, 50, 40, 0, 1, 10, 40, 0, 1);
        areas << area;
    }
    Lumo::HD3DProgram program;
    program.SetAreas(areas);
    ASSERT_TRUE(program.Save(file));
}

} // namespace

// The timer's switch falls due while an area's edit dialog is open: the dialog
// runs the timer, but the plan the area belongs to stays on the canvas until
// the edit has been committed, and the switch is carried out then.
TEST_F(PlanTimingTest, ASwitchFallingDueDuringAnAreasEditIsCarriedOutAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(MakePlansClockAndPlayout());
    Lumo::HD3DManagement *engine = M().playoutWindow->getD3dManagement();
    ASSERT_TRUE(engine && engine->GetMainCanvas());
    const QString image = ShowFolderFiles::WriteImageResource(root, "image-1");
    WriteProgram(plans[0]->file, {image});
    WriteProgram(plans[1]->file, {});
    auto liveImageArea = [engine] {
        for (Lumo::IHD3DAreaUnitBase *unit : engine->GetMainCanvas()->GetUnitItems()) {
            if (unit->ResourceId() == "image-1" && unit->DelayDeletedState() == 0)
                return true;
        }
        return false;
    };
    projects->SwitchToPlan(plans[0]);
    ASSERT_TRUE(liveImageArea());

    M().timingList = {At(QTime(8, 0), plans[1]->id)};
    const QDate day(2024, 3, 1);
    now = QDateTime(day, QTime(7, 59, 59, 500));
    projects->sent.clear();
    bool keptDuringEdit = false;
    ModalDialogs::Closer editor([&](QDialog *dialog) {
        now = QDateTime(day, QTime(8, 0, 0, 200));
        projects->OnPlanTimingTickSlot();
        keptDuringEdit = liveImageArea();
        EditDialogChecks::NextEffectThenOk()(dialog);
    });
    Lumo::HResourceEdit edit("image-1", image);
    EXPECT_EQ(M().playoutWindow->GeneralCommand(&edit), 1);
    EXPECT_EQ(editor.Seen(), QStringList{"HImageSettingDialog"});
    EXPECT_EQ(Loaded(), QStringList{"B"}) << "the timer switched the plan";
    EXPECT_TRUE(keptDuringEdit) << "the edited area stays while its edit runs";
    EXPECT_FALSE(liveImageArea()) << "plan B is on the canvas once the edit has ended";
    EXPECT_EQ(ReadJson(image).value("data").toObject().value("effectInt").toInt(), 1) << "the edit was committed";
}

// A still picture's areas share one picture: a plan that shows the picture
// again, the same plan played again or another, makes its area a linked copy of
// the area shown before, which stays for it. The library's edit is that area's,
// as before any switch, and keeps the name the library gave the picture.
TEST_F(PlanTimingTest, APicturesEditAfterASwitchToAPlanShowingItAgainIsItsAreasEdit)
{
    ASSERT_NO_FATAL_FAILURE(MakePlansClockAndPlayout());
    const QString image = ShowFolderFiles::WriteImageResource(root, "image-1");
    WriteProgram(plans[0]->file, {image});
    WriteProgram(plans[1]->file, {image});
    projects->SwitchToPlan(plans[0]);

    const struct
    {
        const char *name;
        int next;
    } cases[] = {{"the plan played again", 0}, {"then a switch to another plan showing it", 1}};
    int effect = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        projects->SwitchToPlan(plans[c.next]);
        QJsonObject renamed = ReadJson(image);
        renamed["name"] = "Renamed in the library";
        WritePlanFile(image, QJsonDocument(renamed).toJson());

        ModalDialogs::Closer editor(EditDialogChecks::NextEffectThenOk());
        Lumo::HResourceEdit edit("image-1", image);
        EXPECT_EQ(M().playoutWindow->GeneralCommand(&edit), 1);
        EXPECT_EQ(editor.Seen(), QStringList{"HImageSettingDialog"});
        const QJsonObject saved = ReadJson(image);
        EXPECT_EQ(saved.value("data").toObject().value("effectInt").toInt(), ++effect) << "the edit was committed";
        EXPECT_EQ(saved.value("name").toString().toStdString(), "Renamed in the library");
    }
}

// The program is closed while an edit holds the timer's switch to B: the plan
// list already names B, but the canvas still shows A, so A's areas must not go
// into B's file. The close stays with the work, saying the plan was not saved.
TEST_F(PlanTimingTest, ClosingDuringAnEditThatHoldsASwitchKeepsTheNextPlansFile)
{
    ASSERT_NO_FATAL_FAILURE(MakePlansClockAndPlayout());
    const QString image = ShowFolderFiles::WriteImageResource(root, "image-1");
    WriteProgram(plans[0]->file, {image});
    WriteProgram(plans[1]->file, {});
    M().projectInfo.projectFile = root + "/Hall.lmpp";
    const QString bFile = plans[1]->file;
    QFile b(bFile);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const QByteArray bBefore = b.readAll();
    b.close();
    projects->SwitchToPlan(plans[0]);

    M().timingList = {At(QTime(8, 0), plans[1]->id)};
    const QDate day(2024, 3, 1);
    now = QDateTime(day, QTime(7, 59, 59, 500));
    bool settled = true;
    QStringList notices;
    ModalDialogs::Closer dialogs([&](QDialog *dialog) {
        if (QString(dialog->metaObject()->className()) == "HMessageBox") {
            notices << DialogText(dialog);
            ClickMessageButton(dialog, 1);
            return;
        }
        // Out of the closer's own call, so that it answers the boxes of the close.
        QTimer::singleShot(0, dialog, [&, dialog] {
            now = QDateTime(day, QTime(8, 0, 0, 200));
            projects->OnPlanTimingTickSlot();
            M().planModified = true;
            settled = window->SettleUnsavedWork();
            EditDialogChecks::NextEffectThenOk()(dialog);
        });
    });
    Lumo::HResourceEdit edit("image-1", image);
    EXPECT_EQ(M().playoutWindow->GeneralCommand(&edit), 1);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), bBefore) << "B's file keeps B's areas";
    b.close();
    EXPECT_FALSE(settled) << "the close stays with the work";
    ASSERT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices[1].startsWith("The plan \"B\" has not been saved.")) << notices[1].toStdString();
    EXPECT_TRUE(notices[1].contains(QDir::toNativeSeparators(bFile) + " (an area's edit is open"))
        << notices[1].toStdString();
    EXPECT_TRUE(M().planModified) << "a later save still writes the plan";
    EXPECT_EQ(Loaded(), QStringList({"A", "B"}));
}

namespace {

QStringList ResourcesOf(const QString &planFile)
{
    Lumo::HD3DProgram program;
    QStringList resources;
    if (!program.Load(planFile))
        return resources;
    for (const Lumo::HArea &area : program.GetAreas())
        resources << area.lmprFile;
    return resources;
}

// Every plan file in the folders given that names the resource.
QStringList PlanFilesNaming(const QStringList &folders, const QString &resource)
{
    QStringList files;
    for (const QString &folder : folders) {
        for (const QFileInfo &file : QDir(folder).entryInfoList({"*.lmp"}, QDir::Files)) {
            if (ResourcesOf(file.absoluteFilePath()).contains(resource))
                files << file.absoluteFilePath();
        }
    }
    return files;
}

} // namespace

// "Add New Plan" is answered while an edit holds the timer's switch to B: the
// canvas still shows A and is about to show B. Neither may end up under the
// new name, and the plan current afterwards has an entry and a file.
TEST_F(PlanTimingTest, ANewPlanNamedWhileAnEditHoldsASwitchTakesNoOtherPlansAreas)
{
    ASSERT_NO_FATAL_FAILURE(MakePlansClockAndPlayout());
    const QString shown = ShowFolderFiles::WriteImageResource(root, "image-1");
    const QString next = ShowFolderFiles::WriteImageResource(root, "image-2");
    WriteProgram(plans[0]->file, {shown});
    WriteProgram(plans[1]->file, {next});
    M().projectInfo.projectFile = root + "/Hall.lmpp";
    projects->SwitchToPlan(plans[0]);

    M().timingList = {At(QTime(8, 0), plans[1]->id)};
    const QDate day(2024, 3, 1);
    now = QDateTime(day, QTime(7, 59, 59, 500));
    QStringList notices;
    QDialog *editor = nullptr;
    ModalDialogs::Closer dialogs([&](QDialog *dialog) {
        const QString kind = dialog->metaObject()->className();
        if (kind == "HMessageBox") {
            notices << DialogText(dialog);
            ClickMessageButton(dialog, 1);
            return;
        }
        // Out of the closer's own call, so that it answers the dialogs that follow.
        if (kind == "HInputPlanNameDialog") {
            QTimer::singleShot(0, dialog, [&, dialog] {
                // OK has the focus: Enter takes the name proposed.
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
                QTimer::singleShot(0, editor, [&] { EditDialogChecks::NextEffectThenOk()(editor); });
            });
            return;
        }
        editor = dialog;
        QTimer::singleShot(0, dialog, [&] {
            now = QDateTime(day, QTime(8, 0, 0, 200));
            projects->OnPlanTimingTickSlot();
            M().actionAddNewPlan->trigger();
        });
    });
    Lumo::HResourceEdit edit("image-1", shown);
    EXPECT_EQ(M().playoutWindow->GeneralCommand(&edit), 1);
    ASSERT_EQ(dialogs.Seen(), (QStringList{"HImageSettingDialog", "HInputPlanNameDialog", "HMessageBox"}));
    ASSERT_EQ(notices.size(), 1) << "the canvas shown was not A's to name anew";
    EXPECT_TRUE(notices[0].contains("has not been saved. It could not be written to:"))
        << notices[0].toStdString();
    EXPECT_EQ(Loaded(), QStringList({"A", "B"})) << "the timer's switch goes on once the edit has ended";
    EXPECT_EQ(M().projectInfo.inUsePlanName.toStdString(), "B") << "no current plan without a file";
    EXPECT_EQ(M().projectInfo.inUsePlanId, plans[1]->id);
    EXPECT_EQ(M().projectInfo.inUsePlanFile, plans[1]->file);

    window->SaveProject();
    QCoreApplication::processEvents();
    EXPECT_EQ(M().projectPlans, plans) << "no entry for a plan that was not saved";
    EXPECT_EQ(M().projectInfo.inUsePlanName.toStdString(), "B");
    EXPECT_TRUE(EntryOfRow(1)->IsChecked());
    EXPECT_TRUE(QFile::exists(plans[1]->file + ".png")) << "the save wrote the canvas, now B's, into B's file";
    const QStringList folders = {root, Lumo::HTools::AppConfigLocation() + "/program"};
    EXPECT_EQ(PlanFilesNaming(folders, next).join("\n").toStdString(),
              QFileInfo(plans[1]->file).absoluteFilePath().toStdString())
        << "B's areas are in B's file only";
    EXPECT_EQ(PlanFilesNaming(folders, shown).join("\n").toStdString(),
              QFileInfo(plans[0]->file).absoluteFilePath().toStdString())
        << "A's areas are in A's file only";
}

// The timing dialog is held open over a switch due meanwhile, whose timer tick
// never came while it was open: closing it, with OK or with Cancel, puts the
// plan of that switch on air, once.
TEST_F(PlanTimingTest, ClosingTheTimingDialogPutsOnAirThePlanThatFellDueMeanwhile)
{
    MakePlansAndClock();
    struct Case
    {
        const char *name;
        Qt::Key key;
    };
    const Case cases[] = {{"OK", Qt::Key_Return}, {"Cancel", Qt::Key_Escape}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        now = QDateTime(QDate(2024, 3, 1), QTime(8, 0));
        projects->SwitchToPlan(plans[0]);
        M().timingList = {At(QTime(8, 0, 5), plans[2]->id), At(QTime(8, 0, 9), plans[1]->id),
                          At(QTime(8, 0, 30), plans[0]->id)};
        projects->UpdatePlanTimingTimer();
        projects->sent.clear();
        ModalDialogs::Closer close([&](QDialog *dialog) {
            now = now.addSecs(20);
            QTest::keyClick(dialog->windowHandle(), c.key);
        });
        window->on_actionPlan_timing_setting_triggered();
        ASSERT_EQ(close.Seen(), QStringList{"HEditPlanTimingListDialog"});
        EXPECT_EQ(Loaded(), QStringList{"B"}) << "the last switch due";
        EXPECT_EQ(M().projectInfo.inUsePlanId, plans[1]->id);

        now = now.addSecs(1);
        projects->OnPlanTimingTickSlot();
        EXPECT_EQ(Loaded(), QStringList{"B"}) << "the seconds caught up are not checked again";
    }
}

// The clock put forward or a machine asleep: of the seconds no tick checked,
// the switch due last puts its plan on air, once; a clock set back catches up
// nothing.
TEST_F(PlanTimingTest, AGapTheTickFindsPutsOnAirTheLastSwitchDueInIt)
{
    MakePlansAndClock();
    M().timingList = {At(QTime(8, 30), plans[1]->id), At(QTime(9, 0), plans[2]->id), At(QTime(9, 40), plans[0]->id)};
    const QDate day(2024, 3, 1);
    struct Step { const char *name; QTime at; QStringList loaded; };
    const Step steps[] = {
        {"before", QTime(8, 0), {}},
        {"after a gap over two switches", QTime(9, 30), {"C"}},
        {"the next second", QTime(9, 30, 1), {"C"}},
        {"clock set back over a switch", QTime(8, 45), {"C"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        now = QDateTime(day, step.at);
        projects->OnPlanTimingTickSlot();
        EXPECT_EQ(Loaded(), step.loaded);
    }
}
