/*
 * Builds show folders on disk and drives a real main window through them, so that tests can check
 * what an open, edit, switch or save did to the files. The free functions take snapshots of file
 * bytes and compare a later state with them. ShowFolderTest writes a project with two plans, then
 * acts through buttons and commands, waiting in the event loop where the effect comes later.
 * ToldShowFolderTest adds a closer that records message texts in `told` and calls whatever
 * `answer` holds at that moment, so `answer` has to be set before the step that raises the
 * message.
 */
#include "ShowFolderFixture.h"

#include "FallbackPlanFile.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HMessageBox.h"
#include "HPlanItemWidget.h"
#include "HProgramPlan.h"
#include "MainWindow.h"
#include "PlanSwitchGuard.h"
#include "StagecoreWindow.h"
#include "TestPatience.h"

#include <D3D11TestHooks.h>
#include <HD3DProject.h>
#include <HResourceAdd.h>
#include <area/IHD3DAreaUnitBase.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace ShowFolderFiles {

// Hidden files and subfolders are left out, and a missing folder gives an empty map. An unreadable
// file fails the test.
FolderBytes BytesOf(const QString &folder)
{
    FolderBytes bytes;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        bytes.insert(name, file.readAll());
    }
    return bytes;
}

QStringList ChangedFiles(const QString &folder, const FolderBytes &before)
{
    const FolderBytes now = BytesOf(folder);
    QStringList changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (before.value(it.key()) != it.value())
            changed << it.key();
    }
    // A file that is gone has no key in `now`, so the loop above cannot meet it.
    for (const QString &name : before.keys()) {
        if (!now.contains(name))
            changed << name;
    }
    return changed;
}

// A file that cannot be opened is left out instead of failing the test; ChangedAmong reads that
// absence as a change.
FolderBytes BytesOfFiles(const QStringList &files)
{
    FolderBytes bytes;
    for (const QString &path : files) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes.insert(path, file.readAll());
    }
    return bytes;
}

QStringList ChangedAmong(const FolderBytes &before)
{
    const FolderBytes now = BytesOfFiles(before.keys());
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // The key is looked up first because value() gives an empty array for a missing one, which
        // would equal a file that was empty before it went.
        if (!now.contains(it.key()) || now.value(it.key()) != it.value())
            changed << it.key();
    }
    return changed;
}

QStringList EntriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

bool Holds(const QString &file, const QByteArray &text)
{
    QFile plan(file);
    return plan.open(QIODevice::ReadOnly) && plan.readAll().contains(text);
}

void CopyFolder(const QString &from, const QString &to)
{
    ASSERT_TRUE(QDir().mkpath(to));
    // QFile::copy refuses to overwrite, so `to` must not hold these names yet. Subfolders are not
    // copied.
    for (const QString &name : QDir(from).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from + "/" + name, to + "/" + name)) << name.toStdString();
}

QString WriteImageResource(const QString &folder, const QString &id)
{
    const QString picture = folder + "/" + id + ".png";
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::red);
    EXPECT_TRUE(image.save(picture));
    const QString resource = folder + "/" + id + ".lmpr";
    // The paths go into the JSON unescaped, so `folder` needs forward slashes and no quotes. The
    // 40 by 30 resolution repeats the size of the image above.
    const QByteArray json =
        QString(R"({"id":"%1","name":"%1.png","pluginType":"image","pluginPath":"%2","fileDes":"%3",)"
                R"("data":{"file":"%4","resolutionWidth":40,"resolutionHeight":30,"effects":"default"}})")
            .arg(id, QFileInfo(LUMO_PICTUREMOD).fileName(), resource, picture)
            .toUtf8();
    QFile file(resource);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(json) == json.size()) << resource.toStdString();
    return resource;
}

} // namespace ShowFolderFiles

const QString ShowFolderTest::PlanA = "5d1c0a52-plan-a";
const QString ShowFolderTest::PlanB = "9e7f3b14-plan-b";

void ShowFolderTest::SetUp()
{
    PlanListTest::SetUp();
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 640, 360), true}});
    MakeWindow();
    // The guard is reached through the window's members, so a test that makes another window has
    // to set this again.
    M().planSwitchGuard->SetStepMs(1);
}

QString ShowFolderTest::WriteHallOfOldForm(const QString &folder, const QString &planFolder)
{
    EXPECT_TRUE(QDir().mkpath(folder) && QDir().mkpath(planFolder));
    Lumo::HD3DProject project;
    project.projectBaseInfo.SetId("hall-id");
    project.projectBaseInfo.SetName("Hall");
    // The order fixes the rows: Play(0) is plan A and Play(1) plan B.
    for (const QString &id : {PlanA, PlanB}) {
        Lumo::HPlanList plan;
        plan.SetId(id);
        plan.SetName(id == PlanA ? "Plan A" : "Plan B");
        plan.SetFile(planFolder + "/" + id + ".lmp");
        plan.SetThumbnail(planFolder + "/" + id + ".lmp.png");
        project.planList << plan;
        // The plan file holds nothing but its id, so it starts without areas. The thumbnail named
        // above is not written here.
        WritePlanFile(planFolder + "/" + id + ".lmp", QString(R"({"id":"%1"})").arg(id).toUtf8());
    }
    project.projectBaseInfo.SetInUsePlanId(PlanA);
    project.projectBaseInfo.SetInUsePlanFile(planFolder + "/" + PlanA + ".lmp");
    QJsonObject json = project.SerializeToObj();
    QJsonObject base = json.value("projectBaseInfo").toObject();
    for (const QString &key : base.keys()) {
        if (!QStringList{"id", "name", "inUsePlanFile", "inUsePlanId", "inUsePlanName", "updateTimeStamp",
                         "updateTimeStr"}
                 .contains(key))
            base.remove(key);
    }
    // toObject() gave a copy, so without this insert the removed keys would still be in the file.
    json.insert("projectBaseInfo", base);
    const QString file = folder + "/Hall.lmpp";
    WritePlanFile(file, QJsonDocument(json).toJson());
    return file;
}

// The project names plan A as in use, so the first picture lands on A; the second follows the
// switch to B.
QString ShowFolderTest::MakeShow(const QString &folder)
{
    const QString file = WriteHallOfOldForm(folder, folder);
    Open(file);
    DropPicture("show-a-first");
    Play(1);
    DropPicture("show-a-second");
    Save();
    return file;
}

void ShowFolderTest::MakeShowKeptInProgramFolder(const QString &folder, QStringList *kept)
{
    // Carried here without the folder of its plans, which stays missing.
    const QString away = folder + "-plans-not-here";
    const QString file = WriteHallOfOldForm(folder, away);
    ASSERT_TRUE(QDir(away).removeRecursively());
    Open(file);
    Play(1);
    DropPicture("edit-of-a-second");
    Play(0);
    DropPicture("edit-of-a-first", QPoint(20, 20));
    Save();
    for (const QString &id : {PlanA, PlanB}) {
        const QString planFile = FallbackPlanFile::Of(M().programFolder, file, id);
        // The row must already point at the fallback file after the save. `kept` is appended to,
        // not cleared, and gains four paths: file and picture for A, then for B.
        ASSERT_EQ(PlanOfRow(id == PlanA ? 0 : 1)->file, planFile);
        *kept << planFile << planFile + ".png";
    }
}

void ShowFolderTest::Open(const QString &file)
{
    // Without this, the ProjectLoad of an earlier open would end the wait below at once.
    projects->sent.clear();
    window->OpenProjectByFilename(file);
    ASSERT_TRUE(QTest::qWaitFor([this] { return SentCodes().contains(Lumo::HBaseCmdType::ProjectLoad); },
                                TestPatience::EffectMs));
    QCoreApplication::processEvents();
    ASSERT_EQ(M().projectInfo.projectFile, file);
}

QString ShowFolderTest::OpenNewCopy(const QString &show)
{
    // The count gives each copy a fresh folder, copy-1, then copy-2, since CopyFolder cannot write
    // over an old one.
    const QString copy = root + QString("/copy-%1").arg(++copiesMade);
    ShowFolderFiles::CopyFolder(show, copy);
    Open(copy + "/Hall.lmpp");
    return copy;
}

void ShowFolderTest::DropPicture(const QString &id, const QPoint &point)
{
    const QString resource = ShowFolderFiles::WriteImageResource(root, id);
    // Cleared so that the wait below proves this drop set the flag, not an earlier edit.
    M().planModified = false;
    // (-1, -1) stands for no point given; QPoint() is (0, 0), which a caller may pass as a real
    // position.
    const bool atDefaultPoint = point == QPoint(-1, -1);
    Lumo::HResourceAdd add(resource, atDefaultPoint ? QPoint() : point,
                           atDefaultPoint ? Lumo::HBaseCmdType::ResourceAddAtDefaultPoint
                                          : Lumo::HBaseCmdType::ResourceAdd);
    window->SendCommand(&add);
    ASSERT_TRUE(QTest::qWaitFor([this, id] { return Showing(id) && M().planModified; }, TestPatience::EffectMs));
}

void ShowFolderTest::Play(int row)
{
    ASSERT_TRUE(QTest::qWaitFor([this] { return !M().planSwitchGuard->IsBusy(); }, TestPatience::EffectMs));
    HPlanItemWidget *entry = EntryOfRow(row);
    ASSERT_NE(entry, nullptr);
    entry->findChild<QToolButton *>("PlanPlayBtn")->click();
    // Only the plan's id is checked, straight after the click; a test that needs its areas waits
    // on Showing.
    ASSERT_EQ(M().projectInfo.inUsePlanId, PlanOfRow(row)->id);
}

void ShowFolderTest::Save()
{
    M().toolStripButtons.value("SaveBtn")->click();
    ASSERT_FALSE(M().projectModified || M().planModified);
}

bool ShowFolderTest::Showing(const QString &id) const
{
    Lumo::HD3DManagement *engine = window->Members().playoutWindow->getD3dManagement();
    for (Lumo::IHD3DAreaUnitBase *unit : engine->GetMainCanvas()->GetUnitItems()) {
        // A unit marked for delayed deletion can still be in the list, but does not count as
        // showing.
        if (unit->ResourceId() == id && unit->DelayDeletedState() == 0)
            return true;
    }
    return false;
}

QStringList ShowFolderTest::NoticesAside()
{
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<HMessageBox *>(widget);
        if (!box || !box->isVisible() || box->isModal())
            continue;
        for (const QLabel *label : box->findChildren<QLabel *>())
            texts << label->text();
    }
    return texts;
}

void ToldShowFolderTest::SetUp()
{
    ShowFolderTest::SetUp();
    closer = std::make_unique<ModalDialogs::Closer>([this](QDialog *dialog) {
        const QString text = DialogText(dialog);
        // A message not kept is neither recorded nor answered, so it stays open.
        if (!Keeps(text))
            return;
        told << text;
        answer(dialog);
    });
}

void ToldShowFolderTest::TearDown()
{
    // The closer's callback uses this fixture, so it goes before the base class tears down.
    closer.reset();
    ShowFolderTest::TearDown();
}

bool ToldShowFolderTest::Keeps(const QString &) const
{
    return true;
}

void ToldShowFolderTest::ExpectTold(const QStringList &words)
{
    // One message must hold all the words: "a b" and "c" together do not satisfy {"a", "c"}.
    // Messages recorded earlier count too, unless `told` was cleared.
    const auto said = [&] {
        return std::any_of(told.begin(), told.end(), [&](const QString &text) {
            return std::all_of(words.begin(), words.end(), [&](const QString &w) { return text.contains(w); });
        });
    };
    EXPECT_TRUE(QTest::qWaitFor(said, TestPatience::EffectMs)) << told.join(" | ").toStdString();
}

void ToldShowFolderTest::ExpectTheExitQuestionNames(const QString &plan)
{
    told.clear();
    answer = [](QDialog *dialog) { ClickMessageButton(dialog, 3); };
    EXPECT_FALSE(window->SettleUnsavedWork());
    // Put back before the assertion, whose failure would return early and leave the third button
    // as the answer to later messages.
    answer = [](QDialog *dialog) { ClickMessageButton(dialog, 1); };
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("exist only in memory") && told[0].contains(plan)) << told[0].toStdString();
}
