/*
 * Drives the canvas controller with hand-built mouse, key and drop events and with the zoom
 * strip's signals, then checks areas, scroll bars, cursors and emitted signals. Each fixture test
 * calls Start() first, which builds the controller and shows the scroll area, and then places
 * areas with Add() and compares their corners in canvas coordinates. Mouse positions are widget
 * pixels, so a test either sets the zoom to 1 or converts by the zoom it runs at. Signal spies are
 * attached after the setup steps whose signals should not be counted, or are cleared before the
 * step under test.
 */
#include "ControllerFixtures.h"
#include "HScalButtonWin.h"

#include <HMousePressEvt.h>
#include <HPlanInfoChanged.h>
#include <HResourceEdit.h>

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using ControllerFixtures::ControllerTest;
using ControllerFixtures::TestController;
using Lumo::HD3DManagement;
using Lumo::IHD3DAreaUnitBase;
using MainCanvasFixtures::Corners;
using MainCanvasFixtures::Quad;
using MainCanvasFixtures::Rectangle;
using MainCanvasFixtures::UnitIds;

namespace {

std::shared_ptr<QMouseEvent> Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    // Qt reports the buttons still down after the event, so a release carries none, while a press
    // and a move carry the button as held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    return std::make_shared<QMouseEvent>(type, at, button, held, Qt::NoModifier);
}

std::shared_ptr<QKeyEvent> Key(int key)
{
    return std::make_shared<QKeyEvent>(QEvent::KeyPress, key, Qt::NoModifier);
}

// Holds Ctrl, as the application's keyboard state says, while it lives.
class CtrlHeld
{
public:
    explicit CtrlHeld(QWidget *widget) : widget(widget)
    {
        // Mouse() builds its events with NoModifier, so Ctrl can be seen only in the application's
        // keyboard state, which this simulated key press updates.
        QTest::keyPress(widget, Qt::Key_Control, Qt::ControlModifier);
    }
    // Without the release the application would go on reporting Ctrl as held in whatever runs
    // next.
    ~CtrlHeld() { QTest::keyRelease(widget, Qt::Key_Control, Qt::NoModifier); }

private:
    // Not owned; the widget has to outlive this object, because the destructor sends it the key
    // release.
    QWidget *widget;
};

// Fixture for the input tests. It leaves building the controller to Start(), so a test can arrange
// the environment first, as the empty canvas test does with its primary output.
class ControllerInputTest : public ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        InstallFixturePlugin();
    }
    void TearDown() override
    {
        // The controller is destroyed before the base fixture is taken down, so it does not
        // outlive what the base provides to it.
        controller.reset();
        ControllerTest::TearDown();
    }
    void Start()
    {
        // Move assignment would destroy an earlier controller only after the new one is built, so
        // a test that calls Start() repeatedly resets the pointer first.
        controller = NewController();
        ASSERT_NE(controller->mainCanvas, nullptr);
        // Shown, the scroll area gives its bars the canvas widget's range.
        scrollArea.show();
    }
    // Adds an area with its top left corner at canvas (x, y) and returns its id. At the default
    // size, Add(100, 100) covers (100, 100) to (140, 130), which is the rectangle most click
    // positions below are chosen from.
    int Add(float x, float y, QSize size = QSize(40, 30))
    {
        // The size is part of the resource name, so areas of equal size use the same file name and
        // a test can name the file itself, such as area40x30.
        const QString file = WriteFixtureResource(QString("area%1x%2").arg(size.width()).arg(size.height()), size,
                                                  Qt::red);
        return controller->AddItem(file, POINTF{x, y}, true);
    }
    IHD3DAreaUnitBase *Area(int id) { return controller->mainCanvas->GetUnitItem(id); }
    // A press and a release at a widget position.
    void Click(QPointF at)
    {
        // Calls the controller's handlers directly, bypassing the canvas widget's signals. The
        // hand tool test needs those signals and so does not use this helper.
        controller->MousePress(Mouse(QEvent::MouseButtonPress, at));
        controller->MouseRelease(Mouse(QEvent::MouseButtonRelease, at));
    }
    // Simulated areas of the project at these corners (the canvas adds its margin).
    void SimulatedAreas(const std::vector<DirectX::XMFLOAT4X4> &corners)
    {
        // Each call replaces the earlier simulated areas, so cases in a loop do not add up.
        controller->project.areas.clear();
        for (const DirectX::XMFLOAT4X4 &quad : corners) {
            Lumo::HSimulativeArea region;
            region.vertex.matrix = quad;
            controller->project.areas.append(region);
        }
        // Changing the project's list is not enough; this call brings it to the canvas. The margin
        // is 300 on both axes, so a quad starting at (100, 60) lies at (400, 360) on the canvas.
        controller->ResetSimulativeArea();
    }

    // Null until Start() has run.
    std::unique_ptr<TestController> controller;
};

} // namespace

TEST_F(ControllerInputTest, ABlackedOutUneditableCanvasIgnoresClicksKeysAndDrops)
{
    Start();
    // At zoom 1 widget pixels equal canvas units, so the click at (110, 110) lands inside the
    // area.
    controller->SetZoomValue(1.0f);
    const int id = Add(100, 100);
    // The area must start unselected, or the check after the blocked click could not tell whether
    // the click had selected it.
    controller->SelectItem(0, true);
    controller->settings->uneditableWhenBlackScreen = true;
    controller->visible = false;
    QSignalSpy events(controller.get(), &HD3DManagement::GeneralCommandSignal);
    QSignalSpy toggles(controller.get(), &HD3DManagement::BackSpaceSignal);

    Click(QPointF(110, 110));
    EXPECT_FALSE(Area(id)->GetSelected());
    // Space needs a selected area to act on; with none selected, a count of zero would not show
    // that the key was blocked.
    controller->mainCanvas->SelectArea(id, true, true);
    controller->KeyPress(Key(Qt::Key_Space));
    EXPECT_EQ(toggles.count(), 0);
    // The drop event keeps only a pointer to this data, so it must stay alive until DropFile
    // returns.
    QMimeData data;
    // This is the resource Add() has just written, so the file itself gives no reason to refuse
    // the drop.
    data.setUrls({QUrl::fromLocalFile(root + "/area40x30.lmpr")});
    controller->DropFile(
        std::make_shared<QDropEvent>(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier));
    EXPECT_EQ(UnitIds(*controller->mainCanvas), std::vector<int>{id});
    EXPECT_EQ(events.count(), 0) << "not even the press event";

    // The same input works with the setting off.
    controller->settings->uneditableWhenBlackScreen = false;
    // Clears the selection made directly on the canvas above, so that only the click can account
    // for the area being selected. The canvas is still not visible; the setting alone has changed.
    controller->SelectItem(0, true);
    Click(QPointF(110, 110));
    EXPECT_TRUE(Area(id)->GetSelected());
    // Press and release together give one event, since a click that moves nothing reports no plan
    // change.
    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(events.at(0).at(0).toString(), Lumo::HMousePressEvt().Serialize());
    controller->KeyPress(Key(Qt::Key_Space));
    EXPECT_EQ(toggles.count(), 1);
}

TEST_F(ControllerInputTest, PositionsAreWidgetPixelsOverTheZoomAndAResizeChangesTheProgram)
{
    Start();
    controller->SetZoomValue(2.0f);
    const int id = Add(100, 100);
    controller->SelectItem(id, true);
    controller->modified = false;
    QSignalSpy events(controller.get(), &HD3DManagement::GeneralCommandSignal);

    // Widget (220, 220) is canvas (110, 110), inside the area. The drag of (40, 20) pixels becomes
    // (20, 10) canvas units, taking the left top corner from (100, 100) to (120, 110).
    controller->MousePress(Mouse(QEvent::MouseButtonPress, QPointF(220, 220)));
    controller->MouseMove(Mouse(QEvent::MouseMove, QPointF(260, 240)));
    controller->MouseRelease(Mouse(QEvent::MouseButtonRelease, QPointF(260, 240)));
    EXPECT_EQ(Corners(*Area(id)), Rectangle(120, 110, 160, 140)) << "moved by (40, 20) / 2";
    // The move has already marked the program changed, so the flag is cleared to let the resize
    // prove itself.
    controller->modified = false;

    // The right edge is at canvas x 160, widget x 320.
    controller->MousePress(Mouse(QEvent::MouseButtonPress, QPointF(320, 250)));
    controller->MouseMove(Mouse(QEvent::MouseMove, QPointF(340, 250)));
    EXPECT_EQ(Corners(*Area(id)), Rectangle(120, 110, 170, 140)) << "resized by 20 / 2";
    // Drops the events of the press and move, so the count below belongs to the release alone.
    events.clear();
    controller->MouseRelease(Mouse(QEvent::MouseButtonRelease, QPointF(340, 250)));
    EXPECT_TRUE(controller->modified);
    ASSERT_EQ(events.count(), 2);
    // The plan change is the last of the release's two events; the order is part of what is
    // checked.
    EXPECT_EQ(events.at(1).at(0).toString(), Lumo::HPlanInfoChanged().Serialize());
}

// Whether a gesture changed the program is told by what a save would write
// when it ends, not by whether a step snapped.
TEST_F(ControllerInputTest, AGestureThatChangedWhatASaveWritesChangesTheProgram)
{
    struct Case
    {
        const char *name;
        float angle;
        std::vector<QPointF> path; // press, moves, release
        bool changed;
    };
    // The area lies at (100, 100) - (140, 130), far from every edge it could snap to.
    const Case cases[] = {
        {"an upright area dragged freely", 0.0f, {{110, 110}, {117, 113}, {123, 119}}, true},
        {"a turned area dragged", 30.0f, {{120, 115}, {127, 118}, {133, 124}}, true},
        {"an area dragged back to its start", 0.0f, {{110, 110}, {117, 113}, {110, 110}}, false},
        {"a click on the area", 0.0f, {{110, 110}, {110, 110}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        controller->SetZoomValue(1.0f);
        const int id = Add(100, 100);
        if (c.angle != 0.0f)
            Area(id)->RotationArea(c.angle, true, 4);
        controller->SelectItem(id, true);
        controller->modified = false;
        // Taken after any rotation, so the comparison sees only what the gesture does.
        const auto before = Corners(*Area(id));
        QSignalSpy events(controller.get(), &HD3DManagement::GeneralCommandSignal);

        controller->MousePress(Mouse(QEvent::MouseButtonPress, c.path.front()));
        // Sends a move for each point between the first and the last; the one to the last point
        // follows below. The path (110, 110), (117, 113), (110, 110) gives two moves, while the
        // two-point click gives none, only a press and a release.
        for (size_t step = 1; step + 1 < c.path.size(); ++step)
            controller->MouseMove(Mouse(QEvent::MouseMove, c.path[step]));
        if (c.path.size() > 2)
            controller->MouseMove(Mouse(QEvent::MouseMove, c.path.back()));
        controller->MouseRelease(Mouse(QEvent::MouseButtonRelease, c.path.back()));

        EXPECT_EQ(Corners(*Area(id)) != before, c.changed) << "the drag moved the area as asked";
        EXPECT_EQ(controller->modified.load(), c.changed);
        int planChanged = 0;
        // Other events can arrive during a gesture, so only plan changes are counted. Exactly one
        // is expected for a changing drag, however many moves it had.
        for (const QList<QVariant> &event : events)
            planChanged += event.at(0).toString() == Lumo::HPlanInfoChanged().Serialize() ? 1 : 0;
        EXPECT_EQ(planChanged, c.changed ? 1 : 0);
        // Each case gets a new controller, so no area, selection or flag carries over. It is
        // released here, before the next Start() builds another.
        controller.reset();
    }
}

TEST_F(ControllerInputTest, ACtrlDragOfTheSelectedAreaBeyondFiftyPixelsAddsALinkedCopy)
{
    Start();
    controller->SetZoomValue(1.0f);
    const int id = Add(100, 100);
    struct Case
    {
        QPointF release;
        bool copied;
    };
    // From the press at (110, 110) the first drag is (60, 80), 100 pixels long, and the second is
    // (30, 0), which stays under the limit.
    const Case cases[] = {{QPointF(170, 190), true}, {QPointF(140, 110), false}};
    for (const Case &c : cases) {
        // Selects the original again for each case, since the gesture under test starts on an area
        // that is already selected.
        controller->SelectItem(id, true);
        const std::vector<int> before = UnitIds(*controller->mainCanvas);
        {
            // The inner block ends the Ctrl press before the areas are counted and the next case
            // begins.
            CtrlHeld ctrl(canvasWidget);
            controller->MousePress(Mouse(QEvent::MouseButtonPress, QPointF(110, 110)));
            controller->MouseMove(Mouse(QEvent::MouseMove, c.release));
            controller->MouseRelease(Mouse(QEvent::MouseButtonRelease, c.release));
        }
        const std::vector<int> after = UnitIds(*controller->mainCanvas);
        ASSERT_EQ(after.size(), before.size() + (c.copied ? 1 : 0)) << c.release.x();
        if (c.copied) {
            // The new area is last in the id list. Its corner is the original's (100, 100) plus
            // the drag, and its relate id points back to the original.
            EXPECT_EQ(Corners(*Area(after.back())), Rectangle(160, 180, 200, 210)) << "moved by the drag (60, 80)";
            EXPECT_EQ(Area(after.back())->GetRelateId(), id);
        }
    }
}

TEST_F(ControllerInputTest, KeysGoToTheSelectedAreasUnlessTheCanvasIsLocked)
{
    Start();
    const int id = Add(100, 100);
    controller->SelectItem(id, true);
    QSignalSpy toggles(controller.get(), &HD3DManagement::BackSpaceSignal);
    QSignalSpy previous(controller.get(), &HD3DManagement::LeftSignal);
    QSignalSpy next(controller.get(), &HD3DManagement::RightSignal);
    QSignalSpy refused(controller.get(), &HD3DManagement::ProhibitSignal);
    struct Case
    {
        // A null spy marks a key that must raise none of the three signals.
        int key;
        QSignalSpy *spy;
    };
    const Case cases[] = {{Qt::Key_Space, &toggles},   {Qt::Key_Left, &previous}, {Qt::Key_Up, &previous},
                          {Qt::Key_PageUp, &previous}, {Qt::Key_Right, &next},    {Qt::Key_Down, &next},
                          {Qt::Key_PageDown, &next},   {Qt::Key_A, nullptr}};
    for (const Case &c : cases) {
        // The spies keep counting across cases, so each key is judged by the difference from these
        // counts.
        const int counts[] = {toggles.count(), previous.count(), next.count()};
        controller->KeyPress(Key(c.key));
        // Summing all three differences also catches a key that raises more than one signal.
        const int total = toggles.count() + previous.count() + next.count() - counts[0] - counts[1] - counts[2];
        EXPECT_EQ(total, c.spy ? 1 : 0) << c.key;
        if (c.spy) {
            EXPECT_EQ(c.spy->last().at(0).toInt(), id) << c.key;
        }
    }

    controller->mainCanvas->UpdateGlobalLock(true);
    controller->KeyPress(Key(Qt::Key_Space));
    ASSERT_EQ(refused.count(), 1);
    // The refusal carries 0, not the id of the selected area. The toggle count checked next is
    // still the single one from Space in the loop.
    EXPECT_EQ(refused.at(0).at(0).toInt(), 0);
    EXPECT_EQ(toggles.count(), 1);
}

TEST_F(ControllerInputTest, ALockedCanvasRefusesOnlyTheKeysOfItsKeyTable)
{
    Start();
    controller->SelectItem(Add(100, 100), true);
    controller->mainCanvas->UpdateGlobalLock(true);
    QSignalSpy refused(controller.get(), &HD3DManagement::ProhibitSignal);
    // Control, S and A raise no refusal even though the canvas is locked and an area is selected.
    const struct {
        int key;
        bool refused;
    } cases[] = {{Qt::Key_Space, true},   {Qt::Key_Left, true}, {Qt::Key_PageDown, true},
                 {Qt::Key_Control, false}, {Qt::Key_S, false},  {Qt::Key_A, false}};
    for (const auto &c : cases) {
        // Cleared for each key, so the first entry read below belongs to this key.
        refused.clear();
        controller->KeyPress(Key(c.key));
        ASSERT_EQ(refused.count(), c.refused ? 1 : 0) << c.key;
        if (c.refused) {
            EXPECT_EQ(refused.at(0).at(0).toInt(), 0) << c.key;
        }
    }
}

TEST_F(ControllerInputTest, AZoomRequestStepsOnceInEitherDirectionAndStopsAtTheEnds)
{
    Start();
    QSignalSpy zooms(controller.get(), &HD3DManagement::UpdatedScaleStatusSignal);
    controller->ScalValueChangeSlot(0);
    EXPECT_EQ(controller->GetZoomIndex(), 2);
    // Only the sign of the value counts: 5 moves the index from 2 to 3, and -3 moves it back by
    // one.
    controller->ScalValueChangeSlot(5);
    EXPECT_EQ(controller->GetZoomIndex(), 3);
    controller->ScalValueChangeSlot(-3);
    EXPECT_EQ(controller->GetZoomIndex(), 2);

    controller->SetZoomValue(0.0625f);
    // Read after SetZoomValue, so an announcement from that call is not mistaken for one from the
    // step.
    const int before = zooms.count();
    controller->ScalValueChangeSlot(-1);
    EXPECT_EQ(controller->GetZoomIndex(), 0);
    EXPECT_EQ(zooms.count(), before + 1) << "announced all the same";

    // The zoom strip's buttons reach the same slots.
    controller->zoomStrip->ScalValueChangeSignal(1);
    EXPECT_EQ(controller->GetZoomIndex(), 1);
    // A reset goes straight to its index, here from 1 to 3, rather than by one step.
    controller->zoomStrip->ResetScalValueChangeSignal();
    EXPECT_EQ(controller->GetZoomIndex(), 3);
}

TEST_F(ControllerInputTest, ShowingAllOfAnEmptyCanvasIsTheWidestViewFromTheOrigin)
{
    // Declared before Start(), so the controller is built with this output already in place.
    DeclarePrimaryOutput(QSize(1920, 1080));
    Start();
    controller->SetZoomValue(1.0f);
    // The view is moved away from the origin first; otherwise finding both bars at 0 afterwards
    // would prove nothing.
    scrollArea.horizontalScrollBar()->setValue(700);
    scrollArea.verticalScrollBar()->setValue(500);
    // A scroll bar clamps to its range, so this confirms that the range was large enough for the
    // value to be taken.
    ASSERT_EQ(scrollArea.horizontalScrollBar()->value(), 700);

    controller->ShowFullSlot();
    EXPECT_EQ(controller->GetZoomIndex(), 0);
    ASSERT_GT(scrollArea.horizontalScrollBar()->maximum(), 0) << "the bars could scroll";
    ASSERT_GT(scrollArea.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(scrollArea.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(scrollArea.verticalScrollBar()->value(), 0);
}

TEST_F(ControllerInputTest, ShowingAllZoomsToTheStepThatFitsAndScrollsToTheContent)
{
    Start();
    // The expected scales rest on this size. It is 16:9 like the content, so width and height give
    // the same fit: 640 / 533 is about 1.2, 640 / 1280 is 0.5 and 640 / 2560 is 0.25.
    ASSERT_EQ(scrollArea.viewport()->size(), QSize(640, 360));
    struct Case
    {
        // The start decides the direction of the search, and with it which neighbouring step is
        // chosen when the fit lies between two steps.
        float startScale;
        float fitWidth; // content width; the content is 16:9 at this width
        float endScale;
    };
    const Case cases[] = {
        {2.0f, 533.0f, 1.0f},       // fit 1.2: out to the step not above it
        {0.25f, 1280.0f, 0.4375f},  // fit 0.5: in, one step below the first not below it
        {0.25f, 2560.0f, 0.25f},    // fit exactly the current step
    };
    for (const Case &c : cases) {
        SimulatedAreas({Quad(100, 60, 100 + c.fitWidth, 60 + c.fitWidth * 9.0f / 16.0f)});
        controller->SetZoomValue(c.startScale);
        controller->ShowFullSlot();
        EXPECT_FLOAT_EQ(controller->GetZoomValue(), c.endScale) << c.fitWidth;
        EXPECT_EQ(scrollArea.horizontalScrollBar()->value(), int(400 * c.endScale)) << "the margin puts it at 400";
        // The top is 60 plus the margin of 300. The cast drops the fraction: at 0.4375 the product
        // 157.5 gives 157, while the horizontal 400 gives exactly 175.
        EXPECT_EQ(scrollArea.verticalScrollBar()->value(), int(360 * c.endScale));
    }

    // A single point has no extent to fit: the zoom stays, the view goes to it.
    SimulatedAreas({Quad(50, 50, 50, 50)});
    controller->SetZoomValue(1.0f);
    controller->ShowFullSlot();
    EXPECT_FLOAT_EQ(controller->GetZoomValue(), 1.0f);
    // The point at 50 plus the margin of 300, at zoom 1.
    EXPECT_EQ(scrollArea.horizontalScrollBar()->value(), 350);
}

// Needs no fixture, as the calculation takes the area and the displays as arguments and the
// controller is built without a parent.
TEST(ControllerBoundingRect, TheDisplayAreasTouchingTheAreaAreUnitedOnePixelLarger)
{
    const QList<DirectX::XMFLOAT4X4> displays{Quad(0, 0, 200, 100), Quad(200, 0, 400, 100),
                                              Quad(0, 300, 100, 400)};
    struct Case
    {
        DirectX::XMFLOAT4X4 area;
        // Whole displays are united, not just their overlap with the area. A display from 0 to 200
        // gives width 201, which makes QRect's right() 200, the display's own edge. An area
        // touching no display gives an empty rectangle.
        QRect expected;
    };
    const Case cases[] = {
        {Quad(50, 20, 90, 50), QRect(0, 0, 201, 101)},      // inside the first
        {Quad(180, 20, 220, 50), QRect(0, 0, 401, 101)},    // across the first two
        {Quad(400, 20, 440, 50), QRect(200, 0, 201, 101)},  // only touching the second's edge
        {Quad(500, 20, 540, 50), QRect(0, 0, 0, 0)},        // touching none
        {Quad(10.7f, 350.2f, 20, 360), QRect(0, 300, 101, 101)},
    };
    Lumo::HD3DManagement controller(nullptr);
    for (const Case &c : cases)
        EXPECT_EQ(controller.CalculateBoundingRect(Lumo::HXMFLOAT4X4(c.area), displays), c.expected)
            << c.area._11 << "," << c.area._12;
}

TEST_F(ControllerInputTest, FillingStretchesOnlyASingleSelectedAreaOverTheSimulatedAreasItTouches)
{
    Start();
    const int first = Add(480, 320);
    const int second = Add(800, 800);
    // With the margin these lie at (300, 300) to (500, 400) and (500, 300) to (700, 400). The
    // first area spans x 480 to 520 and so touches both; the second, at (800, 800), touches
    // neither.
    SimulatedAreas({Quad(0, 0, 200, 100), Quad(200, 0, 400, 100)});

    // Both calls pass false as the second argument so that the two areas end up selected together.
    controller->mainCanvas->SelectArea(first, false, true);
    controller->mainCanvas->SelectArea(second, false, true);
    controller->FillIntersectWindowsSlot();
    EXPECT_EQ(Corners(*Area(first)), Rectangle(480, 320, 520, 350)) << "two selected";

    // Selecting the second alone removes the reason for the refusal above, so here only the
    // missing contact can keep the area as it is.
    controller->SelectItem(second, true);
    controller->FillIntersectWindowsSlot();
    EXPECT_EQ(Corners(*Area(second)), Rectangle(800, 800, 840, 830)) << "touching no simulated area";

    controller->SelectItem(first, true);
    // Goes through the zoom strip's signal instead of the slot, so the connection between them is
    // checked too.
    controller->zoomStrip->FillIntersectWindowsSignal();
    EXPECT_EQ(Corners(*Area(first)), Rectangle(300, 300, 700, 400)) << "over both";
}

TEST_F(ControllerInputTest, TheHandToolScrollsOnEverySecondMoveAndLeavesTheAreasAlone)
{
    Start();
    const int id = Add(100, 100);
    controller->SelectItem(0, true);
    QScrollBar *horizontal = scrollArea.horizontalScrollBar();
    QScrollBar *vertical = scrollArea.verticalScrollBar();
    horizontal->setValue(500);
    vertical->setValue(400);
    ASSERT_EQ(horizontal->value(), 500);

    controller->zoomStrip->GrabModeSignal(true);
    // The events enter through the widget's signals because the tool decides who receives them;
    // calling the controller's handlers would skip that choice.
    canvasWidget->MousePressSignals(Mouse(QEvent::MouseButtonPress, QPointF(30, 30)));
    EXPECT_EQ(canvasWidget->cursor().shape(), Qt::ClosedHandCursor);
    canvasWidget->MouseMoveSignals(Mouse(QEvent::MouseMove, QPointF(40, 35)));
    EXPECT_EQ(horizontal->value(), 500) << "the first move only records its position";
    canvasWidget->MouseMoveSignals(Mouse(QEvent::MouseMove, QPointF(60, 45)));
    // Measured from the recorded (40, 35), not from the press at (30, 30): the pointer moved by
    // (20, 10), and the bars go the opposite way, from 500 to 480 and from 400 to 390.
    EXPECT_EQ(horizontal->value(), 480);
    EXPECT_EQ(vertical->value(), 390);
    canvasWidget->MouseReleaseSignals(Mouse(QEvent::MouseButtonRelease, QPointF(60, 45)));
    EXPECT_EQ(canvasWidget->cursor().shape(), Qt::OpenHandCursor);
    // Two moves are needed, because a drag still active would only record the first and scroll on
    // the second.
    canvasWidget->MouseMoveSignals(Mouse(QEvent::MouseMove, QPointF(90, 90)));
    canvasWidget->MouseMoveSignals(Mouse(QEvent::MouseMove, QPointF(120, 120)));
    EXPECT_EQ(horizontal->value(), 480) << "no drag after the release";

    // A click on the area selects nothing while the hand tool is on ...
    const QPointF onArea(110 * 0.25, 110 * 0.25);
    // The zoom was not set in this test, and the factor 0.25 turns canvas 110 into widget 27.5.
    // The scroll offset does not enter, as positions are relative to the canvas widget, not to the
    // viewport.
    canvasWidget->MousePressSignals(Mouse(QEvent::MouseButtonPress, onArea));
    canvasWidget->MouseReleaseSignals(Mouse(QEvent::MouseButtonRelease, onArea));
    EXPECT_FALSE(Area(id)->GetSelected());
    // ... and after it the canvas has its input back.
    controller->zoomStrip->GrabModeSignal(false);
    EXPECT_EQ(canvasWidget->cursor().shape(), Qt::ArrowCursor);
    // The same point and events as before, so the tool being off is the only difference.
    canvasWidget->MousePressSignals(Mouse(QEvent::MouseButtonPress, onArea));
    canvasWidget->MouseReleaseSignals(Mouse(QEvent::MouseButtonRelease, onArea));
    EXPECT_TRUE(Area(id)->GetSelected());
    EXPECT_EQ(horizontal->value(), 480);
}

TEST_F(ControllerInputTest, TheCanvasDoubleClickEditsAndItsCursorsShowOnTheWidget)
{
    Start();
    const int id = Add(100, 100);
    QSignalSpy events(controller.get(), &HD3DManagement::GeneralCommandSignal);
    // Raises the canvas's signal directly, which tests the controller's answer to it without
    // depending on double click detection.
    controller->mainCanvas->DoubleClickSignal(id);
    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(events.at(0).at(0).toString(),
              Lumo::HResourceEdit(Area(id)->ResourceId(), Area(id)->GetLmprFile()).Serialize())
        << "the fixture kind has nothing to edit";

    // The starting shape is asserted, since the check below only says that the cursor is no longer
    // the arrow.
    ASSERT_EQ(canvasWidget->cursor().shape(), Qt::ArrowCursor);
    controller->mainCanvas->SetAreaCursor(2, 0.0f);
    EXPECT_NE(canvasWidget->cursor().shape(), Qt::ArrowCursor);
}
