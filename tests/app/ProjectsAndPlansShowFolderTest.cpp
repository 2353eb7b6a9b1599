// A show folder: a project file with its plan files and their pictures beside
// it, copied or moved as a whole with a file manager.
#include "ShowFolderFixture.h"

#include "FallbackPlanFile.h"
#include "HPlanItemWidget.h"
#include "HProgramPlan.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"

#include <HBaseCmdType.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QMenu>

#include <functional>
#include <string>

using namespace ShowFolderFiles;

namespace {

QStringList PlanFilesNamedIn(const QJsonObject &project)
{
    QStringList files;
    for (const QJsonValue &plan : project.value("planList").toArray())
        files << plan.toObject().value("file").toString();
    return files;
}

} // namespace

// Show A copied byte for byte to another folder, and the copy worked on: show
// A's files stay as they were, and the copy keeps its work in its own files.
TEST_F(ShowFolderTest, ACopiedShowFolderKeepsToItsOwnPlanFiles)
{
    struct Case {
        const char *name;
        std::function<void(const QString &copy)> work;
        std::function<void(const QString &copy)> check;
    };
    const QString showA = root + "/show-a";
    MakeShow(showA);
    const FolderBytes before = BytesOf(showA);
    ASSERT_TRUE(before.contains(PlanA + ".lmp.png") && before.contains(PlanB + ".lmp.png"));

    const Case cases[] = {
        {"a picture dropped on plan 1, a switch and a save",
         [&](const QString &) {
             Play(0);
             DropPicture("copy-edit", QPoint(20, 20));
             Play(1);
             Save();
         },
         [&](const QString &copy) {
             EXPECT_EQ(PlanFilesNamedIn(ReadJson(copy + "/Hall.lmpp")),
                       (QStringList{copy + "/" + PlanA + ".lmp", copy + "/" + PlanB + ".lmp"}))
                 << "what older versions read names the copy's own files";
             EXPECT_EQ(M().projectsInfo.records.first()->projectFile, copy + "/Hall.lmpp");
             Open(showA + "/Hall.lmpp");
             Open(copy + "/Hall.lmpp");
             Play(0);
             EXPECT_TRUE(Showing("copy-edit")) << "the copy keeps its edit";
             EXPECT_TRUE(Showing("show-a-first"));
         }},
        {"a plan renamed",
         [&](const QString &) {
             ModalDialogs::Closer closer([](QDialog *dialog) { AcceptName(dialog, "Renamed"); });
             EntryOfRow(0)->findChild<QMenu *>()->actions().at(1)->trigger();
         },
         [&](const QString &copy) {
             EXPECT_EQ(ReadJson(copy + "/" + PlanA + ".lmp").value("name").toString(), "Renamed");
         }},
        {"saved as another project in its folder",
         [&](const QString &copy) {
             projects->SetFileDialogs({}, [copy](QWidget *, const QString &, const QString &, const QString &) {
                 return copy + "/Second.lmpp";
             });
             window->SaveAsSlot();
         },
         [&](const QString &copy) {
             const QStringList files = PlanFilesNamedIn(ReadJson(copy + "/Second.lmpp"));
             ASSERT_EQ(files.size(), 2);
             for (const QString &file : files) {
                 EXPECT_EQ(QFileInfo(file).path(), copy);
                 EXPECT_TRUE(QFile::exists(file) && QFile::exists(file + ".png")) << file.toStdString();
             }
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = OpenNewCopy(showA);
        // Plan B was current when show A was saved: the copy opens on its own.
        const std::string currentPlan = (copy + "/" + PlanB + ".lmp").toStdString();
        EXPECT_EQ(M().projectInfo.inUsePlanFile.toStdString(), currentPlan);
        ASSERT_TRUE(SentCodes().contains(Lumo::HBaseCmdType::ProgramLoad));
        const QJsonObject firstPlanLoad = Sent(SentCodes().indexOf(Lumo::HBaseCmdType::ProgramLoad));
        EXPECT_EQ(firstPlanLoad.value("filePath").toString().toStdString(), currentPlan);
        EXPECT_EQ(PlanOfRow(0)->file, copy + "/" + PlanA + ".lmp");
        EXPECT_EQ(PlanOfRow(0)->thumbnail, copy + "/" + PlanA + ".lmp.png");
        c.work(copy);
        EXPECT_EQ(ChangedFiles(showA, before), QStringList()) << "show A's files are written by the copy";
        c.check(copy);
    }
}

// A plan file not known to have lain beside the project file where it was
// written keeps its path wherever the project file lies now: project files
// written before the folder was kept open as they did where they were saved.
TEST_F(ShowFolderTest, APlanFileNotKnownToLieBesideTheProjectKeepsItsPath)
{
    struct Case { const char *name; std::function<QString()> projectFile; QString planFolder; };
    const QString program = QDir::cleanPath(M().programFolder);
    const Case cases[] = {
        {"the old form, where it was saved", [&] { return WriteHallOfOldForm(root + "/old", root + "/old"); },
         root + "/old"},
        {"the old form, copied since",
         [&] {
             CopyFolder(root + "/old", root + "/old-copy");
             return root + "/old-copy/Hall.lmpp";
         },
         root + "/old"},
        {"plans in the program folder, copied since",
         [&] {
             Open(WriteHallOfOldForm(root + "/shows", program));
             Save();
             CopyFolder(root + "/shows", root + "/shows-copy");
             return root + "/shows-copy/Hall.lmpp";
         },
         program},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.projectFile());
        const QStringList named = {c.planFolder + "/" + PlanA + ".lmp", c.planFolder + "/" + PlanB + ".lmp"};
        ASSERT_EQ(M().projectPlans.size(), 2);
        EXPECT_EQ((QStringList{M().projectPlans[0]->file, M().projectPlans[1]->file}), named);
        EXPECT_EQ(M().projectPlans[1]->thumbnail, named[1] + ".png");
        EXPECT_EQ(M().projectInfo.inUsePlanFile, named[0]);
        ASSERT_TRUE(SentCodes().contains(Lumo::HBaseCmdType::ProgramLoad));
        EXPECT_EQ(Sent(SentCodes().indexOf(Lumo::HBaseCmdType::ProgramLoad)).value("filePath").toString(), named[0]);
    }
}

// A show of the old form opened through a link to its folder and saved there,
// then its folder copied: the folder it was saved in is the one the link leads
// to, so the copy opens on its own plan files and its work leaves the
// original's as they were, also once the link is gone.
TEST_F(ShowFolderTest, AShowSavedThroughALinkThenCopiedKeepsToItsOwnPlanFiles)
{
    struct Case { const char *name; bool plansNamedThroughTheLink; bool linkRemoved; };
    const Case cases[] = {
        {"plans named in the folder, the link kept", false, false},
        {"plans named in the folder, the link removed", false, true},
        {"plans named through the link, the link removed", true, true},
    };
    int made = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString place = root + QString("/case-%1").arg(++made);
        const QString real = place + "/real/show";
        const QString link = place + "/link";
        ASSERT_TRUE(QDir().mkpath(real) && QFile::link(place + "/real", link));
        WriteHallOfOldForm(real, c.plansNamedThroughTheLink ? link + "/show" : real);
        Open(link + "/show/Hall.lmpp");
        DropPicture("show-a-first");
        Save();
        if (c.linkRemoved) {
            ASSERT_TRUE(QFile::remove(link));
        }
        const FolderBytes before = BytesOf(real);
        ASSERT_TRUE(before.contains(PlanA + ".lmp.png"));

        const QString copy = place + "/copy";
        CopyFolder(real, copy);
        Open(copy + "/Hall.lmpp");
        EXPECT_EQ(M().projectInfo.inUsePlanFile, copy + "/" + PlanA + ".lmp");
        EXPECT_EQ(PlanOfRow(1)->file, copy + "/" + PlanB + ".lmp");
        EXPECT_EQ(PlanOfRow(1)->thumbnail, copy + "/" + PlanB + ".lmp.png");
        DropPicture("copy-edit", QPoint(20, 20));
        Save();
        EXPECT_EQ(ChangedFiles(real, before), QStringList()) << "the original's files are written by the copy";
        EXPECT_TRUE(ChangedFiles(copy, before).contains(PlanA + ".lmp")) << "the copy keeps its edit in its own file";
    }
}

// Show A's plans went into the program folder, its own plan files being
// unwritable, and a copy of its folder names the files they went to. The
// copy's Update and Rename of a plan entry write files of the copy's own, and
// show A's stay as they were.
TEST_F(ShowFolderTest, ACopysUpdateAndRenameLeaveThePlansTheOriginalKeepsInTheProgramFolder)
{
    struct Case {
        const char *name;
        int row;
        std::function<void(HPlanItemWidget *entry)> work;
        std::function<void(const QString &written)> check;
    };
    const QString showA = root + "/show-a";
    QStringList kept;
    MakeShowKeptInProgramFolder(showA, &kept);
    const QString fileA = showA + "/Hall.lmpp";
    const QString program = M().programFolder;
    const FolderBytes before = BytesOf(showA);
    const FolderBytes keptBefore = BytesOfFiles(kept);
    ASSERT_EQ(keptBefore.size(), kept.size());
    const auto originalsChanged = [&] { return ChangedFiles(showA, before) + ChangedAmong(keptBefore); };
    const auto update = [](HPlanItemWidget *entry) { entry->findChild<QMenu *>()->actions().at(2)->trigger(); };
    const auto holdsTheCopysEdit = [](const QString &written) {
        QFile plan(written);
        EXPECT_TRUE(plan.open(QIODevice::ReadOnly) && plan.readAll().contains("copy-edit"));
    };

    const Case cases[] = {
        {"Update of the plan on the canvas", 0, update, holdsTheCopysEdit},
        {"Update of another plan", 1, update, holdsTheCopysEdit},
        {"Rename",
         1,
         [](HPlanItemWidget *entry) {
             ModalDialogs::Closer closer([](QDialog *dialog) { AcceptName(dialog, "Renamed in copy"); });
             entry->findChild<QMenu *>()->actions().at(1)->trigger();
         },
         [](const QString &written) {
             EXPECT_EQ(ReadJson(written).value("name").toString(), "Renamed in copy");
             EXPECT_TRUE(ReadJson(written).contains("areas")) << "the rest of the plan stays";
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = OpenNewCopy(showA);
        const QString id = PlanOfRow(c.row)->id;
        ASSERT_EQ(PlanOfRow(c.row)->file, FallbackPlanFile::Of(program, fileA, id));
        DropPicture("copy-edit", QPoint(100, 20));
        c.work(EntryOfRow(c.row));
        EXPECT_EQ(originalsChanged(), QStringList()) << "show A's files are written by the copy";
        const QString written = FallbackPlanFile::Of(program, copy + "/Hall.lmpp", id);
        EXPECT_EQ(PlanOfRow(c.row)->file, written);
        EXPECT_EQ(PlanOfRow(c.row)->thumbnail, written + ".png");
        EXPECT_TRUE(QFile::exists(written + ".png"));
        c.check(written);
    }
}

// Shows that share plan ids (copies keep the original's), each saved with an
// edit of its own when its plan could not go into the plan's own file, whose
// folder is not on this computer: the program folder keeps each show's plan
// apart, and each opens on its own edit.
TEST_F(ShowFolderTest, AShowsPlanKeptInTheProgramFolderHoldsNoOtherShowsEdit)
{
    struct Case { const char *name; QString folder; QString edit; QPoint at; QStringList inherited; };
    const QString showA = root + "/show-a";
    const QString away = root + "/plans-not-here";
    WriteHallOfOldForm(showA, away);
    ASSERT_TRUE(QDir(away).removeRecursively());
    CopyFolder(showA, root + "/copy");
    const Case cases[] = {
        {"show A, its plans' folder missing", showA, "edit-of-a", QPoint(20, 20), {}},
        {"a copy made before, its plans' folder missing", root + "/copy", "edit-of-copy", QPoint(100, 20), {}},
        {"a copy made after, naming the file show A's plan went to", root + "/later-copy", "edit-of-later-copy",
         QPoint(180, 20), {"edit-of-a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!QFile::exists(c.folder))
            CopyFolder(showA, c.folder);
        Open(c.folder + "/Hall.lmpp");
        DropPicture(c.edit, c.at);
        Save();
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.folder + "/Hall.lmpp");
        for (const Case &other : cases) {
            const bool its = other.edit == c.edit || c.inherited.contains(other.edit);
            EXPECT_EQ(Showing(other.edit), its) << other.edit.toStdString();
        }
    }
}
