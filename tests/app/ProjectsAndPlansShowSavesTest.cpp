// Where a show's plans are written when the save comes from elsewhere than
// the main window (the playout window's own save, another process), and when
// the show was opened through a link to its project file.
#include "ShowFolderFixture.h"

#include "FallbackPlanFile.h"
#include "HCommandSocketServer.h"
#include "HPlanItemWidget.h"
#include "HProgramPlan.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "StagecoreWindow.h"
#include "TestPatience.h"

#include <HLengthPrefixedFrame.h>
#include <HProgramSave.h>
#include <HProgramSaveAs.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace ShowFolderFiles;

namespace {

// A command as another process sends it to the playout window's socket. The
// connection stays open while the returned socket lives.
std::unique_ptr<QLocalSocket> SendToCommandSocket(const Lumo::HBaseCmdType &command)
{
    auto client = std::make_unique<QLocalSocket>();
    client->connectToServer(Lumo::HCommandSocketServer::DefaultPath());
    EXPECT_TRUE(client->waitForConnected(TestPatience::EffectMs));
    client->write(Lumo::HLengthPrefixedFrame::Encode(command.Serialize().toUtf8()));
    EXPECT_TRUE(client->waitForBytesWritten(TestPatience::EffectMs));
    return client;
}

} // namespace

using ShowSavesTest = ShowFolderTest;

// Show A's plans went into the program folder, its own plan files being
// unwritable, and a copy of its folder names the files they went to, the
// one its canvas loads among them. Saved through the playout window, however
// asked, the copy writes its own file of the plan it shows, and show A's
// files stay as they were.
TEST_F(ShowSavesTest, APlayoutWindowSaveOfACopiedShowWritesOnlyTheCopysPlan)
{
    struct Case {
        const char *name;
        std::function<void()> before;
        std::function<std::unique_ptr<QLocalSocket>()> save;
    };
    const QString showA = root + "/show-a";
    QStringList kept;
    ASSERT_NO_FATAL_FAILURE(MakeShowKeptInProgramFolder(showA, &kept));
    const QString program = M().programFolder;
    const FolderBytes before = BytesOf(showA);
    const FolderBytes keptBefore = BytesOfFiles(kept);
    ASSERT_EQ(keptBefore.size(), kept.size());
    const auto nothingBefore = [] {};
    const auto saveButton = [this] {
        M().playoutWindow->findChild<QToolButton *>("toolButtonSave")->click();
        return std::unique_ptr<QLocalSocket>();
    };
    const auto saveInPlace = [] { return SendToCommandSocket(Lumo::HProgramSaveAs(1)); };
    const auto saveWithoutAFile = [] { return SendToCommandSocket(Lumo::HProgramSave("")); };

    const Case cases[] = {
        {"the window's Save button", nothingBefore, saveButton},
        {"command 16, saving in place", nothingBefore, saveInPlace},
        {"command 9 without a file", nothingBefore, saveWithoutAFile},
        {"command 9 without a file, after the plan shown was renamed",
         [this] {
             ModalDialogs::Closer closer([](QDialog *dialog) { AcceptName(dialog, "Renamed in copy"); });
             EntryOfRow(0)->findChild<QMenu *>()->actions().at(1)->trigger();
         },
         saveWithoutAFile},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = OpenNewCopy(showA);
        const QString id = PlanOfRow(0)->id;
        ASSERT_EQ(M().projectInfo.inUsePlanId, id);
        ASSERT_EQ(PlanOfRow(0)->file, FallbackPlanFile::Of(program, showA + "/Hall.lmpp", id));
        DropPicture("copy-edit", QPoint(100, 20));
        c.before();
        const auto connection = c.save();
        const QString written = FallbackPlanFile::Of(program, copy + "/Hall.lmpp", id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Holds(written, "copy-edit"); }, TestPatience::EffectMs))
            << "the copy's own file of the plan holds its edit";
        EXPECT_EQ(ChangedFiles(showA, before) + ChangedAmong(keptBefore), QStringList())
            << "show A's files are written by the copy";
        EXPECT_EQ(PlanOfRow(0)->file, written);
        EXPECT_TRUE(QFile::exists(written + ".png"));
        EXPECT_FALSE(M().planModified);
    }
}

// Two shows, an original and its copy, opened through links to their project
// files that lie in one folder: each reads and writes its plans beside the
// file its link leads to, and the folder of links holds nothing but them.
TEST_F(ShowSavesTest, AShowOpenedThroughALinkToItsProjectFileKeepsToThatFilesPlans)
{
    struct Case { const char *name; QString link; QString real; QString edit; };
    const QString original = root + "/real/original";
    const QString copy = root + "/real/copy";
    MakeShow(original);
    CopyFolder(original, copy);
    const QString links = root + "/links";
    ASSERT_TRUE(QDir().mkpath(links));
    const Case cases[] = {
        {"the original", links + "/Original.lmpp", original + "/Hall.lmpp", "edit-of-original"},
        {"its copy", links + "/Copy.lmpp", copy + "/Hall.lmpp", "edit-of-copy"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::link(c.real, c.link));
        Open(c.link);
        EXPECT_TRUE(Showing("show-a-second")) << "the plan shown is read beside the file the link leads to";
        DropPicture(c.edit, QPoint(100, 20));
        Save();
    }
    EXPECT_EQ(QDir(links).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              (QStringList{"Copy.lmpp", "Original.lmpp"}))
        << "a plan was written beside the links";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.real);
        EXPECT_TRUE(Showing("show-a-second"));
        for (const Case &other : cases)
            EXPECT_EQ(Showing(other.edit), other.edit == c.edit) << other.edit.toStdString();
    }
}

// A copy of a show that lacks the file of the plan it shows (an incomplete
// copy): the work redone and saved through the playout window, however asked,
// goes into that plan's file; no name is asked for and no plan is added.
TEST_F(ShowSavesTest, APlayoutWindowSaveOfAPlanWhoseFileIsMissingWritesThePlanShown)
{
    struct Case {
        const char *name;
        std::function<std::unique_ptr<QLocalSocket>()> save;
    };
    const QString show = root + "/show";
    MakeShow(show);
    const Case cases[] = {
        {"the window's Save button",
         [this] {
             M().playoutWindow->findChild<QToolButton *>("toolButtonSave")->click();
             return std::unique_ptr<QLocalSocket>();
         }},
        {"command 16, saving in place", [] { return SendToCommandSocket(Lumo::HProgramSaveAs(1)); }},
        {"command 9 without a file", [] { return SendToCommandSocket(Lumo::HProgramSave("")); }},
    };
    int copies = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = root + QString("/incomplete-%1").arg(++copies);
        CopyFolder(show, copy);
        const QString shown = copy + "/" + PlanB + ".lmp";
        ASSERT_TRUE(QFile::remove(shown) && QFile::remove(shown + ".png"));
        Open(copy + "/Hall.lmpp");
        ASSERT_EQ(M().projectInfo.inUsePlanId, PlanB);
        ASSERT_EQ(PlanOfRow(1)->file, shown);
        DropPicture("redone", QPoint(100, 20));

        ModalDialogs::Closer dialogs;
        const auto connection = c.save();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Holds(shown, "redone") || !dialogs.Seen().isEmpty(); },
                                    TestPatience::EffectMs));
        EXPECT_EQ(dialogs.Seen(), QStringList()) << "a name was asked for";
        EXPECT_TRUE(Holds(shown, "redone")) << "the plan shown holds the work";
        EXPECT_EQ(projects->GetPlanCount(), 2);
        EXPECT_EQ(M().projectPlans.size(), 2);
        EXPECT_EQ(M().projectInfo.inUsePlanId, PlanB);
        EXPECT_TRUE(QFile::exists(shown + ".png"));
        EXPECT_FALSE(M().planModified);
    }
}
