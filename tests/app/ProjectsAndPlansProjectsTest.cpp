/*
 * Drives the main window through the life of a project, from creating, opening and saving to
 * copying, closing and deleting, and checks three kinds of outcome: the files on disk, the
 * commands sent to the engine and the message boxes shown. WriteHall and WriteRecentProject lay
 * project files down, a window slot is called, and the result is read back through ReadJson, Sent,
 * SentCodes and the recorded messages. Dialogs are modal, so a closer from ScriptedDialogs::Start
 * must be alive before a slot that may ask something is called. Loading and engine answers arrive
 * through the event loop, which is why many steps wait for a condition. Tests clear the sent
 * commands just before the step they examine, so that indexes count from there.
 */
#include "ProjectsAndPlansFixture.h"

#include "FallbackPlanFile.h"
#include "HInputProjectInfoDialog.h"
#include "HProjectListTableWidget.h"
#include "HProgramPlan.h"
#include "EditDialogChecks.h"
#include "ChineseCatalogues.h"
#include "ModalDialogs.h"
#include "StagecoreWindow.h"
#include "TestPatience.h"

#include <HBaseCmdType.h>
#include <HConfigHelper.h>
#include <HD3DProject.h>
#include <HLoading.h>
#include <HMessageBox.h>
#include <HProgramSave.h>
#include <HProgramSaveResult.h>
#include <HResourceFile.h>
#include <HResourceFolder.h>
#include <HTools.h>
#include <JsonFileHelper.h>
#include <RecentOpenProject.h>
#include <views/HResourcesTreeWidget.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// Answers every modal dialog of a test: the new-project dialog with a name and
// folder (or cancels it), each message box with the next scripted button (0
// closes it by its title bar). Records the texts of the message boxes.
struct ScriptedDialogs
{
    // The handler reads these fields when a dialog appears, not when Start is called, so a test
    // can change them between two dialogs while the same closer runs.
    QString name;
    QString folder;
    // False leaves the new-project dialog through its Cancel button, the case of a save that gets
    // no file name.
    bool acceptProject = true;
    // Taken from the front, one for each message box; once the list is empty, button 1 is clicked.
    // With {3}, the first box gets messageButton3 and a second one messageButton1.
    QList<int> answers;
    // One entry for each message box, made of all its label texts joined with '|', so tests look
    // for a phrase with contains() instead of comparing the whole entry. The entries pile up until
    // a test clears them.
    QStringList messages;

    // The handler keeps a pointer to this struct, so the struct must outlive the returned closer
    // and must not be moved or copied in its place while the closer runs.
    std::unique_ptr<ModalDialogs::Closer> Start()
    {
        return std::make_unique<ModalDialogs::Closer>([this](QDialog *dialog) {
            if (auto *project = qobject_cast<HInputProjectInfoDialog *>(dialog)) {
                if (!acceptProject) {
                    project->findChild<QPushButton *>("pushButtonCancel")->click();
                    return;
                }
                project->findChild<QLineEdit *>("lineEditName")->setText(name);
                project->findChild<QLineEdit *>("lineEditSavePath")->setText(folder);
                project->findChild<QPushButton *>("pushButtonOk")->click();
            } else if (auto *box = qobject_cast<HMessageBox *>(dialog)) {
                QStringList texts;
                for (QLabel *label : box->findChildren<QLabel *>())
                    texts << label->text();
                messages << texts.join('|');
                const int answer = answers.isEmpty() ? 1 : answers.takeFirst();
                if (answer == 0)
                    box->reject();
                else
                    box->findChild<QPushButton *>(QString("messageButton%1").arg(answer))->click();
            } else {
                // Other kinds of dialog are rejected so that no test hangs in one. A test that
                // needs such a dialog accepted has to run a closer of its own.
                dialog->reject();
            }
        });
    }
};

// A file that cannot be opened, is not JSON or holds no object at its top gives an empty object. A
// check that a key is absent therefore proves something only together with a check that finds
// another key.
QJsonObject ReadJson(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Replaces what the file held. ASSERT_TRUE returns from this helper only: the failure is recorded,
// but the calling test runs on. The bytes are flushed when the QFile goes out of scope, so the
// file can be read as soon as the call returns.
void WriteText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The ids serve as file names (id + ".lmp") and also stand inside the plan files' JSON, which lets
// the save-as test search a copied file for the bytes of the old id.
const QString PlanA = "5d1c0a52-plan-a";
const QString PlanB = "9e7f3b14-plan-b";

} // namespace

// Adds the shows folder, the dialog script and the helpers to the common fixture. OpenAndWait,
// WriteRecentProject, SettleEngineAnswers and LastFolder reach into the window, so MakeWindow must
// come before them.
class ProjectsTest : public ProjectsAndPlansTest
{
protected:
    void SetUp() override
    {
        // The base goes first, because the shows folder is made below the root used on the next
        // line.
        ProjectsAndPlansTest::SetUp();
        shows = root + "/shows";
        ASSERT_TRUE(QDir().mkpath(shows));
        // Settings left by an earlier test would bring their stored folder along, while several
        // tests start from an empty LastFolder().
        QFile::remove(Lumo::HTools::AppConfigLocation() + "/configer/config.ini");
    }

    // A project file named Hall with plans A and B, whose files lie in the
    // program folder unless another is given; B has a picture. The file is
    // the name given in the shows folder.
    QString WriteHall(QString program = QString(), const QString &fileName = "Hall")
    {
        Lumo::HD3DProject project;
        project.projectBaseInfo.SetId("hall-id");
        project.projectBaseInfo.SetName("Hall");
        // The plan file names are appended directly, so a folder passed in must end with a slash.
        if (program.isEmpty())
            program = Lumo::HTools::AppConfigLocation() + "/program/";
        for (const QString &id : {PlanA, PlanB}) {
            Lumo::HPlanList plan;
            plan.SetId(id);
            plan.SetName(id == PlanA ? "Plan A" : "Plan B");
            plan.SetFile(program + id + ".lmp");
            // Both plans name a picture, but only B's is written below. That gives one plan whose
            // thumbnail path leads to no file and one whose path does.
            plan.SetThumbnail(program + id + ".lmp.png");
            project.planList << plan;
            WriteText(program + id + ".lmp", QString(R"({"id":"%1"})").arg(id).toUtf8());
        }
        WriteText(program + PlanB + ".lmp.png", "picture");
        // The id and the file of the plan in use must both point at plan A, since opening sends
        // this file to the engine to be shown.
        project.projectBaseInfo.SetInUsePlanId(PlanA);
        project.projectBaseInfo.SetInUsePlanFile(program + PlanA + ".lmp");
        // The window does not hold the screens, so this one shows whether a save carries over what
        // only the project file knows.
        Lumo::HSimulativeScreen screen;
        screen.name = "Lobby wall";
        project.screens << screen;
        const QString file = shows + "/" + fileName + ".lmpp";
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns one.
        EXPECT_TRUE(project.Save(file));
        return file;
    }

    // The path in projectInfo changes only once the load has run from the event loop. The wait
    // ends at once if projectInfo already names the file, which it still does after a close, so
    // reopening the same file needs another sign of completion.
    void OpenAndWait(const QString &file)
    {
        window->OpenProjectByFilename(file);
        ASSERT_TRUE(QTest::qWaitFor([this, file] { return M().projectInfo.projectFile == file; },
                                    TestPatience::EffectMs));
        // Lets the events run that are already queued when the path changes, so that they do not
        // fall into the next step of the test.
        QCoreApplication::processEvents();
    }

    // A project file in the shows folder whose local library lists the resource files;
    // its recent record, with the file's base name as id, goes to the end of the records.
    QString WriteRecentProject(const QString &name, const QStringList &resources)
    {
        Lumo::HD3DProject project;
        project.projectBaseInfo.SetName(name);
        for (const QString &resource : resources)
            project.resourceManager->addItem(new Lumo::HResourceFile(resource));
        const QString file = shows + "/" + name + ".lmpp";
        EXPECT_TRUE(project.Save(file));
        auto *record = new Lumo::RecentOpenProject(file);
        record->id = name;
        // The record is added in memory only; the start page shows a row for it after
        // RefreshProjectList.
        M().projectsInfo.records << record;
        return file;
    }

    // Once the engine's answer to a plan save sent now is handled, so is every
    // answer it sent before.
    void SettleEngineAnswers()
    {
        // The spy must exist before the command is sent, or a quick answer could be missed and the
        // wait would run into its timeout. The save goes to the file of the plan in use, so there
        // has to be one.
        QSignalSpy refreshed(window.get(), &MainWindow::RefreshPlanUISignal);
        Lumo::HProgramSave save(M().projectInfo.inUsePlanFile);
        window->SendCommand(&save);
        ASSERT_TRUE(QTest::qWaitFor([&refreshed] { return !refreshed.isEmpty(); }, TestPatience::EffectMs));
    }

    // Made through the new-project dialog in the shows folder; the example
    // plan's entry and its save in place have come.
    void NewProjectWithItsExamplePlan(const QString &name)
    {
        // Needs a running closer from dialogs.Start(), because NewProjectSlot opens a modal dialog
        // and returns only after it is answered. Name and folder must be set before that.
        dialogs.name = name;
        dialogs.folder = shows;
        window->NewProjectSlot();
        // Both conditions are needed: the plan entry in the window and the command with code 16
        // are separate results. The settling that follows then drains the answers that could still
        // mark the project as modified.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !M().projectPlans.isEmpty() && SentCodes().contains(16); },
                                    TestPatience::EffectMs));
        SettleEngineAnswers();
    }

    // Opens the settings file anew on each call, so it tells what is stored on disk. A missing key
    // gives an empty string.
    QString LastFolder() const
    {
        return Lumo::HConfigHelper(M().configIniPath).Get("GlobalInfo", "lastSaveProjectPath").toString();
    }
    // LastFolder is const and needs this overload. Declaring it hides the base's M(), which the
    // using line below brings back for the tests that change members.
    const MainWindowMembers &M() const { return window->Members(); }
    using ProjectsAndPlansTest::M;

    QString shows;
    // A member outlives the closers, which are local to the test bodies and point back at it.
    ScriptedDialogs dialogs;
};

// A new project exists in the window before it exists on disk, so it counts as modified from the
// start. The engine commands come in two parts: three during the slot, and the example plan's
// command later from the event loop.
TEST_F(ProjectsTest, ANewProjectLoadsTheEngineAndMakesItsExamplePlan)
{
    MakeWindow();
    dialogs.name = "Hall";
    dialogs.folder = shows;
    auto closer = dialogs.Start();
    window->NewProjectSlot();

    EXPECT_EQ(window->windowTitle(), "Lumaris (Hall)");
    EXPECT_EQ(M().projectInfo.projectFile, shows + "/Hall.lmpp");
    EXPECT_EQ(LastFolder(), shows);
    EXPECT_TRUE(M().projectModified);
    ASSERT_GE(projects->sent.size(), 3);
    // The order is part of the check: code 11 hands over the project and settings files before
    // code 8 goes out, here with an empty path because there is no plan to show yet.
    EXPECT_EQ(SentCodes().mid(0, 3), QList<int>({11, 8, 9}));
    EXPECT_EQ(Sent(0).value("projectFile").toString(), shows + "/Hall.lmpp");
    EXPECT_EQ(Sent(0).value("settingsFile").toString(),
              Lumo::HTools::AppConfigLocation() + "/configer/sysconfig.json");
    EXPECT_EQ(Sent(1).value("filePath").toString(), "");
    // Other commands may come in between, so code 16 is looked up by its value and not expected at
    // a fixed index.
    ASSERT_TRUE(QTest::qWaitFor([this] { return SentCodes().contains(16); }, TestPatience::EffectMs));
    EXPECT_EQ(Sent(SentCodes().indexOf(16)).value("saveFlag").toInt(), 1);
}

TEST_F(ProjectsTest, AnOpenedProjectTakesItsFileAndTellsTheEngine)
{
    MakeWindow();
    const QString file = WriteHall();
    OpenAndWait(file);
    // The title of an opened project has spaces inside the parentheses, unlike that of a new one,
    // "Lumaris (Hall)".
    EXPECT_EQ(window->windowTitle(), "Lumaris ( Hall )");
    EXPECT_EQ(M().projectInfo.projectId, "hall-id");
    ASSERT_EQ(M().projectPlans.size(), 2);
    EXPECT_EQ(M().projectPlans.at(1)->name, "Plan B");
    // Taken once after the load, so that the indexes compared below belong to the same list.
    const QList<int> codes = SentCodes();
    ASSERT_TRUE(codes.contains(11) && codes.contains(8) && codes.contains(13)) << codes.size();
    // The engine must know the project (11) before it is told to show plan A's file (8). Code 13
    // has to be sent too, but its place is left open.
    EXPECT_LT(codes.indexOf(11), codes.indexOf(8));
    EXPECT_EQ(Sent(codes.indexOf(8)).value("filePath").toString(),
              Lumo::HTools::AppConfigLocation() + "/program/" + PlanA + ".lmp");
}

TEST_F(ProjectsTest, AFileThatFailsItsChecksIsRefusedWithItsMessage)
{
    MakeWindow();
    // The cases follow the order of the checks. Empty text and an array fail as a whole; a base
    // info of the wrong type is reported whether or not there is a plan list; and the plan list is
    // judged only once the base info is an object.
    const struct {
        const char *content;
        const char *message;
    } cases[] = {
        {"", "Failed to read project file!"},
        {"[1, 2]", "Failed to read project file!"},
        {R"({"projectBaseInfo": []})", "Missing or invalid project infomation!"},
        {R"({"projectBaseInfo": [], "planList": []})", "Missing or invalid project infomation!"},
        {R"({"projectBaseInfo": {}, "planList": {}})", "Missing or invalid plan infomation!"},
    };
    auto closer = dialogs.Start();
    for (const auto &c : cases) {
        const QString file = shows + "/bad.lmpp";
        WriteText(file, c.content);
        dialogs.messages.clear();
        window->OpenProjectByFilename(file);
        ASSERT_EQ(dialogs.messages.size(), 1) << c.content;
        EXPECT_TRUE(dialogs.messages.first().contains(c.message)) << dialogs.messages.first().toStdString();
        // A refused file must leave the window without a project, not with half of one.
        EXPECT_TRUE(M().projectInfo.projectFile.isEmpty());
    }
    dialogs.messages.clear();
    // A path without a file has a message of its own, told apart from a file that exists but
    // cannot be read.
    window->OpenProjectByFilename(shows + "/missing.lmpp");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains("The project file does not exist!"));
}

TEST_F(ProjectsTest, TheOpenDialogStoresTheChosenFoldersButNotACancelledOne)
{
    MakeWindow();
    // Captured by reference, so the dialog's answer can change between calls. The empty string it
    // starts with stands for a cancelled dialog.
    QString chosen;
    // The first function answers the open dialog, the second the save dialog; the one a test does
    // not need is left empty.
    projects->SetFileDialogs([&chosen](QWidget *, const QString &, const QString &, const QString &) { return chosen; },
                             {});
    auto closer = dialogs.Start();
    window->OpenProjectSlot();
    EXPECT_TRUE(LastFolder().isEmpty());

    QDir().mkpath(root + "/elsewhere");
    chosen = root + "/elsewhere/bad.lmpp";
    // An array is no project, so the open is refused with a message box. The folder is stored all
    // the same, since it records the choice made in the dialog and not the success of the load.
    WriteText(chosen, "[]");
    window->OpenProjectSlot();
    EXPECT_EQ(LastFolder(), root + "/elsewhere");
    EXPECT_TRUE(M().projectInfo.projectFile.isEmpty());
}

TEST_F(ProjectsTest, ASaveWritesThePlanInUseAndKeepsWhatTheWindowDoesNotHold)
{
    MakeWindow();
    const QString file = WriteHall();
    OpenAndWait(file);
    // No entry in projectPlans has the id P, so there is no plan file to go on using, and the save
    // derives the path from the program folder and the id: program/P.lmp.
    M().projectInfo.inUsePlanId = "P";
    M().projectModified = M().planModified = true;
    projects->sent.clear();

    EXPECT_TRUE(window->SaveProject());
    const QString planFile = Lumo::HTools::AppConfigLocation() + "/program/P.lmp";
    EXPECT_EQ(M().projectInfo.inUsePlanFile, planFile);
    ASSERT_TRUE(SentCodes().contains(9));
    EXPECT_EQ(Sent(SentCodes().indexOf(9)).value("filePath").toString(), planFile);
    EXPECT_FALSE(M().projectModified || M().planModified);
    const QJsonObject written = ReadJson(file);
    EXPECT_EQ(written.value("projectBaseInfo").toObject().value("inUsePlanFile").toString(), planFile);
    // The screen came from WriteHall and was never in the window, so it is found here only if the
    // save starts from what the file already held.
    ASSERT_EQ(written.value("screens").toArray().size(), 1);
    EXPECT_EQ(written.value("screens").toArray().at(0).toObject().value("name").toString(), "Lobby wall");
    EXPECT_TRUE(LastFolder().isEmpty()) << "a plain save stores no folder";
}

// A show folder that keeps its plans beside its project, opened from two
// accounts in turn: each writes the edits into the plan's own file, which the
// project goes on naming, and nothing goes into an account's program folder.
TEST_F(ProjectsTest, PlanEditsGoIntoThePlansOwnFileWhichTheProjectKeepsNaming)
{
    MakeWindow();
    const QString file = WriteHall(shows + "/");
    OpenAndWait(file);
    const QString own = shows + "/" + PlanA + ".lmp";
    const QString program = M().programFolder;
    // Delivers the report the engine sends after an edit on the canvas. Without it the plan counts
    // as unchanged and the save has no reason to write it.
    projects->GeneralCommandSlot(Lumo::HBaseCmdType(Lumo::HBaseCmdType::PlanInfoChanged).Serialize());
    ASSERT_TRUE(window->SaveProject());
    EXPECT_EQ(M().projectInfo.inUsePlanFile, own);
    EXPECT_TRUE(ReadJson(own).contains("areas")) << "the engine wrote the canvas into the plan's own file";
    // The fallback path depends on the program folder, the project file and the plan id. A file
    // there would mean that the edit left the plan's own file.
    EXPECT_FALSE(QFile::exists(FallbackPlanFile::Of(program, file, PlanA)));
    EXPECT_EQ(ReadJson(file).value("planList").toArray().at(0).toObject().value("file").toString(), own);
    EXPECT_EQ(ReadJson(file).value("projectBaseInfo").toObject().value("inUsePlanFile").toString(), own);

    // Opened again where the program folder is another.
    const QString other = root + "/other-account/program/";
    ASSERT_TRUE(QDir().mkpath(other));
    // Exchanging the folder in the running window stands in for a second account with its own
    // program folder.
    M().programFolder = other;
    // projectInfo still names this file, so OpenAndWait would return at once. With the list
    // emptied, the first code 8 to appear belongs to this opening.
    projects->sent.clear();
    window->OpenProjectByFilename(file);
    ASSERT_TRUE(QTest::qWaitFor([this] { return SentCodes().contains(8); }, TestPatience::EffectMs));
    EXPECT_EQ(Sent(SentCodes().indexOf(8)).value("filePath").toString(), own) << "the canvas shows the edited plan";
    ASSERT_EQ(M().projectPlans.size(), 2);
    EXPECT_EQ(M().projectPlans[0]->file, own);

    projects->GeneralCommandSlot(Lumo::HBaseCmdType(Lumo::HBaseCmdType::PlanInfoChanged).Serialize());
    projects->sent.clear();
    projects->SwitchToPlan(M().projectPlans[1]);
    // The edited plan A must be saved (9) before plan B takes its place on the canvas (8); the
    // other way round, the save would find B's content there.
    ASSERT_EQ(SentCodes(), (QList<int>{9, 8}));
    EXPECT_EQ(Sent(0).value("filePath").toString(), own);
    EXPECT_EQ(M().projectPlans[0]->file, own);
    EXPECT_TRUE(QDir(other).entryList(QDir::Files).isEmpty());
}

// Two shows whose plans have the same ids, each project file naming the plan
// files in its own folder (as a copied show's file does once saved where it
// lies): each writes only its own plan files.
TEST_F(ProjectsTest, ProjectsSharingPlanIdsWriteOnlyTheirOwnPlanFiles)
{
    MakeWindow();
    const QString hallFolder = shows + "/hall/";
    const QString copyFolder = shows + "/copy/";
    ASSERT_TRUE(QDir().mkpath(hallFolder) && QDir().mkpath(copyFolder));
    const QString hall = WriteHall(hallFolder, "Hall");
    const QString copy = WriteHall(copyFolder, "Copy");

    // Plan A edited, then B played, and the project saved.
    const auto session = [this](const QString &project) {
        QStringList written;
        OpenAndWait(project);
        projects->GeneralCommandSlot(Lumo::HBaseCmdType(Lumo::HBaseCmdType::PlanInfoChanged).Serialize());
        // Cleared after the edit report, so the list holds just what the switch and the save send.
        projects->sent.clear();
        projects->SwitchToPlan(M().projectPlans.value(1));
        EXPECT_TRUE(window->SaveProject());
        for (int i = 0; i < projects->sent.size(); ++i) {
            // Other commands go out as well; the saves alone tell which plan files were written,
            // in the order of writing.
            if (Sent(i).value("type").toInt() == Lumo::HBaseCmdType::ProgramSave)
                written << Sent(i).value("filePath").toString();
        }
        return written;
    };
    const auto named = [](const QString &project) {
        QStringList files;
        for (const QJsonValue &plan : ReadJson(project).value("planList").toArray())
            files << plan.toObject().value("file").toString();
        return files;
    };
    // Both sessions run before the checks, so the list read from the first project also shows
    // whether work in the second one changed it.
    const QStringList byHall = session(hall);
    const QStringList byCopy = session(copy);

    // The switch writes the edited plan A and SaveProject then writes plan B, which gives two
    // paths in this order for each project.
    EXPECT_EQ(byHall, (QStringList{hallFolder + PlanA + ".lmp", hallFolder + PlanB + ".lmp"}));
    EXPECT_EQ(byCopy, (QStringList{copyFolder + PlanA + ".lmp", copyFolder + PlanB + ".lmp"}));
    EXPECT_EQ(named(hall), (QStringList{hallFolder + PlanA + ".lmp", hallFolder + PlanB + ".lmp"}));
    EXPECT_EQ(named(copy), (QStringList{copyFolder + PlanA + ".lmp", copyFolder + PlanB + ".lmp"}));
}

// The folder of the plans goes away under the running program (a file lies
// where it was): an edit of plan A stays its own file's, kept and not sent into
// the program folder; the switch goes ahead, and A is shown again from the kept
// edit. Save says the file and the system's reason and is no success; with the
// folder back, the save writes A into its own file, which the project names.
TEST_F(ProjectsTest, PlanEditsWhoseFolderWentAwayAreKeptForThePlansOwnFile)
{
    MakeWindow();
    const QString beside = shows + "/beside";
    ASSERT_TRUE(QDir().mkpath(beside));
    const QString file = WriteHall(beside + "/");
    OpenAndWait(file);
    // Renamed and not removed, so that the plans can come back later. The regular file put in its
    // place keeps the save from simply making the folder again.
    ASSERT_TRUE(QDir().rename(beside, beside + "-away"));
    WriteText(beside, "a file where the plans' folder was");
    ASSERT_EQ(M().projectPlans.size(), 2);
    HProgramPlan *a = M().projectPlans[0];
    HProgramPlan *b = M().projectPlans[1];
    ASSERT_EQ(a->id, PlanA);
    const QString fileA = beside + "/" + PlanA + ".lmp";
    const QString fallback = FallbackPlanFile::Of(M().programFolder, file, PlanA);
    // Hides the fixture's member of the same name; the closer and all the checks below use this
    // local one.
    ScriptedDialogs dialogs;
    auto closer = dialogs.Start();

    // The engine reports an edit of plan A on the canvas; plan B is played.
    projects->GeneralCommandSlot(Lumo::HBaseCmdType(Lumo::HBaseCmdType::PlanInfoChanged).Serialize());
    // Reset after the edit report, so the flag found set further down comes from the switch that
    // could not write plan A.
    M().projectModified = false;
    projects->sent.clear();
    projects->SwitchToPlan(b);
    const QList<int> codes = SentCodes();
    // The write of A is tried first (9), and B is shown last (8) although that write fails: a
    // failed write must not block the switch.
    ASSERT_TRUE(codes.contains(9) && codes.last() == 8);
    EXPECT_EQ(Sent(codes.lastIndexOf(9)).value("filePath").toString(), fileA);
    EXPECT_EQ(Sent(codes.size() - 1).value("filePath").toString(), beside + "/" + PlanB + ".lmp");
    EXPECT_EQ(a->file, fileA);
    EXPECT_FALSE(QFile::exists(fallback));
    // The plan is listed by its name, the same name the failure notice shows to the operator.
    EXPECT_EQ(projects->PlansKeptInMemory(), QStringList{"Plan A"});
    EXPECT_TRUE(M().projectModified) << "closing asks to save";

    projects->sent.clear();
    projects->SwitchToPlan(a);
    // Plan B was not edited, so nothing is saved on the way back and a single command goes out. It
    // names A's own file but carries the kept edit as content, because the file cannot be read at
    // this point.
    ASSERT_EQ(SentCodes(), QList<int>{8});
    EXPECT_EQ(Sent(0).value("filePath").toString(), fileA);
    EXPECT_FALSE(Sent(0).value("content").toString().isEmpty()) << "plan A is shown from its kept edit";

    dialogs.messages.clear();
    EXPECT_FALSE(window->SaveProject());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("Plan A") && dialogs.messages[0].contains(QDir::toNativeSeparators(fileA)))
        << dialogs.messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(fallback));

    // The blocking file must go first, since a folder cannot be renamed onto it.
    ASSERT_TRUE(QFile::remove(beside) && QDir().rename(beside + "-away", beside));
    ASSERT_TRUE(window->SaveProject());
    const QJsonArray plans = ReadJson(file).value("planList").toArray();
    ASSERT_EQ(plans.size(), 2);
    EXPECT_EQ(plans.at(0).toObject().value("file").toString(), fileA);
    EXPECT_FALSE(M().projectModified);
    EXPECT_TRUE(projects->PlansKeptInMemory().isEmpty());
    EXPECT_FALSE(QFile::exists(fallback));
}

// A save-as writes a second project with a new project id, new plan ids and new plan files, while
// the window stays with the original. The test compares the original's JSON before and after and
// looks into each copied plan file.
TEST_F(ProjectsTest, SaveAsCopiesThePlansUnderNewIdsAndLeavesTheOpenProject)
{
    MakeWindow();
    const QString file = WriteHall();
    OpenAndWait(file);
    M().projectModified = true;
    // Saved once beforehand, so that the comparison starts from JSON the window itself has written
    // and a mere difference in formatting or defaults does not count as a change.
    window->SaveProject();
    // Save-as saves the open project first, which stamps it with the time of that save.
    const auto withoutSaveTime = [&file] {
        QJsonObject project = ReadJson(file);
        QJsonObject base = project.value("projectBaseInfo").toObject();
        base.remove("updateTimeStamp");
        base.remove("updateTimeStr");
        project.insert("projectBaseInfo", base);
        return project;
    };
    const QJsonObject before = withoutSaveTime();
    const QString copy = shows + "/Copy.lmpp";
    projects->SetFileDialogs({}, [&copy](QWidget *, const QString &, const QString &, const QString &) { return copy; });

    window->SaveAsSlot();
    const QJsonObject written = ReadJson(copy);
    EXPECT_NE(written.value("projectBaseInfo").toObject().value("id").toString(), "hall-id");
    const QJsonArray plans = written.value("planList").toArray();
    ASSERT_EQ(plans.size(), 2);
    const QString program = Lumo::HTools::AppConfigLocation() + "/program/";
    for (int i = 0; i < 2; ++i) {
        const QJsonObject plan = plans.at(i).toObject();
        const QString id = plan.value("id").toString();
        EXPECT_NE(id, i == 0 ? PlanA : PlanB);
        EXPECT_EQ(plan.value("file").toString(), program + id + ".lmp");
        const QString oldId = i == 0 ? PlanA : PlanB;
        QFile copied(program + id + ".lmp");
        ASSERT_TRUE(copied.open(QIODevice::ReadOnly)) << i;
        const QByteArray text = copied.readAll();
        // A new name is not enough: the id inside the plan's JSON has to change too, or the copy
        // would still pass for the original plan.
        EXPECT_FALSE(text.contains(oldId.toUtf8())) << i;
        // The engine wrote the plan in use with its picture when the project was saved.
        EXPECT_EQ(QFile::exists(program + id + ".lmp.png"), QFile::exists(program + oldId + ".lmp.png")) << i;
    }
    EXPECT_EQ(withoutSaveTime(), before);
    EXPECT_EQ(M().projectInfo.projectFile, file);
}

// A plan file named by the operator, not by the plan's id: the copy gets a
// file of its own, and its edits never reach the original's plan.
TEST_F(ProjectsTest, ASaveAsCopyOfAPlanFileNotNamedByItsIdWritesItsOwnFile)
{
    MakeWindow();
    const QString file = WriteHall(shows + "/");
    const QString lobby = shows + "/Lobby.lmp";
    {
        // The project file is rewritten before the window opens it. Plan A now lies in Lobby.lmp,
        // so its path can no longer be worked out from its id.
        Lumo::HD3DProject project;
        ASSERT_TRUE(project.Load(file));
        project.planList[0].SetFile(lobby);
        project.planList[0].SetThumbnail(lobby + ".png");
        project.projectBaseInfo.SetInUsePlanFile(lobby);
        ASSERT_TRUE(project.Save(file));
    }
    WriteText(lobby, QString(R"({"id":"%1"})").arg(PlanA).toUtf8());
    auto closer = dialogs.Start();
    OpenAndWait(file);
    const QString copy = shows + "/Copy.lmpp";
    projects->SetFileDialogs({}, [&copy](QWidget *, const QString &, const QString &, const QString &) { return copy; });
    window->SaveAsSlot();
    const QJsonObject copied = ReadJson(copy).value("planList").toArray().at(0).toObject();
    // The copy stays in the folder of the original plan file but is named by its new id, as in
    // shows/<new id>.lmp, with the picture at that path plus ".png".
    const QString copyFile = shows + "/" + copied.value("id").toString() + ".lmp";
    EXPECT_EQ(copied.value("file").toString().toStdString(), copyFile.toStdString());
    EXPECT_EQ(copied.value("thumbnail").toString().toStdString(), (copyFile + ".png").toStdString());
    EXPECT_TRUE(QFile::exists(copyFile));

    // What the engine would write for the copy's empty canvas differs from this.
    const QByteArray original = R"({"areas":[],"scale":1,"note":"the original's"})";
    WriteText(lobby, original);
    OpenAndWait(copy);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
    // Marks the copy's plan as edited, so that the save below has to write a plan file and shows
    // which one it picks.
    projects->GeneralCommandSlot(Lumo::HBaseCmdType(Lumo::HBaseCmdType::PlanInfoChanged).Serialize());
    projects->sent.clear();
    ASSERT_TRUE(window->SaveProject());
    ASSERT_TRUE(SentCodes().contains(Lumo::HBaseCmdType::ProgramSave));
    EXPECT_EQ(Sent(SentCodes().indexOf(Lumo::HBaseCmdType::ProgramSave)).value("filePath").toString().toStdString(),
              copyFile.toStdString());
    QFile after(lobby);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), original) << "the copy wrote into the original's plan";
    EXPECT_TRUE(ReadJson(copyFile).contains("areas"));
}

// In this box button 3 is Cancel, 0 closes it by the title bar and 2 is No. The first two must
// leave the window open, and No must go without writing.
TEST_F(ProjectsTest, ExitGoesOnlyOnNoOrAfterASaveAndNeverOnCancelOrAClosedBox)
{
    MakeWindow();
    const QString file = WriteHall();
    OpenAndWait(file);
    // The frame would end the test's process.
    QObject::disconnect(window.get(), &MainWindow::CloseSig, frame.get(), nullptr);
    QSignalSpy closing(window.get(), &MainWindow::CloseSig);
    auto closer = dialogs.Start();
    for (int answer : {3, 0}) {
        // Set again in each round, because the question comes only while there is unsaved work.
        M().projectModified = true;
        dialogs.answers = {answer};
        window->ExitSlot();
        EXPECT_EQ(closing.count(), 0) << answer;
    }
    // With the file removed beforehand, any write during the exit would show as a file that exists
    // again.
    QFile::remove(file);
    dialogs.answers = {2};
    window->ExitSlot();
    EXPECT_EQ(closing.count(), 1);
    EXPECT_FALSE(QFile::exists(file)) << "No writes nothing";
}

TEST_F(ProjectsTest, ASaveWithoutAFileWhoseNameIsNotGivenKeepsTheWorkAndStopsClose)
{
    MakeWindow();
    // Brings the window to the edit page without any project file, the state in which a save must
    // first ask for a name.
    window->InitEditPage();
    window->CreatePlayoutWindow();
    M().projectModified = M().planModified = true;
    dialogs.acceptProject = false;
    auto closer = dialogs.Start();

    window->SaveProjectSlot();
    EXPECT_TRUE(M().projectModified);
    EXPECT_TRUE(M().planModified);
    EXPECT_NE(M().hintLabel->text(), "Project has been saved");
    ASSERT_EQ(dialogs.messages.size(), 1);

    dialogs.messages.clear();
    // Button 1 agrees to save, but the name dialog that follows is cancelled. The save therefore
    // fails, and the close must stop rather than drop the work.
    dialogs.answers = {1};
    window->CloseProjectSlot();
    EXPECT_EQ(M().pageMode, 1) << "the project stays open";
    EXPECT_NE(M().playoutWindow, nullptr);
    EXPECT_TRUE(M().projectModified);
}

TEST_F(ProjectsTest, OpeningFromTheRecentMenuAsksAboutUnsavedWorkFirst)
{
    MakeWindow();
    const QString file = WriteHall();
    window->InitEditPage();
    M().projectModified = true;
    // Plays the part of a menu entry: the slot takes the project path from the action's data.
    QAction entry;
    entry.setData(file);
    auto closer = dialogs.Start();
    dialogs.answers = {3};
    window->OpenRecentProjectSlot(&entry);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains("Engineering information has changed"));
    EXPECT_TRUE(M().projectInfo.projectFile.isEmpty()) << "Cancel opens nothing";

    // Button 2 goes on without saving. The load then runs from the event loop, hence the wait,
    // whereas the cancelled attempt could be checked at once.
    dialogs.answers = {2};
    window->OpenRecentProjectSlot(&entry);
    ASSERT_TRUE(QTest::qWaitFor([this, file] { return M().projectInfo.projectFile == file; }, TestPatience::EffectMs));
}

TEST_F(ProjectsTest, CloseWithoutChangesAsksNothingAndStopsTheTimedSwitches)
{
    MakeWindow();
    OpenAndWait(WriteHall());
    // Started by hand, so that the check below can tell a timer stopped by the close from one that
    // never ran.
    M().planTimingTimer->start();
    // The log may already hold such lines, so the count before is compared with the count after
    // instead of with zero.
    const int closeLines = ManualLog().count("[MainWindow],[CloseProjectSlot]");
    auto closer = dialogs.Start();
    projects->sent.clear();
    window->CloseProjectSlot();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(M().planTimingTimer->isActive());
    EXPECT_EQ(M().pageMode, 0);
    EXPECT_EQ(M().playoutWindow, nullptr);
    EXPECT_EQ(window->windowTitle(), "Lumaris");
    EXPECT_EQ(ManualLog().count("[MainWindow],[CloseProjectSlot]"), closeLines);
    // Nothing was modified, so no save (9) goes out; the one command is a code 8 with an empty
    // path, the same as at the start of a new project.
    ASSERT_EQ(SentCodes(), QList<int>({8}));
    EXPECT_EQ(Sent(0).value("filePath").toString(), "");
}

// Deletion works by reference: a resource goes with the project only if no other project lists it.
// "own" is listed by Gone alone and is removed, while "shared" is listed by Kept as well and
// stays.
TEST_F(ProjectsTest, AStartPageEntryDeletesItsProjectAndTheResourcesNoOtherProjectLists)
{
    // Must be set before MakeWindow so that the window is made with it.
    withResourceLibrary = true;
    MakeWindow();
    const QString own = WriteResource("own", "plain rows");
    const QString shared = WriteResource("shared", "plain rows");
    const QString deleted = WriteRecentProject("Gone", {own, shared});
    const QString kept = WriteRecentProject("Kept", {shared});
    window->RefreshProjectList();
    ASSERT_EQ(M().listWidgetProjectListMode->rowCount(), 2);
    // Rows follow the order of the records, so row 0 is Gone, which was added first. Column 3
    // holds the row's buttons.
    auto *remove = M().listWidgetProjectListMode->cellWidget(0, 3)->findChild<QToolButton *>("listWidgetProject_deleteBtn");
    ASSERT_NE(remove, nullptr);
    auto closer = dialogs.Start();

    // Button 2 declines, and nothing may change: neither the files nor the records. The same
    // delete button is therefore still there for the second click.
    dialogs.answers = {2};
    remove->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains("This operation will delete the local project file,are you sure?"));
    EXPECT_TRUE(QFile::exists(deleted) && QFile::exists(own));
    EXPECT_EQ(M().projectsInfo.records.size(), 2);

    dialogs.answers = {1};
    remove->click();
    EXPECT_FALSE(QFile::exists(deleted));
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_TRUE(QFile::exists(shared)) << "the project Kept still lists it";
    EXPECT_TRUE(QFile::exists(kept));
    ASSERT_EQ(M().projectsInfo.records.size(), 1);
    EXPECT_EQ(M().projectsInfo.records.first()->id, "Kept");
    EXPECT_EQ(M().listWidgetProjectListMode->rowCount(), 1);
    EXPECT_EQ(M().listWidgetProjectIconMode->count(), 1);
    // Read back from disk, because a record dropped only in memory would return with the next
    // start.
    Lumo::HProjectsInfo written;
    ASSERT_EQ(Lumo::JsonFileHelper::ReadProjectsJsonFile(M().recentProjectPath, &written), Lumo::HFileResult::Ok);
    ASSERT_EQ(written.records.size(), 1);
    EXPECT_EQ(written.records.first()->projectFile, kept);
    // The released row widgets go from the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A project whose folder was renamed away, picked again through its start page
// row's folder button: the dialog opens at the nearest folder that is left, and
// the project's one record names the new path, in the list and in its file.
TEST_F(ProjectsTest, AMovedProjectPickedFromItsDeadRowTakesOverItsRecord)
{
    struct Case {
        const char *name;
        bool newPathListed;
    };
    const Case cases[] = {{"the new path not listed", false}, {"the new path listed too", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MakeWindow();
        // The list holds raw pointers, so the records are deleted before it is cleared. Leftovers
        // from the previous case would shift the rows, and the test relies on row 0.
        qDeleteAll(M().projectsInfo.records);
        M().projectsInfo.records.clear();
        const QString old = shows + "/Old/Hall.lmpp", moved = shows + "/New/Hall.lmpp";
        // The first case leaves this folder behind, and the rename from Old to New below would
        // fail with it in the way.
        QDir(shows + "/New").removeRecursively();
        ASSERT_TRUE(QDir().mkpath(shows + "/Old"));
        ASSERT_TRUE(QFile::rename(WriteHall(), old));
        ASSERT_TRUE(QDir(shows).rename("Old", "New"));
        auto *dead = new Lumo::RecentOpenProject(old);
        dead->id = "hall";
        M().projectsInfo.records << dead;
        if (c.newPathListed) {
            auto *listed = new Lumo::RecentOpenProject(moved);
            listed->id = "listed";
            M().projectsInfo.records << listed;
        }
        window->RefreshProjectList();
        QString offered;
        projects->SetFileDialogs(
            [&](QWidget *, const QString &, const QString &folder, const QString &) {
                offered = folder;
                return moved;
            },
            {});
        window->show();
        M().listWidgetProjectListMode->window()->activateWindow();
        // The button is clicked through the window, so the window must be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), TestPatience::EffectMs));
        auto *folderButton =
            M().listWidgetProjectListMode->cellWidget(0, 3)->findChild<QToolButton *>("listWidgetProject_EditBtn");
        ASSERT_NE(folderButton, nullptr);
        ASSERT_TRUE(folderButton->isVisible());
        EditDialogChecks::ClickOnWindow(folderButton);
        // shows/Old no longer exists, so the dialog starts one level up, in shows.
        EXPECT_EQ(offered, QDir::cleanPath(QFileInfo(shows).absoluteFilePath()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return M().projectInfo.projectFile == moved; }, TestPatience::EffectMs));
        ASSERT_EQ(M().projectsInfo.records.size(), 1);
        EXPECT_EQ(M().projectsInfo.records.first()->projectFile, moved);
        // If the new path already has a record, that one stays and the dead one goes. Otherwise
        // the dead record keeps its id and just takes the new path. Either way one record remains.
        EXPECT_EQ(M().projectsInfo.records.first()->id, c.newPathListed ? "listed" : "hall");
        Lumo::HProjectsInfo written;
        ASSERT_EQ(Lumo::JsonFileHelper::ReadProjectsJsonFile(M().recentProjectPath, &written), Lumo::HFileResult::Ok);
        ASSERT_EQ(written.records.size(), 1);
        EXPECT_EQ(written.records.first()->projectFile, moved);
        // The window goes before the next case makes its own, and the widgets waiting for deletion
        // are then removed at once.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ProjectsTest, TheLoadingIndicatorTellsOfTheResourcesWhileTheirTreesFill)
{
    withResourceLibrary = true;
    MakeWindow();
    const QString file = WriteHall();
    Lumo::HD3DProject project;
    ASSERT_TRUE(project.Load(file));
    // Gives the local tree something to insert, since without a row the rowsInserted signal would
    // not fire and nothing would be recorded.
    project.resourceManager->addItem(new Lumo::HResourceFolder("Lobby", "3"));
    ASSERT_TRUE(project.Save(file));
    window->InitEditPage();
    QTreeWidget *localTree = M().resourcePages[ResourcePage::Local].tree;
    ASSERT_NE(localTree, nullptr);
    QStringList shown;
    // Reads the indicator's text at the very moment rows arrive, which a check after the load
    // could not do.
    QObject::connect(localTree->model(), &QAbstractItemModel::rowsInserted, [this, &shown] {
        shown << (M().loading ? M().loading->Text() : "no indicator");
    });

    window->OpenProjectByFilename(file);
    // The indicator must be there as soon as the call returns, before the load itself has run.
    ASSERT_NE(M().loading, nullptr) << "the indicator comes with the checks passed";
    EXPECT_TRUE(M().loading->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([this, file] { return M().projectInfo.projectFile == file; }, TestPatience::EffectMs));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), "Update Resource data to list");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !M().loading->isVisible(); }, TestPatience::EffectMs));
}

// The "saved" notice and the dock menu follow a language switch made while the
// notice shows, either way.
TEST_F(ProjectsTest, TheSavedNoticeAndTheDockMenuFollowALanguageSwitch)
{
    MakeWindow();
    auto closer = dialogs.Start();
    OpenAndWait(WriteHall());
    window->SaveProjectSlot();
    ASSERT_FALSE(M().hintLabel->isHidden());
    ASSERT_EQ(M().hintLabel->text(), "Project has been saved");
    const auto dockMenu = [this] {
        QStringList entries;
        // createPopupMenu hands the menu to its caller, so it is deleted here after the texts have
        // been copied.
        const std::unique_ptr<QMenu> menu(window->createPopupMenu());
        for (QAction *action : menu->actions())
            entries << action->text();
        return entries;
    };
    // The docks, then the tool strip, which has no title.
    const QStringList english = {"Plan", "Canvas", "Resource", "Properties", "Plan", ""};
    ASSERT_EQ(dockMenu(), english);
    {
        // The catalogues live only within this block, so the switch back to English below runs
        // without them.
        const ChineseCatalogues catalogues;
        ASSERT_TRUE(catalogues.loaded);
        window->LanguageChangedSlot("zh_CN");
        EXPECT_EQ(M().hintLabel->text(), QString::fromUtf8("工程已保存"));
        // The trailing space gives an empty last entry when split, which stands for the untitled
        // tool strip and makes six entries as in the English list.
        EXPECT_EQ(dockMenu(), QString::fromUtf8("方案 画布 资源 属性 方案 ").split(' '));
    }
    window->LanguageChangedSlot("en");
    EXPECT_EQ(M().hintLabel->text(), "Project has been saved");
    EXPECT_EQ(dockMenu(), english);
}

// Late engine answers are the difficulty here: they can reach the window after a save or a load
// has cleared the flags and must not count as changes. The test therefore settles them before each
// look at the flags or the save question.
TEST_F(ProjectsTest, ASavedOrOpenedProjectClosesWithoutTheSaveQuestionUntilItReallyChanges)
{
    MakeWindow();
    auto closer = dialogs.Start();
    NewProjectWithItsExamplePlan("Hall");
    window->SaveProjectSlot();
    SettleEngineAnswers();
    window->CloseProjectSlot();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
    EXPECT_EQ(M().pageMode, 0);

    // Opening: the engine reports the zoom it takes from the file after the flags were cleared.
    window->OpenProjectByFilename(shows + "/Hall.lmpp");
    // The closed project kept its file: the end of the load step is the canvas menu coming back.
    ASSERT_TRUE(QTest::qWaitFor([this] { return M().menuCanvas->isEnabled(); }, TestPatience::EffectMs));
    SettleEngineAnswers();
    EXPECT_FALSE(M().projectModified || M().planModified);
    const int zoom = M().playoutWindow->GetWindowScaleIndex();
    M().playoutWindow->UpdateWindowScale(1.0f);
    // If the loaded zoom were already that of scale 1.0, the call would change nothing and the
    // check of the flag would prove nothing.
    ASSERT_NE(M().playoutWindow->GetWindowScaleIndex(), zoom);
    SettleEngineAnswers();
    EXPECT_TRUE(M().projectModified);
    dialogs.answers = {2};
    window->CloseProjectSlot();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains("Engineering information has changed"));
}

// The OK of the screen manager writes the project file even though the project was never saved,
// and the exit then declines to save. What is on disk at the end comes from that OK alone, so it
// must hold the name, the id and the plan list as well as the screens.
TEST_F(ProjectsTest, TheScreenManagersOkOnANeverSavedProjectLeavesItReopenableAfterExitWithoutSaving)
{
    MakeWindow();
    auto closer = dialogs.Start();
    NewProjectWithItsExamplePlan("Venue3");
    const QString file = shows + "/Venue3.lmpp";
    ASSERT_FALSE(QFile::exists(file));
    const QString planId = M().projectPlans.first()->id;
    const QString projectId = M().projectInfo.projectId;
    // The scripted closer rejects dialogs it does not know, which would cancel the screen manager,
    // so it has to go before the special one below starts.
    closer.reset();
    {
        ModalDialogs::Closer screens([](QDialog *dialog) {
            if (dialog->inherits("HScreenManageDialog"))
                dialog->findChild<QPushButton *>("pushButtonOK")->click();
            else
                dialog->reject();
        });
        M().playoutWindow->onShowScreenManageSlot();
        ASSERT_EQ(screens.Seen(), QStringList{"HScreenManageDialog"});
    }
    closer = dialogs.Start();
    // The frame would end the test's process.
    QObject::disconnect(window.get(), &MainWindow::CloseSig, frame.get(), nullptr);
    QSignalSpy closing(window.get(), &MainWindow::CloseSig);
    dialogs.answers = {2};
    window->ExitSlot();
    ASSERT_EQ(closing.count(), 1);

    const QJsonObject written = ReadJson(file);
    EXPECT_EQ(written.value("projectBaseInfo").toObject().value("name").toString(), "Venue3");
    EXPECT_EQ(written.value("projectBaseInfo").toObject().value("id").toString(), projectId);
    const QJsonArray plans = written.value("planList").toArray();
    ASSERT_EQ(plans.size(), 1);
    EXPECT_EQ(plans.first().toObject().value("id").toString(), planId);
    EXPECT_TRUE(written.value("screens").isArray() && written.value("unboundScreens").isArray());
}

TEST_F(ProjectsTest, WithTheLastPlanDeletedASaveWritesNoNamelessPlanAndItsReportAddsNone)
{
    MakeWindow();
    const QString file = WriteHall();
    OpenAndWait(file);
    auto closer = dialogs.Start();
    // Plan A, the one in use, goes first. Any question asked on the way is answered with button 1,
    // since no answers are scripted.
    for (const QString &id : {PlanA, PlanB})
        projects->DeletePlanSlot(id);
    ASSERT_TRUE(M().projectPlans.isEmpty());
    // With no plan in use the id is empty, and a path built from it would be program/ + "" + .lmp,
    // the same for every project.
    const QString nameless = Lumo::HTools::AppConfigLocation() + "/program/.lmp";
    QFile::remove(nameless);
    M().planModified = true;
    projects->sent.clear();

    EXPECT_TRUE(window->SaveProject());
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(SentCodes().contains(9));
    EXPECT_FALSE(QFile::exists(nameless)) << "two projects would share that one file";
    EXPECT_FALSE(M().planModified);
    const QJsonObject written = ReadJson(file);
    EXPECT_TRUE(written.value("planList").toArray().isEmpty());
    EXPECT_EQ(written.value("projectBaseInfo").toObject().value("inUsePlanId").toString(), "");

    // A report of a successful save can still arrive for such a path, and it must not bring an
    // entry back into the emptied plan list.
    projects->GeneralCommandSlot(Lumo::HProgramSaveResult(nameless, true).Serialize());
    EXPECT_TRUE(M().projectPlans.isEmpty());
    EXPECT_EQ(projects->GetPlanCount(), 0);
}

TEST_F(ProjectsTest, ASaveWhoseProjectOrPlanCannotBeWrittenIsSaidKeepsTheWorkAndStopsClose)
{
    // notice lists the phrases that must all stand in the one message; planUnsaved is the value
    // expected of planModified after the failed save.
    struct Case { const char *name; QStringList notice; std::function<void()> breakWrite; bool planUnsaved; };
    MakeWindow();
    // Nothing can be written below a regular file, not even by root.
    const QString blocker = root + "/blocker";
    WriteText(blocker, "");
    const QString programFolder = M().programFolder;
    const Case cases[] = {
        {"the project file", {"The project has not been saved!"},
         [&] { projects->EnterProjectInfoSlot("Hall", blocker, false); }, false},
        {"the plan file, nor the program folder",
         {"The project has not been saved!", "The plan \"", "\" could not be written:",
          QDir::toNativeSeparators(blocker + "/"), "(Not a directory)"},
         [&] {
             // The plans' own files and the program folder are both broken, so that neither place
             // can take the plan. The path lies below a regular file, hence the system's text "Not
             // a directory".
             for (HProgramPlan *plan : M().projectPlans)
                 plan->file = blocker + "/" + plan->id + ".lmp";
             M().programFolder = blocker + "/";
         },
         true},
    };
    auto closer = dialogs.Start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what a case does to the program folder, so that the opening that follows starts
        // from a working one.
        M().programFolder = programFolder;
        OpenAndWait(WriteHall());
        const QString lastProject = M().projectsInfo.lastProjectFile;
        const int records = M().projectsInfo.records.size();
        c.breakWrite();
        M().projectModified = M().planModified = true;
        // An earlier "saved" notice left in the label would make the check below fail for the
        // wrong reason.
        M().hintLabel->clear();
        dialogs.messages.clear();

        window->SaveProjectSlot();
        ASSERT_EQ(dialogs.messages.size(), 1);
        for (const QString &word : c.notice)
            EXPECT_TRUE(dialogs.messages.first().contains(word)) << dialogs.messages.first().toStdString();
        EXPECT_NE(M().hintLabel->text(), "Project has been saved");
        EXPECT_TRUE(M().projectModified);
        EXPECT_EQ(M().planModified, c.planUnsaved);
        EXPECT_EQ(M().projectsInfo.lastProjectFile, lastProject);
        EXPECT_EQ(M().projectsInfo.records.size(), records) << "no record of a file that was not written";

        // The first answer agrees to save on closing, the second dismisses the failure notice.
        // Together with the message from SaveProjectSlot that makes three.
        dialogs.answers = {1, 1};
        window->CloseProjectSlot();
        EXPECT_EQ(dialogs.messages.size(), 3) << "the question, then the notice";
        EXPECT_EQ(M().pageMode, 1) << "the project stays open";
    }
}

TEST_F(ProjectsTest, SaveAsSaysAFailedCopyRecordsNoneAndGivesATypedNameItsSuffix)
{
    MakeWindow();
    OpenAndWait(WriteHall());
    const QString blocker = root + "/blocker";
    WriteText(blocker, "");
    // A path below a regular file, so the copy cannot be written. The variable is captured by
    // reference and gets a usable path further down.
    QString answer = blocker + "/Copy";
    projects->SetFileDialogs({}, [&answer](QWidget *, const QString &, const QString &, const QString &) { return answer; });
    auto closer = dialogs.Start();
    const int records = M().projectsInfo.records.size();

    window->SaveAsSlot();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains("The project has not been saved!"));
    EXPECT_EQ(M().projectsInfo.records.size(), records);

    // Typed without a suffix: the copy must land in Copy.lmpp, and no file named just Copy may
    // appear.
    answer = shows + "/Copy";
    dialogs.messages.clear();
    window->SaveAsSlot();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(QFile::exists(shows + "/Copy.lmpp"));
    EXPECT_FALSE(QFile::exists(shows + "/Copy"));
    ASSERT_EQ(M().projectsInfo.records.size(), records + 1);
    // The record of a copy goes to the front of the list, not to its end.
    EXPECT_EQ(M().projectsInfo.records.first()->projectFile, shows + "/Copy.lmpp");
}

// The first project is filled with values a second one must not inherit: a screen, a sub-screen,
// areas, a zoom step and a key the program does not know. Each case opens it, moves on to a second
// project, saves that one and looks for remains.
TEST_F(ProjectsTest, ANewOrOpenedProjectKeepsNothingOfTheProjectBefore)
{
    struct Case { const char *name; std::function<QString()> openSecond; };
    MakeWindow();
    const QString hall = WriteHall();
    Lumo::HD3DProject rich;
    ASSERT_TRUE(rich.Load(hall));
    rich.zoomStep = 7;
    rich.subScreens << Lumo::HSimulativeSubScreen();
    rich.areas << Lumo::HSimulativeArea();
    rich.mappingAreas << Lumo::HSimulativeArea();
    QJsonObject json = rich.SerializeToObj();
    // Added to the JSON by hand, because a key unknown to the project class cannot be set through
    // it.
    json.insert("lobbyLights", true);
    WriteText(hall, QJsonDocument(json).toJson());
    auto closer = dialogs.Start();
    const Case cases[] = {
        {"a new project",
         [&] {
             dialogs.name = "Second";
             dialogs.folder = shows;
             window->NewProjectSlot();
             return shows + "/Second.lmpp";
         }},
        {"an opened file without those keys",
         [&] {
             const QString bare = shows + "/Bare.lmpp";
             // The missing keys matter: a load that only sets what it finds would leave the
             // earlier project's values standing.
             WriteText(bare, R"({"projectBaseInfo": {"name": "Bare"}, "planList": []})");
             OpenAndWait(bare);
             return bare;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OpenAndWait(hall);
        // Makes sure the first project's values really reached the window, as otherwise their
        // absence later would say nothing.
        ASSERT_EQ(M().playoutWindow->GetWindowScaleIndex(), 7);
        const QString second = c.openSecond();
        ASSERT_TRUE(window->SaveProject());

        const QJsonObject written = ReadJson(second);
        for (const char *key : {"screens", "subScreens", "areas", "mappingAreas"})
            EXPECT_TRUE(written.value(key).toArray().isEmpty()) << key;
        EXPECT_FALSE(written.contains("lobbyLights"));
        // Neither second project gives a zoom step, so the default of 3 has to be written and not
        // the 7 from before.
        EXPECT_EQ(written.value("zoomStep").toInt(), 3);
    }
}

TEST_F(ProjectsTest, ADeletedProjectLeavesTheResourcesItsSaveAsCopySharesAlsoOffTheRecentList)
{
    withResourceLibrary = true;
    MakeWindow();
    const QString shared = WriteResource("shared", "plain rows");
    const QString hall = WriteRecentProject("Hall", {shared});
    OpenAndWait(hall);
    const QString copy = shows + "/Copy.lmpp";
    projects->SetFileDialogs({}, [&copy](QWidget *, const QString &, const QString &, const QString &) { return copy; });
    auto closer = dialogs.Start();
    window->SaveAsSlot();
    ASSERT_TRUE(QFile::exists(copy));
    QAction clearRecords;
    // The data "-1" makes the entry clear the recent records instead of opening a path, as the
    // next check confirms.
    clearRecords.setData("-1");
    window->OpenRecentProjectSlot(&clearRecords);
    ASSERT_TRUE(M().projectsInfo.records.isEmpty());
    window->OpenProjectByFilename(hall);
    // projectInfo already names this file, so its path cannot tell when the load is done; the new
    // record can. The copy stays off the list, which is the point of the test.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !M().projectsInfo.records.isEmpty(); }, TestPatience::EffectMs));
    window->CloseProjectSlot();
    ASSERT_EQ(M().listWidgetProjectListMode->rowCount(), 1);

    dialogs.answers = {1};
    M().listWidgetProjectListMode->cellWidget(0, 3)->findChild<QToolButton *>("listWidgetProject_deleteBtn")->click();
    EXPECT_FALSE(QFile::exists(hall));
    EXPECT_TRUE(QFile::exists(shared)) << "the copy lists it, off the recent list as it is";
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_TRUE(M().projectsInfo.records.isEmpty());
    // Known projects are kept in a file of their own, apart from the recent records. Clearing the
    // recent list does not touch it, so the copy's claim on the shared resource still counts.
    const QJsonArray known = ReadJson(M().knownProjectsPath).value("projectFiles").toArray();
    EXPECT_TRUE(known.contains(copy));
    EXPECT_FALSE(known.contains(hall)) << "a deleted project keeps no file alive";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ProjectsTest, EngineRecoveryLeavesNoDeadRowsAndTheLastFailureKeepsTheProjectFile)
{
    MakeWindow();
    const QString file = WriteHall();
    OpenAndWait(file);
    projects->AppendPlayListItem(7, "u7", WriteResource("plain", "plain rows"));
    ASSERT_EQ(M().PlayList->topLevelItemCount(), 1);
    int restarts = 0;
    // The hooks take the place of a real restart, so the test can count it and go on running.
    projects->SetRestartHooks([&restarts](const QString &, const QStringList &, int) { ++restarts; }, [] {});

    projects->GeneralCommandSlot(Lumo::HBaseCmdType(Lumo::HBaseCmdType::D3DDeviceError).Serialize());
    // Lets the recovery work queued by the first failure run before the rows are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(M().PlayList->topLevelItemCount(), 0) << "the dead engine's area has no row";

    // Changed in memory only, so this name can be found in the file only if the failures led to
    // the project being written.
    M().projectPlans.first()->name = "Renamed before the crash";
    // Ten more failures, eleven with the first one. Over all of them the restart hook must run
    // exactly once.
    for (int failure = 2; failure <= 11; ++failure)
        projects->GeneralCommandSlot(Lumo::HBaseCmdType(Lumo::HBaseCmdType::D3DDeviceError).Serialize());
    ASSERT_EQ(restarts, 1);
    EXPECT_EQ(ReadJson(file).value("planList").toArray().at(0).toObject().value("name").toString(),
              "Renamed before the crash");
}
