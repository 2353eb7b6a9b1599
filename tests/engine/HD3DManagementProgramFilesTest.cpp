// Program files that cannot be read, whole or in part: what the canvas shows and
// what a save writes.
#include "ControllerFixtures.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HLogger.h"
#include "MainCanvasFixtures.h"
#include "RenderWindowFixtures.h"
#include "TodaysLog.h"

#include <HPlanInfoChanged.h>
#include <area/IHD3DAreaUnitBase.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include "FileBytes.h"
#include <gtest/gtest.h>

using ControllerFixtures::ControllerTest;

namespace {

QJsonArray AreasIn(const QString &path)
{
    return QJsonDocument::fromJson(FileBytes::Of(path)).object().value("areas").toArray();
}

// The resource files of the areas live on the canvas, in drawing order.
QStringList LiveAreas(Lumo::HD3DMainWindows &canvas)
{
    QStringList files;
    for (Lumo::IHD3DAreaUnitBase *unit : canvas.GetUnitItems()) {
        if (unit->DelayDeletedState() == 0)
            files << unit->GetLmprFile();
    }
    return files;
}

Lumo::HArea AreaAt(const QString &resource, float left, const QString &alias)
{
    Lumo::HArea area;
    area.lmprFile = resource;
    area.uniqUuid = "{" + alias + "}";
    area.aliasName = alias;
    area.scaleVertices = false;
    area.vertex.matrix = MainCanvasFixtures::Quad(left, 300, left + 100, 380);
    area.jsonData = R"({"speed":3})";
    area.areaAttribute = R"({"alpha":0.5})";
    area.alignment = 7;
    area.dazzle = 2;
    return area;
}

QString SavedProgram(const QString &path, const QList<Lumo::HArea> &areas)
{
    Lumo::HD3DProgram program;
    program.SetAreas(areas);
    EXPECT_TRUE(program.Save(path));
    return path;
}

} // namespace

// A program file cut short or full of noise is a failed load: the areas of the
// program shown before go, the failure is logged, and a save keeps the file
// beside, byte for byte, before it writes the canvas.
TEST_F(ControllerTest, AProgramFileThatIsNoProgramLoadsNoAreasAndASaveKeepsItBeside)
{
    InstallFixturePlugin();
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    const QString red = WriteFixtureResource("red", QSize(40, 30), Qt::red);
    const QString good = SavedProgram(folder + "/good.lmp", {AreaAt(red, 0, "one"), AreaAt(red, 200, "two")});
    const QByteArray goodBytes = FileBytes::Of(good);
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"cut short", goodBytes.left(goodBytes.size() / 2)},
        {"random bytes", FileBytes::Random(3000, 138)},
        {"no object", "[1, 2, 3]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString damaged = folder + "/damaged-" + QString(c.name).replace(' ', '-') + ".lmp";
        FileBytes::Overwrite(damaged, c.bytes);
        const QString id = QString("{id-%1}").arg(c.name);
        controller->LoadProgram(good, "{good}", "Good");
        ASSERT_EQ(LiveAreas(*controller->mainCanvas), (QStringList{red, red}));

        controller->LoadProgram(damaged, id, "Damaged");
        EXPECT_TRUE(LiveAreas(*controller->mainCanvas).isEmpty()) << "no area of the program shown before";
        EXPECT_TRUE(controller->program.GetAreas().isEmpty());
        EXPECT_EQ(controller->UnreadProgramFile(), damaged);
        const QString fail =
            QString(R"({"objectType":"program","data":{"play":"fail", "id":"%1", "name":"Damaged"} })").arg(id);
        EXPECT_TRUE(TodaysLog(HLogger::OperationLogPath()).contains(fail));
        EXPECT_EQ(FileBytes::Of(damaged), c.bytes) << "loading changes nothing";

        ASSERT_TRUE(controller->SaveProgram());
        EXPECT_EQ(FileBytes::Of(damaged + ".unreadable"), c.bytes);
        EXPECT_TRUE(AreasIn(damaged).isEmpty()) << "the canvas is written in its place";
        EXPECT_EQ(FileBytes::Of(good), goodBytes);

        // Read back, the program is whole: nothing more is kept at its next save.
        controller->LoadProgram(damaged, id, "Damaged");
        EXPECT_TRUE(controller->UnreadProgramFile().isEmpty());
        ASSERT_TRUE(controller->SaveProgram());
        EXPECT_FALSE(QFile::exists(damaged + ".unreadable.2"));
    }
}

TEST_F(ControllerTest, ASecondUnreadableFileIsKeptBesideTheFirstUnderAFreeName)
{
    auto controller = NewController();
    const QString path = folder + "/twice.lmp";
    for (const QByteArray &bytes : {QByteArray("{\"areas\": [{"), QByteArray("\x01\x02\x03")}) {
        FileBytes::Overwrite(path, bytes);
        controller->LoadProgram(path, "", "");
        ASSERT_TRUE(controller->SaveProgram());
    }
    EXPECT_EQ(FileBytes::Of(path + ".unreadable"), QByteArray("{\"areas\": [{"));
    EXPECT_EQ(FileBytes::Of(path + ".unreadable.2"), QByteArray("\x01\x02\x03"));
}

// An area whose resource file gives no unit (its record cut short) is written
// back at every save as it was read and in its place, and is on the canvas again
// once the record is whole; it goes only with its resource file.
TEST_F(ControllerTest, AnAreaWhoseResourceCannotBeReadIsSavedAsReadUntilItComesBack)
{
    InstallFixturePlugin();
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    const QString red = WriteFixtureResource("red", QSize(40, 30), Qt::red);
    const QString blue = WriteFixtureResource("blue", QSize(20, 20), Qt::blue);
    const QString green = WriteFixtureResource("green", QSize(20, 20), Qt::green);
    const QByteArray blueRecord = FileBytes::Of(blue);
    const QString path =
        SavedProgram(folder + "/three.lmp", {AreaAt(red, 0, "first"), AreaAt(blue, 200, "second"),
                                             AreaAt(green, 400, "third")});
    const QJsonArray stored = AreasIn(path);
    FileBytes::Overwrite(blue, blueRecord.left(blueRecord.size() / 2));

    controller->LoadProgram(path, "{three}", "Three");
    EXPECT_EQ(LiveAreas(*controller->mainCanvas), (QStringList{red, green}));
    EXPECT_EQ(controller->UnmadeAreaFiles(), QStringList{blue});
    EXPECT_TRUE(RenderWindowFixtures::EngineLog().contains("Add lmpr file faill"));

    for (const QString &target : {path, QString(folder + "/copy.lmp")}) {
        SCOPED_TRACE(target.toStdString());
        ASSERT_TRUE(controller->SaveProgram(target));
        const QJsonArray saved = AreasIn(target);
        ASSERT_EQ(saved.size(), 3);
        EXPECT_EQ(saved[1].toObject(), stored[1].toObject()) << "kept field for field, in its place";
        EXPECT_EQ(saved[0].toObject().value("aliasName"), "first");
        EXPECT_EQ(saved[2].toObject().value("aliasName"), "third");
    }

    FileBytes::Overwrite(blue, blueRecord);
    controller->LoadProgram(path, "{three}", "Three");
    EXPECT_EQ(LiveAreas(*controller->mainCanvas), (QStringList{red, blue, green}));
    EXPECT_TRUE(controller->UnmadeAreaFiles().isEmpty());
    for (Lumo::IHD3DAreaUnitBase *unit : controller->mainCanvas->GetUnitItems()) {
        if (unit->DelayDeletedState() == 0 && unit->GetLmprFile() == blue) {
            EXPECT_FLOAT_EQ(unit->GetVertex().m[0][0], 200.0f) << "at its place";
            EXPECT_EQ(unit->GetAliasName(), "second");
        }
    }

    // Its resource deleted, the area goes with it.
    FileBytes::Overwrite(blue, "{");
    controller->LoadProgram(path, "{three}", "Three");
    ASSERT_TRUE(QFile::remove(blue));
    ASSERT_TRUE(controller->SaveProgram());
    EXPECT_EQ(AreasIn(path).size(), 2);
}

// The operator's removal of the areas whose resource gives no unit: asked for
// another program's file it changes nothing; for the program shown it marks the
// program changed, and the save leaves them out and keeps the others in order.
TEST_F(ControllerTest, TheRemovalOfUnreadAreasReachesOnlyTheProgramShown)
{
    InstallFixturePlugin();
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    const QString red = WriteFixtureResource("red", QSize(40, 30), Qt::red);
    const QString blue = WriteFixtureResource("blue", QSize(20, 20), Qt::blue);
    const QString green = WriteFixtureResource("green", QSize(20, 20), Qt::green);
    const QString path =
        SavedProgram(folder + "/three.lmp", {AreaAt(red, 0, "first"), AreaAt(blue, 200, "second"),
                                             AreaAt(green, 400, "third")});
    FileBytes::Overwrite(blue, FileBytes::Of(blue).left(10));
    controller->LoadProgram(path, "{three}", "Three");
    ASSERT_EQ(controller->UnmadeAreaFiles(), QStringList{blue});

    QSignalSpy events(controller.get(), &Lumo::HD3DManagement::GeneralCommandSignal);
    controller->RemoveUnmadeAreas(folder + "/other.lmp");
    EXPECT_EQ(controller->UnmadeAreaFiles(), QStringList{blue});
    EXPECT_EQ(events.count(), 0);

    controller->RemoveUnmadeAreas(path);
    EXPECT_TRUE(controller->UnmadeAreaFiles().isEmpty());
    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(events.at(0).at(0).toString(), Lumo::HPlanInfoChanged().Serialize());
    ASSERT_TRUE(controller->SaveProgram());
    const QJsonArray saved = AreasIn(path);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].toObject().value("aliasName"), "first");
    EXPECT_EQ(saved[1].toObject().value("aliasName"), "third");
}
