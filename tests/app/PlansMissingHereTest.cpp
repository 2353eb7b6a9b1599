// Plans whose files, or whose resources' records, are not on this computer: a
// show carried from another one without them, a plan file of another show
// dropped onto the canvas. What the operator is told and what saves write.
#include "ShowFolderFixture.h"

#include "FallbackPlanFile.h"
#include "HProgramPlan.h"
#include "ModalDialogs.h"
#include "PlanSwitchGuard.h"
#include "StagecoreWindow.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

class PlansMissingHereTest : public ToldShowFolderTest
{
protected:
    // The visible notice beside the window that names all of `words`; null without one.
    static QDialog *NoticeAside(const QStringList &words)
    {
        for (QWidget *shown : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(shown);
            const QString text = dialog && dialog->isVisible() && !dialog->isModal() ? DialogText(dialog) : QString();
            if (!text.isEmpty()
                && std::all_of(words.begin(), words.end(), [&](const QString &w) { return text.contains(w); }))
                return dialog;
        }
        return nullptr;
    }

    // Waits for a notice beside the window that names all of `words`, then closes it.
    static void ExpectToldAside(const QStringList &words)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return NoticeAside(words) != nullptr; }, TestPatience::EffectMs))
            << words.join(" | ").toStdString();
        if (QDialog *notice = NoticeAside(words))
            notice->close();
    }

    // The file a project file names for plan `id`.
    static QString StoredPlanFile(const QString &project, const QString &id)
    {
        for (const QJsonValue &plan : ReadJson(project).value("planList").toArray()) {
            if (plan.toObject().value("id").toString() == id)
                return plan.toObject().value("file").toString();
        }
        return QString();
    }

    // The resource files the areas of plan file `plan` name.
    static QStringList ResourcesOf(const QString &plan)
    {
        QStringList files;
        for (const QJsonValue &area : ReadJson(plan).value("areas").toArray())
            files << area.toObject().value("lmprFile").toString();
        return files;
    }

};

// A show whose plans lay in another computer's program folder, opened where
// that folder is not: the operator is told each plan and where it was looked
// for. A save writes no empty plan and makes no folder there; an edit goes
// into this computer's program folder, which the project then names; and the
// plan files put back show their areas again.
TEST_F(PlansMissingHereTest, AShowWhosePlanFilesAreMissingIsToldAndNoSaveWritesThemEmpty)
{
    const QString firstHome = root + "/first-home";
    const QString planFolder = firstHome + "/program";
    const QString show = WriteHallOfOldForm(root + "/show", planFolder);
    ASSERT_NO_FATAL_FAILURE(Open(show));
    ASSERT_NO_FATAL_FAILURE(DropPicture("area-of-a"));
    ASSERT_NO_FATAL_FAILURE(Play(1));
    ASSERT_NO_FATAL_FAILURE(DropPicture("area-of-b"));
    ASSERT_NO_FATAL_FAILURE(Save());
    const QString fileA = planFolder + "/" + PlanA + ".lmp";
    const QString fileB = planFolder + "/" + PlanB + ".lmp";
    ASSERT_TRUE(QFile::exists(fileA) && QFile::exists(fileB));
    ASSERT_TRUE(QDir().rename(firstHome, root + "/first-home-away"));
    const QString programFolder = M().programFolder;
    const QStringList keptBefore = QDir(programFolder).entryList(QDir::Files);
    told.clear();

    ASSERT_NO_FATAL_FAILURE(Open(show));
    ExpectToldAside({"Plan A: " + QDir::toNativeSeparators(fileA), "Plan B: " + QDir::toNativeSeparators(fileB)});
    EXPECT_FALSE(Showing("area-of-b"));
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_FALSE(QFileInfo::exists(firstHome)) << "a folder made for the plans after a save";
    EXPECT_EQ(QDir(programFolder).entryList(QDir::Files), keptBefore) << "an empty plan written";
    EXPECT_EQ(StoredPlanFile(show, PlanB), fileB);

    // Switched to, the other plan is said again; nothing is written for it.
    told.clear();
    ASSERT_NO_FATAL_FAILURE(Play(0));
    ExpectToldAside({"Plan A: " + QDir::toNativeSeparators(fileA)});
    ASSERT_NO_FATAL_FAILURE(Play(1));
    ExpectToldAside({"Plan B: " + QDir::toNativeSeparators(fileB)});

    // An edit goes where this computer keeps a plan whose own file cannot be written.
    ASSERT_NO_FATAL_FAILURE(DropPicture("edit-here"));
    ASSERT_NO_FATAL_FAILURE(Save());
    const QString keptB = FallbackPlanFile::Of(programFolder, show, PlanB);
    EXPECT_TRUE(ResourcesOf(keptB).contains(ShowFolderFiles::WriteImageResource(root, "edit-here")));
    EXPECT_EQ(StoredPlanFile(show, PlanB), keptB);
    EXPECT_FALSE(QFileInfo::exists(firstHome)) << "a folder made for the edited plan";
    ExpectToldAside({"Plan B", QDir::toNativeSeparators(planFolder), QDir::toNativeSeparators(keptB)});

    // The plan files put back, the plan not edited here shows its area again.
    ASSERT_TRUE(QDir().rename(root + "/first-home-away", firstHome));
    told.clear();
    ASSERT_NO_FATAL_FAILURE(Open(show));
    ASSERT_NO_FATAL_FAILURE(Play(0));
    EXPECT_TRUE(QTest::qWaitFor([this] { return Showing("area-of-a"); }, TestPatience::EffectMs));
    EXPECT_EQ(NoticeAside({"missing"}), nullptr);
}

// A plan file of another show, readable, dropped onto the canvas where one of
// its resources' records is missing: the operator is told the resource and
// chooses, as at a switch; removed, the plan shown is saved without it. The
// same file dropped again asks again, and its answer holds as the first did.
TEST_F(PlansMissingHereTest, ADroppedPlanFileWhoseRecordsAreMissingIsToldWithTheChoiceAtEveryDrop)
{
    MakeShow(root + "/other");
    ASSERT_NO_FATAL_FAILURE(DropPicture("only-in-other", QPoint(200, 20)));
    ASSERT_NO_FATAL_FAILURE(Save());
    const QString dropped = root + "/dropped.lmp";
    ASSERT_TRUE(QFile::copy(PlanOfRow(1)->file, dropped));
    const QString record = ShowFolderFiles::WriteImageResource(root, "only-in-other");
    ASSERT_TRUE(QFile::remove(record));
    ASSERT_NO_FATAL_FAILURE(MakeShow(root + "/show"));
    const QString planB = PlanOfRow(1)->file;
    told.clear();
    // Remove, the second button.
    answer = [](QDialog *dialog) { ClickMessageButton(dialog, 2); };

    auto *canvas = M().playoutWindow->findChild<QWidget *>("d3dMainWindow");
    ASSERT_NE(canvas, nullptr);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(dropped)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Qt delivers a drop only to the target of a running drag; hand it over directly.
    static_cast<QObject *>(canvas)->event(&drop);
    ExpectTold({"Plan B", "only-in-other.png: " + QDir::toNativeSeparators(record)});
    ASSERT_TRUE(QTest::qWaitFor([this] { return M().planModified; }, TestPatience::EffectMs));

    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_FALSE(ResourcesOf(planB).contains(record)) << "an entry of a record that is not here";
    EXPECT_TRUE(ResourcesOf(planB).contains(root + "/show-a-second.lmpr")) << "the dropped plan's other area";

    told.clear();
    M().planModified = false;
    QDropEvent again(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject *>(canvas)->event(&again);
    ExpectTold({"Plan B", "only-in-other.png: " + QDir::toNativeSeparators(record)});
    ASSERT_TRUE(QTest::qWaitFor([this] { return M().planModified; }, TestPatience::EffectMs));
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_FALSE(ResourcesOf(planB).contains(record)) << "the second drop's entry of a record that is not here";
}

// The window made while the temporary folder is a file: nothing can be made in
// it, as on a disk turned read-only.
class KeptPlansTest : public PlansMissingHereTest
{
protected:
    void SetUp() override
    {
        const QString noTemp = TestEnvironment::TempRoot() + "/no-temp";
        QFile file(noTemp);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        const QByteArray before = qgetenv("TMPDIR");
        qputenv("TMPDIR", noTemp.toUtf8());
        PlansMissingHereTest::SetUp();
        if (before.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", before);
    }

    // Makes the show, then lets neither plan B's file nor the program folder's
    // file for it take a write: nothing, not even root, writes a file where a
    // folder lies.
    void BlockPlanB()
    {
        const QString show = MakeShow(root + "/show");
        fileB = PlanOfRow(1)->file;
        keptB = FallbackPlanFile::Of(M().programFolder, show, PlanB);
        ASSERT_TRUE(QFile::remove(fileB) && QDir().mkpath(fileB) && QDir().mkpath(keptB));
    }

    // The disk writable again, a save writes plan B's edits into its file.
    void SaveOnceTheDiskTakesWrites()
    {
        ASSERT_TRUE(QDir(fileB).removeRecursively() && QDir(keptB).removeRecursively());
        answer = [](QDialog *dialog) { ClickMessageButton(dialog, 1); };
        ASSERT_NO_FATAL_FAILURE(Save());
    }

    QString fileB;
    QString keptB;
};

// Plan B edited while neither its file, nor the program folder's file for it,
// nor the temporary folder takes a write (one disk turned read-only): each
// switch away keeps its edits, each switch back shows them, the exit question
// names it, and once its file takes a write a save writes it whole.
TEST_F(KeptPlansTest, AKeptPlansEditsAreShownWhateverTheDiskAllowsAndWrittenWholeLater)
{
    ASSERT_NO_FATAL_FAILURE(BlockPlanB());

    const QStringList edits{"first-edit", "second-edit"};
    for (const QString &edit : edits) {
        SCOPED_TRACE(edit.toStdString());
        ASSERT_NO_FATAL_FAILURE(DropPicture(edit, QPoint(40 + 120 * edits.indexOf(edit), 40)));
        ASSERT_NO_FATAL_FAILURE(Play(0));
        ASSERT_NO_FATAL_FAILURE(Play(1));
        for (const QString &area : QStringList{"show-a-second"} + edits.mid(0, edits.indexOf(edit) + 1))
            EXPECT_TRUE(Showing(area)) << area.toStdString() << " on plan B shown again";
    }
    ASSERT_NO_FATAL_FAILURE(Play(0));

    ASSERT_NO_FATAL_FAILURE(ExpectTheExitQuestionNames("Plan B"));

    ASSERT_NO_FATAL_FAILURE(SaveOnceTheDiskTakesWrites());
    const QStringList written = ResourcesOf(fileB);
    for (const QString &area : QStringList{"show-a-second"} + edits)
        EXPECT_TRUE(written.contains(ShowFolderFiles::WriteImageResource(root, area))) << area.toStdString();
    EXPECT_FALSE(QFile::exists(keptB));
    EXPECT_TRUE(projects->PlansKeptInMemory().isEmpty());
}

// Plan B edited while its file takes no write, switched away from (its edits
// kept, the operator told) and back to (the edits shown from memory): the exit
// question still names it, as No would drop what was kept, until a save has
// written the edits into its file.
TEST_F(KeptPlansTest, APlanShownFromItsKeptEditsIsNamedUntilASaveWritesThem)
{
    ASSERT_NO_FATAL_FAILURE(BlockPlanB());
    ASSERT_NO_FATAL_FAILURE(DropPicture("kept-edit"));
    ASSERT_NO_FATAL_FAILURE(Play(0));
    ASSERT_NO_FATAL_FAILURE(Play(1));
    ASSERT_TRUE(Showing("kept-edit"));

    ASSERT_NO_FATAL_FAILURE(ExpectTheExitQuestionNames("Plan B"));

    ASSERT_NO_FATAL_FAILURE(SaveOnceTheDiskTakesWrites());
    EXPECT_TRUE(ResourcesOf(fileB).contains(ShowFolderFiles::WriteImageResource(root, "kept-edit")));
    EXPECT_TRUE(projects->PlansKeptInMemory().isEmpty());
}
