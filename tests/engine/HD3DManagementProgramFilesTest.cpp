// Program files that cannot be read, whole or in part: what the canvas shows and
// what a save writes.
#include "ControllerFixtures.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HLogger.h"
#include "MainCanvasFixtures.h"
#include "ModalDialogs.h"
#include "RenderWindowFixtures.h"
#include "TestPatience.h"
#include "TodaysLog.h"

#include <HMonotonicClock.h>
#include <HPlanInfoChanged.h>
#include <area/IHD3DAreaUnitBase.h>

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "FileBytes.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

using ControllerFixtures::ControllerTest;
using ControllerFixtures::WaitUntil;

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

// The resource files of the areas the controller keeps as read, in program order.
QStringList UnmadeFiles(const Lumo::HD3DManagement &controller)
{
    QStringList files;
    for (const Lumo::HArea &area : controller.UnmadeAreas())
        files << area.lmprFile;
    return files;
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

// Areas whose resource file gives no unit, one record cut short and one gone
// (moved away or lost), are written back at every save as they were read and
// in their places, and are on the canvas again once their records are back; a
// record that goes while the program is shown takes nothing either.
TEST_F(ControllerTest, AreasWhoseResourceIsDamagedOrMissingAreSavedAsReadUntilTheyComeBack)
{
    InstallFixturePlugin();
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    const QString red = WriteFixtureResource("red", QSize(40, 30), Qt::red);
    const QString blue = WriteFixtureResource("blue", QSize(20, 20), Qt::blue);
    const QString green = WriteFixtureResource("green", QSize(20, 20), Qt::green);
    const QByteArray blueRecord = FileBytes::Of(blue);
    const QByteArray greenRecord = FileBytes::Of(green);
    const QString path =
        SavedProgram(folder + "/three.lmp", {AreaAt(red, 0, "first"), AreaAt(blue, 200, "second"),
                                             AreaAt(green, 400, "third")});
    const QJsonArray stored = AreasIn(path);
    FileBytes::Overwrite(blue, blueRecord.left(blueRecord.size() / 2));
    ASSERT_TRUE(QFile::remove(green));

    controller->LoadProgram(path, "{three}", "Three");
    EXPECT_EQ(LiveAreas(*controller->mainCanvas), QStringList{red});
    EXPECT_EQ(UnmadeFiles(*controller), (QStringList{blue, green}));
    EXPECT_TRUE(RenderWindowFixtures::EngineLog().contains("Add lmpr file faill"));

    for (const QString &target : {path, QString(folder + "/copy.lmp"), path}) {
        SCOPED_TRACE(target.toStdString());
        ASSERT_TRUE(controller->SaveProgram(target));
        const QJsonArray saved = AreasIn(target);
        ASSERT_EQ(saved.size(), 3);
        EXPECT_EQ(saved[0].toObject().value("aliasName"), "first");
        EXPECT_EQ(saved[1].toObject(), stored[1].toObject()) << "kept field for field, in its place";
        EXPECT_EQ(saved[2].toObject(), stored[2].toObject()) << "kept field for field, in its place";
    }

    FileBytes::Overwrite(blue, blueRecord);
    FileBytes::Overwrite(green, greenRecord);
    controller->LoadProgram(path, "{three}", "Three");
    EXPECT_EQ(LiveAreas(*controller->mainCanvas), (QStringList{red, blue, green}));
    EXPECT_TRUE(controller->UnmadeAreas().isEmpty());
    for (Lumo::IHD3DAreaUnitBase *unit : controller->mainCanvas->GetUnitItems()) {
        if (unit->DelayDeletedState() == 0 && unit->GetLmprFile() == green) {
            EXPECT_FLOAT_EQ(unit->GetVertex().m[0][0], 400.0f) << "at its place";
            EXPECT_EQ(unit->GetAliasName(), "third");
        }
    }

    // A damaged record that then goes while the program is shown.
    FileBytes::Overwrite(blue, "{");
    controller->LoadProgram(path, "{three}", "Three");
    ASSERT_TRUE(QFile::remove(blue));
    ASSERT_TRUE(controller->SaveProgram());
    EXPECT_EQ(AreasIn(path).size(), 3);
    EXPECT_EQ(AreasIn(path)[1].toObject(), stored[1].toObject());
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
    ASSERT_EQ(UnmadeFiles(*controller), QStringList{blue});

    QSignalSpy events(controller.get(), &Lumo::HD3DManagement::GeneralCommandSignal);
    controller->RemoveUnmadeAreas(folder + "/other.lmp");
    EXPECT_EQ(UnmadeFiles(*controller), QStringList{blue});
    EXPECT_EQ(events.count(), 0);

    controller->RemoveUnmadeAreas(path);
    EXPECT_TRUE(controller->UnmadeAreas().isEmpty());
    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(events.at(0).at(0).toString(), Lumo::HPlanInfoChanged().Serialize());
    ASSERT_TRUE(controller->SaveProgram());
    const QJsonArray saved = AreasIn(path);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].toObject().value("aliasName"), "first");
    EXPECT_EQ(saved[1].toObject().value("aliasName"), "third");
}

// A program file dropped onto the canvas that holds no program takes nothing
// from the program shown: its areas, its file and its unchanged state stay,
// the operator is told which file, and the next save writes the areas shown.
TEST_F(ControllerTest, ADroppedProgramFileThatCannotBeReadLeavesTheProgramShown)
{
    InstallFixturePlugin();
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    const QString red = WriteFixtureResource("red", QSize(40, 30), Qt::red);
    const QString path = SavedProgram(folder + "/shown.lmp", {AreaAt(red, 0, "one"), AreaAt(red, 200, "two"),
                                                              AreaAt(red, 400, "three"), AreaAt(red, 600, "four")});
    const QJsonArray stored = AreasIn(path);
    controller->LoadProgram(path, "{shown}", "Shown");
    const std::vector<int> shown = MainCanvasFixtures::UnitIds(*controller->mainCanvas);
    ASSERT_EQ(shown.size(), 4u);
    const QByteArray goodBytes = FileBytes::Of(path);
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"cut short", goodBytes.left(goodBytes.size() / 2)},
        {"random bytes", FileBytes::Random(2000, 145)},
        {"no object", "[1, 2, 3]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString damaged = folder + "/dropped-" + QString(c.name).replace(' ', '-') + ".LMP";
        FileBytes::Overwrite(damaged, c.bytes);
        QStringList told;
        ModalDialogs::Closer closer([&told](QDialog *dialog) {
            auto *label = dialog->findChild<QLabel *>("messageLabel");
            told << (label ? label->text() : QString());
            dialog->reject();
        });
        QSignalSpy events(controller.get(), &Lumo::HD3DManagement::GeneralCommandSignal);

        ControllerFixtures::Drop(*controller, damaged, QPoint(10, 10));
        EXPECT_TRUE(QTest::qWaitFor([&told] { return !told.isEmpty(); }, TestPatience::EffectMs));
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(damaged))) << told[0].toStdString();
        EXPECT_EQ(MainCanvasFixtures::UnitIds(*controller->mainCanvas), shown);
        EXPECT_EQ(controller->programPath, path);
        EXPECT_FALSE(controller->modified);
        EXPECT_EQ(events.count(), 0) << "nothing reported changed";
        EXPECT_EQ(FileBytes::Of(damaged), c.bytes);
    }
    ASSERT_TRUE(controller->SaveProgram());
    EXPECT_EQ(AreasIn(path).size(), stored.size());
    EXPECT_FALSE(QFile::exists(path + ".unreadable"));
}

namespace {

std::atomic<qint64> planClockNs{10'000'000'000};
qint64 PlanClock()
{
    return planClockNs;
}

QImage PictureOf(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// The areas are red at half their opacity: a fade under way darkens them further.
bool ShowsTheRedAreas(const QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.red() >= 120 && pixel.green() < 10 && pixel.blue() < 10)
                return true;
        }
    }
    return false;
}

} // namespace

// A save the moment a plan comes on, as right after a timed switch: the file
// keeps the plan's earlier picture, or has that moment's when it has none,
// until every area of the plan shows its first frame in full, faded in too;
// then the picture is the one the standing plan gives, and the plan list hears
// of it.
TEST_F(ControllerTest, ASaveAsAPlanComesOnTakesItsPictureOnceItsAreasStand)
{
    InstallFixturePlugin();
    Lumo::HMonotonicClock::SetSource(PlanClock);
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    const QString red = WriteFixtureResource("red", QSize(40, 30), Qt::red);
    const QString plan = SavedProgram(folder + "/hall.lmp", {AreaAt(red, 0, "one"), AreaAt(red, 200, "two")});
    QSignalSpy events(controller.get(), &Lumo::HD3DManagement::GeneralCommandSignal);
    std::atomic<int> passes{0};
    QObject::connect(controller.get(), &Lumo::HD3DManagement::AreaStateChangedSignal, [&passes] { ++passes; });
    const auto playing = [&] {
        const auto units = controller->mainCanvas->GetUnitItems();
        return std::all_of(units.begin(), units.end(), [](Lumo::IHD3DAreaUnitBase *unit) {
            return unit->DelayDeletedState() != 0 || unit->GetCBItemFrame()->playPhase == Lumo::PhasePlaying;
        });
    };
    const auto reported = [&] {
        return std::any_of(events.begin(), events.end(), [&](const QList<QVariant> &event) {
            const QString text = event.at(0).toString();
            return text.contains(R"("success":true)") && text.contains(plan);
        });
    };

    struct Case {
        const char *name;
        int fadeEnabled;
        bool earlierPicture;
    };
    // The render threads start only after the first save, so nothing is drawn
    // at it. With a fade, the clock stands still until the areas have had their
    // chance to be taken dimmed.
    const Case cases[] = {
        {"without a fade", 0, true},
        {"fading in for a second", 1, true},
        {"fading in, a plan without a picture", 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        controller->settings->fadeEnabled = c.fadeEnabled;
        controller->settings->fadeTime = 1.0f;
        QFile::remove(plan + ".png");
        QImage earlier(64, 64, QImage::Format_RGB32);
        earlier.fill(Qt::blue);
        if (c.earlierPicture) {
            ASSERT_TRUE(earlier.save(plan + ".png"));
        }
        events.clear();

        controller->LoadProgram(plan, "{hall}", "Hall");
        ASSERT_TRUE(controller->SaveProgram());
        const QByteArray atTheSave = FileBytes::Of(plan + ".png");
        if (c.earlierPicture)
            EXPECT_EQ(PictureOf(plan + ".png"), earlier) << "the earlier picture is kept";
        else
            EXPECT_FALSE(atTheSave.isEmpty()) << "a plan without a picture has one at once";
        Lumo::HD3DProgram saved;
        ASSERT_TRUE(saved.Load(plan));
        EXPECT_EQ(saved.GetScreenshotFile(), plan + ".png");

        if (!c.fadeEnabled) {
            controller->StartRenderThreads();
        } else {
            ASSERT_TRUE(WaitUntil(playing));
            const int seen = passes;
            ASSERT_TRUE(WaitUntil([&] { return passes >= seen + 10; })) << "a few more monitor passes";
            EXPECT_EQ(FileBytes::Of(plan + ".png"), atTheSave) << "taken while the areas fade in";
            EXPECT_FALSE(reported());
        }
        planClockNs += 1'500'000'000;
        ASSERT_TRUE(WaitUntil([&] { return FileBytes::Of(plan + ".png") != atTheSave; }));
        ASSERT_TRUE(controller->mainCanvas->SaveScreenshot(folder + "/standing.png"));
        const QImage picture = PictureOf(plan + ".png");
        EXPECT_EQ(picture, PictureOf(folder + "/standing.png"));
        EXPECT_TRUE(ShowsTheRedAreas(picture));
        EXPECT_TRUE(WaitUntil(reported));
    }

    // An edit right after the plan comes on: the canvas is the operator's work,
    // whose picture is taken at the save, as an area that never shows would
    // otherwise keep the earlier picture for good.
    const QByteArray before = FileBytes::Of(plan + ".png");
    controller->LoadProgram(plan, "{hall}", "Hall");
    ControllerFixtures::Drop(*controller, red, QPoint(100, 100));
    ASSERT_TRUE(controller->SaveProgram());
    EXPECT_TRUE(FileBytes::Of(plan + ".png") != before) << "the earlier picture was kept after an edit";
}
