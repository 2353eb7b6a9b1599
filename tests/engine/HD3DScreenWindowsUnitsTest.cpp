/*
 * Exercises the canvas's bookkeeping of its screen, sub-screen and area units: creating, listing,
 * selecting, removing and updating them. Logged units write what happens to them into a shared
 * UnitLog, so a test can still ask about a unit that has been deleted. Removed units leave their
 * list at once but are deleted only after a grace wait, which GateGrace replaces with a gate that
 * a test can hold shut. Selection changes are observed through the changeCurrentSelected signal
 * and the currentUnit field.
 */
#include "ScreenCanvasFixtures.h"

#include "GateGrace.h"

#include <QSignalSpy>

using namespace ScreenCanvasFixtures;
using DirectX::XMFLOAT4X4;
using Lumo::HD3DScreenWindows;
using Lumo::IHD3DAreaUnit;

// Lets the signal's pointer argument travel in a QVariant, from which the removal test reads it
// back with value<IHD3DAreaUnit *>().
Q_DECLARE_METATYPE(Lumo::IHD3DAreaUnit *)

namespace {

// A canvas with screens 1 and 2, sub-screens 3 and 4 and areas 5 and 6, all logged.
struct Filled {
    explicit Filled(const QString &folder)
        : canvas(folder)
    {
        canvas.AddScreenUnits({new LoggedScreen(1, log), new LoggedScreen(2, log)});
        canvas.AddSubScreenUnits({new LoggedSubScreen(3, log), new LoggedSubScreen(4, log)});
        canvas.AddAreaUnits({new LoggedArea(5, log), new LoggedArea(6, log)});
    }

    // Declared ahead of the canvas, so the canvas is destroyed first and its units can still be
    // logged while they go.
    std::shared_ptr<UnitLog> log = std::make_shared<UnitLog>();
    TestScreenCanvas canvas;
};

// Puts a gate in place of the real grace wait. Call it before the removal under test; the caller
// keeps a share of the gate to open it or to ask which waits were requested.
std::shared_ptr<GateGrace> HoldDeletions(TestScreenCanvas &canvas)
{
    auto gate = std::make_shared<GateGrace>();
    canvas.removedUnits.SetGraceWait(gate);
    return gate;
}

} // namespace

TEST_F(ScreenCanvasTest, UnitsAreCreatedDressedForTheirKindAndListedByAdd)
{
    TestScreenCanvas canvas(folder);
    ASSERT_EQ(canvas.Init(), S_OK);
    XMFLOAT4X4 corners = Quad(10, 10, 50, 40);

    Lumo::HSimulativeScreenUnit *made = canvas.CreateScreenUnit(7, &corners);
    ASSERT_NE(made, nullptr);
    // Create only builds the unit. It is not listed, so the caller owns it and has to delete it,
    // unlike the units made by the Add calls further down.
    EXPECT_TRUE(canvas.GetScreenUnits().empty());
    EXPECT_TRUE(made->EnabledDrawLine());
    EXPECT_TRUE(made->EnabledBackgrounp());
    // Each matrix row holds one corner, so row 2, column 0 is the x of the third corner: the 50
    // passed to Quad as the right edge.
    EXPECT_EQ(made->GetVertex().m[2][0], 50.0f);
    delete made;

    Lumo::HSimulativeAreaUnit *area = canvas.AddAreaUnit(8, &corners);
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->EnabledBackgrounp());
    EXPECT_EQ(area->titleAnchor, Lumo::HSimulativeAreaUnit::kCentredTitle);
    EXPECT_EQ(canvas.FindAreaUnit(8), area);
    ASSERT_NE(canvas.AddSubScreenUnit(9, &corners), nullptr);
    EXPECT_EQ(canvas.GetSubScreenUnits().size(), 1u);
    // Ids are looked up within one kind of unit: 8 belongs to an area, so the search among screens
    // finds nothing.
    EXPECT_EQ(canvas.FindScreenUnit(8), nullptr);
}

TEST_F(ScreenCanvasTest, AUnitThatCannotBeInitialisedIsNeitherReturnedNorListed)
{
    TestScreenCanvas canvas(folder);
    XMFLOAT4X4 corners = Quad(10, 10, 50, 40);
    // Without a device no unit can be initialised.
    EXPECT_EQ(canvas.AddScreenUnit(1, &corners), nullptr);
    EXPECT_EQ(canvas.AddSubScreenUnit(2, &corners), nullptr);
    EXPECT_EQ(canvas.AddAreaUnit(3, &corners), nullptr);
    // A null entry in a ready-made list is skipped and not stored.
    canvas.AddAreaUnits({nullptr});
    EXPECT_TRUE(canvas.GetScreenUnits().empty());
    EXPECT_TRUE(canvas.GetSubScreenUnits().empty());
    EXPECT_TRUE(canvas.GetAreaUnits().empty());
}

TEST_F(ScreenCanvasTest, RemovingTheCurrentUnitLeavesNoneAndSaysSoOnce)
{
    qRegisterMetaType<IHD3DAreaUnit *>();
    struct Case { const char *name; int select; void (HD3DScreenWindows::*remove)(int); int id; bool cleared; };
    // The last two rows remove units other than the current one, so the selection must survive
    // without a signal. An id of -1 removes all units of the kind that the method handles.
    const Case cases[] = {
        {"screen by id", 2, &HD3DScreenWindows::RemoveScreenUnits, 2, true},
        {"every screen", 2, &HD3DScreenWindows::RemoveScreenUnits, -1, true},
        {"area by id", 5, &HD3DScreenWindows::RemoveAreaUnits, 5, true},
        {"every area", 5, &HD3DScreenWindows::RemoveAreaUnits, -1, true},
        {"another screen", 5, &HD3DScreenWindows::RemoveScreenUnits, 1, false},
        {"every sub-screen", 1, &HD3DScreenWindows::RemoveSubScreenUnits, -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Filled filled(folder);
        TestScreenCanvas &canvas = filled.canvas;
        ASSERT_NE(canvas.SelectUnit(c.select, true, true), nullptr);
        // The spy starts after SelectUnit, so the signal of the selection itself is not counted.
        QSignalSpy changed(&canvas, &HD3DScreenWindows::changeCurrentSelected);

        (canvas.*c.remove)(c.id);

        EXPECT_EQ(changed.count(), c.cleared ? 1 : 0);
        if (c.cleared) {
            EXPECT_EQ(changed.at(0).at(0).value<IHD3DAreaUnit *>(), nullptr);
        }
        EXPECT_EQ(canvas.currentUnit == nullptr, c.cleared);
    }
}

TEST_F(ScreenCanvasTest, RemovalDeletesAfterTheGraceAndAnUnknownIdStartsNoDeletion)
{
    Filled filled(folder);
    TestScreenCanvas &canvas = filled.canvas;
    std::shared_ptr<GateGrace> gate = HoldDeletions(canvas);

    // No area has id 77, so both stay. The wait count checked below shows that this call did not
    // start an empty batch either.
    canvas.RemoveAreaUnits(77);
    EXPECT_EQ(canvas.GetAreaUnits().size(), 2u);
    canvas.RemoveSubScreenUnits(-1);
    EXPECT_TRUE(canvas.GetSubScreenUnits().empty());
    // Deletion runs on another thread; this returns once a batch has reached the gate, so the
    // checks that follow do not race with it.
    ASSERT_TRUE(gate->WaitUntilWaiting(1));
    EXPECT_EQ(gate->Asked(), std::vector<std::chrono::milliseconds>({std::chrono::milliseconds(500)}));
    EXPECT_FALSE(filled.log->destroyed);

    // Opening the gate frees the first batch. The second removal still asks for its own wait,
    // giving two waits for three removal calls, because the unknown id asked for none.
    gate->Open();
    canvas.RemoveScreenUnits(1);
    ASSERT_TRUE(gate->WaitUntilWaiting(2));
    EXPECT_EQ(gate->Asked().size(), 2u) << "only the batches with units wait";
    EXPECT_EQ(canvas.GetScreenUnits().size(), 1u);
    EXPECT_EQ(canvas.GetScreenUnits().front()->GetId(), 2);
}

TEST_F(ScreenCanvasTest, ACanvasDestroyedDuringTheGraceDeletesItsRemovedUnitsBeforeItReturns)
{
    // Held outside the canvas so that it can be read after the canvas is gone.
    auto log = std::make_shared<UnitLog>();
    auto canvas = std::make_unique<TestScreenCanvas>(folder);
    std::shared_ptr<GateGrace> gate = HoldDeletions(*canvas);
    canvas->AddAreaUnits({new LoggedArea(5, log)});
    canvas->RemoveAreaUnits(5);
    ASSERT_TRUE(gate->WaitUntilWaiting(1));
    EXPECT_FALSE(log->destroyed);

    // The gate is never opened, so the destructor itself has to end the wait and delete the unit.
    // GaveUp staying false shows that the wait was cut short and did not run out.
    canvas.reset();

    EXPECT_TRUE(log->destroyed);
    EXPECT_FALSE(gate->GaveUp());
}

TEST_F(ScreenCanvasTest, SelectingASubScreenMarksItButKeepsTheCurrentUnit)
{
    qRegisterMetaType<IHD3DAreaUnit *>();
    Filled filled(folder);
    TestScreenCanvas &canvas = filled.canvas;
    IHD3DAreaUnit *screen = canvas.SelectUnit(1, true, true);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(canvas.currentUnit, screen);
    QSignalSpy changed(&canvas, &HD3DScreenWindows::changeCurrentSelected);

    // False as the second argument keeps the earlier selection, which is why screen 1 is still
    // listed beside sub-screen 4. A sub-screen is marked as selected, yet currentUnit stays on the
    // screen and no signal is sent.
    IHD3DAreaUnit *sub = canvas.SelectUnit(4, false, true);
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->GetSelected());
    EXPECT_TRUE(sub->CurrentSelected());
    EXPECT_EQ(canvas.currentUnit, screen);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(canvas.GetSelectedIds(), std::vector<int>({1, 4}));

    EXPECT_EQ(canvas.SelectUnit(6, false, true), canvas.FindAreaUnit(6));
    EXPECT_EQ(canvas.GetSelectedIds(), std::vector<int>({1, 4, 6}));
    EXPECT_EQ(changed.count(), 1);

    // True as the second argument drops the other selections and false as the third deselects unit
    // 6 itself, so nothing stays selected, the result is null and a second signal follows.
    EXPECT_EQ(canvas.SelectUnit(6, true, false), nullptr);
    EXPECT_TRUE(canvas.GetSelectedIds().empty());
    EXPECT_EQ(canvas.currentUnit, nullptr);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(canvas.SelectUnit(99, false, true), nullptr);
}

TEST_F(ScreenCanvasTest, UpdateAreaStateReachesEveryUnitForMinusOneAndTheFirstOfAnIdElse)
{
    // Filled has two units of each of three kinds, so -1 gives 2 + 2 + 2 = 6 updates; id 4 matches
    // one sub-screen and 42 matches nothing.
    struct Case { int id; int reached; };
    for (const Case &c : {Case{-1, 6}, Case{4, 1}, Case{42, 0}}) {
        SCOPED_TRACE(c.id);
        Filled filled(folder);
        Lumo::IHAreaStateModel state;
        filled.canvas.UpdateAreaState(c.id, &state, &state);
        EXPECT_EQ(filled.log->stateUpdates, c.reached);
    }
}
