/*
 * Drives a canvas with mouse presses, moves and releases and checks what they do to its units,
 * signals and cursors. The fixture builds a full-HD canvas, and its helpers place units and send
 * the events; a drag needs a press before it and a release after it, since Drag sends moves only.
 * Results are read from the units' corners, from the canvas's own state and from the cursor shapes
 * collected in the fixture. The last tests leave the mouse out and check how cursor pictures are
 * loaded, turned and made into masks.
 */
#include "HAreaCursor.h"
#include "HCanvasCursor.h"
#include "ScreenCanvasFixtures.h"
#include "TestEnvironment.h"

#include <QBitmap>
#include <QDir>
#include <QSignalSpy>
#include <QTransform>

#include <vector>

using namespace ScreenCanvasFixtures;
using DirectX::XMFLOAT4X4;
using Lumo::HAreaCursor;
using Lumo::IHD3DAreaUnit;
using Lumo::IHD3DAreaUnitBase;

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;

// Reads just the first and third corners as top left and bottom right, so the result holds for
// upright units and not for rotated ones.
QRectF Bounds(const IHD3DAreaUnit &unit)
{
    const XMFLOAT4X4 c = unit.GetVertex();
    return QRectF(QPointF(c.m[0][0], c.m[0][1]), QPointF(c.m[2][0], c.m[2][1]));
}

// A full-HD canvas at scale 1 whose cursor changes are recorded.
class ScreenCanvasInputTest : public ScreenCanvasTest
{
protected:
    void SetUp() override
    {
        ScreenCanvasTest::SetUp();
        canvas = std::make_unique<TestScreenCanvas>(folder, 1.0f, 1920, 1080);
        ASSERT_EQ(canvas->Init(), S_OK);
        // Set after Init, so shapes holds what later calls ask for. The setter captures the
        // fixture, so it must not be called once the fixture is gone.
        canvas->SetCursorSetter([this](const QCursor &cursor) { shapes.push_back(cursor.shape()); });
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, which would end shapes before the canvas.
        // Dropping the canvas here means a cursor change during its teardown still reaches a live
        // vector.
        canvas.reset();
        ScreenCanvasTest::TearDown();
    }
    // The tests never free the returned unit, and they stop using the pointer once units of that
    // kind have been removed.
    IHD3DAreaUnit *Screen(int id, float left, float top, float right, float bottom)
    {
        XMFLOAT4X4 corners = Quad(left, top, right, bottom);
        return canvas->AddScreenUnit(id, &corners);
    }
    IHD3DAreaUnit *SubScreen(int id, float left, float top, float right, float bottom)
    {
        XMFLOAT4X4 corners = Quad(left, top, right, bottom);
        return canvas->AddSubScreenUnit(id, &corners);
    }
    IHD3DAreaUnit *Area(int id, float left, float top, float right, float bottom)
    {
        XMFLOAT4X4 corners = Quad(left, top, right, bottom);
        return canvas->AddAreaUnit(id, &corners);
    }
    void Click(float x, float y, int button = kLeft, bool ctrl = false)
    {
        canvas->OnMousePress(x, y, button, ctrl);
        canvas->OnMouseRelease(x, y, button, ctrl);
    }
    // A left drag from the press point through the given points.
    void Drag(QPointF from, const std::vector<QPointF> &through)
    {
        // Each move carries its distance from the point before it, as the canvas expects. From
        // (50, 50) through (300, 300) and (600, 500) the deltas are (250, 250) and (300, 200).
        QPointF last = from;
        for (const QPointF &at : through) {
            canvas->OnMouseMove(float(at.x()), float(at.y()), float(at.x() - last.x()), float(at.y() - last.y()), kLeft,
                                false);
            last = at;
        }
    }

    std::unique_ptr<TestScreenCanvas> canvas;
    std::vector<Qt::CursorShape> shapes;
};

} // namespace

TEST_F(ScreenCanvasInputTest, APressNearTheOnlySelectedUnitsCornerResizesAndFartherOutRotatesWhereRotationIsOn)
{
    IHD3DAreaUnit *area = Area(5, 100, 100, 300, 200);
    // Selects the area first, because the corner handles belong to the only selected unit.
    Click(150, 150);
    ASSERT_TRUE(area->GetSelected());

    // The press is 2 px inside the corner at (300, 200) on both axes, near enough to resize and
    // not rotate.
    canvas->OnMousePress(298, 198, kLeft, false);
    EXPECT_EQ(canvas->dragHandle, IHD3DAreaUnitBase::BottomRight);
    EXPECT_FALSE(canvas->rotating);
    std::vector<QPointF> reported;
    QObject::connect(canvas.get(), &Lumo::HD3DScreenWindows::AdjustAreaSize,
                     [&](IHD3DAreaUnit &unit, POINTF to, IHD3DAreaUnitBase::HBorderIndex handle, XMFLOAT4X4,
                         Lumo::IHAreaStateModel) {
                         EXPECT_EQ(&unit, area);
                         EXPECT_EQ(handle, IHD3DAreaUnitBase::BottomRight);
                         reported.emplace_back(to.x, to.y);
                     });
    EXPECT_TRUE(canvas->OnMouseMove(350, 260, 52, 62, kLeft, false));
    // The corner lands on the pointer itself. Keeping the 2 px between press and corner would have
    // put it at (352, 262).
    EXPECT_EQ(Bounds(*area), QRectF(QPointF(100, 100), QPointF(350, 260)));
    EXPECT_EQ(reported, std::vector<QPointF>{QPointF(350, 260)});
    canvas->OnMouseRelease(350, 260, kLeft, false);
    EXPECT_EQ(canvas->dragHandle, 0);
    EXPECT_EQ(shapes.back(), Qt::ArrowCursor);

    // The row with rotation off comes last: its press hits nothing, and a click on the empty
    // canvas drops the selection that the first row depends on.
    struct Case { const char *name; bool rotationEnabled; int handle; bool rotating; };
    const Case cases[] = {{"rotation on", true, IHD3DAreaUnitBase::BottomRight, true},
                          {"rotation off", false, 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        canvas->SetRotationEnabled(c.rotationEnabled);
        // After the resize the corner is at (350, 260), so this press is 6 px outside it on both
        // axes.
        canvas->OnMousePress(356, 266, kLeft, false);
        EXPECT_EQ(canvas->dragHandle, c.handle);
        EXPECT_EQ(canvas->rotating, c.rotating);
        canvas->OnMouseRelease(356, 266, kLeft, false);
    }
}

TEST_F(ScreenCanvasInputTest, ACornerRotationTurnsTheUnitAndTellsTheAngle)
{
    IHD3DAreaUnit *area = Area(5, 100, 100, 300, 300);
    Click(150, 150);
    std::vector<float> angles;
    QObject::connect(canvas.get(), &Lumo::HD3DScreenWindows::RotationArea,
                     [&](IHD3DAreaUnit &, float angle) { angles.push_back(angle); });
    // Rotation is on here without a call to SetRotationEnabled. The press is 6 px beyond the
    // corner at (300, 300), again in the rotating range.
    canvas->OnMousePress(306, 306, kLeft, false);
    ASSERT_TRUE(canvas->rotating);
    // From the centre (200, 200) the corner lies at 45 degrees; straight down is a quarter turn on.
    EXPECT_TRUE(canvas->OnMouseMove(200, 400, -106, 94, kLeft, false));
    ASSERT_EQ(angles.size(), 1u);
    // The pointer goes from 45 to 90 degrees around the centre, a turn of 45. Only its size is
    // checked, so the test does not fix the sign.
    EXPECT_NEAR(std::fabs(angles[0]), 45.0f, 0.01f);
    EXPECT_NEAR(HAreaCursor::NormalisedAngle(area->GetState()->angle), HAreaCursor::NormalisedAngle(angles[0]), 0.01f);
    EXPECT_EQ(shapes.back(), Qt::PointingHandCursor) << "no images: the rotate cursor is the hand";
}

TEST_F(ScreenCanvasInputTest, AClickPicksTheAreaOverAScreenAndTheEmptyCanvasDeselects)
{
    // The screen fills the canvas, so the point (150, 150) lies in both units and the pick has to
    // choose between them, while (1000, 900) lies in the screen alone.
    IHD3DAreaUnit *screen = Screen(1, 0, 0, 1920, 1080);
    IHD3DAreaUnit *area = Area(5, 100, 100, 300, 200);
    QSignalSpy changed(canvas.get(), &Lumo::HD3DScreenWindows::changeCurrentSelected);

    Click(150, 150);
    EXPECT_TRUE(area->GetSelected());
    EXPECT_FALSE(screen->GetSelected());
    EXPECT_EQ(canvas->currentUnit, area);

    Click(1000, 900);
    EXPECT_TRUE(screen->GetSelected());
    EXPECT_FALSE(area->GetSelected());

    // The id -1 removes all screens, so the same click that just selected the screen now hits the
    // empty canvas.
    canvas->RemoveScreenUnits(-1);
    Click(1000, 900);
    EXPECT_FALSE(area->GetSelected());
    EXPECT_EQ(canvas->currentUnit, nullptr);
    EXPECT_FALSE(changed.isEmpty());
}

TEST_F(ScreenCanvasInputTest, ARightClickNamesTheUnitUnderThePointerOrNone)
{
    Screen(1, 0, 0, 800, 600);
    IHD3DAreaUnit *area = Area(5, 100, 100, 300, 200);
    QSignalSpy clicked(canvas.get(), &Lumo::HD3DScreenWindows::RClickedSignal);
    Click(150, 150, kRight);
    // This point is outside both the 800 by 600 screen and the area; the signal is still sent,
    // with id 0 for no unit.
    Click(1500, 900, kRight);
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 5);
    EXPECT_TRUE(area->GetSelected()) << "the right press selects what it hits";
    EXPECT_EQ(clicked.at(1).at(0).toInt(), 0);
}

TEST_F(ScreenCanvasInputTest, AnAreaDraggedNearAnEdgeLandsOnItHoldsThenFollowsThePointer)
{
    Screen(1, 1000, 100, 1400, 400);
    IHD3DAreaUnit *area = Area(5, 100, 500, 300, 600);
    // The press point is 100 px left of the area's right edge, and that offset gives the expected
    // positions below: a pointer at 898 would put the edge at 998.
    Click(200, 550);
    canvas->OnMousePress(200, 550, kLeft, false);
    int reports = 0;
    QObject::connect(canvas.get(), &Lumo::HD3DScreenWindows::mousePressMove,
                     [&](IHD3DAreaUnit &unit, POINTF) { reports += &unit == area; });

    // The right edge arrives 2 px short of the screen's left edge and jumps onto it.
    Drag(QPointF(200, 550), {QPointF(898, 550)});
    EXPECT_EQ(Bounds(*area).right(), 1000);
    EXPECT_TRUE(canvas->snapDrag.Engaged());
    EXPECT_FALSE(canvas->guideLines[0].GetState()->playFinished) << "the guide shows";
    EXPECT_GT(reports, 0);
    EXPECT_EQ(shapes.back(), Qt::SizeAllCursor);

    // It holds while the pointer's distance from the line changes by 6 px at most.
    for (float x : {900.0f, 902.0f, 904.0f}) {
        // The area snapped with the pointer 102 px from the line at x 1000. At 904 the distance is
        // 96, a change of 6, which still holds.
        Drag(QPointF(x - 2, 550), {QPointF(x, 550)});
        EXPECT_EQ(Bounds(*area).right(), 1000) << "pointer at " << x;
    }
    // Then it lets go and keeps its offset to the pointer again.
    for (float x : {906.0f, 908.0f, 910.0f}) {
        Drag(QPointF(x - 2, 550), {QPointF(x, 550)});
        // At 906 the distance is 94, a change of 8, so the snap ends. The edge goes to 1006, where
        // it would have been without snapping, and not to 1002 by adding just the last step.
        EXPECT_EQ(Bounds(*area).right(), x + 100) << "pointer at " << x;
    }
    canvas->OnMouseRelease(910, 550, kLeft, false);
    EXPECT_TRUE(canvas->guideLines[0].GetState()->playFinished) << "a release hides the guides";
    EXPECT_FALSE(canvas->snapDrag.Engaged());
}

TEST_F(ScreenCanvasInputTest, TheSelectionBoxTakesScreensAndEnabledAreasButNeverSubScreens)
{
    IHD3DAreaUnit *port = Screen(1, 100, 100, 500, 400);
    IHD3DAreaUnit *subScreen = SubScreen(3, 150, 150, 250, 250);
    IHD3DAreaUnit *disabled = Area(5, 300, 150, 450, 250);
    // This flag is what makes the area count as disabled for the box.
    disabled->GetState()->renderSuppressed = true;

    canvas->OnMousePress(50, 50, kLeft, false);
    ASSERT_TRUE(canvas->pressedOnEmpty);
    // The finished box runs from (50, 50) to (600, 500) and encloses all three units, so a unit
    // left out is left out for its kind or state and not its position.
    Drag(QPointF(50, 50), {QPointF(300, 300), QPointF(600, 500)});
    EXPECT_TRUE(canvas->selectionBoxShown);
    EXPECT_TRUE(port->GetSelected());
    EXPECT_FALSE(subScreen->GetSelected());
    EXPECT_FALSE(disabled->GetSelected());
    EXPECT_EQ(canvas->currentUnit, port);
    canvas->OnMouseRelease(600, 500, kLeft, false);
    EXPECT_FALSE(canvas->selectionBoxShown);
    EXPECT_TRUE(port->GetSelected()) << "the release keeps what the box took";
}

// The current unit leads the move and the others follow it by what it moved;
// the lead is not moved a second time as a follower, whichever way the two
// were selected.
TEST_F(ScreenCanvasInputTest, AMoveDragOfTwoSelectedUnitsKeepsTheirOffset)
{
    struct Case { const char *name; bool byBox; };
    for (const Case &c : {Case{"box", true}, Case{"ctrl click", false}}) {
        SCOPED_TRACE(c.name);
        // Both rounds use the ids 5 and 6, so the units moved in the first round must go before
        // fresh ones are placed.
        canvas->RemoveAreaUnits(-1);
        IHD3DAreaUnit *first = Area(5, 1000, 600, 1100, 700);
        IHD3DAreaUnit *second = Area(6, 1200, 650, 1350, 720);
        if (c.byBox) {
            canvas->OnMousePress(990, 590, kLeft, false);
            // The box reaches 10 px past the two areas on each outer side, so it holds both
            // completely.
            Drag(QPointF(990, 590), {QPointF(1360, 730)});
            canvas->OnMouseRelease(1360, 730, kLeft, false);
        } else {
            Click(1050, 650);
            Click(1250, 680, kLeft, true);
        }
        ASSERT_TRUE(first->GetSelected());
        ASSERT_TRUE(second->GetSelected());

        canvas->OnMousePress(1050, 650, kLeft, false);
        // The steps are (20, 11) and (17, 12), together (37, 23). Two moves are sent so that an
        // error made per move would add up.
        Drag(QPointF(1050, 650), {QPointF(1070, 661), QPointF(1087, 673)});
        canvas->OnMouseRelease(1087, 673, kLeft, false);
        // The first area goes from (1000, 600) to (1037, 623). Moved again as a follower, it would
        // be at (1074, 646).
        EXPECT_EQ(Bounds(*first), QRectF(QPointF(1037, 623), QPointF(1137, 723)));
        EXPECT_EQ(Bounds(*second), QRectF(QPointF(1237, 673), QPointF(1387, 743)));
    }
}

TEST_F(ScreenCanvasInputTest, CursorsFollowTheHandleDirectionAndModes)
{
    struct Case { int mode; float angle; Qt::CursorShape shape; };
    // The mode 2 rows fit the nearest multiple of 45 degrees: 10 goes to 0, 60 to 45 and 250 to
    // 270. Opposite directions share a shape, as a resize arrow points both ways.
    const Case cases[] = {{2, 10, Qt::SizeHorCursor},
                          {2, 60, Qt::SizeBDiagCursor},
                          {2, 250, Qt::SizeVerCursor},
                          {2, -45, Qt::SizeFDiagCursor},
                          {1, 0, Qt::SizeAllCursor},
                          {3, 0, Qt::PointingHandCursor},
                          {7, 0, Qt::ArrowCursor}};
    for (const Case &c : cases) {
        // The call reports success for mode 7 as well, which falls back to the arrow.
        EXPECT_TRUE(canvas->UpdateCursor(c.mode, c.angle));
        EXPECT_EQ(shapes.back(), c.shape) << c.mode << " at " << c.angle;
    }
}

TEST_F(ScreenCanvasTest, TheCanvasTurnsTheCursorImagesOfItsApplicationFolder)
{
    ASSERT_TRUE(QDir().mkpath(folder + "/images/Cursor"));
    QImage arrows(32, 32, QImage::Format_ARGB32);
    arrows.fill(Qt::white);
    // Only the resize picture is written, and before the canvas exists, so mode 2 can use it while
    // mode 1 has to fall back to a system shape.
    ASSERT_TRUE(arrows.save(folder + "/images/Cursor/size_arrows.png"));
    TestScreenCanvas canvas(folder);
    std::vector<QCursor> set;
    canvas.SetCursorSetter([&](const QCursor &cursor) { set.push_back(cursor); });
    canvas.UpdateCursor(2, 90);
    canvas.UpdateCursor(1, 0);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].shape(), Qt::BitmapCursor);
    // The hot spot is the middle of the 32 by 32 picture, the point that stays put when the
    // picture is turned.
    EXPECT_EQ(set[0].hotSpot(), QPoint(16, 16));
    EXPECT_EQ(set[1].shape(), Qt::SizeAllCursor) << "no move image";
}

TEST(HAreaCursor, AnImageFor135DegreesIsTurnedBy270)
{
    // An L: a bar down the left and a foot along the bottom, so every turn differs.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int k = 4; k < 28; ++k) {
        image.setPixel(4, k, qRgba(255, 255, 255, 255));
        image.setPixel(k, 27, qRgba(0, 0, 0, 255));
    }
    // Qt does the expected turn, so the 135 degree result is compared with a picture that the
    // cursor code did not rotate.
    const QImage turned = image.transformed(QTransform().rotate(270));
    const HAreaCursor::Masks at135 = HAreaCursor::BuildMasks(image, 135);
    const HAreaCursor::Masks turnedAt45 = HAreaCursor::BuildMasks(turned, 45);
    EXPECT_EQ(at135.andMask, turnedAt45.andMask);
    EXPECT_EQ(at135.xorMask, turnedAt45.xorMask);
    // Without this check, masks that ignored the angle and the picture would pass the two
    // comparisons above.
    EXPECT_NE(at135.andMask, HAreaCursor::BuildMasks(image, 45).andMask);
}

// The delivered pictures load, and the resize picture turned to a handle's
// direction lies along it, about the hot spot.
TEST(HAreaCursor, TheDeliveredResizePictureLiesAlongTheHandlesDirection)
{
    const QString folder = TestEnvironment::AppDir();
    EXPECT_EQ(Lumo::HCanvasCursor(folder).Images().size(), 3u);
    const QImage picture(folder + "/images/Cursor/size_arrows.png");
    ASSERT_FALSE(picture.isNull());
    struct Case { float angle; bool wide; };
    for (const Case &c : {Case{0, true}, Case{90, false}, Case{180, true}, Case{270, false}}) {
        SCOPED_TRACE(c.angle);
        const QImage shown = HAreaCursor::BuildRotatedCursor(picture, c.angle).mask(Qt::ReturnByValue).toImage();
        // Grows to the smallest rectangle around the opaque pixels. Qt draws the set bits of a
        // mask in black, so the dark pixels are the visible ones.
        QRect extent;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (qGray(shown.pixel(x, y)) < 128)
                    extent |= QRect(x, y, 1, 1);
            }
        }
        ASSERT_FALSE(extent.isEmpty());
        if (c.wide)
            EXPECT_GT(extent.width(), 2 * extent.height());
        else
            EXPECT_GT(extent.height(), 2 * extent.width());
        // The distance is the sum of both axes, so a centre at (19, 13) passes with 3 + 3 = 6 and
        // one at (20, 13) fails. The margin leaves room for an uneven picture and for rounding.
        EXPECT_LE((extent.center() - QPoint(16, 16)).manhattanLength(), 6) << "about the hot spot";
    }
}
