// Save-as of a show whose own files cannot all be written, as on read-only
// media: the copy is written whole where the operator put it.
#include "ShowFolderFixture.h"

#include "FallbackPlanFile.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HD3DProgram.h"
#include "HProgramPlan.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "StagecoreWindow.h"
#include "TestPatience.h"

#include <D3D11TestHooks.h>
#include <HD3DProject.h>
#include <area/IHD3DAreaUnitBase.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QMap>
#include <QTest>

#include <memory>

#include <sys/mount.h>

namespace {

const QString PlanA = "5d1c0a52-plan-a";
const QString PlanB = "9e7f3b14-plan-b";

using FolderBytes = QMap<QString, QByteArray>;

// Every entry of the folder: a file with its bytes, a folder with none.
FolderBytes EntriesOf(const QString &folder)
{
    FolderBytes entries;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        QFile file(dir.filePath(name));
        entries.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return entries;
}

// The resource files of the areas a plan file holds, by name.
QStringList AreasOf(const QString &planFile)
{
    Lumo::HD3DProgram program;
    QStringList names;
    if (!program.Load(planFile))
        return names;
    for (const Lumo::HArea &area : program.GetAreas())
        names << QFileInfo(area.lmprFile).completeBaseName();
    return names;
}

// Nothing, not even root, writes a file where a folder lies.
void MakeUnwritable(const QString &file)
{
    ASSERT_TRUE(QFile::remove(file) && QDir().mkpath(file)) << file.toStdString();
}

// A mount over `folder` while it lives; none where this process may not
// mount (root alone may).
class Mounted
{
public:
    // A file system of `bytes`.
    static std::unique_ptr<Mounted> SmallMedium(const QString &folder, qint64 bytes)
    {
        auto mounted = std::unique_ptr<Mounted>(new Mounted(folder));
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("tmpfs", mounted->folder.constData(), "tmpfs", 0, options.constData()) != 0)
            return Unmounted(std::move(mounted));
        return mounted;
    }
    // The folder itself, read-only, as on read-only media.
    static std::unique_ptr<Mounted> ReadOnly(const QString &folder)
    {
        auto mounted = std::unique_ptr<Mounted>(new Mounted(folder));
        const char *path = mounted->folder.constData();
        if (::mount(path, path, nullptr, MS_BIND, nullptr) != 0)
            return Unmounted(std::move(mounted));
        // Left bound but writable, it goes with the mount when that goes.
        if (::mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return nullptr;
        return mounted;
    }
    ~Mounted()
    {
        if (!folder.isEmpty())
            ::umount2(folder.constData(), MNT_DETACH);
    }
    Mounted(const Mounted &) = delete;
    Mounted &operator=(const Mounted &) = delete;

private:
    explicit Mounted(const QString &folder) : folder(QFile::encodeName(folder)) {}
    // Nothing was mounted: nothing is taken away.
    static std::unique_ptr<Mounted> Unmounted(std::unique_ptr<Mounted> attempt)
    {
        attempt->folder.clear();
        return nullptr;
    }

    QByteArray folder;
};

// The plan files and pictures a project file names that are not on disk.
QStringList MissingFilesOf(const QJsonObject &project)
{
    QStringList missing;
    for (const QJsonValue &value : project.value("planList").toArray()) {
        const QJsonObject plan = value.toObject();
        for (const QString &file : {plan.value("file").toString(), plan.value("thumbnail").toString()}) {
            if (!QFile::exists(file))
                missing << file;
        }
    }
    return missing;
}

} // namespace

class SaveAsTest : public PlanListTest
{
protected:
    void SetUp() override
    {
        PlanListTest::SetUp();
        D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY1", QRect(0, 0, 640, 360), true}});
        MakeWindow();
    }

    // Project Hall in `folder`, its plans A (in use) and B in `planFolder`,
    // named `tag` + "-A" and "-B", each with a picture and one image area named
    // "area-of-" + its name.
    QString WriteHall(const QString &folder, const QString &planFolder, const QString &tag)
    {
        EXPECT_TRUE(QDir().mkpath(folder) && QDir().mkpath(planFolder));
        Lumo::HD3DProject project;
        project.projectBaseInfo.SetId("hall-id");
        project.projectBaseInfo.SetName("Hall");
        for (const QString &id : {PlanA, PlanB}) {
            const QString file = planFolder + "/" + id + ".lmp";
            Lumo::HPlanList plan;
            plan.SetId(id);
            plan.SetName(tag + (id == PlanA ? "-A" : "-B"));
            plan.SetFile(file);
            plan.SetThumbnail(file + ".png");
            project.planList << plan;
            WritePlanWithArea(file, ShowFolderFiles::WriteImageResource(root, "area-of-" + plan.GetName()));
            WritePlanFile(file + ".png", "picture");
        }
        project.projectBaseInfo.SetInUsePlanId(PlanA);
        project.projectBaseInfo.SetInUsePlanFile(planFolder + "/" + PlanA + ".lmp");
        const QString file = folder + "/Hall.lmpp";
        EXPECT_TRUE(project.Save(file));
        return file;
    }


    static void WritePlanWithArea(const QString &file, const QString &resource)
    {
        Lumo::HArea area;
        area.lmprFile = resource;
        area.scaleVertices = false;
        area.vertex.matrix = DirectX::XMFLOAT4X4(10, 10, 0, 1, 50, 10, 0, 1, 50, 40, 0, 1, 10, 40, 0, 1);
        Lumo::HD3DProgram program;
        program.SetAreas({area});
        ASSERT_TRUE(program.Save(file));
    }

    // Opened as from the recent list, once the canvas shows `area`.
    void Open(const QString &file, const QString &area)
    {
        window->OpenProjectByFilename(file);
        ASSERT_TRUE(QTest::qWaitFor(
            [this, &file, &area] { return M().projectInfo.projectFile == file && AreasOnCanvas().contains(area); },
            TestPatience::EffectMs))
            << area.toStdString();
    }

    QStringList AreasOnCanvas() const
    {
        QStringList names;
        if (!window->Members().playoutWindow)
            return names;
        Lumo::HD3DManagement *engine = window->Members().playoutWindow->getD3dManagement();
        for (Lumo::IHD3DAreaUnitBase *unit : engine->GetMainCanvas()->GetUnitItems()) {
            if (unit->DelayDeletedState() == 0)
                names << QFileInfo(unit->GetLmprFile()).completeBaseName();
        }
        return names;
    }
};

// The original's files that would be written are made unwritable, the copy
// goes to a writable folder: every plan of the copy lies there with its areas
// (plan A's only on the canvas by then), nothing of the original changes, and
// the operator learns what of the original was not saved.
TEST_F(SaveAsTest, ACopyOfAShowThatCannotBeWrittenWhereItLiesIsWholeWhereItWasPut)
{
    struct Case { const char *name; QString tag; QString showFolder; QString planFolder; bool projectUnwritable; };
    const Case cases[] = {
        {"the show on read-only media", "media", root + "/media/show", root + "/media/show", true},
        {"only the plan folder read-only", "plans", root + "/shows", root + "/media/plans", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString hall = WriteHall(c.showFolder, c.planFolder, c.tag);
        Open(hall, "area-of-" + c.tag + "-A");
        // Plan A is in use: a save writes its file and picture.
        MakeUnwritable(c.planFolder + "/" + PlanA + ".lmp");
        MakeUnwritable(c.planFolder + "/" + PlanA + ".lmp.png");
        if (c.projectUnwritable)
            MakeUnwritable(hall);
        const FolderBytes plans = EntriesOf(c.planFolder);
        const QString copyFolder = root + "/copy-of-" + c.tag;
        ASSERT_TRUE(QDir().mkpath(copyFolder));
        const QString copy = copyFolder + "/Copy.lmpp";
        const QStringList messages = SaveAsAnsweringMessages(copy);

        // The plan's edit stays its own file's: the show is not saved where it lies.
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.first().contains(QDir::toNativeSeparators(c.planFolder + "/" + PlanA + ".lmp")))
            << messages.join('\n').toStdString();
        EXPECT_TRUE(messages.last().contains("could not be saved") && messages.last().contains(hall))
            << messages.join('\n').toStdString();
        EXPECT_EQ(EntriesOf(c.planFolder), plans) << "the original's plan folder was written";

        ASSERT_TRUE(QFile::exists(copy));
        Open(copy, "area-of-" + c.tag + "-A");
        ASSERT_EQ(M().projectPlans.size(), 2);
        for (int row = 0; row < 2; ++row) {
            const HProgramPlan &plan = *M().projectPlans[row];
            SCOPED_TRACE(plan.name.toStdString());
            EXPECT_FALSE(plan.id == PlanA || plan.id == PlanB) << "the copy keeps the original's plan ids";
            EXPECT_EQ(QFileInfo(plan.file).path(), copyFolder);
            EXPECT_EQ(AreasOf(plan.file), QStringList{"area-of-" + plan.name});
            EXPECT_TRUE(QFile::exists(plan.thumbnail)) << plan.thumbnail.toStdString();
            EXPECT_EQ(QFileInfo(plan.thumbnail).path(), copyFolder);
        }
    }
}

// The show and the folder the copy was put in are both reached through links,
// which are gone by the time the copy is opened from where it lies: the copy
// still names its own plans, each with its areas and picture.
TEST_F(SaveAsTest, ACopyPutThroughALinkKeepsItsPlansOnceTheLinkIsGone)
{
    const QString showFolder = root + "/real/show";
    const QString copyFolder = root + "/real/copy";
    WriteHall(showFolder, showFolder, "linked");
    ASSERT_TRUE(QDir().mkpath(copyFolder));
    const QString showLink = root + "/show-link";
    const QString copyLink = root + "/copy-link";
    ASSERT_TRUE(QFile::link(showFolder, showLink) && QFile::link(copyFolder, copyLink));
    Open(showLink + "/Hall.lmpp", "area-of-linked-A");
    projects->SetFileDialogs({}, [&copyLink](QWidget *, const QString &, const QString &, const QString &) {
        return copyLink + "/Copy.lmpp";
    });
    window->SaveAsSlot();
    ASSERT_TRUE(QFile::remove(showLink) && QFile::remove(copyLink));

    const QString copy = copyFolder + "/Copy.lmpp";
    window->OpenProjectByFilename(copy);
    ASSERT_TRUE(QTest::qWaitFor([this, &copy] { return M().projectInfo.projectFile == copy; }, TestPatience::EffectMs));
    ASSERT_EQ(M().projectPlans.size(), 2);
    for (const HProgramPlan *plan : qAsConst(M().projectPlans)) {
        SCOPED_TRACE(plan->name.toStdString());
        EXPECT_EQ(QFileInfo(plan->file).path(), copyFolder);
        EXPECT_EQ(AreasOf(plan->file), QStringList{"area-of-" + plan->name});
        EXPECT_TRUE(QFile::exists(plan->thumbnail)) << plan->thumbnail.toStdString();
    }
}

// The copy put on a medium too small for it: every file of it that is not
// there is named to the operator, the copy is not called saved, and no recent
// record leads to it.
TEST_F(SaveAsTest, ACopyOntoAMediumTooSmallSaysWhatIsMissingAndIsNotCalledSaved)
{
    const QString hall = WriteHall(root + "/show", root + "/show", "small");
    Open(hall, "area-of-small-A");
    ASSERT_TRUE(window->SaveProject());
    // Room for the copy's project file while it is written anew, and little more.
    const qint64 page = 4096;
    const qint64 room = 2 * page * ((QFileInfo(hall).size() + page - 1) / page);
    const QString stick = root + "/stick";
    ASSERT_TRUE(QDir().mkpath(stick));
    const std::unique_ptr<Mounted> medium = Mounted::SmallMedium(stick, room);
    if (!medium)
        GTEST_SKIP() << "no file system can be mounted here";
    const QString copy = stick + "/Copy.lmpp";
    const int records = M().projectsInfo.records.size();
    M().hintLabel->clear();
    const QStringList messages = SaveAsAnsweringMessages(copy);

    ASSERT_TRUE(QFile::exists(copy)) << "the copy's project file did not fit: the test shows nothing";
    const QStringList missing = MissingFilesOf(ReadJson(copy));
    ASSERT_FALSE(missing.isEmpty()) << "the whole copy fitted: the test shows nothing";
    ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    for (const QString &file : missing)
        EXPECT_TRUE(messages.first().contains(QDir::toNativeSeparators(file)))
            << file.toStdString() << " is not named in: " << messages.first().toStdString();
    EXPECT_FALSE(messages.first().contains("has been saved")) << messages.first().toStdString();
    EXPECT_NE(M().hintLabel->text(), "Project has been saved");
    EXPECT_EQ(M().projectsInfo.records.size(), records) << "a recent record leads to the incomplete copy";
}

class SaveAsOfAShowTest : public ShowFolderTest
{
};

// A show on read-only media whose plans cannot go into the program folder
// either: the canvas's work is saved nowhere in place, and the copy, which
// the operator is told is saved, holds it.
TEST_F(SaveAsOfAShowTest, ACopyOfAShowWhoseSaveFailsHoldsTheCanvassUnsavedWork)
{
    const QString show = root + "/media/show";
    const QString hall = MakeShow(show);
    // Plan B is current. Nothing, not even root, writes a file where a folder lies.
    const QString kept = FallbackPlanFile::Of(M().programFolder, hall, PlanB);
    for (const QString &file : {kept, kept + ".png"})
        ASSERT_TRUE(QDir().mkpath(file)) << file.toStdString();
    const std::unique_ptr<Mounted> media = Mounted::ReadOnly(show);
    if (!media)
        GTEST_SKIP() << "no file system can be mounted here";
    DropPicture("unsaved-edit", QPoint(100, 20));
    const QString copy = root + "/stick/Copy.lmpp";
    ASSERT_TRUE(QDir().mkpath(root + "/stick"));
    const QStringList messages = SaveAsAnsweringMessages(copy);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains("The copy has been saved")) << messages.join('\n').toStdString();

    Open(copy);
    EXPECT_TRUE(Showing("unsaved-edit")) << "the copy lacks the work on the canvas";
    EXPECT_TRUE(Showing("show-a-second"));
}
