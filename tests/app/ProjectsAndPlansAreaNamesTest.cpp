// The name an area shows in its play-state row and its attribute panel once
// its resource is renamed, by the area's own edit or in the resource library:
// at once, after the plan is left and played again, and after the project is
// saved and opened again. An alias the operator gave stays.
#include "PlanListFixture.h"

#include "EditDialogChecks.h"
#include "HAddListItemWidget.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HPlanItemWidget.h"
#include "HProgramPlan.h"
#include "ModalDialogs.h"
#include "PlanSwitchGuard.h"
#include "PopupMenuAnswer.h"
#include "StagecoreWindow.h"
#include "TestPatience.h"

#include <D3D11TestHooks.h>
#include <HBaseCmdType.h>
#include <HD3DProgram.h>
#include <HD3DProject.h>
#include <HResourceFile.h>
#include <area/IHD3DAreaUnitBase.h>
#include <areapanels/IHAreaAttribute.h>
#include <areapanels/IHAreaPlayState.h>
#include <resources/HAnalogClockResourceFile.h>
#include <resources/IHResourceFile.h>
#include <views/HResourcesTreeWidget.h>
#include <views/HTreeWidgetItem.h>

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

const QString PlanA = "5d1c0a52-plan-a";
const QString PlanB = "9e7f3b14-plan-b";

// An area of the resource at a place of its own; `alias` as the operator gave it, if any.
Lumo::HArea AreaOf(const QString &resource, int left, const QString &alias = QString())
{
    Lumo::HArea area;
    area.lmprFile = resource;
    area.aliasName = alias;
    area.scaleVertices = false;
    const float x0 = float(left);
    const float x1 = float(left + 40);
    area.vertex.matrix = DirectX::XMFLOAT4X4(x0, 10, 0, 1, x1, 10, 0, 1, x1, 40, 0, 1, x0, 40, 0, 1);
    return area;
}

QString StoredName(const QString &lmprPath)
{
    Lumo::IHResourceFile record;
    return record.Load(lmprPath) ? record.name : QString("unreadable");
}

// Typed as the operator types: the field clicked, its text selected and replaced.
void TypeInto(QDialog *dialog, const char *field, const QString &text)
{
    auto *edit = dialog->findChild<QLineEdit *>(field);
    ASSERT_NE(edit, nullptr) << field;
    EditDialogChecks::ClickOnWindow(edit);
    QTest::keyClick(dialog->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    for (const QChar letter : text)
        QTest::keyClick(dialog->windowHandle(), letter.toLatin1());
}

} // namespace

class AreaNamesTest : public PlanListTest
{
protected:
    void SetUp() override
    {
        PlanListTest::SetUp();
        D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 640, 360), true}});
        for (const QString &plugin : {QString(LUMO_DIALFACE), QString(LUMO_PICTUREMOD)})
            ASSERT_TRUE(QFile::copy(plugin, pluginFolder + QFileInfo(plugin).fileName()));
        withResourceLibrary = true;
        ASSERT_NO_FATAL_FAILURE(Restart());
    }

    // The program started anew, its window on screen: the rows follow the
    // engine only while they are shown.
    void Restart()
    {
        window.reset();
        MakeWindow();
        M().planSwitchGuard->SetStepMs(1);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), TestPatience::EffectMs));
    }

    // An analog clock named "Clock", its plug-in the copy the window loads.
    QString WriteClock()
    {
        Lumo::HAnalogClockResourceFile clock;
        clock.id = "clock-1";
        clock.name = "Clock";
        clock.pluginPath = pluginFolder + QFileInfo(LUMO_DIALFACE).fileName();
        clock.fileDes = root + "/clock-1.lmpr";
        EXPECT_TRUE(clock.Save(clock.fileDes));
        return clock.fileDes;
    }

    // A picture resource named "red.png" of the image plug-in.
    QString WritePicture()
    {
        const QString picture = root + "/red.png";
        QImage image(40, 30, QImage::Format_ARGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(picture));
        const QString resource = root + "/red-1.lmpr";
        WritePlanFile(resource,
                      QString(R"({"id":"red-1","name":"red.png","pluginType":"image","pluginPath":"%1",)"
                              R"("fileDes":"%2","data":{"file":"%3","resolutionWidth":40,"resolutionHeight":30,)"
                              R"("effects":"default"}})")
                          .arg(QFileInfo(LUMO_PICTUREMOD).fileName(), resource, picture)
                          .toUtf8());
        return resource;
    }

    // The project Hall: its library holds the resource, plan A shows `areasOfA`
    // and is current, plan B shows `areasOfB`.
    QString WriteHall(const QString &resource, const QList<Lumo::HArea> &areasOfA,
                      const QList<Lumo::HArea> &areasOfB = {})
    {
        Lumo::HD3DProject project;
        project.projectBaseInfo.SetId("hall-id");
        project.projectBaseInfo.SetName("Hall");
        project.resourceManager->addItem(new Lumo::HResourceFile(resource));
        for (const QString &id : {PlanA, PlanB}) {
            Lumo::HPlanList plan;
            plan.SetId(id);
            plan.SetName(id == PlanA ? "Plan A" : "Plan B");
            plan.SetFile(root + "/" + id + ".lmp");
            plan.SetThumbnail(root + "/" + id + ".lmp.png");
            project.planList << plan;
            Lumo::HD3DProgram program;
            program.SetAreas(id == PlanA ? areasOfA : areasOfB);
            EXPECT_TRUE(program.Save(plan.GetFile()));
        }
        project.projectBaseInfo.SetInUsePlanId(PlanA);
        project.projectBaseInfo.SetInUsePlanName("Plan A");
        project.projectBaseInfo.SetInUsePlanFile(root + "/" + PlanA + ".lmp");
        const QString file = root + "/Hall.lmpp";
        EXPECT_TRUE(project.Save(file));
        return file;
    }

    // The show `name` with one plan of its own showing `areas`, its library
    // holding the resource: a save-as copy shares the resource file.
    QString WriteShow(const QString &name, const QString &resource, const QList<Lumo::HArea> &areas)
    {
        Lumo::HD3DProject project;
        project.projectBaseInfo.SetId(name + "-id");
        project.projectBaseInfo.SetName(name);
        project.resourceManager->addItem(new Lumo::HResourceFile(resource));
        Lumo::HPlanList plan;
        plan.SetId(name + "-plan");
        plan.SetName("Plan A");
        plan.SetFile(root + "/" + name + "-plan.lmp");
        plan.SetThumbnail(plan.GetFile() + ".png");
        project.planList << plan;
        Lumo::HD3DProgram program;
        program.SetAreas(areas);
        EXPECT_TRUE(program.Save(plan.GetFile()));
        project.projectBaseInfo.SetInUsePlanId(plan.GetId());
        project.projectBaseInfo.SetInUsePlanName(plan.GetName());
        project.projectBaseInfo.SetInUsePlanFile(plan.GetFile());
        const QString file = root + "/" + name + ".lmpp";
        EXPECT_TRUE(project.Save(file));
        return file;
    }

    // Opened as from the recent list, and the load step done.
    void Open(const QString &file)
    {
        projects->sent.clear();
        window->OpenProjectByFilename(file);
        ASSERT_TRUE(QTest::qWaitFor([this] { return SentCodes().contains(Lumo::HBaseCmdType::ProgramLoad); },
                                    TestPatience::EffectMs));
        QCoreApplication::processEvents();
        ASSERT_EQ(M().projectInfo.projectFile, file);
    }

    // The play button of the plan entry in `row`, once the last switch has settled.
    void Play(int row)
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !M().planSwitchGuard->IsBusy(); }, TestPatience::EffectMs));
        EntryOfRow(row)->findChild<QToolButton *>("PlanPlayBtn")->click();
        ASSERT_EQ(M().projectInfo.inUsePlanId, PlanOfRow(row)->id);
    }

    QList<IHAreaPlayState *> Rows() const
    {
        QList<IHAreaPlayState *> rows;
        QTreeWidget *tree = window->Members().PlayList;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            rows << qobject_cast<IHAreaPlayState *>(tree->itemWidget(tree->topLevelItem(i), 0));
        return rows;
    }

    // The names the play-state rows show, top to bottom.
    QStringList RowNames() const
    {
        QStringList names;
        for (IHAreaPlayState *row : Rows())
            names << (row ? row->findChild<QLabel *>("labelName")->text() : QString("no row"));
        return names;
    }

    // The rows come to show the names; the message says what they showed.
    void ExpectRowNames(const QStringList &names)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return RowNames() == names; }, TestPatience::EffectMs))
            << RowNames().join(", ").toStdString();
    }

    // The name the attribute panel of the first area shows, the area selected.
    QString PanelName() const
    {
        const QList<IHAreaPlayState *> rows = Rows();
        IHAreaAttribute *panel = rows.isEmpty() || !rows.first() ? nullptr : rows.first()->GetIHAreaAttribute();
        return panel ? panel->findChild<QLabel *>("lineEditResourceName")->text() : QString("no panel");
    }

    void SelectFirstArea() { SelectArea(0); }

    void SelectArea(int row)
    {
        Lumo::HD3DManagement *engine = M().playoutWindow->getD3dManagement();
        ASSERT_TRUE(QTest::qWaitFor([this, row] { return Rows().size() > row && Rows().at(row); },
                                    TestPatience::EffectMs));
        engine->SelectItem(Rows().at(row)->GetID(), true);
    }

    // The resource renamed in the library's name dialog, as the operator does it.
    void RenameInLibrary(const QString &name)
    {
        ModalDialogs::Closer names([name](QDialog *dialog) {
            TypeInto(dialog, "lineEdit", name);
            EditDialogChecks::ClickOnWindow(dialog->findChild<QWidget *>("pushButtonOk"));
        });
        QTreeWidgetItem *entry = LibraryEntry();
        ASSERT_NE(entry, nullptr);
        window->RenameResourceFile(entry->treeWidget(), entry, RecordOf(entry).data(), QString());
        ASSERT_EQ(names.Seen(), QStringList{"HInputResNameDialog"});
    }

    // The edit of the resource, opened by a double click on its first area or
    // from the library entry's menu, its name typed and ended with `button`.
    void EditClock(bool fromLibrary, const QString &name, const char *button)
    {
        ModalDialogs::Closer editor([name, button](QDialog *dialog) {
            TypeInto(dialog, "lineEditName", name);
            EditDialogChecks::ClickOnWindow(dialog->findChild<QWidget *>(button));
        });
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Rows().isEmpty() && Rows().first(); }, TestPatience::EffectMs));
        if (fromLibrary) {
            QTreeWidgetItem *entry = LibraryEntry();
            ASSERT_NE(entry, nullptr);
            QWidget *viewport = entry->treeWidget()->viewport();
            const QPoint at = entry->treeWidget()->visualItemRect(entry).center();
            MenuAnswer answer("Setting");
            QTest::mousePress(viewport, Qt::RightButton, {}, at);
            QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
        } else {
            M().playoutWindow->getD3dManagement()->DoubleClickSlot(Rows().first()->GetID());
        }
        ASSERT_EQ(editor.Seen(), QStringList{"HEditAnalogClockDialog"});
    }

    // The names a plan file gives its areas, in order.
    static QStringList AliasesIn(const QString &planFile)
    {
        QStringList aliases;
        for (const QJsonValue &area : ReadJson(planFile).value("areas").toArray())
            aliases << area.toObject().value("aliasName").toString();
        return aliases;
    }

    // The entry of the local library that shows the resource.
    QTreeWidgetItem *LibraryEntry() const
    {
        QTreeWidget *tree = window->Members().resourcePages[ResourcePage::Local].tree;
        return tree && tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
    }

    static QSharedPointer<Lumo::IHResourceFile> RecordOf(QTreeWidgetItem *entry)
    {
        return static_cast<Lumo::HTreeWidgetItem *>(entry)->userData().value<QSharedPointer<Lumo::IHResourceFile>>();
    }
};

// The analog clock renamed in its own edit dialog: its area without an alias
// takes the new name; plan B played and then A again, the name stays, as it
// does after a save and an opening in a new run of the program.
TEST_F(AreaNamesTest, AnEditsRenameLastsPastAPlanSwitchAndAReopening)
{
    const QString clock = WriteClock();
    // A saved plan holds the resource's name as the alias of an area the operator did not name.
    const QString hall = WriteHall(clock, {AreaOf(clock, 10, "Clock"), AreaOf(clock, 100, "Entrance")});
    ASSERT_NO_FATAL_FAILURE(Open(hall));
    ExpectRowNames({"Clock", "Entrance"});

    ModalDialogs::Closer editor([](QDialog *dialog) {
        TypeInto(dialog, "lineEditName", "Lobby clock");
        EditDialogChecks::ClickOnWindow(dialog->findChild<QWidget *>("pushButtonOK"));
    });
    // A double click on the area opens its edit.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Rows().isEmpty() && Rows().first(); }, TestPatience::EffectMs));
    M().playoutWindow->getD3dManagement()->DoubleClickSlot(Rows().first()->GetID());
    ASSERT_EQ(editor.Seen(), QStringList{"HEditAnalogClockDialog"});
    ASSERT_EQ(StoredName(clock), "Lobby clock") << "the edit saved the new name";
    ExpectRowNames({"Lobby clock", "Entrance"});

    ASSERT_NO_FATAL_FAILURE(Play(1));
    ExpectRowNames({});
    ASSERT_NO_FATAL_FAILURE(Play(0));
    ExpectRowNames({"Lobby clock", "Entrance"});

    M().toolStripButtons.value("SaveBtn")->click();
    ASSERT_FALSE(M().projectModified || M().planModified);
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(Open(hall));
    ExpectRowNames({"Lobby clock", "Entrance"});
}

// red.png renamed "RedOne" in the library: the area's attribute panel and its
// row name it "RedOne.png" at once, and so they do after a save and an opening
// in a new run of the program.
TEST_F(AreaNamesTest, ALibraryRenameReachesTheAreasPanelAndRow)
{
    const QString picture = WritePicture();
    const QString hall = WriteHall(picture, {AreaOf(picture, 10, "red.png")});
    ASSERT_NO_FATAL_FAILURE(Open(hall));
    ASSERT_NO_FATAL_FAILURE(SelectFirstArea());
    ASSERT_TRUE(QTest::qWaitFor([this] { return PanelName() == "red.png"; }, TestPatience::EffectMs))
        << PanelName().toStdString();
    ExpectRowNames({"red.png"});

    ModalDialogs::Closer names([](QDialog *dialog) {
        TypeInto(dialog, "lineEdit", "RedOne");
        EditDialogChecks::ClickOnWindow(dialog->findChild<QWidget *>("pushButtonOk"));
    });
    QTreeWidgetItem *entry = LibraryEntry();
    ASSERT_NE(entry, nullptr);
    window->RenameResourceFile(entry->treeWidget(), entry, RecordOf(entry).data(), QString());
    ASSERT_EQ(names.Seen(), QStringList{"HInputResNameDialog"});
    ASSERT_EQ(StoredName(picture), "RedOne.png");
    EXPECT_TRUE(QTest::qWaitFor([this] { return PanelName() == "RedOne.png"; }, TestPatience::EffectMs))
        << PanelName().toStdString();
    ExpectRowNames({"RedOne.png"});

    M().toolStripButtons.value("SaveBtn")->click();
    ASSERT_FALSE(M().projectModified || M().planModified);
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(Open(hall));
    ASSERT_NO_FATAL_FAILURE(SelectFirstArea());
    EXPECT_TRUE(QTest::qWaitFor([this] { return PanelName() == "RedOne.png"; }, TestPatience::EffectMs))
        << PanelName().toStdString();
    ExpectRowNames({"RedOne.png"});
}

// red.png on two plans, renamed three times in the library: while plan A
// shows it with its second area selected, after a switch to plan B, and back
// on A. Every area named after the resource takes each new name, in its row
// and in its plan's file, on the plan shown and on the other; the areas the
// operator named keep their names; a plan saved as a new one from A writes
// the selected area's new name; so it stays after a reopening.
TEST_F(AreaNamesTest, ALibraryRenameReachesEveryAreaOfTheResourceInEveryPlan)
{
    const QString picture = WritePicture();
    const QString hall = WriteHall(
        picture, {AreaOf(picture, 10, "red.png"), AreaOf(picture, 100, "red.png"), AreaOf(picture, 190, "Door")},
        {AreaOf(picture, 10, "red.png"), AreaOf(picture, 100, "Exit")});
    const QString fileOfA = root + "/" + PlanA + ".lmp";
    const QString fileOfB = root + "/" + PlanB + ".lmp";
    ASSERT_NO_FATAL_FAILURE(Open(hall));
    ExpectRowNames({"red.png", "red.png", "Door"});
    ASSERT_NO_FATAL_FAILURE(SelectArea(1));

    ASSERT_NO_FATAL_FAILURE(RenameInLibrary("RedOne"));
    ExpectRowNames({"RedOne.png", "RedOne.png", "Door"});
    {
        ModalDialogs::Closer names([](QDialog *dialog) { AcceptName(dialog, "Copy of A"); });
        AddEntry()->findChild<QToolButton *>()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !names.Seen().isEmpty(); }, TestPatience::EffectMs));
        ASSERT_EQ(names.Seen(), QStringList{"HInputPlanNameDialog"});
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return PlanOfRow(2) && PlanOfRow(2)->name == "Copy of A"; },
                                TestPatience::EffectMs));
    EXPECT_EQ(AliasesIn(PlanOfRow(2)->file), (QStringList{"RedOne.png", "RedOne.png", "Door"}));

    ASSERT_NO_FATAL_FAILURE(Play(1));
    ExpectRowNames({"RedOne.png", "Exit"});
    ASSERT_NO_FATAL_FAILURE(RenameInLibrary("Blue"));
    ExpectRowNames({"Blue.png", "Exit"});
    ASSERT_NO_FATAL_FAILURE(Play(0));
    ExpectRowNames({"Blue.png", "Blue.png", "Door"});
    ASSERT_NO_FATAL_FAILURE(SelectArea(1));
    ASSERT_NO_FATAL_FAILURE(RenameInLibrary("Yellow"));
    ExpectRowNames({"Yellow.png", "Yellow.png", "Door"});

    M().toolStripButtons.value("SaveBtn")->click();
    ASSERT_FALSE(M().projectModified || M().planModified);
    EXPECT_EQ(AliasesIn(fileOfA), (QStringList{"Yellow.png", "Yellow.png", "Door"}));
    EXPECT_EQ(AliasesIn(fileOfB), (QStringList{"Yellow.png", "Exit"}));
    EXPECT_EQ(AliasesIn(PlanOfRow(2)->file), (QStringList{"Yellow.png", "Yellow.png", "Door"}));

    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(Open(hall));
    ExpectRowNames({"Yellow.png", "Yellow.png", "Door"});
    ASSERT_NO_FATAL_FAILURE(Play(1));
    ExpectRowNames({"Yellow.png", "Exit"});
}

// red.png in the show Hall and in its copy Gallery, which shares the resource
// file: renamed in Gallery, then in Hall, each show opened in turn. Every area
// named after the resource takes each new name in both shows, in the rows and
// the plan files, also in a new run of the program; the operator's name stays.
TEST_F(AreaNamesTest, ALibraryRenameReachesTheShowsThatShareTheResource)
{
    const QString picture = WritePicture();
    const QString hall = WriteHall(picture, {AreaOf(picture, 10, "red.png"), AreaOf(picture, 100, "Door")});
    const QString gallery = WriteShow("Gallery", picture, {AreaOf(picture, 10, "red.png"), AreaOf(picture, 100, "red.png")});
    const QString fileOfHall = root + "/" + PlanA + ".lmp";
    const QString fileOfGallery = root + "/Gallery-plan.lmp";
    ASSERT_NO_FATAL_FAILURE(Open(hall));
    ASSERT_NO_FATAL_FAILURE(Open(gallery));
    ExpectRowNames({"red.png", "red.png"});

    ASSERT_NO_FATAL_FAILURE(RenameInLibrary("Shared"));
    ExpectRowNames({"Shared.png", "Shared.png"});
    EXPECT_EQ(AliasesIn(fileOfHall), (QStringList{"Shared.png", "Door"}));
    M().toolStripButtons.value("SaveBtn")->click();
    ASSERT_FALSE(M().projectModified || M().planModified);
    ASSERT_NO_FATAL_FAILURE(Open(hall));
    ExpectRowNames({"Shared.png", "Door"});

    ASSERT_NO_FATAL_FAILURE(RenameInLibrary("Again"));
    ExpectRowNames({"Again.png", "Door"});
    EXPECT_EQ(AliasesIn(fileOfGallery), (QStringList{"Again.png", "Again.png"}));
    M().toolStripButtons.value("SaveBtn")->click();
    ASSERT_FALSE(M().projectModified || M().planModified);
    EXPECT_EQ(AliasesIn(fileOfHall), (QStringList{"Again.png", "Door"}));

    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(Open(gallery));
    ExpectRowNames({"Again.png", "Again.png"});
    ASSERT_NO_FATAL_FAILURE(Open(hall));
    ExpectRowNames({"Again.png", "Door"});
}

// Where the operator opens the resource's edit.
enum class EditFrom { Area, Library };

class EditRenameTest : public AreaNamesTest, public ::testing::WithParamInterface<EditFrom>
{
};

// The clock on two plans, the operator's name "Hall clock" on plan B's second
// area, renamed in an edit while plan A shows it. An edit ended without OK
// renames nothing; the rename reaches plan B's file at once, and its rows
// after a switch, a save and a reopening, while the operator's name stays.
TEST_P(EditRenameTest, AnEditsRenameReachesTheOtherPlans)
{
    const bool fromLibrary = GetParam() == EditFrom::Library;
    const QString fileOfB = root + "/" + PlanB + ".lmp";
    const QString clock = WriteClock();
    const QString hall =
        WriteHall(clock, {AreaOf(clock, 10, "Clock")}, {AreaOf(clock, 10, "Clock"), AreaOf(clock, 100, "Hall clock")});
    ASSERT_NO_FATAL_FAILURE(Open(hall));
    ExpectRowNames({"Clock"});

    ASSERT_NO_FATAL_FAILURE(EditClock(fromLibrary, "Lost", "pushButtonCancel"));
    EXPECT_EQ(StoredName(clock), "Clock");
    ExpectRowNames({"Clock"});
    EXPECT_EQ(AliasesIn(fileOfB), (QStringList{"Clock", "Hall clock"}));

    ASSERT_NO_FATAL_FAILURE(EditClock(fromLibrary, "Lobby clock", "pushButtonOK"));
    ASSERT_EQ(StoredName(clock), "Lobby clock") << "the edit saved the new name";
    ExpectRowNames({"Lobby clock"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return AliasesIn(fileOfB) == QStringList{"Lobby clock", "Hall clock"}; },
                                TestPatience::EffectMs))
        << AliasesIn(fileOfB).join(", ").toStdString();

    ASSERT_NO_FATAL_FAILURE(Play(1));
    ExpectRowNames({"Lobby clock", "Hall clock"});
    M().toolStripButtons.value("SaveBtn")->click();
    ASSERT_FALSE(M().projectModified || M().planModified);
    EXPECT_EQ(AliasesIn(fileOfB), (QStringList{"Lobby clock", "Hall clock"}));
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(Open(hall));
    ExpectRowNames({"Lobby clock", "Hall clock"});
    ASSERT_NO_FATAL_FAILURE(Play(0));
    ExpectRowNames({"Lobby clock"});
}

INSTANTIATE_TEST_SUITE_P(AnAreasOwnEditAndTheLibrarys, EditRenameTest,
                         ::testing::Values(EditFrom::Area, EditFrom::Library),
                         [](const ::testing::TestParamInfo<EditFrom> &info) {
                             return info.param == EditFrom::Area ? "AreasOwnEdit" : "LibrarysEdit";
                         });
