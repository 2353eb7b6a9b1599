/*
 * Sends commands to a controller and checks their effect on its areas, canvas, outputs and emitted
 * events. Most tests start from two fixture areas and add more later, to see whether a new area
 * takes over the canvas's current state. Events leave through one signal as JSON text, which the
 * tests parse and compare as a whole. The last tests build their own controllers, to cover a
 * missing canvas, the canvas's size and the deputy outputs.
 */
#include "ControllerFixtures.h"
#include "HD3DDeputyWindows.h"
#include "HD3DH264Windows.h"
#include "HScalButtonWin.h"
#include "RecordingUnit.h"

#include <HBaseCmdType.h>
#include <HD3DProgram.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using ControllerFixtures::ControllerDeputyTest;
using ControllerFixtures::ControllerTest;
using ControllerFixtures::FixtureAreaTest;
using ControllerFixtures::TestController;
using Lumo::HD3DManagement;

namespace {

// The signal's first argument is the JSON text. Text that does not parse gives an empty object, so
// a malformed event shows up as a failed comparison.
QJsonObject EventAt(const QSignalSpy &events, int index)
{
    return QJsonDocument::fromJson(events.at(index).at(0).toString().toUtf8()).object();
}

// Two fixture areas side by side.
class CommandsTest : public FixtureAreaTest
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp just returns from that function. The macro passes
        // the failure on, so no areas are added to a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(FixtureAreaTest::SetUp());
        first = Add(400, 400);
        second = Add(600, 400);
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
    }
    // Dereferences without a check, so the id must belong to an existing area.
    Lumo::IHD3DAreaUnitBase &Unit(int id) { return *Area(id); }
    // Adds another area with every call, at the same spot to the right of the first two, and
    // returns its id.
    int Added() { return Add(800, 400); }

    int first = 0;
    int second = 0;
};

} // namespace

TEST_F(CommandsTest, PlayingEveryAreaPausedPausesTheCanvasSoThatLaterAreasStartPaused)
{
    // The id -1 means every area, and state 1 is paused, 0 playing. For -1 the canvas's own flag
    // follows too, and that flag is what an area added later starts with.
    controller->Play(-1, 1);
    EXPECT_TRUE(controller->mainCanvas->IsPaused());
    EXPECT_EQ(Unit(first).PlayState(), 1);
    EXPECT_EQ(Unit(second).PlayState(), 1);
    EXPECT_EQ(Unit(Added()).PlayState(), 1) << "an area dropped afterwards starts paused";

    controller->Play(-1, 0);
    EXPECT_FALSE(controller->mainCanvas->IsPaused());
    EXPECT_EQ(Unit(first).PlayState(), 0);
    EXPECT_EQ(Unit(Added()).PlayState(), 0);
}

TEST_F(CommandsTest, PlayingOneAreaLeavesTheCanvasFlagAndTheOtherAreas)
{
    controller->Play(first, 1);
    EXPECT_FALSE(controller->mainCanvas->IsPaused());
    EXPECT_EQ(Unit(first).PlayState(), 1);
    EXPECT_EQ(Unit(second).PlayState(), 0);
    EXPECT_EQ(Unit(Added()).PlayState(), 0);

    // Paused directly on the canvas, so the call below can show that playing one area leaves this
    // flag set.
    controller->mainCanvas->SetPaused(true);
    controller->Play(second, 0);
    EXPECT_TRUE(controller->mainCanvas->IsPaused()) << "a single area does not resume the canvas";
}

TEST_F(CommandsTest, ControlAreaActsOnEveryListedIdAndTextThatIsNoNumberTouchesNoArea)
{
    // Text that is no number must not be taken for an id, neither for a single area nor for the -1
    // that means all.
    controller->ControlAreaSlot({"x"}, 1);
    EXPECT_EQ(Unit(first).PlayState(), 0);
    EXPECT_EQ(Unit(second).PlayState(), 0);
    EXPECT_FALSE(controller->mainCanvas->IsPaused());

    controller->ControlAreaSlot({"-1"}, 1);
    EXPECT_EQ(Unit(first).PlayState(), 1) << "-1 is every area, as for Play";
    EXPECT_FALSE(controller->mainCanvas->IsPaused()) << "but the canvas flag is Play's alone";

    // The empty entry sits between two valid ids to show that it is skipped without ending the
    // loop: the second area is still reached.
    controller->ControlAreaSlot({QString::number(first), "", QString::number(second)}, 0);
    EXPECT_EQ(Unit(first).PlayState(), 0);
    EXPECT_EQ(Unit(second).PlayState(), 0);
}

TEST_F(CommandsTest, TheGlobalVolumeIsHeldAtZeroWhileBlackOnlyWhenMuting)
{
    // While black with muting on, a global volume of 70 is held back and areas stay at 0. Shown
    // again, they take the 50 passed along, then follow to 70. Without muting, going black changes
    // nothing, so the 50 is not applied and they stay at 100 until the global volume changes.
    struct Case {
        const char *name;
        bool mute;
        bool visible;
        int wantAfterVisible;
        int wantAfterGlobal;
    };
    const Case cases[] = {
        {"muted while black", true, false, 0, 0},
        {"muting, shown again", true, true, 50, 70},
        {"not muting, black", false, false, 100, 70},
    };
    // With their own volume at 100, the areas report the global volume unchanged, so the table can
    // list it directly.
    controller->UpdateVolume(-1, 100);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The order of the cases matters here: the second one leaves the areas shown, so this
        // reset takes effect for the third instead of being held at 0.
        controller->UpdateGlobalVolume(100);
        controller->settings->muteWhenBlackScreen = c.mute;
        controller->UpdateVisible(c.visible, 50, false);
        EXPECT_EQ(Unit(first).GetVolume(), c.wantAfterVisible);
        controller->UpdateGlobalVolume(70);
        EXPECT_EQ(Unit(first).GetVolume(), c.wantAfterGlobal);
        EXPECT_EQ(Unit(second).GetVolume(), c.wantAfterGlobal);
        Lumo::IHD3DAreaUnitBase &added = Unit(Added());
        // Brings the new area to the same full volume as the others, so that its reading too
        // reflects the canvas's volume alone.
        added.UpdateVolume(100);
        EXPECT_EQ(added.GetVolume(), c.wantAfterGlobal) << "a new area takes the canvas's volume";
    }
}

TEST_F(CommandsTest, BlackScreenLocksTheCanvasAndHidesTheZoomStripOnlyWhenUneditable)
{
    // The canvas's screen goes off when it is uneditable and not visible. It is locked when its
    // screen is off or the global lock is set, and the zoom strip is hidden just while the screen
    // is off. The third case is shown but locked, so the lock must come from the argument alone.
    struct Case {
        const char *name;
        bool uneditable;
        bool visible;
        bool globalLock;
        bool wantScreenOff;
        bool wantLocked;
        bool wantStrip;
    };
    const Case cases[] = {
        {"uneditable, black", true, false, false, true, true, false},
        {"uneditable, shown", true, true, false, false, false, true},
        {"uneditable, shown and locked", true, true, true, false, true, true},
        {"editable, black", false, false, false, false, false, true},
        {"editable, black and locked", false, false, true, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        controller->settings->uneditableWhenBlackScreen = c.uneditable;
        controller->UpdateVisible(c.visible, 100, c.globalLock);
        EXPECT_EQ(controller->visible, c.visible);
        EXPECT_EQ(controller->mainCanvas->IsScreenOff(), c.wantScreenOff);
        EXPECT_EQ(controller->mainCanvas->IsGlobalLocked(), c.wantLocked);
        EXPECT_EQ(Unit(first).GetState()->globalLocked, c.wantLocked);
        // isHidden() tells whether the strip itself was hidden. isVisible() would also be false
        // whenever its parent window is not on screen.
        EXPECT_EQ(!controller->zoomStrip->isHidden(), c.wantStrip);
    }
}

TEST_F(CommandsTest, LocksAndPagesReachTheNamedAreaOnly)
{
    controller->UpdateLock(first, true);
    EXPECT_TRUE(Unit(first).GetLocked());
    EXPECT_FALSE(Unit(second).GetLocked());
    // The id -1 reaches the second area, which the first call left unlocked.
    controller->UpdateLock(-1, true);
    EXPECT_TRUE(Unit(second).GetLocked());

    controller->UpdateGlobalLock(true);
    EXPECT_TRUE(controller->mainCanvas->IsGlobalLocked());
    controller->UpdateGlobalLock(false);
    // The global lock is kept in the area's state, apart from the area's own lock, and releasing
    // it on the canvas reaches the areas as well.
    EXPECT_FALSE(Unit(first).GetState()->globalLocked);
}

// Without a plan loaded, or with its file gone, the main window still chooses
// where the plan shown goes (or asks for its name): the engine writes nothing.
TEST_F(CommandsTest, SavingWithoutAProgramFileAsksTheMainWindowAndWritesNothing)
{
    QSignalSpy events(controller.get(), &HD3DManagement::GeneralCommandSignal);
    const QString missing = folder + "/gone.lmp";
    // The empty path stands for no plan loaded, the other for a plan whose file is gone. Both lead
    // to the same request and to false.
    for (const QString &path : {QString(), missing}) {
        SCOPED_TRACE(path.toStdString());
        events.clear();
        controller->programPath = path;
        // Reset on each pass, since the first one leaves it set and the second expects it to stay
        // clear.
        controller->autoSwitchSuppressed = false;
        EXPECT_FALSE(controller->Save());
        ASSERT_EQ(events.count(), 1);
        EXPECT_EQ(EventAt(events, 0), (QJsonObject{{"type", Lumo::HBaseCmdType::ProgramSaveAs}, {"saveFlag", 1}}));
        EXPECT_EQ(controller->autoSwitchSuppressed.load(), path.isEmpty())
            << "no automatic switch while a name is asked for";
        EXPECT_FALSE(QFile::exists(missing));
    }
}

// The main window keeps the choice of each plan's file (a copied show loads
// the original's): the engine asks it to save, and writes nothing itself.
TEST_F(CommandsTest, SavingTheLoadedProgramAsksTheMainWindowAndWritesNothing)
{
    const QString path = folder + "/plan.lmp";
    // Puts a real file on disk first, whose bytes serve as the reference.
    ASSERT_TRUE(controller->SaveProgram(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    // Makes the plan differ from its file. Without a change, a save that did write could produce
    // the same bytes and go unnoticed.
    controller->RemoveItem(first, 0, true);
    QSignalSpy events(controller.get(), &HD3DManagement::GeneralCommandSignal);

    EXPECT_FALSE(controller->Save()) << "the main window expects false either way";
    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(EventAt(events, 0), (QJsonObject{{"type", Lumo::HBaseCmdType::ProgramSaveAs}, {"saveFlag", 1}}));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
}

TEST_F(CommandsTest, EveryEventTravelsAsTheJsonOfItsClass)
{
    struct Case {
        const char *name;
        std::function<void()> send;
        QJsonObject want;
    };
    // The event types do not follow the method names: SaveAs() sends ProgramSave, while Save() in
    // the tests above sends ProgramSaveAs. A receiver has to go by the type.
    const Case cases[] = {
        {"save as", [&] { EXPECT_TRUE(controller->SaveAs()); },
         {{"type", Lumo::HBaseCmdType::ProgramSave}, {"filePath", ""}}},
        {"save result", [&] { controller->ReportSaveResult("/p/a.lmp", false); },
         {{"type", Lumo::HBaseCmdType::ProgramSaveResult}, {"filePath", "/p/a.lmp"}, {"success", false}}},
        {"switch", [&] { controller->SwitchProgramSlot("{plan}"); },
         {{"type", Lumo::HBaseCmdType::ProgramSwitch}, {"programId", "{plan}"}}},
        {"frame rate", [&] { controller->RenderFPSSlot(10001, 25); },
         {{"type", Lumo::HBaseCmdType::RenderFPS}, {"id", 10001}, {"fps", 25}}},
    };
    QSignalSpy events(controller.get(), &HD3DManagement::GeneralCommandSignal);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        c.send();
        ASSERT_EQ(events.count(), 1);
        // Whole objects are compared, so an extra key fails the case just as a missing or wrong
        // one does.
        EXPECT_EQ(EventAt(events, 0), c.want);
    }
}

TEST_F(CommandsTest, AResourceIsInUseInTheLoadedProgramOrInAListedProgramFile)
{
    // Writes a program file with a single area that uses the given resource, and returns the
    // file's path.
    auto programWith = [&](const QString &name, const QString &resource) {
        Lumo::HArea area;
        area.lmprFile = resource;
        Lumo::HD3DProgram stored;
        stored.SetAreas({area});
        const QString path = folder + "/" + name + ".lmp";
        EXPECT_TRUE(stored.Save(path));
        return path;
    };
    const QString loaded = programWith("loaded", folder + "/shown.lmpr");
    const QString listed = programWith("listed", folder + "/planned.lmpr");
    controller->LoadProgram(loaded, "", "");

    struct Case {
        const char *name;
        QStringList files;
        QString resource;
        bool want;
    };
    // The first case passes no files, so the match comes from the loaded program. The second puts
    // a missing file in front, which must not end the search. In the last one the resource is used
    // by a program that is neither loaded nor passed in.
    const Case cases[] = {
        {"in the loaded program", {}, folder + "/shown.lmpr", true},
        {"in a listed file not loaded", {folder + "/missing.lmp", listed}, folder + "/planned.lmpr", true},
        {"listed nowhere", {listed}, folder + "/other.lmpr", false},
        {"not among the files listed", {loaded}, folder + "/planned.lmpr", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(controller->CheckResourceInuse(c.files, c.resource), c.want);
    }
}

TEST_F(CommandsTest, TheSecondPassReachesOnlyUnitsWhoseThreadsRunAfterTheFirstPassEnded)
{
    // Notes its id with 1 for the first pass and 2 for the second, and lets the test decide
    // whether its texture thread counts as running.
    struct TimedUnit : RecordingUnit {
        TimedUnit(int id, bool running, std::vector<std::pair<int, int>> &log)
            : RecordingUnit(id), running(running), log(log)
        {
        }
        bool UpdateSubTextureThreadState() override { return running; }
        void TimerSecondChanging() override { log.emplace_back(GetId(), 1); }
        void TimerSecondChanged() override { log.emplace_back(GetId(), 2); }
        bool running;
        std::vector<std::pair<int, int>> &log;
    };
    std::vector<std::pair<int, int>> log;
    // The fixture's areas stay in the list: the canvas stops their threads when it goes.
    Lumo::HD3DWindows::UnitList units = controller->mainCanvas->GetUnitItems();
    // The idle unit 2 stands between two running ones, so the passes have to step over it and
    // carry on.
    for (const auto &[id, running] : {std::make_pair(1, true), std::make_pair(2, false), std::make_pair(3, true)})
        units.push_back(new TimedUnit(id, running, log));
    controller->mainCanvas->SetUnitItems(units);

    controller->TimerOutSecondSlot();
    // Both running units finish the first pass before either gets the second. Calling the two
    // methods unit by unit would give 1, 1 then 1, 2 before unit 3 appears at all.
    EXPECT_EQ(log, (std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {1, 2}, {3, 2}}));
}

TEST_F(ControllerTest, WithoutACanvasTheSlotsDoNothing)
{
    // With this as the sole declared output the controller gets no canvas, which the assertion
    // below makes sure of.
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY9", QRect(0, 0, 640, 360), false}});
    auto controller = NewController();
    ASSERT_EQ(controller->mainCanvas, nullptr);
    QSignalSpy events(controller.get(), &HD3DManagement::GeneralCommandSignal);
    controller->Play(-1, 1);
    controller->ControlAreaSlot({"1"}, 1);
    controller->UpdateGlobalVolume(10);
    controller->UpdateVisible(false, 10, true);
    controller->TimerOutSecondSlot();
    // No request goes out here, unlike a save without a file, where a canvas exists and the main
    // window is asked.
    EXPECT_FALSE(controller->Save());
    EXPECT_FALSE(controller->SaveAs());
    EXPECT_EQ(events.count(), 0);
    EXPECT_FALSE(controller->visible) << "the outputs' state is kept for a later canvas";
    EXPECT_EQ(controller->GetCanvasSize(), QSize(0, 0));
}

TEST_F(ControllerTest, TheCanvasSizeAndPixelRatioComeFromTheCanvasAndItsScrollArea)
{
    // A controller that was not set up has no canvas to ask and falls back to an empty size and a
    // ratio of 1.
    TestController bare(appFolder);
    EXPECT_EQ(bare.GetCanvasSize(), QSize(0, 0));
    EXPECT_FLOAT_EQ(bare.GetDevicePixelRatio(), 1.0f);

    auto controller = NewController();
    EXPECT_EQ(controller->GetCanvasSize(), QSize(640, 360));
    EXPECT_FLOAT_EQ(controller->GetDevicePixelRatio(), float(scrollArea.devicePixelRatioF()));
    controller->SetProjectFile(folder + "/p.lmpp");
    EXPECT_EQ(controller->GetProjectFile(), folder + "/p.lmpp");
}

TEST_F(ControllerDeputyTest, TheOutputsGoBlackWithTheVisibleFlag)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    const auto first = StartedOutput<Lumo::HD3DH264Windows>(10000);
    const auto second = StartedOutput<Lumo::HD3DH264Windows>(10001);
    // The outputs are put straight into the controller's list, so the test does not depend on how
    // it would start them itself.
    controller->deputies = {first.first, second.first};

    controller->UpdateVisible(false, 100, false);
    // The outputs follow the visible flag directly, while the canvas goes dark only if the setting
    // makes it uneditable. One call can therefore leave them in different states.
    EXPECT_TRUE(first.first->IsScreenOff());
    EXPECT_TRUE(second.first->IsScreenOff());
    EXPECT_FALSE(controller->mainCanvas->IsScreenOff()) << "the canvas stays editable by default";
    controller->UpdateVisible(true, 100, false);
    EXPECT_FALSE(first.first->IsScreenOff());
    EXPECT_FALSE(second.first->IsScreenOff());
}
