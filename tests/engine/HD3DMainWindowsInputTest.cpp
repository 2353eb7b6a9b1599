/*
 * Drives a canvas with made-up mouse presses, moves and releases and checks selection, resizing,
 * rotation, snapping, copying and deletion, with the cursor shapes that go with them. The fixture
 * lays areas on chosen rectangles, replaces the clock with a number the tests advance and collects
 * the cursor shapes the canvas sets, so timing needs no waiting and feedback can be read back. A
 * gesture runs press, move, release: the press settles what a drag will do, and the release ends
 * it. Two tests check the cursor builder without a canvas.
 */
#include "HAreaCursor.h"
#include "HMonotonicClock.h"
#include "MainCanvasFixtures.h"
#include "TestPatience.h"

#include <HSysConfigInfo.h>

#include <QBitmap>
#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace MainCanvasFixtures;
using Lumo::HAreaCursor;
using Lumo::IHD3DAreaUnit;

namespace {

// The current time in nanoseconds as the canvas sees it. It outlives a single test, so SetUp puts
// it back to one second.
qint64 clockNs = 0;
qint64 TestClock() { return clockNs; }

// A canvas with areas of the fixture plug-in laid on chosen rectangles.
class CanvasInputTest : public MainCanvasTest
{
protected:
    void SetUp() override
    {
        MainCanvasTest::SetUp();
        InstallFixturePlugin();
        lmpr = WriteFixtureResource("area", QSize(16, 16), Qt::red);
        clockNs = 1'000'000'000;
        // Replaced before the canvas exists, so that no real time can mix with the test's own.
        Lumo::HMonotonicClock::SetSource(&TestClock);
        canvas = std::make_unique<TestCanvas>(appFolder);
        ASSERT_EQ(Init(*canvas), S_OK);
        canvas->SetCursorSetter([this](const QCursor &cursor) { shapes.push_back(cursor.shape()); });
    }
    void TearDown() override
    {
        // The order matters: each unit is told to end its update thread while the canvas still
        // holds it, then the canvas goes, and only then do the real clock and the base fixture's
        // clean-up follow.
        for (Lumo::IHD3DAreaUnitBase *unit : canvas->GetUnitItems())
            unit->ExitUpdateTextrueThread();
        canvas.reset();
        Lumo::HMonotonicClock::SetSource(nullptr);
        MainCanvasTest::TearDown();
    }
    // Creates an area with the given edges in canvas pixels and inserts it. The tests rely on an
    // area made later lying above the earlier ones where they overlap.
    IHD3DAreaUnit *Area(float left, float top, float right, float bottom)
    {
        DirectX::XMFLOAT4X4 corners = Quad(left, top, right, bottom);
        IHD3DAreaUnit *unit =
            canvas->CreateAreaUnit(std::make_shared<Lumo::HSysConfigInfo>(), lmpr, 0, 0, 0, &corners);
        // ASSERT_NE would return without a value, which a method with a result cannot do; a null
        // unit is therefore reported but still goes into the list.
        EXPECT_NE(unit, nullptr);
        std::vector<IHD3DAreaUnit *> items{unit};
        canvas->InsertUnits(&items, 0, true);
        return unit;
    }
    // Presses and releases button 1 at one point. The clock stands still in between, so the gap
    // between two clicks is just what the test adds to clockNs.
    void Click(float x, float y, bool ctrl = false)
    {
        canvas->MousePress(x, y, 1, ctrl);
        canvas->MouseRelease(x, y, 1, ctrl);
    }

    QString lmpr;
    std::unique_ptr<TestCanvas> canvas;
    std::vector<Qt::CursorShape> shapes;
};

} // namespace

TEST_F(CanvasInputTest, AClickOnTwoOverlappingAreasSelectsTheUpperOneOnly)
{
    IHD3DAreaUnit *lower = Area(100, 100, 300, 200);
    IHD3DAreaUnit *upper = Area(200, 150, 400, 250);
    // Selected beforehand, so the click has to take this selection away as well as make a new one.
    lower->SetSelected(true);
    QSignalSpy changed(canvas.get(), &Lumo::HD3DMainWindows::SelectedAreaChangedSignal);
    // The point lies in both areas: 250 is within 100 to 300 and 200 to 400, and 175 is within 100
    // to 200 and 150 to 250.
    Click(250, 175);
    EXPECT_TRUE(upper->GetSelected());
    EXPECT_TRUE(upper->CurrentSelected());
    EXPECT_FALSE(lower->GetSelected());
    ASSERT_FALSE(changed.isEmpty());
    // The signal may come more than once for one click; the last one has to name the new
    // selection.
    EXPECT_EQ(changed.last().at(0).toInt(), upper->GetId());
}

TEST_F(CanvasInputTest, APressOnTheOnlySelectedAreasEdgeResizesAndNearItsCornerRotates)
{
    IHD3DAreaUnit *area = Area(100, 100, 300, 200);
    Click(150, 150);
    ASSERT_TRUE(area->GetSelected());

    // The press is 1.5 pixels inside the right edge at x = 300 and far from both corners, so it
    // grips the edge.
    canvas->MousePress(298.5f, 150, 1, false);
    // Grips are numbered clockwise here: 4 is the top-right corner, 5 the right edge and 6 the
    // bottom-right corner.
    EXPECT_EQ(canvas->borderIndex, 5);
    EXPECT_FALSE(canvas->rotating);
    EXPECT_EQ(shapes.back(), Qt::SizeHorCursor) << "no images: the right edge's normal points west-east";
    canvas->MouseRelease(298.5f, 150, 1, false);
    ASSERT_TRUE(area->GetSelected());

    // This point is 6 pixels right of and 6 above the corner at (300, 100), so it lies outside the
    // area. A press there turns the area, whereas one on the corner itself resizes it.
    canvas->MousePress(306, 94, 1, false);
    EXPECT_TRUE(canvas->rotating);
    EXPECT_EQ(canvas->borderIndex, 4);
    EXPECT_EQ(shapes.back(), Qt::PointingHandCursor);
    canvas->MouseRelease(306, 94, 1, false);
    EXPECT_EQ(shapes.back(), Qt::ArrowCursor);
    EXPECT_FALSE(canvas->rotating);
}

TEST_F(CanvasInputTest, CtrlPressesAddAndRemoveAreasButLeaveTheOnlySelectedOneToTheRelease)
{
    IHD3DAreaUnit *first = Area(100, 100, 200, 200);
    IHD3DAreaUnit *second = Area(300, 100, 400, 200);
    Click(150, 150);

    // A ctrl press on the only selected area may be the start of a copying drag, so the press
    // decides nothing. Without any movement the release leaves the selection alone too.
    Click(150, 150, true);
    EXPECT_TRUE(first->GetSelected()) << "ctrl press and release on the only selected area change nothing";

    canvas->MousePress(350, 150, 1, true);
    EXPECT_TRUE(first->GetSelected());
    EXPECT_TRUE(second->GetSelected()) << "added";
    canvas->MouseRelease(350, 150, 1, true);

    // With two areas selected the press itself removes the one it hits, before any release.
    canvas->MousePress(150, 150, 1, true);
    EXPECT_FALSE(first->GetSelected()) << "removed from several";
    EXPECT_TRUE(second->GetSelected());
    canvas->MouseRelease(150, 150, 1, true);
}

TEST_F(CanvasInputTest, TwoQuickClicksOnAnAreaAreADoubleClickThatKeepsTheSelection)
{
    IHD3DAreaUnit *area = Area(100, 100, 200, 200);
    QSignalSpy doubles(canvas.get(), &Lumo::HD3DMainWindows::DoubleClickSignal);
    Click(150, 150);
    // The gaps tried are 399 ms here and 401 ms below, which pins the limit for a double click
    // between them.
    clockNs += 399'000'000;
    Click(150, 150);
    ASSERT_EQ(doubles.count(), 1);
    EXPECT_EQ(doubles.at(0).at(0).toInt(), area->GetId());
    EXPECT_TRUE(area->GetSelected());

    clockNs += 401'000'000;
    Click(150, 150);
    EXPECT_EQ(doubles.count(), 1) << "too slow";
    // Soon enough after the last click to count, so only the release at x = 151 after a press at
    // 150 can prevent the double click.
    clockNs += 100'000'000;
    canvas->MousePress(150, 150, 1, false);
    canvas->MouseRelease(151, 150, 1, false);
    EXPECT_EQ(doubles.count(), 1) << "released a pixel away from its press";

    // The first click on empty canvas clears the selection. The second follows 100 ms later at the
    // same point, yet there is no area whose id the signal could carry.
    Click(500, 300);
    clockNs += 100'000'000;
    Click(500, 300);
    EXPECT_EQ(doubles.count(), 1) << "none on empty canvas";
    EXPECT_FALSE(area->GetSelected());
    EXPECT_TRUE(area->CurrentSelected()) << "the current area stays current";
}

TEST_F(CanvasInputTest, ALockedSelectedAreaRefusesTheWholeDeletion)
{
    IHD3DAreaUnit *free = Area(100, 100, 200, 200);
    IHD3DAreaUnit *locked = Area(300, 100, 400, 200);
    IHD3DAreaUnit *lockedToo = Area(500, 100, 600, 200);
    QSignalSpy prohibited(canvas.get(), &Lumo::HD3DMainWindows::ProhibitSignal);
    // DeleteSignal is overloaded, so the variant with the list of ids has to be picked by its
    // argument type.
    QSignalSpy deleted(canvas.get(), qOverload<QStringList>(&Lumo::HD3DMainWindows::DeleteSignal));

    canvas->DeleteSelected();
    EXPECT_TRUE(prohibited.isEmpty());
    EXPECT_TRUE(deleted.isEmpty()) << "nothing selected";

    for (IHD3DAreaUnit *unit : {free, locked, lockedToo})
        unit->SetSelected(true);
    locked->SetLocked(true);
    lockedToo->SetLocked(true);
    // Two of the three areas are locked, yet one signal comes, with the id of the first locked
    // one, and the unlocked area is not reported for deletion either.
    canvas->DeleteSelected();
    ASSERT_EQ(prohibited.count(), 1);
    EXPECT_EQ(prohibited.at(0).at(0).toInt(), locked->GetId());
    EXPECT_TRUE(deleted.isEmpty());

    locked->SetLocked(false);
    lockedToo->SetLocked(false);
    // The ids are read from the areas after this call, so it must not delete them itself at once;
    // it reports which ones are to go.
    canvas->DeleteSelected();
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.at(0).at(0).toStringList(),
              (QStringList{QString::number(free->GetId()), QString::number(locked->GetId()),
                           QString::number(lockedToo->GetId())}));
}

TEST(HAreaCursor, WithoutImagesEachModeTakesItsSystemShape)
{
    // Mode 2 takes the nearest of four directions 45 degrees apart, and opposite angles share a
    // line. So 200 counts as 20 and is horizontal, -30 counts as 150 and is nearest to 135, and
    // 340 counts as 160, which is nearer to 180 than to 135. The rows for the other modes use
    // angle 0.
    const struct {
        int mode;
        float angle;
        Qt::CursorShape shape;
    } cases[] = {
        {2, 10, Qt::SizeHorCursor},     {2, 30, Qt::SizeBDiagCursor}, {2, 90, Qt::SizeVerCursor},
        {2, 135, Qt::SizeFDiagCursor},  {2, 200, Qt::SizeHorCursor},  {2, -30, Qt::SizeFDiagCursor},
        {2, 340, Qt::SizeHorCursor},    {3, 0, Qt::PointingHandCursor}, {1, 0, Qt::SizeAllCursor},
        {0, 0, Qt::ArrowCursor},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HAreaCursor::SystemShape(c.mode, c.angle), c.shape) << c.mode << " at " << c.angle;
}

// The masks hold one bit per pixel of a 32 by 32 cursor, four bytes a row and 128 in all, with the
// leftmost pixel in the highest bit. A cleared AND bit shows the pixel and the XOR bit then picks
// white or black; a set AND bit with a cleared XOR bit leaves the screen as it is.
TEST(HAreaCursor, TheMasksHideWhatIsTransparentAndShowWhiteAndBlack)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 255, 255, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 255));
    image.setPixel(0, 1, qRgba(255, 255, 255, 0));
    image.setPixel(1, 1, qRgba(255, 255, 255, 127));
    const HAreaCursor::Masks masks = HAreaCursor::BuildMasks(image, 45);
    // Both pixels clear their AND bits, giving 00111111 or 0x3f. Only the white one sets its XOR
    // bit, giving 10000000 or 0x80.
    EXPECT_EQ(masks.andMask[0], 0x3f) << "row 0: both pixels shown";
    EXPECT_EQ(masks.xorMask[0], 0x80) << "row 0: white, then black";
    // Byte 4 starts row 1. Its pixels are white with alpha 0 and 127, and 127 is just below half
    // of 255, so neither may leave a trace in the masks.
    EXPECT_EQ(masks.andMask[4], 0xff) << "row 1: transparent and below half opacity";
    EXPECT_EQ(masks.xorMask[4], 0x00);
    // Samples of what lies outside the 2 by 2 image: the rest of rows 0 and 1 and the very last
    // byte. All of it has to stay transparent.
    for (std::size_t k : {1u, 2u, 3u, 5u, 127u}) {
        EXPECT_EQ(masks.andMask[k], 0xff) << k;
        EXPECT_EQ(masks.xorMask[k], 0x00) << k;
    }
    const QCursor cursor = HAreaCursor::BuildRotatedCursor(image, 45);
    // The middle of the 32 by 32 cursor, so the image turns around the point it marks.
    EXPECT_EQ(cursor.hotSpot(), QPoint(16, 16));
    EXPECT_EQ(cursor.bitmap(Qt::ReturnByValue).size(), QSize(32, 32));
}

TEST_F(MainCanvasTest, ACursorImageIsTurnedIntoTheCanvasCursor)
{
    const QString cursors = appFolder + "/images/Cursor/";
    ASSERT_TRUE(QDir().mkpath(cursors));
    QImage arrows(32, 32, QImage::Format_ARGB32);
    arrows.fill(Qt::white);
    ASSERT_TRUE(arrows.save(cursors + "size_arrows.png"));
    // The images are read when the canvas is constructed, so the file has to be in place before
    // this line.
    TestCanvas canvas(appFolder);
    std::vector<QCursor> set;
    canvas.SetCursorSetter([&](const QCursor &cursor) { set.push_back(cursor); });
    // Mode 2 uses the size image just saved; mode 1 has no file in this folder and falls back to a
    // system shape.
    EXPECT_TRUE(canvas.SetAreaCursor(2, 90));
    EXPECT_TRUE(canvas.SetAreaCursor(1, 0));
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].shape(), Qt::BitmapCursor);
    EXPECT_EQ(set[0].hotSpot(), QPoint(16, 16));
    EXPECT_EQ(set[1].shape(), Qt::SizeAllCursor) << "no move image";
}

// Drags.

TEST_F(CanvasInputTest, ALockedCanvasAndCtrlWithAnotherButtonMoveNothing)
{
    IHD3DAreaUnit *area = Area(400, 400, 500, 500);
    Click(450, 450);
    canvas->MousePress(450, 450, 1, false);
    // The lock comes after the press has already begun a drag, so the move has to check it again.
    canvas->UpdateGlobalLock(true);
    std::vector<int> changed{7};
    EXPECT_FALSE(canvas->MouseMove(460, 450, 10, 0, 1, false, &changed));
    EXPECT_EQ(Corners(*area), Rectangle(400, 400, 500, 500));
    canvas->UpdateGlobalLock(false);

    // Emptied so that the shapes from the click and the press do not hide whether this move sets
    // one.
    shapes.clear();
    EXPECT_FALSE(canvas->MouseMove(460, 450, 10, 0, 2, true, &changed));
    EXPECT_TRUE(shapes.empty()) << "the cursor is left alone";
    EXPECT_EQ(Corners(*area), Rectangle(400, 400, 500, 500));
}

TEST_F(CanvasInputTest, ACornerDraggedNearAnotherAreasEdgeLandsOnItAndShowsTheFirstGuide)
{
    IHD3DAreaUnit *dragged = Area(100, 100, 200, 200);
    Area(300, 120, 400, 300); // none of its lines passes through the dragged corner yet
    Click(150, 150);
    // Exactly on the bottom-right corner, so the drag moves the right and bottom edges and leaves
    // (100, 100) in place.
    canvas->MousePress(200, 200, 1, false);
    ASSERT_EQ(canvas->borderIndex, 6);
    std::vector<int> changed;
    // The pointer stops at x = 298, 2 pixels short of the other area's left edge at 300, so the
    // corner is pulled onto that edge. No horizontal line is near y = 250, so that coordinate is
    // kept. The id of the resized area goes into the list.
    EXPECT_TRUE(canvas->MouseMove(298, 250, 98, 50, 1, false, &changed));
    EXPECT_EQ(Corners(*dragged), Rectangle(100, 100, 300, 250));
    EXPECT_EQ(changed, std::vector<int>{dragged->GetId()});
    EXPECT_FALSE(canvas->snapGuides[0].GetState()->playFinished) << "guide 0 shows";
    EXPECT_TRUE(canvas->snapGuides[1].GetState()->playFinished);
    EXPECT_TRUE(canvas->snapDrag.Engaged());

    canvas->MouseRelease(298, 250, 1, false);
    EXPECT_TRUE(canvas->snapGuides[0].GetState()->playFinished) << "a release hides the guides";
}

// The render thread reads whether each guide shows while drags on the GUI
// thread show and hide them (ThreadSanitizer reports an unguarded flag).
TEST_F(CanvasInputTest, GuidesShowAndHideWhileTheCanvasDraws)
{
    IHD3DAreaUnit *dragged = Area(100, 100, 200, 200);
    Area(300, 120, 400, 300);
    Click(150, 150);
    std::atomic<bool> drawing{true};
    std::atomic<int> frames{0};
    // Draws without pause, passing made-up frame times 16 ms apart, to give the two threads many
    // chances to meet.
    std::thread render([&] {
        for (qint64 now = 0; drawing; now += 16'000'000) {
            canvas->UpdateFrame(now, false);
            ++frames;
        }
    });
    // Each drag waits for a frame drawn during it, so that both threads meet.
    const auto aFrameLater = [&frames] {
        // Waits until the frame count changes. The deadline turns a render thread that has stopped
        // into a failed check instead of an endless loop.
        const int seen = frames;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TestPatience::EffectMs);
        while (frames == seen && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return frames != seen;
    };
    std::vector<int> changed;
    bool drawn = true;
    for (int i = 0; i < 50 && drawn; ++i) {
        canvas->MousePress(200, 200, 1, false);
        canvas->MouseMove(298, 250, 98, 50, 1, false, &changed);
        // Read during the drag, because the release below hides the guide again.
        const bool shown = !canvas->snapGuides[0].GetState()->playFinished;
        drawn = aFrameLater();
        canvas->MouseRelease(298, 250, 1, false);
        ASSERT_TRUE(shown) << "drag " << i;
        ASSERT_TRUE(canvas->snapGuides[0].GetState()->playFinished) << "drag " << i;
        // The drag left the corner at (300, 250). Putting it back to (200, 200) lets the next
        // press grip it at the same point.
        DirectX::XMFLOAT4X4 back = Quad(100, 100, 200, 200);
        dragged->UpdateAreaSize(&back, true, false);
    }
    // Cleared before the join, since the render loop ends only when it sees this flag.
    drawing = false;
    render.join();
    EXPECT_TRUE(drawn) << "the canvas stopped drawing";
}

TEST_F(CanvasInputTest, AMovedAreaSnapsItsLeftEdgeToTheOriginLine)
{
    IHD3DAreaUnit *area = Area(305, 400, 405, 500);
    Click(350, 450);
    canvas->MousePress(350, 450, 1, false);
    std::vector<int> changed;
    // Moving by -2 takes the left edge from 305 to 303, near enough to the line at x = 300 to be
    // pulled onto it. The area moves as a whole, so its right edge ends at 400 and its width stays
    // 100.
    EXPECT_TRUE(canvas->MouseMove(348, 450, -2, 0, 1, false, &changed));
    EXPECT_EQ(Corners(*area), Rectangle(300, 400, 400, 500));
    EXPECT_FALSE(canvas->snapGuides[0].GetState()->playFinished);
    EXPECT_EQ(shapes.back(), Qt::SizeAllCursor);
}

TEST_F(CanvasInputTest, FollowersMoveAsTheLeadMovesAndWithoutALeadNothingMoves)
{
    IHD3DAreaUnit *lead = Area(1000, 1000, 1100, 1100);
    IHD3DAreaUnit *follower = Area(1200, 1000, 1300, 1100);
    IHD3DAreaUnit *other = Area(1500, 1500, 1580, 1580);
    // SetSelected makes no area current, and the press below, on an area that is already selected,
    // does not change that. The first move therefore finds no lead.
    lead->SetSelected(true);
    follower->SetSelected(true);
    canvas->MousePress(1050, 1050, 1, false);

    std::vector<int> changed;
    EXPECT_FALSE(canvas->MouseMove(1060, 1070, 10, 20, 1, false, &changed)) << "selected areas, none current";
    EXPECT_EQ(Corners(*lead), Rectangle(1000, 1000, 1100, 1100));
    EXPECT_EQ(Corners(*follower), Rectangle(1200, 1000, 1300, 1100));

    lead->SetCurrentSelected(true);
    // The same move now shifts both selected areas by (10, 20). The result is still false although
    // they moved; the drags above that return true ended on a snap line.
    EXPECT_FALSE(canvas->MouseMove(1060, 1070, 10, 20, 1, false, &changed));
    EXPECT_EQ(Corners(*lead), Rectangle(1010, 1020, 1110, 1120));
    EXPECT_EQ(Corners(*follower), Rectangle(1210, 1020, 1310, 1120));
    EXPECT_EQ(Corners(*other), Rectangle(1500, 1500, 1580, 1580));

    // One locked follower holds back the whole group: the signal names the follower, and the
    // unlocked lead stays where it was.
    follower->SetLocked(true);
    QSignalSpy prohibited(canvas.get(), &Lumo::HD3DMainWindows::ProhibitSignal);
    EXPECT_FALSE(canvas->MouseMove(1070, 1090, 10, 20, 1, false, &changed));
    ASSERT_EQ(prohibited.count(), 1);
    EXPECT_EQ(prohibited.at(0).at(0).toInt(), follower->GetId());
    EXPECT_EQ(Corners(*lead), Rectangle(1010, 1020, 1110, 1120));
}

TEST_F(CanvasInputTest, ADragAfterCtrlSelectionMovesTheAreaUnderThePointer)
{
    struct Press {
        float x, y;
        bool ctrl;
    };
    // Presses relative to the dragged area's top-left corner; the other area lies
    // above it in drawing order.
    const struct {
        const char *name;
        std::vector<Press> clicks;
        bool upperSelected;
    } cases[] = {
        {"click the upper one, ctrl-click the lower one", {{350, 250, false}, {50, 50, true}}, true},
        {"click the upper one, click empty canvas, ctrl-click the lower one",
         {{350, 250, false}, {-500, -500, false}, {50, 50, true}}, false},
    };
    float at = 1000;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        IHD3DAreaUnit *dragged = Area(at, at, at + 100, at + 100);
        IHD3DAreaUnit *upper = Area(at + 300, at + 200, at + 400, at + 300);
        // In the first case the upper area is selected and current when the ctrl-click adds the
        // lower one. In the second, the click 500 pixels up and left clears the selection but
        // leaves the upper area current, so an unselected area is current when the drag is
        // prepared.
        for (const Press &press : c.clicks)
            Click(at + press.x, at + press.y, press.ctrl);
        ASSERT_TRUE(dragged->GetSelected());

        // A plain press on a selected area keeps the others selected and makes the pressed one
        // current, so it leads the drag.
        canvas->MousePress(at + 50, at + 50, 1, false);
        // The list of changed ids is optional; null is passed here.
        canvas->MouseMove(at + 60, at + 70, 10, 20, 1, false, nullptr);
        canvas->MouseRelease(at + 60, at + 70, 1, false);
        EXPECT_EQ(Corners(*dragged), Rectangle(at + 10, at + 20, at + 110, at + 120));
        // Scales the expected shift of the upper area: 1 gives (10, 20), 0 leaves it in place.
        const float follows = c.upperSelected ? 1.0f : 0.0f;
        EXPECT_EQ(Corners(*upper), Rectangle(at + 300 + 10 * follows, at + 200 + 20 * follows,
                                             at + 400 + 10 * follows, at + 300 + 20 * follows))
            << "a selected area follows the dragged one, an unselected one stays";
        EXPECT_TRUE(dragged->CurrentSelected());
        EXPECT_FALSE(upper->CurrentSelected()) << "one area is current at a time";
        at += 2000; // away from the snap lines of the areas before
    }
}

TEST_F(CanvasInputTest, ARubberBandSelectsTheAreasItMeets)
{
    IHD3DAreaUnit *first = Area(100, 100, 200, 200);
    IHD3DAreaUnit *second = Area(300, 100, 400, 200);
    IHD3DAreaUnit *away = Area(100, 300, 200, 340);
    // The press is on empty canvas, so the drag draws a band from (50, 50) to (350, 150). It
    // covers only the upper half of the first area and the upper-left part of the second, which
    // shows that touching is enough; the third starts at y = 300, below the band.
    canvas->MousePress(50, 50, 1, false);
    EXPECT_FALSE(canvas->MouseMove(350, 150, 300, 100, 1, false, nullptr));
    EXPECT_TRUE(first->GetSelected());
    EXPECT_TRUE(second->GetSelected());
    EXPECT_FALSE(away->GetSelected());
    // Several areas can be selected by one band but only one is current, here the later one.
    EXPECT_TRUE(second->CurrentSelected());
    EXPECT_FALSE(first->CurrentSelected());
}

TEST_F(CanvasInputTest, HoveringTheOnlySelectedAreaShowsItsHandles)
{
    Area(100, 100, 300, 200);
    Click(150, 150);
    const struct {
        float x, y;
        Qt::CursorShape shape;
    } cases[] = {
        {299, 150, Qt::SizeHorCursor},   // right edge
        {200, 101, Qt::SizeVerCursor},   // top edge
        {306, 94, Qt::PointingHandCursor}, // beyond the top-right corner
        {200, 150, Qt::ArrowCursor},     // inside
    };
    for (const auto &c : cases) {
        // Button 0 with no movement is a plain hover: it updates the cursor and changes no area.
        EXPECT_FALSE(canvas->MouseMove(c.x, c.y, 0, 0, 0, false, nullptr));
        EXPECT_EQ(shapes.back(), c.shape) << c.x << ", " << c.y;
    }
}

TEST_F(CanvasInputTest, ACtrlDragOfTheOnlySelectedAreaCopiesItBeyondFiftyPixelsAndDeselectsItShort)
{
    IHD3DAreaUnit *area = Area(100, 100, 200, 200);
    Click(150, 150);
    canvas->MousePress(150, 150, 1, true);
    canvas->MouseMove(210, 150, 60, 0, 1, true, nullptr);
    EXPECT_EQ(Corners(*area), Rectangle(100, 100, 200, 200)) << "a ctrl drag never moves";
    // The pointer went 60 pixels, beyond the limit of 50, so the release returns the id of the
    // area to copy and keeps it selected.
    EXPECT_EQ(canvas->MouseRelease(210, 150, 1, true), area->GetId());
    EXPECT_TRUE(area->GetSelected());

    canvas->MousePress(150, 150, 1, true);
    canvas->MouseMove(190, 150, 40, 0, 1, true, nullptr);
    // At 40 pixels the drag is too short for a copy: the release returns 0 and carries out the
    // deselection that the ctrl press had put off.
    EXPECT_EQ(canvas->MouseRelease(190, 150, 1, true), 0);
    EXPECT_FALSE(area->GetSelected());
}
